// Strips of multi-writer mode: separators, writer bars and erase columns.

#include "toolbar/multiwrite/MultiWriteLayout.h"

#include <QtTest>

// Checks the layout arithmetic as plain numbers, with no widget: where separators and bars start,
// and which x range belongs to a writer.
class TestMultiWriteLayout : public QObject
{
    Q_OBJECT

private slots:
    // A left edge is the item's centre less half its size: with 3 writers at 1000 wide, a
    // separator centred at 330 and 40 wide starts at 330 - 20 = 310. At 1920 wide the first bar is
    // centred at 0.16 x 1920 = 307.2, and less 130 that truncates to 177.
    void placesLinesAndBars_data()
    {
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVector<int>>("separators");
        QTest::addColumn<QVector<int>>("bars");
        // Centres of the bars come out with a bar width of 0.
        QTest::newRow("three writers, 1000 wide")
            << 3 << 1000 << 40 << QVector<int>{310, 640} << QVector<int>{};
        QTest::newRow("three bar centres")
            << 3 << 1000 << 0 << QVector<int>{330, 660} << QVector<int>{160, 500, 820};
        QTest::newRow("three bars, 1920 wide")
            << 3 << 1920 << 260 << QVector<int>{} << QVector<int>{177, 830, 1444};
        QTest::newRow("two bars") << 2 << 1000 << 260 << QVector<int>{370} << QVector<int>{120, 620};
        QTest::newRow("four bars") << 4 << 1000 << 0 << QVector<int>{250, 500, 750}
                                   << QVector<int>{120, 370, 620, 870};
    }
    void placesLinesAndBars()
    {
        QFETCH(int, writers);
        QFETCH(int, viewWidth);
        QFETCH(int, size);
        QFETCH(QVector<int>, separators);
        QFETCH(QVector<int>, bars);
        // An empty list in a row means that this kind of strip is not checked there, not that none
        // is expected.
        if (!separators.isEmpty())
            QCOMPARE(MultiWriteLayout::separatorLefts(writers, viewWidth, size), separators);
        if (!bars.isEmpty())
            QCOMPARE(MultiWriteLayout::barLefts(writers, viewWidth, size), bars);
    }

    void writerColumns_data()
    {
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("x2");
        QTest::newRow("2 of 2") << 2 << 2 << 500 << 1001;
        QTest::newRow("2 of 3") << 3 << 2 << 330 << 660;
        // The last column ends at the view width itself, 1001, so no pixels are left over at the
        // right.
        QTest::newRow("3 of 3 runs to the full width") << 3 << 3 << 660 << 1001;
        QTest::newRow("3 of 4") << 4 << 3 << 500 << 750;
        QTest::newRow("1 of 4") << 4 << 1 << 0 << 250;
    }
    void writerColumns()
    {
        QFETCH(int, writers);
        QFETCH(int, writer);
        QFETCH(int, x1);
        QFETCH(int, x2);
        // No row expects -1, so an output the call leaves unwritten fails the comparison.
        int from = -1;
        int to = -1;
        QVERIFY(MultiWriteLayout::column(writers, writer, 1001, from, to));
        // 0.33 x 1001 = 330.33 and 0.66 x 1001 = 660.66 truncate.
        QCOMPARE(from, x1);
        QCOMPARE(to, x2);
    }

    // Writer counts of 0 and 5 and writer 4 of 3 are refused through the return value; a single
    // writer gets an empty list of bars.
    void outsideTheModeIsNoColumn()
    {
        int x1 = 0;
        int x2 = 0;
        QVERIFY(!MultiWriteLayout::column(0, 1, 1000, x1, x2));
        QVERIFY(!MultiWriteLayout::column(3, 4, 1000, x1, x2));
        QVERIFY(!MultiWriteLayout::column(5, 1, 1000, x1, x2));
        QVERIFY(MultiWriteLayout::barLefts(1, 1000, 10).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMultiWriteLayout)
#include "tst_multiwrite_layout.moc"
