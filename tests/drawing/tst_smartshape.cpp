// Shape recognition on drawn point sets: which figure a stroke becomes and in
// which corners.

#include "core/records/EventKind.h"
#include "drawing/SmartShape.h"

#include <QtTest>

#include <cmath>

namespace
{

// Points every few pixels along the corners' polyline, as a pointer draws it.
QVector<QPoint> stroke(const QVector<QPoint>& corners, bool closed)
{
    QVector<QPoint> out;
    QVector<QPoint> c = corners;
    // A closed figure gets its first corner again at the end, so three corners make three sides
    // and the path stops where it began.
    if (closed)
        c.append(corners.first());
    for (int i = 0; i + 1 < c.size(); ++i) {
        const QPointF a = c[i], b = c[i + 1];
        // One point per 5 pixels: a side of 200 gives 40 points. A side shorter than 5 would give
        // none, so at least one, its start, is kept.
        const int n = std::max(1, int(QLineF(a, b).length() / 5));
        // k stops short of n because the end of this side is the start of the next; going up to n
        // would put each inner corner in twice.
        for (int k = 0; k < n; ++k)
            out.append((a + (b - a) * (double(k) / n)).toPoint());
    }
    out.append(c.last());
    return out;
}

QVector<QPoint> circle(QPoint centre, int r, int n)
{
    QVector<QPoint> out;
    // Runs to n inclusive, so 64 steps give 65 points and the last one falls on the first, closing
    // the ring.
    for (int k = 0; k <= n; ++k) {
        const double a = 2 * M_PI * k / n;
        out.append(centre + QPointF(r * std::cos(a), r * std::sin(a)).toPoint());
    }
    return out;
}

} // namespace

class TestSmartShape : public QObject
{
    Q_OBJECT

private slots:
    // OpenCV comes with the first stroke to recognise, not with the program.
    void openCvLoadsWithTheFirstRecognition()
    {
        auto mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libopencv_imgproc");
        };
        // Holds only while nothing in the process has recognised a stroke yet. QtTest runs the
        // slots in the order of their declaration, so this one has to stay first.
        QVERIFY(!mapped());
        QCOMPARE(SmartShape::Recognize(stroke({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true)).kind, int(ekRect));
        QVERIFY(mapped());
    }

    void recognize_data()
    {
        QTest::addColumn<QVector<QPoint>>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("sp");
        QTest::addColumn<QPoint>("cur");

        // Corners are those of the bounding rectangle of the points, whose
        // width and height count both edge pixels.
        QTest::newRow("circle becomes its bounding ellipse")
            << circle({200, 200}, 100, 64) << int(ekEllipse) << QPoint(100, 100) << QPoint(301, 301);
        // The points span 0 to 200 on both axes, which is 201 pixels with both edges counted,
        // hence the far corner at 201.
        QTest::newRow("square") << stroke({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true) << int(ekRect)
                                << QPoint(0, 0) << QPoint(201, 201);
        QTest::newRow("flat rectangle near the box edges")
            << stroke({{0, 0}, {300, 0}, {300, 100}, {0, 100}}, true) << int(ekRect) << QPoint(0, 0)
            << QPoint(301, 101);
        QTest::newRow("very flat rectangle") << stroke({{0, 0}, {400, 0}, {400, 60}, {0, 60}}, true)
                                             << int(ekRect) << QPoint(0, 0) << QPoint(401, 61);
        QTest::newRow("flat bottom points up") << stroke({{100, 0}, {200, 173}, {0, 173}}, true)
                                               << int(ekTriangle) << QPoint(0, 0) << QPoint(201, 174);
        // The order of the corners carries the direction: the same box as the row above, but
        // handed over from bottom right to top left.
        QTest::newRow("flat top points down") << stroke({{0, 0}, {200, 0}, {100, 173}}, true)
                                              << int(ekTriangle) << QPoint(201, 174) << QPoint(0, 0);
        QTest::newRow("flat scribble is dropped")
            << stroke({{0, 0}, {150, 60}, {300, 0}}, true) << 0 << QPoint() << QPoint();
        QTest::newRow("all points equal is dropped")
            << QVector<QPoint>{{50, 50}, {50, 50}, {50, 50}} << 0 << QPoint() << QPoint();
    }
    void recognize()
    {
        QFETCH(QVector<QPoint>, path);
        QFETCH(int, kind);
        QFETCH(QPoint, sp);
        QFETCH(QPoint, cur);
        const SmartShape::Result r = SmartShape::Recognize(path);
        QCOMPARE(r.kind, kind);
        // For the figures in this table corners come with each recognised kind; a dropped stroke
        // has neither, and its row's empty points are not compared.
        QCOMPARE(r.corners, kind != 0);
        if (r.corners) {
            QCOMPARE(r.sp, sp);
            QCOMPARE(r.cur, cur);
        }
    }

    // A line keeps the press and release points the pipeline has.
    void lines_data()
    {
        QTest::addColumn<QVector<QPoint>>("path");
        QTest::newRow("drawn line") << stroke({{0, 0}, {300, 10}}, false);
        QTest::newRow("two points") << QVector<QPoint>{{10, 10}, {90, 40}};
    }
    void lines()
    {
        QFETCH(QVector<QPoint>, path);
        const SmartShape::Result r = SmartShape::Recognize(path);
        QCOMPARE(r.kind, int(ekLine));
        QVERIFY(!r.corners);
    }

    void emptyPathGivesNothing() { QCOMPARE(SmartShape::Recognize({}).kind, 0); }
};

QTEST_APPLESS_MAIN(TestSmartShape)

#include "tst_smartshape.moc"
