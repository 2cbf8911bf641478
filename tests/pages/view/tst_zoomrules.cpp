/*
 * Checks the arithmetic behind zooming with plain values and no window: what a zoom command
 * decides, how a drag snaps, where a zoom rectangle lands, how an image fits a box and how the
 * scroll bars are set. Most tests come in pairs, where the function ending in _data fills a table
 * and its namesake runs once for each row, fetching the columns by name. Column names and types
 * must therefore agree between the two. The object count is the exception that needs a filled
 * EventStore.
 */
#include "core/records/EventKind.h"
#include "drawing/EventStore.h"
#include "pages/view/ZoomRules.h"

#include <QtTest>

using namespace ZoomRules;

class TestZoomRules : public QObject
{
    Q_OBJECT
private slots:
    void objectsOfTheNoteOnEveryPen();
    void commands_data();
    void commands();
    void dragSnapsToPageUnits_data();
    void dragSnapsToPageUnits();
    void zoomRectangle();
    void fitting_data();
    void fitting();
    void scrollBars_data();
    void scrollBars();
};

void TestZoomRules::commands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("fit");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("action");
    // The target factor for Fixed and Refused, but the change to add for Step. Rows with another
    // action hold a 0.0 that is not compared.
    QTest::addColumn<double>("value");
    const QSize hd(1920, 1080);
    QTest::newRow("out at 1.0") << int(ekZoomOut) << 1.0 << 1.0 << hd << int(Decision::None) << 0.0;
    // Compare the next row: 1.4 - 0.35 = 1.05 is still above 1.0 and stays a step, while 1.3 goes
    // straight to 1.0.
    QTest::newRow("out at 1.3 ends at 1")
        << int(ekZoomOut) << 1.3 << 1.0 << hd << int(Decision::Fixed) << 1.0;
    QTest::newRow("out at 1.4 steps") << int(ekZoomOut) << 1.4 << 1.0 << hd << int(Decision::Step) << -0.35;
    // The ceiling is 6: 5.8 + 0.2 just reaches it, whereas 5.81 + 0.2 would pass it and nothing
    // happens.
    QTest::newRow("in at 5.8") << int(ekZoomIn) << 5.8 << 1.0 << hd << int(Decision::Step) << 0.2;
    QTest::newRow("in at 5.81") << int(ekZoomIn) << 5.81 << 1.0 << hd << int(Decision::None) << 0.0;
    QTest::newRow("fix 4 full hd") << int(ekZoomFix4) << 1.0 << 1.0 << hd << int(Decision::Fixed) << 4.0;
    // The size of the zoomed view decides, not the factor alone: the same view is accepted at 3 in
    // the next row. A refusal still reports the factor that was asked for.
    QTest::newRow("fix 4 too big") << int(ekZoomFix4) << 1.0 << 1.0 << QSize(4800, 4700)
                                   << int(Decision::Refused) << 4.0;
    QTest::newRow("fix 3 fits") << int(ekZoomFix3) << 1.0 << 1.0 << QSize(4800, 4700) << int(Decision::Fixed)
                                << 3.0;
    // This row and the next pin the limit to one pixel: a side of 4729 * 4 = 18916 passes and 4730
    // * 4 = 18920 does not.
    QTest::newRow("4729 square") << int(ekZoomFix4) << 1.0 << 1.0 << QSize(4729, 4729) << int(Decision::Fixed)
                                 << 4.0;
    QTest::newRow("4730 square") << int(ekZoomFix4) << 1.0 << 1.0 << QSize(4730, 4730)
                                 << int(Decision::Refused) << 4.0;
    QTest::newRow("rectangle tool") << int(ekZoomRect) << 1.0 << 1.0 << hd << int(Decision::RectTool) << 0.0;
    QTest::newRow("not a zoom") << int(ekFree) << 1.0 << 1.0 << hd << int(Decision::None) << 0.0;
}

void TestZoomRules::commands()
{
    QFETCH(int, kind);
    QFETCH(double, scale);
    QFETCH(double, fit);
    QFETCH(QSize, view);
    QFETCH(int, action);
    QFETCH(double, value);
    const Decision d = decide(kind, scale, fit, view.width(), view.height());
    QCOMPARE(int(d.kind), action);
    // QCOMPARE allows doubles a small relative difference, which results such as 0.2 and -0.35
    // need, as they have no exact binary form.
    if (action == Decision::Fixed || action == Decision::Step || action == Decision::Refused)
        QCOMPARE(d.value, value);
}

void TestZoomRules::dragSnapsToPageUnits_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("snapped");
    // The result is a whole multiple of the scale: 3 / 2 = 1.5 goes to 2 page units, which is 4
    // pixels. Halves go away from zero, so -3 gives -4 and a drag of 1 still moves by 2.
    QTest::newRow("3 at 2") << 3 << 2.0 << 4;
    QTest::newRow("1 at 2") << 1 << 2.0 << 2;
    QTest::newRow("-3 at 2") << -3 << 2.0 << -4;
    QTest::newRow("0 at 2") << 0 << 2.0 << 0;
    QTest::newRow("3 at 1") << 3 << 1.0 << 3;
}

void TestZoomRules::dragSnapsToPageUnits()
{
    QFETCH(int, d);
    QFETCH(double, scale);
    QFETCH(int, snapped);
    QCOMPARE(snapDrag(d, scale), snapped);
}

void TestZoomRules::zoomRectangle()
{
    // A point is a 1 x 1 rectangle: far beyond the ceiling.
    const RectZoom dot = zoomRect(100, 100, 100, 100, 1.0, 1.0, 1280, 800, QSize(1280, 800));
    QCOMPARE(dot.rect, QRect(100, 100, 1, 1));
    QVERIFY(!dot.ok);

    // 640 x 200 in a 1280 x 800 view: twice as wide fits, the height would allow 4.
    const RectZoom z = zoomRect(700, 500, 60, 300, 1.0, 1.0, 1280, 800, QSize(1280, 800));
    // The drag ran from bottom right to top left, and the corners are put in order: 700 - 60 = 640
    // wide, 500 - 300 = 200 high.
    QCOMPARE(z.rect, QRect(60, 300, 640, 200));
    // The smaller of 1280 / 640 = 2 and 800 / 200 = 4 wins. The literal is a float because
    // QCOMPARE wants both sides of one type.
    QCOMPARE(z.s2, 2.0f);
    QVERIFY(z.ok);
    // At factor 2 the rectangle is 1280 x 400, centred in the height of 800, so its top is at 400
    // - 200 = 200.
    QCOMPARE(z.end, QRect(0, 400 - 1280 * 200 / (2 * 640), 1280, 400));
    const QPoint scroll = rectScroll(z.rect, 1.0, 2.0, 0, 0, 1280, 800);
    // Across, 60 * 2 = 120. Down, 300 * 2 = 600 less the free strip of (800 - 400) / 2 = 200 above
    // the rectangle, which gives 400.
    QCOMPARE(scroll, QPoint(120, int(600 - (800 - 200 * 1280.0 / 640) / 2)));
    // The same rectangle at an effective factor above 6 is refused.
    QVERIFY(!zoomRect(700, 500, 60, 300, 1.0, 3.5, 1280, 800, QSize(1280, 800)).ok);
}

void TestZoomRules::fitting_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("src");
    QTest::addColumn<int>("align");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    // The smaller ratio counts: 800 / 1600 = 0.5 against 600 / 900, giving 800 x 450 and (600 -
    // 450) / 2 = 75 above. Alignment 0 centres, 1 goes left and 2 goes right, where the offset is
    // 800 - 300 = 500.
    QTest::newRow("landscape shrinks")
        << QSize(800, 600) << QSize(1600, 900) << 0 << QSize(800, 450) << QPoint(0, 75);
    QTest::newRow("portrait left") << QSize(800, 600) << QSize(300, 600) << 1 << QSize(300, 600)
                                   << QPoint(0, 0);
    QTest::newRow("portrait right") << QSize(800, 600) << QSize(300, 600) << 2 << QSize(300, 600)
                                    << QPoint(500, 0);
    // A source smaller than the box is not enlarged, only centred.
    QTest::newRow("small centred") << QSize(800, 600) << QSize(200, 100) << 0 << QSize(200, 100)
                                   << QPoint(300, 250);
}

void TestZoomRules::fitting()
{
    QFETCH(QSize, box);
    QFETCH(QSize, src);
    QFETCH(int, align);
    QFETCH(QSize, size);
    QFETCH(QPoint, offset);
    QPoint at;
    QCOMPARE(fitSizeAligned(box.width(), box.height(), src.width(), src.height(), &at, align), size);
    QCOMPARE(at, offset);
}

void TestZoomRules::scrollBars_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<bool>("byWidth");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QVector<int>>("h"); // page step, max, value, visible
    QTest::addColumn<QVector<int>>("v");
    const QSize view(1000, 500);
    QTest::newRow("1.0 hides both") << 1.0 << false << false << view << QVector<int>{1000, 0, 0, 0}
                                    << QVector<int>{500, 0, 0, 0};
    // The range is page less view, 2000 - 1000, and the value is its middle.
    QTest::newRow("2.0 centres") << 2.0 << false << false << QSize(2000, 1000)
                                 << QVector<int>{1000, 1000, 500, 1} << QVector<int>{500, 500, 250, 1};
    QTest::newRow("2.0 keeps the position")
        << 2.0 << false << true << QSize(2000, 1000) << QVector<int>{1000, 1000, 70, 1}
        << QVector<int>{500, 500, 30, 1};
    // The composed page bounds the range: a smaller one scrolls less.
    QTest::newRow("2.0 on a smaller page")
        << 2.0 << false << false << QSize(1400, 700) << QVector<int>{1000, 400, 500, 1}
        << QVector<int>{500, 200, 250, 1};
    // A page 400 x 1000 fitted by width at 2.5: it scrolls down at 1.0.
    QTest::newRow("by width at 1.0") << 1.0 << true << false << QSize(1000, 2500)
                                     << QVector<int>{400, 0, 0, 0} << QVector<int>{1000, 2000, 0, 1};
}

void TestZoomRules::scrollBars()
{
    QFETCH(double, s);
    QFETCH(bool, byWidth);
    QFETCH(bool, keep);
    QFETCH(QSize, page);
    QFETCH(QVector<int>, h);
    QFETCH(QVector<int>, v);
    // The view, the unscaled page, the fit of 2.5 and the old position (70, 30) are the same for
    // all rows; the position shows up in the row that keeps it.
    const Bars b = zoomBars(s, page, QSize(1000, 500), byWidth, QSizeF(400, 1000), 2.5, keep, QPoint(70, 30));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE((QVector<int>{b.h.pageStep, b.h.max, b.h.value, int(b.h.visible)}), h);
    QCOMPARE((QVector<int>{b.v.pageStep, b.v.max, b.v.value, int(b.v.visible)}), v);
}

// Objects of the shown note are counted on every pen's list, others' not, nor
// the copy buffer's.
void TestZoomRules::objectsOfTheNoteOnEveryPen()
{
    EventStore store;
    QCOMPARE(objectsOn(store, QStringLiteral("n1")), 0);
    auto add = [&store](int pen, const char* note) {
        EventMaster em;
        em.NoteName = QLatin1String(note);
        store.EMList[pen].append(em);
    };
    add(0, "n1");
    add(0, "n2");
    add(3, "n1");
    add(EventStore::kPens - 1, "n1");
    add(EventStore::kCopyBuffer, "n1");
    // Pens 0, 3 and the last one count; the fourth n1 lies in the copy buffer, which shares the
    // EMList array and has to be left out.
    QCOMPARE(objectsOn(store, QStringLiteral("n1")), 3);
    QCOMPARE(objectsOn(store, QStringLiteral("n2")), 1);
    QCOMPARE(objectsOn(store, QStringLiteral("n3")), 0);
}

// No application object is created, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(TestZoomRules)
#include "tst_zoomrules.moc"
