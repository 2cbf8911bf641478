/*
 * Checks how selected objects are moved, resized, rotated and deleted, along with the geometry
 * helpers behind these edits. An edit test builds its own ObjectPage, adds figures or strokes that
 * are then known by their keys, and selects them in a SelectTool tied to the page's engine. It
 * then either drives the tool with pointer points or calls the commit functions of ObjectEdits
 * directly. Results are read back from the stored objects, the undo list and, where a recording
 * clock is set, the timeline lists. No page is shared, so the tests do not depend on their order.
 */
#include "ObjectFixture.h"

#include "pages/objects/ObjectEdits.h"
#include "pages/objects/ObjectGeometry.h"
#include "pages/objects/SelectTool.h"

#include <QtTest>

using namespace ObjectGeometry;

namespace
{

// Selects the keys as a finder would, with the frame worked out.
void selectKeys(SelectTool& tool, const QStringList& ks)
{
    // A key is the pen number and the object's index joined by a dash, so "3-7" means index 7 of
    // pen 3. Both parts are needed to look up the object's records.
    for (const QString& k : ks) {
        ObjectRef o;
        o.pen = k.section('-', 0, 0).toInt();
        const int ei = k.section('-', 1, 1).toInt();
        o.em = findEM(tool.e.store, o.pen, ei);
        o.ed = findED(tool.e.store, o.pen, ei);
        o.key = k;
        tool.sel.select(tool.e.store, o);
    }
    // Worked out once, after the last key, so that the frame encloses the whole selection. Several
    // tests below read this frame or rely on the corner points it leaves.
    tool.drawFrame();
}

} // namespace

class TestObjectEdits : public QObject
{
    Q_OBJECT
private slots:
    void snapping_data();
    void snapping();
    void proportions_data();
    void proportions();
    void cursorSectors_data();
    void cursorSectors();
    void guideMenuBarPlace_data();
    void guideMenuBarPlace();
    void frameMargin_data();
    void frameMargin();
    void moveGroupIsOneUndo();
    void moveAtZoomTwo();
    void moveSkipsBadKeys();
    void pressInsideFrameStartsMove();
    void resizeSingleRectangle();
    void resizeFlatFigureKeepsItsAxis();
    void resizeGroupStretchesLevelLineAlongX();
    void resizeGroupStrokeAndUndo();
    void resizeGroupTimeline();
    void resizeGroupAtZoomTwo();
    void rotateSingle();
    void rotateGroupByNinety();
    void rotateGroupByDifference();
    void deleteSelection();
};

// An angle less than 5 degrees from a snapping angle jumps to it: 47 is 2 away from 45. 40 and 50
// are exactly 5 away and stay. 357 becomes 0, not 360.
void TestObjectEdits::snapping_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("47") << 47.0 << 45.0;
    QTest::newRow("50 exclusive") << 50.0 << 50.0;
    QTest::newRow("40 exclusive") << 40.0 << 40.0;
    QTest::newRow("357") << 357.0 << 0.0;
    QTest::newRow("3") << 3.0 << 0.0;
    QTest::newRow("268") << 268.0 << 270.0;
    QTest::newRow("100") << 100.0 << 100.0;
}

void TestObjectEdits::snapping()
{
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(snapAngle(in), out);
}

// The frame is twice as wide as high, and the corner has to keep that ratio. 40 right gives 20
// down, and 40 down gives 80 right. For the pointer at (180, 60) the x movement decides: 20 left
// gives 10 up. Straight up has no x movement, so 20 up gives 40 left.
void TestObjectEdits::proportions_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("corner");
    // A 200 x 100 frame whose bottom-right corner is at (200, 100).
    QTest::newRow("40 right 10 down") << QPoint(240, 110) << QPoint(240, 120);
    QTest::newRow("10 right 40 down") << QPoint(210, 140) << QPoint(280, 140);
    QTest::newRow("up and left") << QPoint(180, 60) << QPoint(180, 90);
    QTest::newRow("straight up") << QPoint(200, 80) << QPoint(160, 80);
    QTest::newRow("on the corner") << QPoint(200, 100) << QPoint(200, 100);
}

void TestObjectEdits::proportions()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, corner);
    QCOMPARE(keepProportions(QPointF(pointer), QPoint(200, 100), 200, 100), corner);
}

// The bounds are inclusive at the top: 20 still belongs to sector 0, while 20.5 is already in
// sector 2. An angle beyond 360 has no sector and gives -1.
void TestObjectEdits::cursorSectors_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("sector");
    QTest::newRow("20") << 20.0 << 0;
    QTest::newRow("20.5") << 20.5 << 2;
    QTest::newRow("90") << 90.0 << 1;
    QTest::newRow("120") << 120.0 << 3;
    QTest::newRow("360") << 360.0 << 0;
    QTest::newRow("361") << 361.0 << -1;
}

void TestObjectEdits::cursorSectors()
{
    QFETCH(double, angle);
    QFETCH(int, sector);
    QCOMPARE(cursorSector(angle), sector);
}

void TestObjectEdits::frameMargin_data()
{
    QTest::addColumn<int>("pw");
    QTest::addColumn<int>("margin");
    QTest::newRow("width 8") << 8 << 8;
    // A thin line still gets a margin of 3, while at width 8 the margin equals the line width.
    QTest::newRow("width 1") << 1 << 3;
}

void TestObjectEdits::frameMargin()
{
    QFETCH(int, pw);
    QFETCH(int, margin);
    ObjectPage pg;
    SelectTool tool(pg.e);
    selectKeys(tool, {pg.add(0, ekRect, {100, 100}, {200, 150}, pw)});
    // The margin is added outside the bounds, whose far side is one past the drawn corner, at 201
    // and 151. For width 8 the frame runs from (92, 92) to (209, 159).
    QCOMPARE(tool.sel.m_selected_boundary,
             QRect(QPoint(100 - margin, 100 - margin), QPoint(201 + margin, 151 + margin)));
}

void TestObjectEdits::moveGroupIsOneUndo()
{
    ObjectPage pg;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    const QString b = pg.add(0, ekLine, {200, 100}, {300, 100});
    const QString s = pg.stroke(1, {{50, 300}, {60, 310}});
    SelectTool tool(pg.e);
    selectKeys(tool, {a, b, s});
    tool.moveUp({0, 0}, {30, 20});

    const QVector<UndoRedo>& ur = pg.e.undo.URList;
    // A move writes one undo entry per object, numbered 1 to 3 of 3. The numbering ties them
    // together, so the single OptUndo below takes the whole group back.
    QCOMPARE(ur.size(), 3);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(ur[k].UK, qint32(ukMove));
        QCOMPARE(ur[k].nGroup_CurIdx, k + 1);
        QCOMPARE(ur[k].nGroup_Total, 3);
    }
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(130, 120));
    // The bounds travel with the object. They are 41 wide for a span of 40 because both end pixels
    // count.
    QCOMPARE(pg.ed(a).B, QRect(130, 120, 41, 41));
    QCOMPARE(QPointF(pg.ed(a).SX, pg.ed(a).SY), QPointF(100, 100)); // drawn place kept
    // Stroke points are stored twice, by key in m_fpp_map and by pen in FPList_New. Both copies
    // have to move, here from (60, 310) to (90, 330).
    const QVector<FP>& pts = pg.e.store.m_fpp_map[s];
    QCOMPARE(QPointF(pts[1].MX, pts[1].MY), QPointF(90, 330));
    QCOMPARE(QPointF(pg.e.store.FPList_New[1][1].MX, pg.e.store.FPList_New[1][1].MY), QPointF(90, 330));

    QVERIFY(pg.e.OptUndo());
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(100, 100));
    QCOMPARE(QPointF(pg.e.store.m_fpp_map[s][1].MX, pg.e.store.m_fpp_map[s][1].MY), QPointF(60, 310));
}

void TestObjectEdits::moveAtZoomTwo()
{
    ObjectPage pg;
    pg.e.view.scale = 2.0;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    SelectTool tool(pg.e);
    selectKeys(tool, {a});
    const QRect before = tool.sel.m_selected_boundary;
    // A step during the drag shifts the frame in view pixels, so the zoom does not enter.
    tool.moveStep({40, 0});
    QCOMPARE(tool.sel.m_selected_boundary, before.translated(40, 0));
    tool.moveUp({0, 0}, {40, 0});
    // On release the view distance is divided by the scale: 40 / 2 = 20 page units, so 100 becomes
    // 120.
    QCOMPARE(pg.ed(a).MX, 120.0);

    // A release without movement still records the move, by nothing.
    tool.moveUp({5, 5}, {5, 5});
    QCOMPARE(pg.e.undo.URList.size(), 2);
    QCOMPARE(pg.ed(a).MX, 120.0);
}

void TestObjectEdits::moveSkipsBadKeys()
{
    ObjectPage pg;
    const QString a = pg.add(3, ekFillRect, {100, 100}, {140, 140});
    SelectTool tool(pg.e);
    // Neither of the first two keys names an object on this page, whose only figure was added for
    // pen 3.
    tool.sel.m_select_list = QStringList{QStringLiteral("11-0"), QStringLiteral("3-7"), a};
    tool.moveUp({0, 0}, {10, 10});
    QCOMPARE(pg.ed(a).MX, 110.0);
    QCOMPARE(pg.e.undo.URList.size(), 1);
    // Skipped keys write no entry but still use up their place in the numbering, so the only entry
    // is number 3.
    QCOMPARE(pg.e.undo.URList[0].nGroup_CurIdx, 3);
}

void TestObjectEdits::pressInsideFrameStartsMove()
{
    ObjectPage pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {200, 200});
    SelectTool tool(pg.e);
    bool onButton = false;
    // Stands in for the check whether a point is on a guide button. It captures the flag by
    // reference, so the test can switch the answer between presses.
    tool.hooks.onGuide = [&](QPoint) { return onButton; };
    pg.e.tools.setKind(0, ekSelect);
    selectKeys(tool, {a});

    onButton = true;
    tool.press(0, ekSelect, {150, 150});
    // A press on a guide button must not start a move, even though the point is inside the frame.
    QCOMPARE(pg.e.tools.state().event_kind[0], int(ekSelect));
    onButton = false;
    tool.press(0, ekSelect, {150, 150}); // the empty middle of the frame
    QCOMPARE(pg.e.tools.state().event_kind[0], int(ekMove));
    QCOMPARE(tool.dmMode, int(SelectTool::dmMove));
    QCOMPARE(tool.trNum, int(SelectTool::trMove));

    // The release point comes first and the press point second, so the movement is (20, 10).
    tool.release(0, ekMove, {170, 160}, {150, 150});
    QCOMPARE(pg.e.tools.state().event_kind[0], int(ekSelect));
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(120, 110));
    QCOMPARE(tool.sel.m_select_list, QStringList{a}); // still selected, frame moved with it
}

void TestObjectEdits::resizeSingleRectangle()
{
    ObjectPage pg;
    // The bounds are given explicitly as 50 x 20, which keeps the ratios below free of the extra
    // end pixel.
    const QString a = pg.add(0, ekRect, {100, 100}, {150, 120}, 1, QRect(100, 100, 50, 20));
    SelectTool tool(pg.e);
    selectKeys(tool, {a});
    // The corners run clockwise from the top left. Corner 0 is left as selecting set it, so the
    // figure grows from (100, 100) to 100 x 40.
    tool.sel.m_obj_after_pt[1] = QPoint(200, 100);
    tool.sel.m_obj_after_pt[2] = QPoint(200, 140);
    tool.sel.m_obj_after_pt[3] = QPoint(100, 140);
    QVERIFY(ObjectEdits::commitResizeSingle(pg.e, tool.sel));
    QCOMPARE(pg.ed(a).B, QRect(100, 100, 100, 40));
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(100, 100));
    QCOMPARE(QPointF(pg.ed(a).CX, pg.ed(a).CY), QPointF(200, 140));
    QCOMPARE(pg.e.undo.URList.last().UK, qint32(ukResize));
    // The undo also restores the size for the drag below, which starts from 50 x 20 again.
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(pg.ed(a).B, QRect(100, 100, 50, 20));

    // Through the drag: the corner dragged 40 right and 10 down keeps 5 : 2.
    SelectTool drag(pg.e);
    selectKeys(drag, {a});
    drag.press(0, ekSelect, {10, 10});
    drag.beginResize({150, 120});
    drag.release(0, ekSelect, {190, 130}, {150, 120});
    // The width becomes 50 + 40 = 90, and the height follows the ratio as 90 * 20 / 50 = 36, not
    // the 30 that the pointer alone would give.
    QCOMPARE(pg.ed(a).B.size(), QSize(90, 36));
}

void TestObjectEdits::resizeFlatFigureKeepsItsAxis()
{
    // A figure with no height must not divide by zero.
    ObjectPage pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {150, 100}, 1, QRect(100, 100, 50, 0));
    SelectTool tool(pg.e);
    selectKeys(tool, {a});
    tool.sel.m_obj_after_pt[1] = QPoint(200, 100);
    tool.sel.m_obj_after_pt[3] = QPoint(100, 100);
    QVERIFY(ObjectEdits::commitResizeSingle(pg.e, tool.sel));
    // The width doubles from 50 to 100, so the right end goes to 200. With no height there is no
    // vertical factor, and both y values stay at 100.
    QCOMPARE(pg.ed(a).CX, 200.0);
    QCOMPARE(pg.ed(a).MY, 100.0);
    QCOMPARE(pg.ed(a).CY, 100.0);
}

void TestObjectEdits::resizeGroupStretchesLevelLineAlongX()
{
    ObjectPage pg;
    const QString line = pg.add(0, ekLine, {100, 150}, {200, 150}, 1, QRect(100, 150, 100, 0));
    const QString rect = pg.add(0, ekFillRect, {100, 100}, {150, 200});
    SelectTool tool(pg.e);
    selectKeys(tool, {line, rect});
    ObjectEdits::GroupResize g;
    // Point 0 is the corner that stays fixed. Together with the old and new sizes it gives a
    // factor of 2 on both axes.
    g.pts[0] = QPoint(100, 100);
    g.oldSize = QSizeF(100, 100);
    g.newSize = QSizeF(200, 200);
    ObjectEdits::commitResizeGroup(pg.e, tool.sel, g);
    // A level line only stretches along x. Its y stays at 150, where the factor would have taken
    // it to 100 + 50 * 2 = 200, as happens to the rectangle's lower edge.
    QCOMPARE(QPointF(pg.ed(line).MX, pg.ed(line).MY), QPointF(100, 150));
    QCOMPARE(QPointF(pg.ed(line).CX, pg.ed(line).CY), QPointF(300, 150));
    QCOMPARE(pg.ed(line).B.height(), 0);
    QCOMPARE(QPointF(pg.ed(rect).CX, pg.ed(rect).CY), QPointF(200, 300));
    // Unlike a move, a group resize is a single undo entry for all its objects.
    QCOMPARE(pg.e.undo.URList.size(), 1);
    QCOMPARE(pg.e.undo.URList[0].UK, qint32(ukResizeGrp));
}

void TestObjectEdits::resizeGroupStrokeAndUndo()
{
    ObjectPage pg;
    const QString s = pg.stroke(0, {{110, 110}, {120, 130}});
    const QString r = pg.add(0, ekFillRect, {100, 100}, {150, 150});
    SelectTool tool(pg.e);
    selectKeys(tool, {s, r});
    ObjectEdits::GroupResize g;
    g.pts[0] = QPoint(100, 100);
    g.oldSize = QSizeF(50, 50);
    g.newSize = QSizeF(100, 100);
    ObjectEdits::commitResizeGroup(pg.e, tool.sel, g);
    const QVector<FP> pts = pg.e.store.m_fpp_map[s];
    // Measured from the fixed corner (100, 100), the point (120, 130) is 20 and 30 away. Doubled,
    // that gives (140, 160).
    QCOMPARE(QPointF(pts[1].MX, pts[1].MY), QPointF(140, 160));
    // The copy by pen must match the copy by key, point for point, after the resize and again
    // after the undo.
    for (int k = 0; k < 2; ++k)
        QCOMPARE(QPointF(pg.e.store.FPList_New[0][k].MX, pg.e.store.FPList_New[0][k].MY),
                 QPointF(pts[k].MX, pts[k].MY));
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(pg.e.store.m_fpp_map[s][1].MX, 120.0);
    QCOMPARE(pg.e.store.FPList_New[0][1].MY, 130.0);
    QCOMPARE(pg.ed(r).CX, 150.0);
}

void TestObjectEdits::resizeGroupTimeline()
{
    ObjectPage pg;
    QStringList ks;
    for (int k = 0; k < 3; ++k)
        ks << pg.add(0, ekFillRect, {100.0 + 50 * k, 100}, {140.0 + 50 * k, 140});
    SelectTool tool(pg.e);
    selectKeys(tool, ks);
    ObjectEdits::GroupResize g;
    g.pts[0] = QPoint(100, 100);
    g.oldSize = QSizeF(100, 100);
    // Equal sizes mean a factor of 1, so the objects keep their places and the test can commit
    // twice with the same geometry.
    g.newSize = QSizeF(100, 100);
    ObjectEdits::commitResizeGroup(pg.e, tool.sel, g);
    QVERIFY(pg.e.undo.MPList[0].isEmpty()); // not recording

    // A set clock means a recording is running. From now on each object also gets a timeline
    // record stamped with this time.
    pg.clock = 1234;
    ObjectEdits::commitResizeGroup(pg.e, tool.sel, g);
    const QVector<ModifyPoint>& mp = pg.e.undo.MPList[0];
    QCOMPARE(mp.size(), 3);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(mp[k].GI, k + 1);
        QCOMPARE(mp[k].GT, 3);
        QCOMPARE(mp[k].MK, 2);
        QCOMPARE(mp[k].MP, 1234);
    }
    // The last record of the group carries the group's rectangle, while the one before it holds -1
    // in all four fields.
    QCOMPARE(mp[1].GroupRect, QRect(-1, -1, -1, -1));
    // The third figure starts at x = 200 and is 41 wide, so the union runs from 100 to 241, which
    // is 141.
    QCOMPARE(mp[2].GroupRect, QRect(100, 100, 141, 41)); // bound rectangles of 41 x 41
}

void TestObjectEdits::resizeGroupAtZoomTwo()
{
    // The frame's top-left at view (200, 100) is the page point (100, 50).
    ObjectPage pg;
    pg.e.view.scale = 2.0;
    const QString a = pg.add(0, ekFillRect, {100, 50}, {150, 100});
    const QString b = pg.add(0, ekFillRect, {150, 100}, {200, 150});
    SelectTool tool(pg.e);
    selectKeys(tool, {a, b});
    ObjectEdits::GroupResize g;
    // The corner and the sizes are in view units, the objects in page units. The corner is divided
    // by the scale, while the factor 400 / 200 = 2 is the same in both.
    g.pts[0] = QPoint(200, 100);
    g.oldSize = QSizeF(200, 200);
    g.newSize = QSizeF(400, 400);
    ObjectEdits::commitResizeGroup(pg.e, tool.sel, g);
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(100, 50));
    // From the page corner (100, 50), the point (200, 150) is 100 away on each axis, which doubles
    // to (300, 250).
    QCOMPARE(QPointF(pg.ed(b).CX, pg.ed(b).CY), QPointF(300, 250));
}

void TestObjectEdits::rotateSingle()
{
    ObjectPage pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {200, 200});
    SelectTool tool(pg.e);
    selectKeys(tool, {a});
    // The angle is snapped before it is stored, so 47 becomes 45. The 44 below snaps to 45 as
    // well, which is why it counts as no change.
    QVERIFY(ObjectEdits::commitRotateSingle(pg.e, tool.sel, 47));
    QCOMPARE(pg.ed(a).AG, 45.f);
    QCOMPARE(pg.e.undo.URList.last().UK, qint32(ukRotate));
    // The same angle again changes nothing and records nothing.
    QVERIFY(!ObjectEdits::commitRotateSingle(pg.e, tool.sel, 44));
    QCOMPARE(pg.e.undo.URList.size(), 1);
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(pg.ed(a).AG, 0.f);

    // Without the guide button the angle is absolute: straight below is 180.
    QCOMPARE(tool.singleAngle({150, 300}), 180.0);
    // Angles run clockwise from straight up around the figure's centre (150, 150), so a point
    // directly to the right is 90.
    QCOMPARE(tool.singleAngle({300, 150}), 90.0);
}

void TestObjectEdits::rotateGroupByNinety()
{
    // An object left of the group centre ends above it, turned by 90.
    ObjectPage pg;
    const QString left = pg.add(0, ekFillRect, {100, 190}, {120, 210});
    const QString right = pg.add(0, ekFillRect, {280, 190}, {300, 210});
    SelectTool tool(pg.e);
    selectKeys(tool, {left, right});
    tool.sel.m_apply_degree = 90;
    // The left object's centre (110, 200) is 90 to the left of the group centre. A clockwise
    // quarter turn puts it 90 above, at (200, 110), and the check allows one pixel for rounding.
    ObjectEdits::commitRotateGroup(pg.e, tool.sel, QPointF(200, 200));
    const QPoint c = pg.ed(left).B.center();
    QVERIFY2(std::abs(c.x() - 200) <= 1 && std::abs(c.y() - 110) <= 1,
             qPrintable(QString("%1,%2").arg(c.x()).arg(c.y())));
    QCOMPARE(pg.ed(left).AG, 90.f);
    // The bounds keep their unturned size: the object is moved as a whole, and its own turn is
    // held in AG.
    QCOMPARE(pg.ed(left).B.size(), QSize(21, 21));
    QVERIFY(tool.sel.groupRotated);
    QCOMPARE(pg.e.undo.URList.size(), 1);
    QCOMPARE(pg.e.undo.URList[0].UK, qint32(ukRotateGrp));
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(pg.ed(left).AG, 0.f);
    QCOMPARE(pg.ed(left).B.center(), QPoint(110, 200));
}

void TestObjectEdits::rotateGroupByDifference()
{
    ObjectPage pg;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {120, 120});
    const QString b = pg.add(0, ekFillRect, {200, 100}, {220, 120});
    pg.ed(a).AG = 30;
    SelectTool tool(pg.e);
    selectKeys(tool, {a, b});
    // What is applied is the difference from the previous group angle: 10 - 30 = -20, taken as
    // 340. It is added to each object's own angle, so the objects need not share one.
    tool.sel.m_multisel_preAngle = 30;
    tool.sel.m_apply_degree = 10;
    ObjectEdits::commitRotateGroup(pg.e, tool.sel, QPointF(160, 110));
    QCOMPARE(pg.ed(a).AG, 10.f);  // 30 + 340 brought into range
    QCOMPARE(pg.ed(b).AG, 340.f); // turned by 340
}

void TestObjectEdits::deleteSelection()
{
    ObjectPage pg;
    // The clock is set so that deleting writes timeline records as well as undo entries.
    pg.clock = 10;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {120, 120});
    const QString b = pg.add(0, ekFillRect, {200, 100}, {220, 120});
    pg.ed(b).BD = 1; // already gone: an entry, no timeline record
    SelectTool tool(pg.e);
    // The list is filled directly because the test needs an already deleted object in the
    // selection.
    tool.sel.m_select_list = QStringList{a, b};
    tool.deleteSelection();
    QCOMPARE(pg.e.undo.URList.size(), 2);
    QCOMPARE(pg.e.undo.URList[0].EK, 2);
    QCOMPARE(pg.e.undo.EPList[0].size(), 1);
    // The object is only flagged and keeps its place in the store, so its key still finds it.
    QVERIFY(pg.ed(a).BD);
    QVERIFY(tool.sel.isEmpty());
    QVERIFY(!pg.e.m_draw_boundary);
}

// The menu button's bar in a view 1000 wide, the bar 200 wide, the button 26 x 26.
void TestObjectEdits::guideMenuBarPlace_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QPoint>("at");
    // QRect::right is x + width - 1, so this frame ends at 399. With a gap of 10 the bar starts at
    // 409, and its top is 4 above the frame's top.
    const QRect left(100, 100, 300, 200), right(600, 100, 300, 200);
    QTest::newRow("beside the frame") << QRect(370, 104, 26, 26) << left << false << false << QPoint(409, 96);
    QTest::newRow("no room: left of the frame")
        << QRect(870, 104, 26, 26) << right << false << false << QPoint(383, 96);
    // With the guides outside, the button replaces the frame as the reference: it ends at 325, so
    // the bar starts at 335, 4 above the button's top.
    QTest::newRow("guides outside: beside the button")
        << QRect(300, 50, 26, 26) << left << false << true << QPoint(335, 46);
    QTest::newRow("guides outside, no room") << QRect(950, 50, 26, 26) << right << false << true
                                             << QPoint(420, 46);
    QTest::newRow("turned: beside the button") << QRect(300, 80, 26, 26) << left << true << false
                                               << QPoint(335, 84);
    // A bar to the right would start at 935 and pass the view's 1000. To the left it starts at 900
    // - 200 - 10 = 690.
    QTest::newRow("turned, no room: left of the button")
        << QRect(900, 80, 26, 26) << right << true << false << QPoint(690, 84);
    // The frame ends at 790, so the bar covers 800 to 1000. Touching the view's edge exactly still
    // counts as fitting.
    QTest::newRow("just fits") << QRect(700, 104, 26, 26) << QRect(491, 100, 300, 200) << false << false
                               << QPoint(800, 96);
}

void TestObjectEdits::guideMenuBarPlace()
{
    QFETCH(QRect, button);
    QFETCH(QRect, frame);
    QFETCH(bool, turned);
    QFETCH(bool, outside);
    QTEST(ObjectGeometry::guideMenuBarPlace(button, frame, turned, outside, 200, 1000), "at");
}

QTEST_MAIN(TestObjectEdits)
#include "tst_objectedits.moc"
