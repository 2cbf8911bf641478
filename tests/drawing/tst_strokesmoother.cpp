#include "drawing/StrokeSmoother.h"

#include <QtTest>
#include <cmath>

class TestStrokeSmoother : public QObject
{
    Q_OBJECT
private slots:
    void stillPointerEmitsStart();
    void sampleCounts_data();
    void sampleCounts();
    void filterWeightsNewestPoint();
};

void TestStrokeSmoother::stillPointerEmitsStart()
{
    StrokeSmoother s;
    s.ResetWeights();
    QCOMPARE(s.GetCount(), 0);
    s.Begin(40, 70);
    for (int k = 0; k < 3; ++k) {
        const StrokeSmoother::Sample* out = s.AddPoint(40, 70);
        QCOMPARE(s.GetCount(), 1);
        QCOMPARE(out[0].x, 40.f);
        QCOMPARE(out[0].y, 70.f);
    }
}

// After Begin(10, 20) and one AddPoint(10 + dx, 20) the pieces run from the
// start (P0 = P1) to the filtered point P2 at 0.3874 dx: the piece length picks n.
void TestStrokeSmoother::sampleCounts_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("offsets"); // expected x - 10 of each sample
    const double l3 = 7 * 0.387420489;
    QTest::newRow("n=1 gives P0") << 3 << 1 << QVector<double>{0.0};
    QTest::newRow("n=2 gives P1") << 5 << 1 << QVector<double>{0.0};
    QTest::newRow("n=3 at 1/3 and 2/3") << 7 << 2 << QVector<double>{-l3 / 9, 2 * l3 / 9};
    QTest::newRow("n=200 capped") << 600 << 100 << QVector<double>{0.0};
}

void TestStrokeSmoother::sampleCounts()
{
    QFETCH(int, dx);
    QFETCH(int, count);
    QFETCH(QVector<double>, offsets);
    StrokeSmoother s;
    s.ResetWeights();
    s.Begin(10, 20);
    const StrokeSmoother::Sample* out = s.AddPoint(10 + dx, 20);
    QCOMPARE(s.GetCount(), count);
    for (int k = 0; k < offsets.size(); ++k) {
        QVERIFY2(std::fabs(out[k].x - 10 - offsets[k]) < 1e-3, qPrintable(QString::number(out[k].x)));
        QCOMPARE(out[k].y, 20.f);
    }
    if (count == 100) {
        // r runs from 0.5 to 0.995; P2 itself is never emitted.
        const double p2 = 10 + 600 * 0.387420489;
        const double r = 0.995, t = 1 - r;
        const double c = 10 - (p2 - 10) / 2;
        const double expect = 2 * t * r * c + t * t * 10 + r * r * p2;
        QVERIFY(std::fabs(out[99].x - expect) < 1e-2);
        QVERIFY(out[99].x < p2);
    }
}

void TestStrokeSmoother::filterWeightsNewestPoint()
{
    // The second call's piece starts at P1, the first filtered point, which
    // lies 0.3874 of the way to the new point.
    StrokeSmoother s;
    s.ResetWeights();
    s.Begin(0, 0);
    s.AddPoint(1000, 0);
    const StrokeSmoother::Sample* out = s.AddPoint(1000, 0);
    QCOMPARE(s.GetCount(), 100);
    QVERIFY(std::fabs(out[0].x - 387.4205) < 1e-2);
}

QTEST_APPLESS_MAIN(TestStrokeSmoother)
#include "tst_strokesmoother.moc"
