/*
 * Checks the context bar's two rules as plain functions, with no window: which buttons work, and
 * where the bar is placed. Each test reads its input and expected results from the table function
 * of the same name ending in _data.
 */
#include "pages/objects/ContextBarRules.h"

#include <QtTest>

class TestContextBarRules : public QObject
{
    Q_OBJECT

private slots:
    void buttonsThatWork_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("noteType");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("invert");
        QTest::newRow("nothing on a board") << 0 << false << 1 << false << false << false;
        QTest::newRow("nothing, copied") << 0 << true << 1 << false << false << false;
        QTest::newRow("one object") << 1 << false << 1 << true << true << false;
        // Cut, copy and delete need at least one object, but reset needs exactly one, so it is off
        // here.
        QTest::newRow("two objects") << 2 << true << 1 << true << false << false;
        QTest::newRow("PDF page") << 1 << false << 3 << true << true << true;
        QTest::newRow("picture page") << 0 << false << 2 << false << false << false;
    }
    void buttonsThatWork()
    {
        QFETCH(int, selected);
        QFETCH(bool, copied);
        QFETCH(int, noteType);
        const contextbar::Enables e = contextbar::enables(selected, copied, noteType);
        QTEST(e.cut, "edits");
        QTEST(e.copy, "edits");
        QTEST(e.remove, "edits");
        QVERIFY(e.all);
        QTEST(e.reset, "reset");
        // Paste follows the copied flag alone, whatever is selected.
        QCOMPARE(e.paste, copied);
        QTEST(e.invert, "invert");
    }

    void barStaysInsideTheView_data()
    {
        QTest::addColumn<QPoint>("pt");
        QTest::addColumn<QPoint>("at");
        // a bar of 200 x 50 in a view of 800 x 600
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
        // 700 + 200 passes the width of 800, so x falls back to 800 - 200 = 600. Each axis is
        // corrected by itself, as the corner row shows.
        QTest::newRow("right edge") << QPoint(700, 100) << QPoint(600, 100);
        QTest::newRow("just touching the right") << QPoint(600, 100) << QPoint(600, 100);
        QTest::newRow("one short of the right") << QPoint(599, 100) << QPoint(599, 100);
        QTest::newRow("bottom edge") << QPoint(100, 580) << QPoint(100, 550);
        QTest::newRow("corner") << QPoint(790, 590) << QPoint(600, 550);
    }
    void barStaysInsideTheView()
    {
        QFETCH(QPoint, pt);
        QTEST(contextbar::placeInside(pt, QSize(200, 50), QSize(800, 600)), "at");
    }
};

// Creates no application object, which is enough for functions on plain values but not for tests
// that make widgets.
QTEST_APPLESS_MAIN(TestContextBarRules)
#include "tst_contextbar_rules.moc"
