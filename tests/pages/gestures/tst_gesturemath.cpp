// Two-finger gesture arithmetic: when a pinch zooms, where it ends, swipes,
// and an object scaled and turned by two fingers.

#include "core/records/EventKind.h"
#include "pages/gestures/GestureMath.h"

#include <QtTest>

namespace G = GestureMath;

class TestGestureMath : public QObject
{
    Q_OBJECT

private slots:
    void deadBandAndPan()
    {
        // The bounds themselves already leave the band: 0.85 and 1.15 count as a zoom, while 0.86
        // and 1.14 do not.
        QVERIFY(!G::pinchLeavesDeadBand(0.86));
        QVERIFY(!G::pinchLeavesDeadBand(1.14));
        QVERIFY(G::pinchLeavesDeadBand(0.85));
        QVERIFY(G::pinchLeavesDeadBand(1.15));
        // Each axis is judged alone. The point (39.9, -39.9) is about 56 away from the origin and
        // still does not count, while -40 on a single axis does, so the sign plays no part and the
        // limit is included.
        QVERIFY(!G::panReached(QPointF(39.9, -39.9)));
        QVERIFY(G::panReached(QPointF(0, -40)));
    }

    void swipe_data()
    {
        QTest::addColumn<double>("sum");
        QTest::addColumn<int>("dir");
        QTest::newRow("right turns back") << 60.0 << -1;
        QTest::newRow("left turns on") << -60.0 << 1;
        QTest::newRow("too short") << 45.0 << 0;
        // The limit lies above 45, and 50 already turns the page. The sign of the result is
        // opposite to that of the sum, since moving right goes back.
        QTest::newRow("edge") << 50.0 << -1;
    }
    void swipe()
    {
        QFETCH(double, sum);
        // The vertical part of 300 is far larger than every sum in the table, so these rows also
        // show that it neither causes nor prevents a turn.
        QTEST(G::swipeDirection(QPointF(sum, 300)), "dir");
    }

    void previewKeepsThePinchPoint()
    {
        // From zoom 1.0 the factor 1.5 passes unchanged. From 6.0 a factor of 3.0 is cut to 2.0,
        // so the preview may reach 12.0 although pinchEnd stops at 6.0.
        G::PinchValues v;
        v.startScale = 1.0;
        QCOMPARE(G::previewFactor(v, 1.5), 1.5);
        // The point (px, py) stays in place when the source is stretched by f.
        const QRect r = G::previewSource(QPoint(400, 300), QPointF(), 2.0, QSize(1000, 800));
        // The source is the page size divided by the factor, 1000 / 2 by 800 / 2. Its corner is
        // 400 - 400 / 2 = 200 and 300 - 300 / 2 = 150.
        QCOMPARE(r, QRect(200, 150, 500, 400));
        QCOMPARE((400 - r.x()) * 2, 400);
        v.startScale = 6.0;
        QCOMPARE(G::previewFactor(v, 3.0), 2.0);
        // Zooming in moves the centre against the fingers; zooming out with them.
        QCOMPARE(G::centreStep(QPointF(110, 100), QPointF(100, 100), 1.2), QPointF(-10, 0));
        // The fingers moved 10 to the right in both calls. Only the side of 1.0 on which the
        // factor lies sets the sign, and the distance stays 10 for 1.2 as for 0.8.
        QCOMPARE(G::centreStep(QPointF(110, 100), QPointF(100, 100), 0.8), QPointF(10, 0));
    }

    void pinchEnd()
    {
        G::PinchValues v;
        v.startScale = 2.0;
        // 2.0 x 0.4 = 0.8 is limited to 1.0: the page is fitted again.
        G::PinchEnd e = G::pinchEnd(v, 0.4);
        QCOMPARE(e.scale, 1.0);
        QVERIFY(!e.same);
        // At zoom 1.0 a smaller factor ends where it began.
        v.startScale = 1.0;
        // 1.0 x 0.7 would be 0.7, which is limited to 1.0, the zoom the pinch began with. That is
        // what same reports, in contrast to the case above, where the limit was reached from 2.0.
        e = G::pinchEnd(v, 0.7);
        QVERIFY(e.same);
        // The page point under the fingers stays there.
        v.centre = QPoint(300, 200);
        e = G::pinchEnd(v, 2.0);
        // With no scroll at the start the page point is (300, 200) itself. At zoom 2.0 it lies at
        // (600, 400), and taking off the finger position leaves a scroll of (300, 200).
        QCOMPARE(e.scale, 2.0);
        QCOMPARE(e.scroll, QPoint(300, 200));
        v.startScale = 2.0;
        v.startScroll = QPoint(100, 50);
        // The half pixel is there to fix the rounding: 300 - 10.5 = 289.5 becomes 289 for the
        // finger position, while the page point 194.5 becomes 195. The expected scroll is
        // therefore (491, 300), and rounding either value the other way would change it.
        v.centreShift = QPointF(-10.5, 0);
        e = G::pinchEnd(v, 2.0);
        QCOMPARE(e.scale, 4.0);
        // q = (289, 200); X = round(389 / 2) = 195, Y = 125.
        QCOMPARE(e.scroll, QPoint(195 * 4 - 289, 125 * 4 - 200));
        // 2.0 x 9.0 = 18.0 is limited to 6.0, the upper end of the zoom range.
        QCOMPARE(G::pinchEnd(v, 9.0).scale, 6.0);
    }

    void takeBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rollback");
        QTest::addColumn<int>("what");
        // The enum values travel through the table as plain ints, so TakeBack needs no metatype
        // declaration for the test columns.
        const int nothing = int(GestureMath::TakeBack::Nothing), stroke = int(GestureMath::TakeBack::Stroke),
                  figure = int(GestureMath::TakeBack::Figure);
        QTest::newRow("pen with points") << int(ekFree) << 3 << stroke;
        QTest::newRow("brush with one point") << int(ekBrush) << 1 << stroke;
        QTest::newRow("pen without points") << int(ekFree) << 0 << nothing;
        QTest::newRow("line") << int(ekLine) << 0 << figure;
        QTest::newRow("end arrow") << int(ekEArrow) << 5 << figure;
        QTest::newRow("dotted line") << int(ekDotLine) << 0 << figure;
        QTest::newRow("triangle") << int(ekTriangle) << 0 << figure;
        QTest::newRow("filled right triangle") << int(ekFillRightTriangle) << 0 << figure;
        // One past the filled right triangle gives nothing, which fixes the upper end of the range
        // of figures.
        QTest::newRow("after the triangles") << int(ekFillRightTriangle) + 1 << 0 << nothing;
        QTest::newRow("select") << int(ekSelect) << 2 << nothing;
        QTest::newRow("eraser") << int(ekFreeEraser) << 2 << nothing;
    }
    void takeBack()
    {
        // The rollback count matters only for the pen kinds, where a single point is enough for a
        // stroke and none means nothing to take back. A figure is taken back with a count of 0 as
        // well as of 5, and for the select tool and the eraser even a count of 2 gives nothing.
        QFETCH(int, kind);
        QFETCH(int, rollback);
        QTEST(int(GestureMath::takeBack(kind, rollback)), "what");
    }

    void angles_data()
    {
        // Only the right angles attract: 88 is 2 away from 90 and snaps, 95 is 5 away and no
        // longer does, and 44 stays although it is next to 45.
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("result");
        QTest::newRow("88 snaps") << 88.0 << 90.0;
        QTest::newRow("100 stays") << 100.0 << 100.0;
        QTest::newRow("350 + 20") << 370.0 << 10.0;
        QTest::newRow("358 is 0") << 358.0 << 0.0;
        QTest::newRow("negative") << -3.0 << 0.0;
        QTest::newRow("bound excluded") << 95.0 << 95.0;
        QTest::newRow("diagonal stays") << 44.0 << 44.0;
    }
    void angles()
    {
        QFETCH(double, raw);
        // The angle is brought into one turn first, so 370 becomes 10 before it is compared with
        // the right angles. A value just below a full turn, such as 358, has to come out as 0 and
        // not as 360.
        QTEST(G::snapAngle(G::normalizeAngle(raw)), "result");
    }

    void objectFrameAndSize()
    {
        const QRect work(100, 100, 100, 50);
        // Factor 2: 50 more each side across, 25 at top and bottom.
        QCOMPARE(G::resizedEdges(work, 2.0), QRect(QPoint(50, 75), QPoint(250, 175)));
        // Factor 0.5: 25 and 12 (12.5 truncated).
        QCOMPARE(G::resizedEdges(work, 0.5), QRect(QPoint(125, 112), QPoint(175, 138)));
        // The far corner is position plus size, (200, 150), and not QRect::bottomRight(), which is
        // one less on each axis. Factor 1.0 shows this plainly, because nothing else moves the
        // edges.
        QCOMPARE(G::resizedEdges(work, 1.0), QRect(QPoint(100, 100), QPoint(200, 150)));
        // In window pixels at zoom 2, scrolled by (50, 20).
        const G::Frame f = G::transformFrame(work, 2.0, 50, 20, 1.0);
        // Each edge is multiplied by the zoom before the scroll is taken off: 100 * 2 - 50 = 150
        // and 100 * 2 - 20 = 180, then 200 * 2 - 50 = 350 and 150 * 2 - 20 = 280.
        QCOMPARE(f.tl, QPoint(150, 180));
        QCOMPARE(f.br, QPoint(350, 280));
        // The centre follows QRect::center(), which works with the inclusive edges: (100 + 199) /
        // 2 = 149 and (100 + 149) / 2 = 124. It is therefore (248, 228), not the midpoint (250,
        // 230) of the two corners.
        QCOMPARE(f.centre, QPoint(int(149 * 2 - 50), int(124 * 2 - 20)));
        // At zoom 1.0 without scroll the frame has the very corners that resizedEdges gives for
        // factor 2.0, so frame and final size agree.
        const G::Frame g = G::transformFrame(work, 1.0, 0, 0, 2.0);
        QCOMPARE(g.tl, QPoint(50, 75));
        QCOMPARE(g.br, QPoint(250, 175));
        // The box is 100 wide and 50 high. The square takes the longer side and is centred on the
        // box, which puts 25 rows above it and 25 below.
        QCOMPARE(G::wipeSquare(QPoint(0, 0), QPoint(99, 49)), QRect(0, -25, 100, 100));
    }
};

QTEST_MAIN(TestGestureMath)
#include "tst_gesturemath.moc"
