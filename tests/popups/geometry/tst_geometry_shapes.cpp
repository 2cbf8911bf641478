// Shapes, angles and resize rules of the ruler, protractor and compass.

#include "popups/geometry/CircularShape.h"
#include "popups/geometry/RulerShape.h"
#include "popups/geometry/ToolGeometry.h"

#include <QRegion>
#include <QtTest>

namespace
{
// Both startRect results are centred on this screen: (1920 - 600) / 2 = 660 and (1080 - 100) / 2 =
// 490 for the ruler.
const QRect kScreen(0, 0, 1920, 1080);

// Works on the polygon alone, so no widget is needed. With the odd-even rule an area that the
// outline covers twice counts as outside.
bool inMask(const QPolygon& mask, QPoint p)
{
    return QRegion(mask, Qt::OddEvenFill).contains(p);
}

// Distance of two points, for "stays put" checks that allow the pixel the
// integer rotation may lose.
int apart(QPoint a, QPoint b)
{
    // The sum of both axis distances, so a limit of 2 allows one lost pixel on each axis.
    return (a - b).manhattanLength();
}
} // namespace

// The shapes are plain values here: a test sets the rectangle, angles or dragging flags directly,
// calls a rule and compares the result, with no window involved. Slots ending in _data fill a
// table, and Qt Test runs the slot of the same name once per row.
class TestGeometryShapes : public QObject
{
    Q_OBJECT

private slots:
    void rotatePoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("expected");
        // About (100, 100): a positive angle turns clockwise on the screen.
        QTest::newRow("up to right") << QPoint(100, 50) << 90.0 << QPoint(150, 100);
        QTest::newRow("right to down") << QPoint(150, 100) << 90.0 << QPoint(100, 150);
        QTest::newRow("back again") << QPoint(100, 150) << -90.0 << QPoint(150, 100);
        QTest::newRow("half turn") << QPoint(130, 100) << 180.0 << QPoint(70, 100);
        // Each coordinate is truncated toward zero: 100 + 50 * sin(45) = 135.35.
        QTest::newRow("truncated") << QPoint(100, 50) << 45.0 << QPoint(135, 64);
    }
    void rotatePoint()
    {
        QFETCH(QPoint, point);
        QFETCH(double, angle);
        QFETCH(QPoint, expected);
        // In the truncated row y is 100 - 50 * cos(45) = 64.64. The expected 64 tells truncation
        // from rounding, which would give 65, while x would be 135 either way.
        QCOMPARE(ToolGeometry::GetRotatePoint(point.x(), point.y(), angle, 100, 100), expected);
    }

    void angleConvention_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << QPoint(100, 0) << 0;
        QTest::newRow("right") << QPoint(200, 100) << 90;
        QTest::newRow("down") << QPoint(100, 200) << 180;
        QTest::newRow("left") << QPoint(0, 100) << 270;
        // One pixel to the left over a height of 100 is about -0.57 degrees. The result has to
        // wrap to 359 instead of turning negative.
        QTest::newRow("just left of up") << QPoint(99, 0) << 359;
    }
    void angleConvention()
    {
        QFETCH(QPoint, to);
        QFETCH(int, expected);
        QCOMPARE(ToolGeometry::angleTo(QPoint(100, 100), to), expected);
    }

    // The ratio 1.6 itself still gets the large sizes. Above it each size is halved and loses its
    // fraction, as 7 becomes 3.
    void fontSizesSwitchAboveRatio16()
    {
        const ToolGeometry::FontSizes at16 = ToolGeometry::fontSizes(1.6);
        const ToolGeometry::FontSizes above = ToolGeometry::fontSizes(1.61);
        QCOMPARE(QVector<int>({at16.first, at16.second, at16.third, at16.fourth, at16.fifth}),
                 QVector<int>({10, 14, 20, 40, 7}));
        QCOMPARE(QVector<int>({above.first, above.second, above.third, above.fourth, above.fifth}),
                 QVector<int>({5, 7, 10, 20, 3}));
    }

    // After a centimetre tick the lengths start at 4 and grow by 3 up to 16 at the fifth
    // millimetre, then start again at 4. Ticks 10 and 20 are left out of the list, and its last 4
    // belongs to tick 21, so the number passed in is itself included.
    void millimetreTickLengths()
    {
        const QVector<ToolGeometry::ScaleTick> ticks = ToolGeometry::millimetreTicks(21);
        QVector<int> mm;
        for (const auto& t : ticks) {
            QCOMPARE(t.centimetre, t.index % 10 == 0);
            if (!t.centimetre)
                mm << t.length;
        }
        QCOMPARE(mm, QVector<int>({4, 7, 10, 13, 16, 4, 7, 10, 13, 4, 7, 10, 13, 16, 4, 7, 10, 13, 4}));
    }

    void scaleLengthsAt96Dpi()
    {
        RulerShape ruler;
        ruler.rect = RulerShape::startRect(kScreen);
        QCOMPARE(ruler.rect, QRect(660, 490, 600, 100));
        // At 96 dots per inch the full 600 pixels would be 158.75 mm. The scale is shorter than
        // the body of the ruler.
        QCOMPARE(ruler.scaleMillimetres(96), 152);
        QCOMPARE(ToolGeometry::lengthText(152), QStringLiteral("15.2"));

        CircularShape compass(161);
        compass.rect = CircularShape::startRect(kScreen);
        QCOMPARE(compass.rect, QRect(810, 390, 301, 301));
        // Half of the 301 pixels is 150, and 150 / 96 * 25.4 = 39.69, so the fraction of a
        // millimetre is dropped.
        QCOMPARE(compassRadiusMillimetres(compass, 96), 39);
        QCOMPARE(ToolGeometry::lengthText(39), QStringLiteral("3.9"));
    }

    // The rows start from a width of 600. The right end adds dx and the left end subtracts it, so
    // -40 on the left gives 640. Odd steps are refused.
    void rulerEndDrag_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("leftEnd");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("width"); // -1: the step is refused
        QTest::newRow("right even") << 0 << false << 40 << 640;
        QTest::newRow("right odd") << 0 << false << 41 << -1;
        QTest::newRow("left lengthens") << 0 << true << -40 << 640;
        QTest::newRow("left odd") << 0 << true << 3 << -1;
        // 600 - 458 = 142 is still accepted, while 600 - 460 = 140 in the next row is not. Both
        // steps are even, so the length alone decides.
        QTest::newRow("at the minimum") << 0 << false << -458 << 142;
        QTest::newRow("below the minimum") << 0 << false << -460 << -1;
        // dx counts along the ruler whatever its angle: 600 + 60 = 660, with no factor for the 30
        // degrees.
        QTest::newRow("turned, left") << 30 << true << -60 << 660;
        QTest::newRow("turned, right") << 135 << false << 100 << 700;
    }
    // The ruler is turned about its centre, so a new length alone would move both ends on the
    // screen. resizeEnd must also shift the rectangle to keep the other end in place.
    void rulerEndDrag()
    {
        QFETCH(int, angle);
        QFETCH(bool, leftEnd);
        QFETCH(int, dx);
        QFETCH(int, width);
        RulerShape ruler;
        ruler.rect = RulerShape::startRect(kScreen);
        ruler.angle = angle;
        const QRect atPress = ruler.rect;
        // Must be read before resizeEnd changes the rectangle the handles are computed from.
        const QPoint fixedEnd = leftEnd ? ruler.rightHandle() : ruler.leftHandle();
        const bool accepted =
            ruler.resizeEnd(leftEnd ? RulerShape::LeftEnd : RulerShape::RightEnd, atPress, dx);
        QCOMPARE(accepted, width >= 0);
        if (!accepted) {
            QCOMPARE(ruler.rect, atPress);
            return;
        }
        QCOMPARE(ruler.rect.width(), width);
        QCOMPARE(ruler.rect.height(), 100);
        // The other end stays where it was on the screen.
        const QPoint nowFixed = leftEnd ? ruler.rightHandle() : ruler.leftHandle();
        QVERIFY2(apart(nowFixed, fixedEnd) <= 2, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                                                .arg(fixedEnd.x())
                                                                .arg(fixedEnd.y())
                                                                .arg(nowFixed.x())
                                                                .arg(nowFixed.y())));
    }

    void rulerLinesFollowRotation()
    {
        RulerShape ruler;
        ruler.rect = QRect(100, 100, 600, 100);
        QCOMPARE(ruler.topLine().start, QPoint(110, 100));
        QCOMPARE(ruler.topLine().end, QPoint(688, 100));
        QCOMPARE(ruler.bottomLine().start, QPoint(110, 199));
        ruler.angle = 90;
        const RulerShape::Line top = ruler.topLine();
        const QPoint c = ruler.centre();
        // Turned a quarter clockwise, the top edge lies right of the centre
        // and runs downwards.
        QVERIFY(top.start.x() > c.x() && top.end.x() > c.x());
        QVERIFY(top.end.y() > top.start.y());
        QVERIFY(qAbs(top.start.x() - top.end.x()) <= 1);
    }

    void rulerMaskGrowsWhileRotating()
    {
        RulerShape ruler;
        ruler.rect = QRect(100, 100, 600, 100);
        const QPoint c = ruler.centre();
        const QPoint onCircle = c + QPoint(0, 85); // below the body, inside radius 90
        QVERIFY(inMask(ruler.maskPolygon(), c));
        QVERIFY(inMask(ruler.maskPolygon(), ruler.angleHandle()));
        QVERIFY(!inMask(ruler.maskPolygon(), onCircle));
        QVERIFY(!inMask(ruler.maskPolygon(), QPoint(50, 400)));
        // Only this flag changes while rect and angle stay, so the polygon has to follow the
        // current state at each call.
        ruler.rotating = true;
        QVERIFY(inMask(ruler.maskPolygon(), onCircle));
    }

    // Corners are numbered clockwise from 1 at the top left. dx and dy count the same in the
    // turned rows: 40 and 40 at 40 degrees still give 301 + 40 = 341.
    void cornerDrag_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("width"); // -1: refused
        // At the top left the smaller signed value decides: (30, 10) gives 301 - 10 = 291, and
        // (-20, -40) in the next row gives 301 + 40 = 341.
        QTest::newRow("top-left inwards, smaller decides") << 1 << 0 << 30 << 10 << 291;
        QTest::newRow("top-left outwards") << 1 << 0 << -20 << -40 << 341;
        QTest::newRow("top-right outwards") << 2 << 0 << 25 << -25 << 326;
        QTest::newRow("bottom-right") << 3 << 0 << 50 << 60 << 351;
        QTest::newRow("bottom-left") << 4 << 0 << -30 << 30 << 331;
        QTest::newRow("turned bottom-right") << 3 << 40 << 40 << 40 << 341;
        QTest::newRow("turned top-left") << 1 << 200 << -30 << -30 << 331;
        // 301 - 150 = 151 lies under the 161 given to the constructor, so the step is refused.
        QTest::newRow("below the minimum") << 3 << 0 << -150 << -150 << -1;
    }
    void cornerDrag()
    {
        QFETCH(int, corner);
        QFETCH(int, angle);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, width);
        CircularShape shape(161);
        shape.rect = CircularShape::startRect(kScreen);
        shape.angle = angle;
        const QRect atPress = shape.rect;
        // Goes two corners on and wraps around: 1 gives 3, 2 gives 4, 3 gives 1 and 4 gives 2.
        const auto opposite = CircularShape::Corner((corner + 1) % 4 + 1);
        const QPoint fixed = shape.cornerHandle(opposite);
        const bool accepted = shape.resizeCorner(CircularShape::Corner(corner), atPress, dx, dy);
        QCOMPARE(accepted, width >= 0);
        if (!accepted) {
            QCOMPARE(shape.rect, atPress);
            return;
        }
        QCOMPARE(shape.rect.width(), width);
        QCOMPARE(shape.rect.height(), width);
        QVERIFY(apart(shape.cornerHandle(opposite), fixed) <= 3);
    }

    // The centre is (250, 250). The first point lies right of it and sets the angle to 90. The
    // second lies straight below, at 180 on the screen, and 180 - 90 leaves a span of 90, so the
    // angle has to be set first.
    void spanIsMeasuredFromRotation()
    {
        CircularShape shape(181);
        shape.rect = QRect(100, 100, 301, 301);
        shape.pointRotation(QPoint(600, 250));
        QCOMPARE(shape.angle, 90);
        shape.pointSpan(QPoint(250, 700)); // straight down
        QCOMPARE(shape.span, 90);
    }

    void circularMask()
    {
        CircularShape shape(181);
        shape.rect = QRect(400, 400, 301, 301);
        const QPoint c = shape.centre();
        const int r = shape.rect.width() / 2;
        // With A = S = 0 the span arm's strip is left out; the handles still count.
        QVERIFY(inMask(shape.maskPolygon(), shape.angleHandle()));
        QVERIFY(inMask(shape.maskPolygon(), shape.spanHandle()));
        shape.span = 90;
        // At a span of 90 the second arm points right, and its strip reaches at least 60 pixels
        // past the rim.
        QVERIFY(inMask(shape.maskPolygon(), c + QPoint(r + 60, 0)));
        shape.span = 0;
        const QPoint beyondRim = c + QPoint(r + 40, r + 40);
        const QPoint farBeyond = c + QPoint(0, r + 90);
        QVERIFY(!inMask(shape.maskPolygon(), beyondRim));
        shape.rotating = true;
        // While rotating, the mask reaches 50 pixels past the rim but not 90. While spanning it
        // covers 90 as well.
        QVERIFY(inMask(shape.maskPolygon(), c + QPoint(0, r + 50)));
        QVERIFY(!inMask(shape.maskPolygon(), farBeyond));
        shape.rotating = false;
        shape.spanning = true;
        QVERIFY(inMask(shape.maskPolygon(), farBeyond));
        shape.spanning = false;
        QVERIFY(!inMask(shape.maskPolygon(), farBeyond));
    }

    void protractorRequests()
    {
        CircularShape shape(181);
        shape.rect = QRect(100, 200, 301, 301);
        shape.span = 90;
        // The rim is 150 pixels from the centre, so the arms end at 350 - 150 = 200 and 250 + 150
        // = 400. The arc's box has the odd side 75, so its centre falls exactly on the shape's:
        // 213 + 37 = 250.
        const ProtractorAngle a = protractorAngle(shape);
        QCOMPARE(a.centre, QPoint(250, 350));
        QCOMPARE(a.arm1, QPoint(250, 200)); // straight up to the rim
        QCOMPARE(a.arm2, QPoint(400, 350)); // to the right
        QCOMPARE(a.arcRect, QRect(213, 313, 75, 75));
        QCOMPARE(a.arcRect.center(), a.centre);
        QCOMPARE(a.start, 0);
        QCOMPARE(a.end, 90);
        shape.span = 0;
        const ProtractorAngle same = protractorAngle(shape);
        QCOMPARE(same.arm1, same.arm2);
        QCOMPARE(same.start, same.end);
    }

    // The size follows the width between two bounds, the fifth and the fourth font size: 181
    // pixels are raised to 7, 1300 are held at 40, and 301 lies between with 10.
    void protractorNumberSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 301 << 10;
        QTest::newRow("large") << 1300 << 40;
        QTest::newRow("minimum raised") << 181 << 7;
    }
    void protractorNumberSizes()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        const ToolGeometry::FontSizes f = ToolGeometry::fontSizes(1.0);
        QCOMPARE(protractorNumberSize(width, f.fifth, f.fourth), size);
    }

    // The points are pairs of start and end in degrees. An end may pass 360 so that it does not
    // fall below its start: 350 plus 20 ends at 370, and the rest runs from there to 350 + 360 =
    // 710.
    void compassArcs_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("span");
        QTest::addColumn<QPoint>("arc");
        QTest::addColumn<QPoint>("rest");
        QTest::newRow("no span") << 40 << 0 << QPoint(40, 40) << QPoint(40, 400);
        QTest::newRow("through up") << 350 << 20 << QPoint(350, 370) << QPoint(370, 710);
        QTest::newRow("quarter") << 0 << 90 << QPoint(0, 90) << QPoint(90, 360);
    }
    void compassArcs()
    {
        QFETCH(int, angle);
        QFETCH(int, span);
        QFETCH(QPoint, arc);
        QFETCH(QPoint, rest);
        CircularShape shape(161);
        shape.angle = angle;
        shape.span = span;
        const CompassArc a = compassArc(shape);
        const CompassArc r = compassRemainingArc(shape);
        QCOMPARE(QPoint(a.start, a.end), arc);
        QCOMPARE(QPoint(r.start, r.end), rest);
        // Together they make the whole circle.
        QCOMPARE((a.end - a.start) + (r.end - r.start), 360);
    }
};

// Starts no application object, which is enough because nothing here creates a widget or a pixmap.
QTEST_APPLESS_MAIN(TestGeometryShapes)
#include "tst_geometry_shapes.moc"
