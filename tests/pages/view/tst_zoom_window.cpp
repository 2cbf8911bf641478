// Zooming and scrolling the page view of the real main window.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "ui_Note_MainDialog.h"

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

// All tests share one window, created once and run in the order of their declaration. Each expects
// to start at zoom 1.0 and therefore has to zoom back before it ends; a test that fails halfway
// can leave the next one a zoomed page.
class TestZoomWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QScrollBar* hbar() const { return w->ui->horizontalScrollBar; }
    QScrollBar* vbar() const { return w->ui->verticalScrollBar; }
    // Whether the view shows ink at p: anything but the plain board there.
    bool inked(QPoint p) const
    {
        // The point is in view coordinates, since the current image has the size of the view. The
        // top left pixel of the base image stands for the plain board, so that corner must stay
        // free of content.
        return w->Draw().m_curr_image.pixelColor(p) != w->Draw().m_init_image.pixelColor(0, 0);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
    }
    void cleanupTestCase() { w.reset(); }

    void fixedZoomCentresAndZoomOutReturns()
    {
        const int W = w->ViewWidth(), H = w->ViewHeight();
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QCOMPARE(w->View().state().m_scale, 2.0);
        QVERIFY(hbar()->isVisible() && vbar()->isVisible());
        // The page is twice the view, so the range is 2W - W = W, and centring puts the bar at
        // half of it.
        QCOMPARE(hbar()->maximum(), W);
        QCOMPARE(vbar()->maximum(), H);
        QCOMPARE(hbar()->value(), W / 2);
        QCOMPARE(w->Draw().m_init_image.size(), QSize(2 * W, 2 * H));
        QCOMPARE(w->Draw().m_curr_image.size(), QSize(W, H));
        // The pens draw again after the zoom.
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));

        // Zooming out at 1.0 decides on nothing, so a press beyond that point leaves the result
        // alone.
        for (int i = 0; i < 5; ++i)
            w->ClickZoomBtn(QStringLiteral("ekZoomOut"));
        QCOMPARE(w->View().state().m_scale, 1.0);
        QVERIFY(!hbar()->isVisible() && !vbar()->isVisible());
    }

    void zoomWhileRecordingIsMarkedOnce()
    {
        DrawingEngine& e = w->Draw();
        const int marks = e.store.EMList[0].size();
        // Switches the first flag alone and passes the other two back as they are.
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"), false);
        QCOMPARE(e.store.EMList[0].size(), marks);

        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        // Read just before the marked zoom: the mark must take this id and move the counter on by
        // one.
        const int id = e.store.m_event_id[0];
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"), true);
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        // Exactly one more mark, although the zoom back to 1 also ran with the flag on: the call
        // without a second argument adds none.
        QCOMPARE(e.store.EMList[0].size(), marks + 1);
        const EventMaster& em = e.store.EMList[0].last();
        QCOMPARE(em.KD, int(ekZoom));
        QCOMPARE(int(em.EI), id);
        QCOMPARE(em.SC, 2.0);
        QCOMPARE(int(em.VS), vbar()->value());
        QCOMPARE(int(em.HS), hbar()->value());
        // Guards the two comparisons above, which would also pass if both sides were still zero.
        QVERIFY(em.VS != 0 && em.HS != 0);
        QCOMPARE(em.NoteName, w->Board().state().m_curr_note.name);
        QCOMPARE(e.store.m_event_id[0], id + 1);
        QVERIFY(!w->View().state().m_bRecordZoom);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
    }

    void inkSurvivesScrollingAwayAndBack()
    {
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        w->MousePressOpt(0, 100, 100);
        for (int x = 110; x <= 300; x += 10)
            w->MouseMoveOpt(0, x, 100, false, true);
        w->MouseReleaseOpt(0, 300, 100);
        QVERIFY(inked(QPoint(200, 100)));
        const int h0 = hbar()->value();
        // The stroke covers x 100 to 300. Scrolled by 150 it lies at -50 to 150 in the view, so
        // 200 is bare and 50 is inked.
        hbar()->setValue(h0 + 150);
        QVERIFY(!inked(QPoint(200, 100)));
        QVERIFY(inked(QPoint(50, 100)));
        // The current image is only as large as the view, so the ink that left it has to be drawn
        // again from what is kept elsewhere.
        hbar()->setValue(h0);
        QVERIFY(inked(QPoint(200, 100)));
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QCOMPARE(w->View().state().m_scale, 1.0);
    }

    void handToolDragsTheZoomedPage()
    {
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        const int h0 = hbar()->value(), v0 = vbar()->value();
        w->Draw().tools.setKind(0, ekMoveAll);
        w->MousePressOpt(0, 400, 400);
        w->MouseMoveOpt(0, 403, 401, false, true);
        w->MouseReleaseOpt(0, 403, 401);
        // 3 pixels at zoom 2 scroll by 4, 1 by 2.
        QCOMPARE(hbar()->value(), h0 - 4);
        QCOMPARE(vbar()->value(), v0 - 2);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestZoomWindow)
#include "tst_zoom_window.moc"
