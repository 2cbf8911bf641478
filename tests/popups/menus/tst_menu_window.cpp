// The zoom, page background, context and redo popups inside the real main
// window: built hidden at start, opened and closed by the bars' buttons,
// closed with the other popups, and their choices reaching the window.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_PageWidget.h"
#include "ui_Note_RedoWidget.h"
#include "ui_Note_RightMenuWidgetNew.h"
#include "ui_Note_ZoomSelectWidgetNew.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestMenuWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    void drawStroke()
    {
        w->MousePressOpt(0, 300, 200);
        QTest::qWait(12);
        w->MouseMoveOpt(0, 340, 230);
        QTest::qWait(12);
        w->MouseReleaseOpt(0, 380, 260);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
    }
    void cleanupTestCase() { w.reset(); }
    void init() { w->Widget_Clear(QString()); }

    void builtHidden()
    {
        const QVector<QWidget*> popups = {w->ZoomSelectWidgetNew, w->PageWidget, w->RightMenuWidgetNew,
                                          w->RightMenuWidgetNew2, w->RedoWidget};
        for (QWidget* p : popups) {
            QVERIFY(p);
            QCOMPARE(p->parentWidget(), w.get());
            QVERIFY(!p->isVisible());
        }
        QCOMPARE(w->RightMenuWidgetNew->mode(), 1);
        QCOMPARE(w->RightMenuWidgetNew2->mode(), 2);
        QVERIFY(!w->RightMenuWidgetNew->form()->Btn_Paste->isHidden());
        QVERIFY(!w->RightMenuWidgetNew2->form()->Btn_Delete->isHidden());
        QCOMPARE(w->RedoWidget->form()->Btn_Redo->toolTip(), w->m_lang_hint.value(76));
    }

    void zoomButtonOpensAndCloses()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        w->PenWidgetNew[0]->show();
        w->FloatingWidgetNew->OptZoom();
        Note_ZoomSelectWidgetNew* zoom = w->ZoomSelectWidgetNew;
        QVERIFY(zoom->isVisible());
        QVERIFY(!w->PenWidgetNew[0]->isVisible());
        QCOMPARE(zoom->buttonTable().rows().size(), 7);
        QVERIFY(!zoom->form()->Btn_ZoomFix1->icon().isNull());
        w->FloatingWidgetNew->OptZoom();
        QVERIFY(!zoom->isVisible());

        // Any other popup's opening closes it.
        w->OptNewZoom(100, 100);
        QVERIFY(zoom->isVisible());
        w->Widget_Clear(QStringLiteral("PenWidgetNew"));
        QVERIFY(!zoom->isVisible());
    }

    void pagePopupAddsThePageKind()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 2);
        Note_PageWidget* page = w->PageWidget;
        w->OptNewAddPage(600, 700);
        QVERIFY(page->isVisible());
        QCOMPARE(page->buttonTable().rows().size(), 8);
        // Wider than the window would allow: kept 20 x ratio from both edges.
        QVERIFY(page->x() >= int(20 * w->DpiRatio()));
        QVERIFY(page->geometry().right() < w->width());

        const int pages = w->Board().state().m_note_datas.size();
        page->form()->Btn_Music->click();
        QCOMPARE(w->Board().state().m_note_kind, QStringLiteral("MusicNote"));
        QCOMPARE(w->Board().state().m_note_datas.size(), pages + 1);
        QCOMPARE(w->Board().state().m_curr_note.name, QStringLiteral("MusicNote"));

        w->OptNewAddPage(600, 700);
        QVERIFY(!page->isVisible());

        // From the floating bar: in the middle of the window.
        w->OptNewAddPage3();
        QVERIFY(page->isVisible());
        QVERIFY(qAbs(page->x() + page->width() / 2 - w->width() / 2) <= 1);
        QVERIFY(!w->Board().state().m_show_center_pagewidget);
        w->Widget_Clear(QString());
        QVERIFY(!page->isVisible());
    }

    void redoFollowsUndo()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        w->Settings().setBoardOption(&ConfigInfo::BasePage, 0);
        w->InitNewBoardNote(1);
        Note_RedoWidget* redo = w->RedoWidget;
        redo->hide();
        drawStroke();
        const QPoint undo(600, 300);
        w->OptNewUndo(undo.x(), undo.y());
        QVERIFY(redo->isVisible());
        QCOMPARE(redo->y(), undo.y() + int(40 * w->DpiRatio()) / 2 - redo->height() / 2);
        // Closing the popups leaves it, it is no popup of a tool.
        w->Widget_Clear(QString());
        QVERIFY(redo->isVisible());

        // The floating bar moved: the button follows its undo button.
        const QPoint moved(200, 400);
        w->OptRedoWidgetMove(moved.x(), moved.y());
        const int B = int(40 * w->DpiRatio());
        const int G = int(10 * w->DpiRatio());
        const bool right = w->FloatingWidgetNew->geometry().center().x() > w->width() / 2;
        QCOMPARE(redo->pos(), QPoint(qMax(0, right ? moved.x() - G - redo->width() : moved.x() + B + G),
                                     moved.y() + B / 2 - redo->height() / 2));

        // The press redoes the stroke; with nothing left to redo it goes.
        QVERIFY(w->Draw().undo.canRedo());
        redo->form()->Btn_Redo->click();
        QVERIFY(!w->Draw().undo.canRedo());
        QVERIFY(!redo->isVisible());
        w->OptRedoWidgetMove(moved.x(), moved.y());
        QVERIFY(!redo->isVisible());
        w->Board().markSaved();
    }

    // With the top bar, the redo button beside undo lies where the eraser
    // popup opens: the popup is above it, so each of its buttons takes its
    // own click and the history stays as it was.
    void eraserPopupAboveRedo()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
        w->OptConfig_MenuLocation(1, false);
        w->InitNewBoardNote(1);
        drawStroke();
        Note_HorizontalWidget* bar = w->HorizontalWidget;
        const auto posOf = [&](DockedLayout::Item item) { return bar->Widget(item)->mapTo(w.get(), QPoint(0, 0)); };
        const QPoint undo = posOf(DockedLayout::Undo);
        w->OptNewUndo(undo.x(), undo.y());
        QVERIFY(w->RedoWidget->isVisible());
        QVERIFY(w->Draw().undo.canRedo());

        const QPoint erase = posOf(DockedLayout::Erase);
        // The eraser in use: its button pressed again opens the popup.
        w->Draw().tools.setKind(0, ekAreaEraser);
        w->OptNewErase(erase.x(), erase.y());
        QWidget* popup = w->EraseWidgetNew[0];
        QVERIFY(popup->isVisible());
        QVERIFY(popup->geometry().intersects(w->RedoWidget->geometry()));
        for (QPushButton* b : popup->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            const QPoint centre = b->mapTo(w.get(), b->rect().center());
            QWidget* hit = w->childAt(centre);
            QVERIFY2(hit == b || b->isAncestorOf(hit), qPrintable(b->objectName() + " under " +
                                                                 (hit ? hit->objectName() : QString("nothing"))));
            QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(w.get(), centre));
            QVERIFY2(w->Draw().undo.canRedo(), qPrintable(b->objectName()));
            if (!popup->isVisible())
                w->OptNewErase(erase.x(), erase.y());
        }
        w->Widget_Clear(QString());
        w->Board().markSaved();
    }

    void contextBarsCloseAndBlock()
    {
        Note_RightMenuWidgetNew* paste = w->RightMenuWidgetNew;
        Note_RightMenuWidgetNew* object = w->RightMenuWidgetNew2;
        paste->move(50, 50);
        paste->SetButtonDatas();
        paste->show();
        // A press elsewhere closes the bar and does not reach the page.
        w->Widget_Clear_check(QPoint(900, 600));
        QVERIFY(!paste->isVisible());
        QVERIFY(w->Pointer().state().m_isClear);
        w->Widget_Clear_check(QPoint(900, 600));
        QVERIFY(!w->Pointer().state().m_isClear);

        // A command hides both bars.
        paste->show();
        object->show();
        object->form()->Btn_Copy->click();
        QVERIFY(!paste->isVisible());
        QVERIFY(!object->isVisible());

        // Another popup's opening closes them as well.
        paste->show();
        w->OptNewZoom(100, 100);
        QVERIFY(!paste->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestMenuWindow)

#include "tst_menu_window.moc"
