// The selection's context bar in the real main window: a right click opens it
// with the buttons the selection allows, its commands reach copy and paste,
// and the back key closes the top-most open panels first.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// All tests share the one window built in initTestCase, so objects drawn by one test are still
// there in the next. That is why the tests compare object counts with a number taken beforehand.
// The slots run in declaration order, and the first one needs a program in which nothing has been
// copied yet.
class TestContextWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    Note_RightMenuWidgetNew* bar() const { return w->RightMenuWidgetNew; }
    // A name that no button carries also reads as disabled, so only the positive checks prove that
    // the button exists.
    bool enabled(const char* name) const
    {
        auto* b = bar()->findChild<QPushButton*>(QLatin1String(name));
        return b && b->isEnabled();
    }
    // Counts the entries of list 0 whose BD flag is zero. A deleted object keeps its entry and
    // only gets the flag, so the length of the list would not show a deletion.
    int liveObjects() const
    {
        int n = 0;
        for (const EventDetail& ed : w->Draw().store.EDList[0])
            n += ed.BD ? 0 : 1;
        return n;
    }
    // Draws through the window's own pointer entry points: choose the free pen, press at a, move
    // in ten steps, release at b. From (200, 300) to (400, 300) the moves go to x = 220, 240 and
    // so on, and the tenth lands exactly on b.
    void drawLine(QPoint a, QPoint b)
    {
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        w->MousePressOpt(0, a.x(), a.y());
        for (int k = 1; k <= 10; ++k) {
            const QPoint p = a + (b - a) * k / 10;
            w->MouseMoveOpt(0, p.x(), p.y(), false, true);
        }
        w->MouseReleaseOpt(0, b.x(), b.y());
    }
    // Sends press and release straight to the main window, so p is in the window's own
    // coordinates.
    void rightClick(QPoint p)
    {
        QTest::mousePress(w.get(), Qt::RightButton, {}, p);
        QTest::mouseRelease(w.get(), Qt::RightButton, {}, p);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        // The fixed points used below, such as (700, 500) and (600, 600), lie inside this size.
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        QVERIFY(bar());
    }
    void cleanupTestCase() { w.reset(); }

    void rightClickOnEmptyPageOffersOnlyAll()
    {
        rightClick(QPoint(600, 500));
        QVERIFY(bar()->isVisible());
        // With enough room, the bar's top-left corner is the clicked point itself.
        QCOMPARE(bar()->pos(), QPoint(600, 500));
        QVERIFY(enabled("Btn_All"));
        QVERIFY(!enabled("Btn_Cut") && !enabled("Btn_Copy") && !enabled("Btn_Delete") &&
                !enabled("Btn_Reset"));
        // Holds only while nothing has been copied, so this test has to stay ahead of the copy
        // test.
        QVERIFY(!enabled("Btn_Paste"));
        // A click while the bar is open only closes it.
        rightClick(QPoint(100, 100));
        QVERIFY(!bar()->isVisible());
        // Near the corner it ends at the view's edges.
        rightClick(QPoint(w->ViewWidth() - 2, w->ViewHeight() - 2));
        // The click is 2 pixels from both edges, so the bar is pushed back by its own width and
        // height until it ends flush with the view.
        QCOMPARE(bar()->pos(), QPoint(w->ViewWidth() - bar()->width(), w->ViewHeight() - bar()->height()));
        // The name "none" closes the bar without running a command. An open bar would swallow the
        // next test's right click.
        w->ClickRightMenuBtn(QStringLiteral("none"));
        QVERIFY(!bar()->isVisible());
    }

    void rightClickSelectsAndCopyPastes()
    {
        drawLine(QPoint(200, 300), QPoint(400, 300));
        // Taken after drawing, so the new line is already counted.
        const int before = liveObjects();
        rightClick(QPoint(300, 300));
        QVERIFY(bar()->isVisible());
        // The click is on the middle of the line, and the right click alone selects it.
        QCOMPARE(w->Select().sel.size(), 1);
        QVERIFY(enabled("Btn_Cut") && enabled("Btn_Copy") && enabled("Btn_Delete") && enabled("Btn_Reset"));
        // The floating bar takes the select tool for the chosen object.
        QVERIFY(w->FloatingWidgetNew->isSelectBtnChecked());

        w->ClickRightMenuBtn(QStringLiteral("Copy"));
        QVERIFY(!bar()->isVisible());
        // QCursor works in screen coordinates, hence the mapping from the window's point.
        QCursor::setPos(w->mapToGlobal(QPoint(700, 500)));
        w->ClickRightMenuBtn(QStringLiteral("Paste"));
        QCOMPARE(liveObjects(), before + 1);
        QVERIFY(w->Board().state().is_save_proj);
        // A click away from the line shows that paste is offered once something has been copied,
        // whatever lies under the pointer.
        rightClick(QPoint(600, 600));
        QVERIFY(enabled("Btn_Paste"));
        w->ClickRightMenuBtn(QStringLiteral("none"));

        // A cut takes the object away; one undo brings it back.
        rightClick(QPoint(300, 300));
        // The original is still found at its old place, so the copy and paste did not move it.
        QCOMPARE(w->Select().sel.size(), 1);
        w->ClickRightMenuBtn(QStringLiteral("Cut"));
        // The paste had brought the count to before + 1, so the cut returns it to before.
        QCOMPARE(liveObjects(), before);
        w->OptUndo();
        QCOMPARE(liveObjects(), before + 1);
    }

    // The guide buttons at the selection's corners: the menu button opens its
    // bar beside the frame and closes it again, the delete button deletes.
    void guideButtonsWorkTheSelection()
    {
        drawLine(QPoint(200, 600), QPoint(500, 600));
        const int before = liveObjects();
        rightClick(QPoint(350, 600));
        QCOMPARE(w->Select().sel.size(), 1);
        // Closing the bar must leave the selection alone, since the guide buttons checked next
        // belong to it.
        w->ClickRightMenuBtn(QStringLiteral("none"));
        auto* menu = w->findChild<QPushButton*>(QStringLiteral("OBJ_SEL_MENU_BTN"));
        auto* del = w->findChild<QPushButton*>(QStringLiteral("OBJ_SEL_DELETE_BTN"));
        QVERIFY(menu && del);
        QVERIFY(menu->isVisible() && del->isVisible());
        // A second bar object, separate from the one that right clicks open, so each has its own
        // visibility.
        Note_RightMenuWidgetNew* guideBar = w->RightMenuWidgetNew2;
        QVERIFY(guideBar);

        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(guideBar->isVisible());
        QVERIFY(!bar()->isVisible());
        const QRect frame = w->Select().sel.m_selected_boundary;
        QVERIFY2(guideBar->x() > frame.right(), "the bar opens on the right of the frame");
        // Paste is expected to be disabled here even though the preceding test has copied and cut.
        QCOMPARE(guideBar->findChild<QPushButton*>(QStringLiteral("Btn_Paste"))->isEnabled(), false);
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(!guideBar->isVisible());

        QTest::mouseClick(del, Qt::LeftButton);
        // The line was counted in before, so deleting it gives one less. The selection must have
        // survived opening and closing the bar.
        QCOMPARE(liveObjects(), before - 1);
        QVERIFY(w->Select().sel.isEmpty());
        QVERIFY(!menu->isVisible());
    }

    void backKeyClosesTopMostGroupFirst()
    {
        // Plain child widgets play the panels. What matters to the back key is the name under
        // which each is registered, not its class.
        QWidget image(w.get()), input(w.get()), dim(w.get()), menu(w.get()), bg(w.get());
        w->RegisterPanel(QStringLiteral("ImageLoadWidget"), &image);
        w->RegisterPanel(QStringLiteral("InputWidget"), &input);
        w->RegisterPanel(QStringLiteral("BgWidget2"), &dim);
        w->RegisterPanel(QStringLiteral("MenuWidget"), &menu);
        w->RegisterPanel(QStringLiteral("BgWidget"), &bg);
        for (QWidget* p : {&image, &input, &dim, &menu, &bg})
            p->show();
        // Each press closes one group: first the input panel with BgWidget2, then the image panel
        // alone, then the menu with BgWidget.
        w->keyBackClose();
        QVERIFY(!input.isVisible() && !dim.isVisible());
        QVERIFY(image.isVisible() && menu.isVisible());
        w->keyBackClose();
        QVERIFY(!image.isVisible() && menu.isVisible() && bg.isVisible());
        w->keyBackClose();
        QVERIFY(!menu.isVisible() && !bg.isVisible());
        QVERIFY(w->isVisible());
        // Nothing open during a recording: the window stays.
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        w->keyBackClose();
        QVERIFY(w->isVisible());
        // Clears the recording flag again because later tests use the same window; the other two
        // flags are passed back as they were.
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
    }

    void hookMessageMovesTheCursorHighlight()
    {
        // Without a parent the ring is placed in screen coordinates, the same ones QCursor::pos
        // uses.
        QWidget ring(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        ring.setGeometry(0, 0, 10, 10);
        w->RegisterPanel(QStringLiteral("m_HighlightWidget"), &ring);
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_size, 60);
        QCursor::setPos(500, 400);
        // Read back instead of assuming (500, 400), as the platform may place the pointer
        // elsewhere.
        const QPoint c = QCursor::pos();
        w->FollowCursorHighlight();
        QCOMPARE(ring.geometry(), QRect(0, 0, 10, 10)); // hidden: left alone
        ring.show();
        w->FollowCursorHighlight();
        // The size is scaled by the screen ratio and the ring centred on the pointer: at ratio 1.5
        // the side is 90, and a pointer at (500, 400) gives a corner at (455, 355).
        const int side = int(60 * w->DpiRatio());
        QCOMPARE(ring.geometry(), QRect(c.x() - side / 2, c.y() - side / 2, side, side));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestContextWindow)
#include "tst_context_window.moc"
