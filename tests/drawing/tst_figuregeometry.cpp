/*
 * Checks the calculations behind drawn figures against values worked out by hand, with no page or
 * window involved. Each test gives a helper two points, lets it fill a path or output points, and
 * then compares the bounds or single path elements. Rectangles, arrow snapping and arrow heads run
 * from data tables, while the triangle, circle and path bounds checks have their values in place.
 * The tests share no state, so they can run in any order.
 */
#include "core/records/EventKind.h"
#include "drawing/FigureGeometry.h"

#include <QtTest>

using namespace FigureGeometry;

class TestFigureGeometry : public QObject
{
    Q_OBJECT
private slots:
    void rectangles_data();
    void rectangles();
    void arrowSnap_data();
    void arrowSnap();
    void arrowHead_data();
    void arrowHead();
    void triangleApex();
    void circleRadius();
    void pathBounds();
};

void TestFigureGeometry::rectangles_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<int>("inflate");
    QTest::addColumn<QRectF>("expected");
    // The points are cut to (10, 20) and (5, 30) and put in order. Counting both edges, the width
    // is 10 - 5 + 1 = 6 and the height 30 - 20 + 1 = 11.
    QTest::newRow("truncated, inclusive")
        << QPointF(10.7, 20.2) << QPointF(5.1, 30.9) << 0 << QRectF(5, 20, 6, 11);
    // The margin moves the edges to 7 and 23, and 23 - 7 + 1 = 17.
    QTest::newRow("margin 3") << QPointF(10, 10) << QPointF(20, 20) << 3 << QRectF(7, 7, 17, 17);
}

void TestFigureGeometry::rectangles()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(int, inflate);
    QFETCH(QRectF, expected);
    QPainterPath path;
    GetRectPath(path, p1, p2, inflate);
    QCOMPARE(path.boundingRect(), expected);
}

void TestFigureGeometry::arrowSnap_data()
{
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("snapped");
    QTest::newRow("horizontal") << QPointF(100, 8) << QPointF(100, 0);
    QTest::newRow("vertical") << QPointF(9, 100) << QPointF(0, 100);
    // Offsets of 8 and 9 snap to the axis and 11 does not, so the limit at zoom 1 lies between 9
    // and 11.
    QTest::newRow("kept") << QPointF(11, 100) << QPointF(11, 100);
}

void TestFigureGeometry::arrowSnap()
{
    QFETCH(QPointF, p2);
    QFETCH(QPointF, snapped);
    QPainterPath path;
    // The call changes p2 itself when it snaps, so the caller's end point and the drawn line stay
    // the same.
    GetArrowPath(path, QPointF(0, 0), p2, false, 1.0);
    QCOMPARE(p2, snapped);
    // Element 0 is the start of the line and element 1 its end.
    QCOMPARE(QPointF(path.elementAt(1).x, path.elementAt(1).y), snapped);
}

void TestFigureGeometry::arrowHead_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("h1");
    QTest::addColumn<QPointF>("h2");
    // Head length int(20 s), half width int(30 s) / 2.
    QTest::newRow("zoom 1") << 1.0 << QPointF(80, 15) << QPointF(80, -15);
    // int(25) puts the head at 100 - 25 = 75. int(37.5) is 37, and half of that in whole numbers
    // is 18.
    QTest::newRow("zoom 1.25") << 1.25 << QPointF(75, 18) << QPointF(75, -18);
    QTest::newRow("zoom 2") << 2.0 << QPointF(60, 30) << QPointF(60, -30);
}

void TestFigureGeometry::arrowHead()
{
    QFETCH(double, scale);
    QFETCH(QPointF, h1);
    QFETCH(QPointF, h2);
    QPointF a, b;
    GetArrowHead(QPointF(0, 0), QPointF(100, 0), false, scale, a, b);
    QCOMPARE(a, h1);
    QCOMPARE(b, h2);
    // The start head mirrors it at the tail.
    GetArrowHead(QPointF(0, 0), QPointF(100, 0), true, scale, a, b);
    // At zoom 1 the head at the end has x = 80, so the one at the start has x = 20.
    QCOMPARE(a.x(), 100 - h1.x());
}

void TestFigureGeometry::triangleApex()
{
    QPainterPath path;
    GetTrianglePath(path, QPointF(0, 0), QPointF(9, 50), 0);
    // The apex is halfway between 0 and 9, cut from 4.5 to 4.
    QCOMPARE(QPointF(path.elementAt(0).x, path.elementAt(0).y), QPointF(4, 0));
    QPainterPath right;
    GetRightTrianglePath(right, QPointF(0, 0), QPointF(9, 50), 0);
    QCOMPARE(QPointF(right.elementAt(2).x, right.elementAt(2).y), QPointF(0, 50));
}

void TestFigureGeometry::circleRadius()
{
    QPainterPath zero, grown;
    GetCirclePath(zero, QPointF(20, 20), QPointF(20, 20), 0);
    GetCirclePath(grown, QPointF(20, 20), QPointF(20, 20), 5);
    QCOMPARE(zero.boundingRect().width(), 0.0);
    // The margin becomes the radius when both points are the same. The width is 2 * 5 = 10,
    // without the extra pixel that rectangles get.
    QCOMPARE(grown.boundingRect(), QRectF(15, 15, 10, 10));
}

void TestFigureGeometry::pathBounds()
{
    QPainterPath one(QPointF(1.5, 2.5));
    // A path of a single point keeps its fractions.
    const Bounds b1 = GetPathBounds(one);
    QCOMPARE(b1.left, 1.5);
    QCOMPARE(b1.bottom, 2.5);
    QPainterPath two(QPointF(1.5, 2.5));
    two.lineTo(10.7, -3.2);
    // With a second point the bounds are cut towards zero: 10.7 becomes 10, and -3.2 becomes -3
    // rather than -4.
    const Bounds b2 = GetPathBounds(two);
    QCOMPARE(b2.left, 1.0);
    QCOMPARE(b2.right, 10.0);
    QCOMPARE(b2.top, -3.0);
    QCOMPARE(b2.bottom, 2.0);
}

QTEST_APPLESS_MAIN(TestFigureGeometry)
#include "tst_figuregeometry.moc"
