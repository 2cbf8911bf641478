// Pinch zoom and swipes on the page of the real main window.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "ui_Note_MainDialog.h"

#include <QPinchGesture>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// One window serves all the tests, and Qt Test runs them in the order of their declaration. Zoom,
// page and tool carry over from one to the next, so a test that zooms goes back to 1.0 before it
// ends.
class TestGesturesWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QScrollBar* hbar() const { return w->ui->horizontalScrollBar; }

    // A whole pinch about the window point c ending at the total factor.
    void pinch(QPoint c, double middle, double total)
    {
        // Gesture positions are in screen coordinates, so the window point is converted first. The
        // same point is passed twice in each step, which means that the fingers do not travel
        // during the pinch.
        const QPointF g = w->mapToGlobal(c);
        const int scaled = QPinchGesture::ScaleFactorChanged;
        // The steps are called directly, so the pinch flags are set by hand before the first of
        // them.
        w->Gestures().setPinchMode(true);
        w->Gestures().setPinchBegin(true);
        w->TouchGestures().pinchZoomStep(Qt::GestureStarted, 0, 1.0, g, g);
        w->TouchGestures().pinchZoomStep(Qt::GestureUpdated, scaled, middle, g, g);
        // This can only be seen between the update and the finish: the page view is off and the
        // preview image is held. A failing QVERIFY returns from this helper alone, so the
        // finishing step is then skipped while the calling test runs on.
        QVERIFY(!w->PageRender().state().m_bShowView);
        QVERIFY(w->Gestures().state().m_p_curr_image_back);
        w->TouchGestures().pinchZoomStep(Qt::GestureFinished, scaled, total, g, g);
    }

    void swipe(double dx)
    {
        // The start and the finish carry no movement. Whatever the finish decides must come from
        // the distance gathered during the update.
        w->TouchGestures().panStep(Qt::GestureStarted, QPointF());
        w->TouchGestures().panStep(Qt::GestureUpdated, QPointF(dx, 0));
        w->TouchGestures().panStep(Qt::GestureFinished, QPointF());
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        // The window has to be on screen for the later check of the scroll bar. In a window never
        // shown, isVisible() is false for every child and the check would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
    }
    void cleanupTestCase() { w.reset(); }

    void pinchZoomsAboutTheFingers()
    {
        // Both factors are totals since the start of the pinch. The middle one is not multiplied
        // in, so the zoom ends at 2.0 and not at 1.5 x 2.0 = 3.0.
        pinch(QPoint(300, 200), 1.5, 2.0);
        QCOMPARE(w->View().state().m_scale, 2.0);
        // The page point under the fingers stays there.
        QCOMPARE(hbar()->value(), 300);
        // The scroll is the page point at the new zoom less the finger position: 300 * 2 - 300 =
        // 300 across and 200 * 2 - 200 = 200 down.
        QCOMPARE(w->ui->verticalScrollBar->value(), 200);
        QVERIFY(w->PageRender().state().m_bShowView && !w->Gestures().state().m_p_curr_image_back &&
                w->Gestures().state().m_bPinchZoomJustFinished);

        // 2.0 x 0.4 is limited to 1.0: fitted again, bars hidden.
        pinch(QPoint(300, 200), 0.6, 0.4);
        QCOMPARE(w->View().state().m_scale, 1.0);
        QVERIFY(!hbar()->isVisible());
        QVERIFY(w->PageRender().state().m_bShowView && !w->Gestures().state().m_p_curr_image_back);

        // At zoom 1.0 a smaller factor changes nothing but ends the preview.
        pinch(QPoint(300, 200), 0.8, 0.7);
        QCOMPARE(w->View().state().m_scale, 1.0);
        QVERIFY(w->PageRender().state().m_bShowView && !w->Gestures().state().m_p_curr_image_back &&
                !w->Gestures().state().m_bPinchMode);
    }

    void twoFingersScaleAndTurnOneObject()
    {
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        // The moves below draw a straight stroke from (100, 100) to (300, 200), falling by half a
        // pixel for each pixel across. At x = 200 this gives y = 150, the point at which the
        // object is looked up afterwards.
        w->MousePressOpt(0, 100, 100);
        for (int x = 110; x <= 300; x += 10)
            w->MouseMoveOpt(0, x, 100 + (x - 100) / 2, false, true);
        w->MouseReleaseOpt(0, 300, 200);
        DrawingEngine& e = w->Draw();
        e.tools.setKind(0, ekSelect);
        w->FindObjectFromPoint(200, 150, 200, 150, 0);
        SelectTool& tool = w->Select();
        QCOMPARE(tool.sel.size(), 1);
        // A copy, not a reference, because the entry is changed in place by the two transforms and
        // the old width is needed for the comparison.
        const EventDetail before = e.store.EDList[0].last();
        const int entries = e.undo.URList.size();

        const QPoint tl = tool.sel.m_obj_after_pt[0], br = tool.sel.m_obj_after_pt[2];
        // Points 0 and 2 serve as opposite corners. The size is their plain difference, since
        // QRect(tl, br) would count both corner pixels and come out one larger each way.
        tool.work_rt = QRect(tl.x(), tl.y(), br.x() - tl.x(), br.y() - tl.y());
        w->GestureTransformObject(2.0, 88);
        QCOMPARE(tool.sel.m_apply_degree, 90.0);
        QVERIFY(tool.hasPreview);
        // The preview above has already snapped 88 to 90, and the release gets the raw angle once
        // more. Turning and resizing are stored by separate calls, and each adds its own undo
        // entry, hence entries + 2 below.
        w->GestureTransformObject_Up(88);
        w->GestureResizeObject_Up(2.0);
        const EventDetail& after = e.store.EDList[0].last();
        QCOMPARE(after.AG, 90.0f);
        // A lower bound of one and a half times the old width, in whole numbers, is enough to show
        // that the factor 2.0 was stored.
        QVERIFY(after.B.width() > before.B.width() * 3 / 2);
        QCOMPARE(e.undo.URList.size(), entries + 2);
    }

    void swipesTurnPagesOnlyAtZoomOne()
    {
        w->OptPostNoteBtn(); // a second page
        const int last = w->Board().state().m_note_idx;
        // There must be a page before the current one, otherwise the swipe back would have nowhere
        // to go.
        QVERIFY(last >= 1);
        swipe(45);
        QCOMPARE(w->Board().state().m_note_idx, last);
        swipe(60);
        QCOMPARE(w->Board().state().m_note_idx, last - 1);
        swipe(-60);
        QCOMPARE(w->Board().state().m_note_idx, last);

        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        // Read after the zoom, because zooming sets the bar anew. The swipe of 60 is then expected
        // to move the bar by 60 * 2 = 120, so the bar must stand at 120 or more here.
        const int h = hbar()->value();
        swipe(60);
        QCOMPARE(w->Board().state().m_note_idx, last);
        // At zoom 2 the pan drags the page instead.
        QCOMPARE(hbar()->value(), h - 120);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestGesturesWindow)
#include "tst_gestures_window.moc"
