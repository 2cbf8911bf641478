#include "drawing/TouchInput.h"

#include <QWidget>
#include <QtTest>

class TestTouchInput : public QObject
{
    Q_OBJECT
private slots:
    void elevenFingers();
    void freedSlotIsReused();
    void doubleTap_data();
    void doubleTap();
    void hitTestEdgesAndHidden();
    void outsidePens_data();
    void outsidePens();
};

void TestTouchInput::elevenFingers()
{
    TouchSlots s;
    for (int k = 0; k < 10; ++k)
        QCOMPARE(s.take(100 + k), k);
    QCOMPARE(s.take(110), 10);
    QCOMPARE(s.take(111), 10);
    QCOMPARE(s.find(105), 5);
    QCOMPARE(s.find(110), 10);
    s.freeAll();
    QCOMPARE(s.find(105), 10); // freed early: later events go to pen 10
}

void TestTouchInput::freedSlotIsReused()
{
    TouchSlots s;
    s.take(7);
    s.take(8);
    s.take(9);
    s.free(s.find(8));
    QCOMPARE(s.take(42), 1);
    s.free(10); // nothing to free for the overflow pen
    QCOMPARE(s.find(9), 2);
}

void TestTouchInput::doubleTap_data()
{
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QPoint>("firstRelease");
    QTest::addColumn<int>("updates");
    QTest::addColumn<bool>("isDouble");
    QTest::newRow("double") << QPoint(105, 104) << 300 << QPoint(102, 100) << 2 << true;
    QTest::newRow("too late") << QPoint(100, 100) << 600 << QPoint(100, 100) << 0 << false;
    QTest::newRow("too far") << QPoint(112, 100) << 100 << QPoint(100, 100) << 0 << false;
    QTest::newRow("first tap slid") << QPoint(100, 100) << 100 << QPoint(107, 100) << 0 << false;
    QTest::newRow("too many updates") << QPoint(100, 100) << 100 << QPoint(100, 100) << 5 << false;
    // Across a minute boundary only the real interval counts.
    QTest::newRow("minute boundary") << QPoint(100, 100) << 300 << QPoint(100, 100) << 0 << true;
}

void TestTouchInput::doubleTap()
{
    QFETCH(QPoint, second);
    QFETCH(int, gapMs);
    QFETCH(QPoint, firstRelease);
    QFETCH(int, updates);
    QFETCH(bool, isDouble);
    TapRecord t;
    const qint64 start = 59800;
    QVERIFY(!t.begin(QPoint(100, 100), start));
    for (int k = 0; k < updates; ++k)
        t.moved();
    t.released(firstRelease);
    QCOMPARE(t.begin(second, start + gapMs), isDouble);
}

void TestTouchInput::hitTestEdgesAndHidden()
{
    QWidget parent;
    QWidget bar(&parent);
    bar.setGeometry(10, 0, 50, 20);
    QWidget popup(&parent);
    popup.setGeometry(100, 100, 30, 30);
    popup.hide();
    TouchHitTest t;
    t.widgets = {&bar, &popup, nullptr};
    // The parent is not shown, yet the bar counts: only an explicit hide does not.
    QVERIFY(t.hits(QPoint(59, 5)));
    QVERIFY(!t.hits(QPoint(60, 5)));
    QVERIFY(!t.hits(QPoint(110, 110)));
    QRegion ruler(QRect(200, 200, 50, 10));
    t.extra.append([&](QPoint p) { return ruler.contains(p); });
    QVERIFY(t.hits(QPoint(210, 205)));
    QVERIFY(!t.hits(QPoint(210, 215)));
}

void TestTouchInput::outsidePens_data()
{
    QTest::addColumn<int>("penid");
    QTest::addColumn<int>("pen");
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("10") << 10 << -1;
    QTest::newRow("105") << 105 << 5;
    QTest::newRow("109") << 109 << 9;
    QTest::newRow("110") << 110 << -1;
}

void TestTouchInput::outsidePens()
{
    QFETCH(int, penid);
    QFETCH(int, pen);
    QCOMPARE(outsidePenIndex(penid), pen);
    QCOMPARE(outsidePenAction(50), 1);
    QCOMPARE(outsidePenAction(10), 2);
    QCOMPARE(outsidePenAction(60), 3);
    QCOMPARE(outsidePenAction(20), 0);
}

QTEST_MAIN(TestTouchInput)
#include "tst_touchinput.moc"
