/*
 * Checks which stored objects a click, a rubber band, a lasso or an eraser trace finds, and what
 * erasing them leaves in the undo lists. The tests build an ObjectPage, put figures on it by pen
 * number and ask a finder made from the page's store and note key. Results come back as object
 * references, compared by key. The later tests go through SelectTool instead, where the same
 * search ends in a deletion or a selection.
 */
#include "ObjectFixture.h"

#include "pages/objects/ObjectFinder.h"
#include "pages/objects/SelectTool.h"

#include <QtTest>

namespace
{

// The order of the references is kept, so comparing two lists checks the order of the walk as well
// as its content.
QStringList keys(const QVector<ObjectRef>& refs)
{
    QStringList out;
    for (const ObjectRef& r : refs)
        out << r.key;
    return out;
}

// Figures are placed in page units and clicks are given in view pixels. With a scale of 2 and no
// offset, page point (50, 50) lies at pixel (100, 100).
ObjectFinder finder(const ObjectPage& pg, double scale = 1.0)
{
    return ObjectFinder(pg.e.store, pg.e.noteKey, ViewMap{scale, 0, 0});
}

} // namespace

class TestObjectFinder : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test takes a slot ending in _data as the table for the slot of the same name and runs
    // that test once per row.
    void pointTolerance_data();
    void pointTolerance();
    void nearlyStraightLinesSnap_data();
    void nearlyStraightLinesSnap();
    void outlineFiguresAreHitOnTheirLine();
    void walkOrderAcrossPens();
    void laterObjectOfOnePenWins();
    void imagesAndTheRubberBand();
    void deletedAndOtherNotesAreSkipped();
    void movedFigureIsFoundWhereItIsDrawn();
    void turnedRectangleMeetsAreaByItsOutline();
    void eraserTrace();
    void areaEraseMakesOneUndoGroup();
    void pointEraseIsAGroupOfOne();
    void lassoAndBandDecisions();
};

void TestObjectFinder::pointTolerance_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("tp");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("hit");
    // A stroke point at page (50, 50), pen width 4: tolerance 6, or 9 with TP 255.
    QTest::newRow("zoom 1 edge") << 1.0 << 0 << QPoint(56, 56) << true;
    // Seven to the right is one past the tolerance of 6. The row before is 6 off on both axes,
    // about 8.5 in a straight line, and still hits, so the limit holds per axis and not as a
    // radius.
    QTest::newRow("zoom 1 beyond") << 1.0 << 0 << QPoint(57, 50) << false;
    QTest::newRow("zoom 2 same pixels") << 2.0 << 0 << QPoint(106, 94) << true;
    // Seven pixels are only 3.5 page units here. The miss shows that the tolerance is counted in
    // screen pixels and does not grow with the zoom.
    QTest::newRow("zoom 2 beyond") << 2.0 << 0 << QPoint(100, 107) << false;
    // Nine off is the last hit for TP 255; with the tolerance of 6 it would miss.
    QTest::newRow("opaque wider") << 1.0 << 255 << QPoint(59, 50) << true;
}

void TestObjectFinder::pointTolerance()
{
    QFETCH(double, scale);
    QFETCH(int, tp);
    QFETCH(QPoint, click);
    QFETCH(bool, hit);
    ObjectPage pg;
    const QString k = pg.stroke(0, {{50, 50}}, 4);
    pg.ed(k).TP = quint16(tp);
    QCOMPARE(keys(finder(pg, scale).atPoint(click)).contains(k), hit);
}

void TestObjectFinder::nearlyStraightLinesSnap_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("hit");
    // Pen width 1: tolerance 3. A line within 10 pixels of level is tested level.
    QTest::newRow("level at start y") << QPointF(300, 106) << QPoint(200, 101) << true;
    // At x = 280 the drawn slope is at y = 105.4, so the click almost touches it. It misses
    // because the line is tested at y = 100, which is 5 away with a tolerance of 3.
    QTest::newRow("not along the slope") << QPointF(300, 106) << QPoint(280, 105) << false;
    // The ends differ by exactly 10 in x, so the limit itself still snaps. At y = 200 the slope
    // would be at x = 105, about 4 from the click and out of reach; x = 100 is 1 away.
    QTest::newRow("upright at start x") << QPointF(110, 300) << QPoint(101, 200) << true;
    QTest::newRow("not at end x") << QPointF(110, 300) << QPoint(109, 290) << false;
}

void TestObjectFinder::nearlyStraightLinesSnap()
{
    QFETCH(QPointF, end);
    QFETCH(QPoint, click);
    QFETCH(bool, hit);
    ObjectPage pg;
    const QString k = pg.add(0, ekLine, {100, 100}, end);
    QCOMPARE(keys(finder(pg).atPoint(click)).contains(k), hit);
}

void TestObjectFinder::outlineFiguresAreHitOnTheirLine()
{
    ObjectPage pg;
    const QString outline = pg.add(0, ekRect, {100, 100}, {200, 200});
    const QString filled = pg.add(1, ekFillRect, {250, 100}, {350, 200});
    const ObjectFinder f = finder(pg);
    // The middle of the outline is 50 from its edges, far outside the tolerance, and an unfilled
    // figure has no hit area inside.
    QVERIFY(f.atPoint({150, 150}).isEmpty());
    QCOMPARE(keys(f.atPoint({100, 150})), QStringList{outline});
    QCOMPARE(keys(f.atPoint({300, 150})), QStringList{filled});
}

void TestObjectFinder::walkOrderAcrossPens()
{
    // A stroke of pen 0 over a rectangle of pen 1: the stroke ends the search.
    ObjectPage a;
    const QString s = a.stroke(0, {{150, 150}, {160, 160}});
    a.add(1, ekFillRect, {100, 100}, {200, 200});
    QCOMPARE(keys(finder(a).atPoint({150, 150})), QStringList{s});

    // Two filled figures of pens 0 and 1: one click takes both.
    ObjectPage b;
    const QString r0 = b.add(0, ekFillRect, {100, 100}, {200, 200});
    const QString r1 = b.add(1, ekFillEllipse, {120, 120}, {220, 220});
    // The point is about 28 from the ellipse's centre (170, 170), inside its radius of 50. The
    // result lists pen 0 before pen 1.
    QCOMPARE(keys(finder(b).atPoint({150, 150})), (QStringList{r0, r1}));
}

void TestObjectFinder::laterObjectOfOnePenWins()
{
    ObjectPage pg;
    pg.add(0, ekFillRect, {100, 100}, {200, 200});
    const QString later = pg.add(0, ekFillRect, {150, 150}, {250, 250});
    // The point (175, 175) lies in both figures. Within one pen the search gives just the one
    // added last, unlike filled figures of different pens.
    QCOMPARE(keys(finder(pg).atPoint({175, 175})), QStringList{later});
}

void TestObjectFinder::imagesAndTheRubberBand()
{
    ObjectPage pg;
    const QString img = pg.add(0, ekImage, {100, 100}, {200, 200});
    const ObjectFinder f = finder(pg);
    // The band surrounds the picture completely and still leaves it out. The lasso below covers
    // the same square and takes it, so the two area searches differ by object kind.
    QVERIFY(f.inArea({50, 50}, {250, 250}).isEmpty());
    QPainterPath lasso;
    lasso.addRect(QRectF(50, 50, 200, 200));
    QCOMPARE(keys(f.inPath(lasso)), QStringList{img});
    QCOMPARE(keys(f.atPoint({150, 150})), QStringList{img});
}

void TestObjectFinder::deletedAndOtherNotesAreSkipped()
{
    ObjectPage pg;
    const QString gone = pg.add(0, ekFillRect, {100, 100}, {200, 200});
    pg.ed(gone).BD = 1;
    pg.add(1, ekFillRect, {100, 100}, {200, 200});
    // The entry just added is the last of pen 1. Renaming its note leaves the figure in the store
    // but no longer on the finder's note.
    pg.e.store.EMList[1].last().NoteName = QStringLiteral("another");
    const ObjectFinder f = finder(pg);
    QVERIFY(f.atPoint({150, 150}).isEmpty());
    QVERIFY(f.inArea({0, 0}, {300, 300}).isEmpty());
}

void TestObjectFinder::movedFigureIsFoundWhereItIsDrawn()
{
    // The current points, not the drawn ones, say where a figure is.
    ObjectPage pg;
    const QString k = pg.add(0, ekFillRect, {100, 100}, {150, 150});
    EventDetail& d = pg.ed(k);
    // Both x values move together, so the figure now covers x from 300 to 350 with its size
    // unchanged.
    d.MX += 200;
    d.CX += 200;
    const ObjectFinder f = finder(pg);
    QVERIFY(f.atPoint({120, 120}).isEmpty());
    QCOMPARE(keys(f.atPoint({320, 120})), QStringList{k});
}

void TestObjectFinder::turnedRectangleMeetsAreaByItsOutline()
{
    // A 200 x 200 square turned by 45 degrees about (200, 200): its unturned
    // corner (100, 100) is empty, its turned outline passes (200, 59).
    ObjectPage pg;
    const QString k = pg.add(0, ekRect, {100, 100}, {300, 300});
    pg.ed(k).AG = 45;
    const ObjectFinder f = finder(pg);
    // The nearest turned edge runs where x + y is about 259, while this area reaches no further
    // than 115 + 115 = 230.
    QVERIFY(f.inArea({95, 95}, {115, 115}).isEmpty());
    QCOMPARE(keys(f.inArea({190, 55}, {210, 70})), QStringList{k});
}

void TestObjectFinder::eraserTrace()
{
    ObjectPage pg;
    const QString dot = pg.stroke(0, {{100, 100}});
    const QString line = pg.stroke(0, {{200, 100}, {200, 200}});
    // The trace runs level at y = 150 and crosses the upright stroke at (200, 150), between its
    // two points.
    const QVector<ObjectRef> hits = finder(pg).onTrace({50, 150}, {250, 150});
    QCOMPARE(keys(hits), QStringList{line});
    // A single-point stroke has no segment to cross.
    QVERIFY(!keys(finder(pg).onTrace({90, 100}, {110, 100})).contains(dot));
}

void TestObjectFinder::areaEraseMakesOneUndoGroup()
{
    ObjectPage pg;
    pg.clock = 500;
    // The squares start at x = 100, 160 and 220, so the last one ends at 260, inside the band.
    for (int k = 0; k < 3; ++k)
        pg.add(0, ekFillRect, {100.0 + 60 * k, 100}, {140.0 + 60 * k, 140});
    SelectTool tool(pg.e);
    // The last argument 1 makes the search delete what it finds.
    tool.findInArea({90, 90}, {300, 150}, 1);
    const QVector<UndoRedo>& ur = pg.e.undo.URList;
    QCOMPARE(ur.size(), 3);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(ur[k].UK, qint32(ukDelete));
        // Positions in the group count from 1, and each entry carries the total.
        QCOMPARE(ur[k].nGroup_CurIdx, k + 1);
        QCOMPARE(ur[k].nGroup_Total, 3);
        QCOMPARE(ur[k].EK, 2);
    }
    const QVector<ErasePoint>& ep = pg.e.undo.EPList[0];
    QCOMPARE(ep.size(), 3);
    QCOMPARE(ep[0].GroupRect, QRect(-1, -1, -1, -1));
    // The last point holds the union of the group: x from 100 to 260 is 161 pixels, both ends
    // counted. The first point keeps the -1 rectangle.
    QCOMPARE(ep[2].GroupRect, QRect(100, 100, 161, 41)); // bound rectangles of 41 x 41
    for (const EventDetail& d : pg.e.store.EDList[0])
        QVERIFY(d.BD && d.Erased);
    // Erased objects keep their place and are skipped afterwards.
    QCOMPARE(pg.e.store.EDList[0].size(), 3);
    QVERIFY(finder(pg).inArea({0, 0}, {400, 400}).isEmpty());
    // One undo brings the whole group back.
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(finder(pg).inArea({0, 0}, {400, 400}).size(), 3);
}

void TestObjectFinder::pointEraseIsAGroupOfOne()
{
    ObjectPage pg;
    pg.add(0, ekFillRect, {100, 100}, {140, 140});
    SelectTool tool(pg.e);
    tool.findAtPoint({120, 120}, 1);
    QCOMPARE(pg.e.undo.URList.size(), 1);
    QCOMPARE(pg.e.undo.URList[0].nGroup_Total, 1);
    // A click erase is recorded with EK 0, the area erase above with 2.
    QCOMPARE(pg.e.undo.URList[0].EK, 0);
    QVERIFY(pg.e.undo.EPList[0].isEmpty()); // not recording
}

void TestObjectFinder::lassoAndBandDecisions()
{
    QVERIFY(SelectTool::bandIsClick({0, 0}, {6, 7}));
    QVERIFY(!SelectTool::bandIsClick({0, 0}, {7, 8}));
    QVERIFY(SelectTool::bandIsClick({0, 0}, {7, 7}));
    QVERIFY(!SelectTool::bandIsClick({0, 0}, {6, 8}));
    QVERIFY(SelectTool::lassoIsClick(0, 0));
    QVERIFY(!SelectTool::lassoIsClick(0, 60)); // out and straight back
    QVERIFY(!SelectTool::lassoIsClick(12, 2));

    // A lasso drawn with the pointer selects what lies wholly inside it.
    ObjectPage pg;
    const QString inside = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    pg.add(0, ekFillRect, {100, 200}, {140, 300});
    SelectTool tool(pg.e);
    tool.lassoOn = true;
    pg.e.tools.setKind(0, ekSelect);
    QVERIFY(tool.prepareLasso(ekSelect, {80, 80}));
    // With the start these are the four corners of a square from 80 to 160. The pointer never
    // returns to the start; endLasso works on the open path.
    for (const QPoint& p : {QPoint(160, 80), QPoint(160, 160), QPoint(80, 160)})
        tool.runLasso(p);
    tool.endLasso();
    QCOMPARE(tool.sel.m_select_list, QStringList{inside});
    QVERIFY(pg.e.m_draw_boundary);

    // A press inside the frame does not start a lasso, even in its empty middle.
    QVERIFY(!tool.prepareLasso(ekSelect, {120, 120}));
    // Another tool switches the lasso off.
    QVERIFY(!tool.prepareLasso(ekFree, {10, 10}));
    // The refused call also changed the tool: prepareLasso is not a mere question. The point (10,
    // 10) is outside the frame, so the refusal comes from the tool kind.
    QVERIFY(!tool.lassoOn);
}

QTEST_MAIN(TestObjectFinder)
#include "tst_objectfinder.moc"
