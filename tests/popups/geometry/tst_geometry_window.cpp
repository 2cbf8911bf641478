// The geometry tools inside the real main window: built hidden, opened from
// the choosers, and their requests drawn onto the page as undoable objects.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "panels/clipart/clipart.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/spot/Note_SpotWidget.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_AddMenuWidget.h"
#include "ui_Note_ToolWidgetNew.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// The tests share one window, built once in initTestCase, and run in the order they are declared,
// so what one leaves open the next one finds. Tools are reached through the choosers' signals and
// buttons or the window's own methods, and the effect is read from widget visibility or from the
// list of page objects.
class TestGeometryWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    DrawingEngine& eng() const { return w->Draw(); }
    int objects() const { return eng().store.EMList[0].size(); }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
    }
    void cleanupTestCase() { w.reset(); }

    // A shown tool paints once and rests: it does not keep painting itself
    // (and the page beneath) while nobody touches it.
    void shownToolsRest()
    {
        // Only looks on: returning false passes each event on, so the tool still paints.
        struct PaintCount : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                n += e->type() == QEvent::Paint;
                return false;
            }
        };
        // A window that is not exposed gets no paint events, so the counts below would prove
        // nothing.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (QWidget* tool : {static_cast<QWidget*>(w->m_ToolDlg_Ruler), static_cast<QWidget*>(w->m_ToolDlg_Protractor),
                              static_cast<QWidget*>(w->m_ToolDlg_Compass)}) {
            PaintCount paints;
            tool->installEventFilter(&paints);
            tool->show();
            QTRY_VERIFY(paints.n > 0);
            // The first paints may take a moment to settle, so the count is taken after 300 ms and
            // must be the same 500 ms later. A paint handler that calls update() would keep
            // raising it.
            QTest::qWait(300);
            const int settled = paints.n;
            QTest::qWait(500);
            // Tidies up before the check, because a failing QVERIFY2 returns at once and would
            // leave the tool open for the tests that follow.
            tool->hide();
            tool->removeEventFilter(&paints);
            QVERIFY2(paints.n == settled, qPrintable(QStringLiteral("%1: %2 more paints")
                                                          .arg(tool->metaObject()->className())
                                                          .arg(paints.n - settled)));
        }
    }

    void builtHiddenAsChildren()
    {
        // As children of the main window all five move with it and are destroyed with it.
        const QVector<QWidget*> all = {w->m_ToolDlg_Ruler, w->m_ToolDlg_Protractor, w->m_ToolDlg_Compass,
                                       w->ToolWidgetNew, w->AddMenuWidget};
        for (QWidget* t : all) {
            QVERIFY(t);
            QCOMPARE(t->parentWidget(), w.get());
            QVERIFY(!t->isVisible());
        }
        QVERIFY(w->m_ToolDlg_Ruler->contextMenu());
    }

    // The chooser's signal and ClickToolBtn work on the same state: a name shows its tool, the
    // same name again hides it, and an unknown name opens none.
    void chooserTogglesTools()
    {
        w->OptAddMenu(100, 200);
        QVERIFY(w->AddMenuWidget->isVisible());
        for (QPushButton* b : w->AddMenuWidget->findChildren<QPushButton*>())
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        emit w->AddMenuWidget->Signal_setToolKind(QStringLiteral("Compass"));
        QVERIFY(w->m_ToolDlg_Compass->isVisible());
        // Choosing a tool leaves the chooser open; choosing it again hides it.
        QVERIFY(w->AddMenuWidget->isVisible());
        w->ClickToolBtn(QStringLiteral("Compass"));
        QVERIFY(!w->m_ToolDlg_Compass->isVisible());
        w->ClickToolBtn(QStringLiteral("Nothing"));
        QVERIFY(!w->m_ToolDlg_Ruler->isVisible() && !w->m_ToolDlg_Protractor->isVisible());

        // The add menu closes on its second press, and other popups close it.
        w->OptAddMenu(100, 200);
        QVERIFY(!w->AddMenuWidget->isVisible());
        w->OptNewTool(300, 40);
        QVERIFY(w->ToolWidgetNew->isVisible());
        // The add menu was closed, so this call opens it and takes the other chooser away.
        w->OptAddMenu(100, 200);
        QVERIFY(!w->ToolWidgetNew->isVisible());
        w->Widget_Clear(QString());
        QVERIFY(!w->AddMenuWidget->isVisible());
    }

    // Every bar reaches the geometry tools, the spotlight, the blind, the
    // picture file and the clip art: the floating bar through its add button,
    // the docked bars through their tool, spotlight and blind buttons.
    void barsReachEveryTool()
    {
        // Closes popups that are still open. The add button toggles its menu, so a menu left open
        // would be closed by the click below.
        w->Widget_Clear(QString());
        auto* add = w->FloatingWidgetNew->findChild<QPushButton*>(QStringLiteral("Btn_AddMenu"));
        // isVisibleTo asks whether the button would show if its bar did, so the check also holds
        // while the bar itself is hidden.
        QVERIFY(add && add->isVisibleTo(w->FloatingWidgetNew));
        add->click();
        QVERIFY(w->AddMenuWidget->isVisible());
        Ui::Note_AddMenuWidget* menu = w->AddMenuWidget->form();
        for (QPushButton* b : {menu->Btn_Picture, menu->Btn_ClipArt, menu->Btn_Menu})
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        menu->Btn_Ruler->click();
        QVERIFY(w->m_ToolDlg_Ruler->isVisible());
        // The same name again hides the ruler, so it is closed for the tests after this one.
        w->ClickToolBtn(QStringLiteral("Ruler"));
        menu->Btn_ClipArt->click();
        QVERIFY(w->m_clipart->isVisible());
        w->OptClipArt();
        QVERIFY(!w->m_clipart->isVisible());

        Note_HorizontalWidget* bar = w->HorizontalWidget;
        QVERIFY(bar);
        for (QPushButton* b : {bar->ToolButton(), bar->SpotButton(), bar->BlindButton()})
            QVERIFY2(b->isVisibleTo(bar) && !b->icon().isNull(), qPrintable(b->objectName()));
        bar->ToolButton()->click();
        QVERIFY(w->ToolWidgetNew->isVisible());
        // The chooser must lie at least partly inside the window, or its buttons could not be
        // reached.
        QVERIFY(w->ToolWidgetNew->geometry().intersects(QRect(QPoint(0, 0), w->size())));
        w->ToolWidgetNew->form()->Btn_Protractor->click();
        QVERIFY(w->m_ToolDlg_Protractor->isVisible());
        w->ClickToolBtn(QStringLiteral("Protractor"));
        w->ToolWidgetNew->form()->Btn_ClipArt->click();
        QVERIFY(w->m_clipart->isVisible());
        w->OptClipArt();

        // The side menu, with the multi-writer page, from both choosers.
        for (QPushButton* menuButton : {w->ToolWidgetNew->form()->Btn_Menu, menu->Btn_Menu}) {
            QWidget* side = w->Panel(QStringLiteral("MenuWidget"));
            // The panel must be closed before each press, so that its appearance can be put down
            // to this button. OptMenu closes it again for the second round.
            QVERIFY(side && !side->isVisible());
            menuButton->click();
            QTRY_VERIFY(side->isVisible());
            w->OptMenu();
            QTRY_VERIFY(!side->isVisible());
        }

        // The picture button opens the file chooser for pictures.
        for (QTimer* t : findChildren<QTimer*>())
            t->stop();
        QStringList filters;
        QTimer reader;
        // The file chooser blocks the click below until it closes, so a timer running in the
        // chooser's own event loop does the reading. It does nothing until the chooser is the
        // active modal widget, then notes the filters and rejects it, so no file is chosen.
        connect(&reader, &QTimer::timeout, this, [&filters] {
            if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                filters = chooser->nameFilters();
                chooser->reject();
            }
        });
        reader.start(20);
        w->ToolWidgetNew->form()->Btn_Picture->click();
        reader.stop();
        // start() without an argument takes up the interval each timer already had.
        for (QTimer* t : findChildren<QTimer*>())
            t->start();
        QVERIFY2(filters.join(' ').contains("*.png") && filters.join(' ').contains("*.jpg") &&
                     filters.join(' ').contains("*.jpeg"),
                 qPrintable(filters.join(' ')));

        // The docked bar's spotlight and blind cover the window; their own
        // close buttons take them off.
        bar->SpotButton()->click();
        QVERIFY(w->SpotWidget->isVisible());
        QCOMPARE(w->SpotWidget->size(), w->size());
        // The spotlight covers the whole window, so it is taken off before the blind is opened.
        w->SpotWidget->btnClose->click();
        QTRY_VERIFY(!w->SpotWidget->isVisible());
        bar->BlindButton()->click();
        QVERIFY(w->BlindWidget->isVisible());
        w->BlindWidget->btnCloseL->click();
        QTRY_VERIFY(!w->BlindWidget->isVisible());
    }

    void maskTestFollowsVisibility()
    {
        ToolDlg_Ruler* ruler = w->m_ToolDlg_Ruler;
        // The point lies in the ruler's shape throughout, so visibility alone changes the three
        // answers.
        const QPoint onRuler = ruler->mapTo(w.get(), ruler->shape().centre());
        QVERIFY(!ruler->containsGlobalMask(onRuler));
        w->ClickToolBtn(QStringLiteral("Ruler"));
        QVERIFY(ruler->containsGlobalMask(onRuler));
        w->ClickToolBtn(QStringLiteral("Ruler"));
        QVERIFY(!ruler->containsGlobalMask(onRuler));
    }

    void requestsBecomePageObjects()
    {
        // Picks the rectangle tool first. The requests are stored as other kinds, and the
        // event_kind checks show that the chosen tool survives both them and the undo.
        eng().tools.clickDraw(QStringLiteral("ekRect"), 0);
        const int before = objects();
        emit w->m_ToolDlg_Ruler->Ruler_DrawLine(QPoint(100, 100), QPoint(400, 100));
        emit w->m_ToolDlg_Compass->Compass_DrawEllipse(QRect(200, 200, 161, 161));
        emit w->m_ToolDlg_Compass->Compass_DrawArc(QRect(200, 200, 161, 161), 0, 180);
        QCOMPARE(objects(), before + 3);
        // A reference, so it also shows the objects added further down. Indexes count from before,
        // since the page may already hold marks.
        const auto& marks = eng().store.EMList[0];
        QCOMPARE(marks.at(before).KD, int(ekLine));
        QCOMPARE(marks.at(before + 1).KD, int(ekEllipse));
        QCOMPARE(marks.at(before + 2).KD, int(ekFree));
        QCOMPARE(eng().tools.state().event_kind[0], int(ekRect));
        QVERIFY(w->Board().state().is_save_proj);

        // The protractor's one entry: two arms and the arc between them.
        w->m_ToolDlg_Protractor->OptMenu_DrawLine();
        QCOMPARE(objects(), before + 6);
        QCOMPARE(marks.at(before + 5).KD, int(ekFree));

        w->OptUndo();
        w->OptUndo();
        QCOMPARE(eng().tools.state().event_kind[0], int(ekRect));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestGeometryWindow)

#include "tst_geometry_window.moc"
