/*
 * Drives SelectTool through the engine's press, move and release handling instead of calling its
 * searches directly. Pipeline connects the engine's tool hooks to the tool, supplies a clock and
 * records the rubber band. Its drag method plays a whole gesture with pen 0, and the tests then
 * read the selection, the stored geometry and the undo list. Resizing and rotating need
 * beginResize or beginRotate before the drag, since those start from a guide and not from a press
 * on the page.
 */
#include "ObjectFixture.h"

#include "pages/objects/SelectTool.h"

#include <QtTest>

namespace
{

// The select tool in the pointer pipeline, wired as the main window wires it.
struct Pipeline : ObjectPage {
    // The engine belongs to the base class, so it is already built when the tool takes it.
    SelectTool tool{e};
    qint64 now = 1000;
    QRect band;
    bool bandShown = false;

    // The hooks capture this, so a Pipeline must stay where it was built; a copy would have hooks
    // that point at the old one.
    Pipeline()
    {
        e.hooks.now = [this] { return now; };
        e.hooks.toolPress = [this](int pen, int kind, QPoint p) { tool.press(pen, kind, p); };
        e.hooks.toolMove = [this](int pen, int kind, QPoint p) { tool.move(pen, kind, p, e.m_sp[pen]); };
        e.hooks.toolRelease = [this](int pen, int kind, QPoint p) {
            // A move is measured from the press position, the other kinds from the engine's stored
            // point for the pen.
            tool.release(pen, kind, p, kind == ekMove ? e.m_press_pos.toPoint() : e.m_sp[pen]);
        };
        // Hiding leaves the last rectangle in place, so a test can still read the band after the
        // release.
        tool.hooks.band = [this](bool show, QRect r) {
            bandShown = show;
            if (show)
                band = r;
        };
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekSelect);
    }
    // With steps 0 the loop is skipped, which gives a plain click and never reaches the division
    // by steps.
    void drag(QPoint from, QPoint to, int steps = 5)
    {
        e.MousePressOpt(0, from.x(), from.y());
        for (int k = 1; k <= steps; ++k) {
            now += 20;
            // The last step lands exactly on the end point, where the release follows.
            const QPoint p = from + (to - from) * k / steps;
            e.MouseMoveOpt(0, p.x(), p.y());
        }
        e.MouseReleaseOpt(0, to.x(), to.y());
    }
};

} // namespace

class TestSelectPipeline : public QObject
{
    Q_OBJECT
private slots:
    void clickSelectsAndFrameIsPainted();
    void bandFromPressPoint();
    void dragInsideFrameMovesObjects();
    void resizeThroughGuide();
    void rotateThroughGuide();
    void objectErasers();
    void resetPutsBackTheDrawnGeometry();
    void selectAllOnEmptyPage();
};

void TestSelectPipeline::clickSelectsAndFrameIsPainted()
{
    Pipeline pg;
    const QString s = pg.stroke(0, {{100, 100}, {150, 100}, {200, 100}}, 3);
    pg.e.RedrawFromEventData();
    pg.drag({150, 101}, {150, 101}, 0);
    QCOMPARE(pg.tool.sel.m_select_list, QStringList{s});
    QVERIFY(pg.e.m_draw_boundary);
    // Selection is kept twice, in the tool's list and as a flag on the object, and both must
    // agree.
    QVERIFY(pg.ed(s).Selected);
    // The frame's rings lie outside the stroke's box grown by its margin.
    const QRect f = pg.tool.sel.m_selected_boundary;
    QVERIFY(pg.e.m_curr_image.pixelColor(f.left() - 5, f.center().y()) != QColor(Qt::white));

    // A click on empty paper takes the frame away again.
    pg.drag({300, 300}, {300, 300}, 0);
    QVERIFY(pg.tool.sel.isEmpty());
    QVERIFY(!pg.e.m_draw_boundary);
    QVERIFY(!pg.ed(s).Selected);
    QCOMPARE(pg.e.m_curr_image.pixelColor(f.left() - 5, f.center().y()), QColor(Qt::white));
}

void TestSelectPipeline::bandFromPressPoint()
{
    Pipeline pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {140, 140});
    pg.add(0, ekRect, {300, 300}, {340, 340});
    // Dragged up and to the left: the band still spans from the press point.
    pg.drag({200, 200}, {90, 90});
    // The corners are put in order: the band's top left is where the drag ended, not where it
    // began.
    QCOMPARE(pg.band, QRect(QPoint(90, 90), QPoint(200, 200)));
    QVERIFY(!pg.bandShown);
    QCOMPARE(pg.tool.sel.m_select_list, QStringList{a});
}

void TestSelectPipeline::dragInsideFrameMovesObjects()
{
    Pipeline pg;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    const QString b = pg.add(0, ekRect, {200, 100}, {240, 140});
    pg.e.RedrawFromEventData();
    pg.drag({90, 90}, {250, 150});
    QCOMPARE(pg.tool.sel.size(), 2);
    // The press lies in the gap between the two figures but inside their common frame, so it moves
    // both by (30, 40) instead of opening a band.
    pg.drag({170, 120}, {200, 160});
    QCOMPARE(pg.e.tools.state().event_kind[0], int(ekSelect));
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(130, 140));
    QCOMPARE(QPointF(pg.ed(b).CX, pg.ed(b).CY), QPointF(270, 180));
    // Each moved object has its own undo entry.
    QCOMPARE(pg.e.undo.URList.size(), 2);
    QCOMPARE(pg.tool.sel.size(), 2);
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(pg.ed(a).MX, 100.0);
}

void TestSelectPipeline::resizeThroughGuide()
{
    Pipeline pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {300, 200}, 1, QRect(100, 100, 200, 100));
    pg.drag({100, 150}, {100, 150}, 0);
    QCOMPARE(pg.tool.sel.size(), 1);
    // A release at most 1 from the guide press commits nothing.
    pg.tool.beginResize({300, 200});
    pg.drag({300, 200}, {301, 200}, 1);
    QCOMPARE(pg.ed(a).B, QRect(100, 100, 200, 100));
    QCOMPARE(pg.tool.dmMode, int(SelectTool::dmNone));
    // 40 right and 10 down from the corner: 240 x 120.
    pg.tool.beginResize({300, 200});
    // The width grows by a factor of 1.2, from 200 to 240, and the height follows with the same
    // factor to 120, not to the 110 the pointer shows. The proportions are kept.
    pg.drag({300, 200}, {340, 210});
    QCOMPARE(pg.ed(a).B, QRect(100, 100, 240, 120));
    QCOMPARE(pg.e.undo.URList.last().UK, qint32(ukResize));
    // Dragged past the fixed corner: nothing changes.
    pg.tool.beginResize({340, 220});
    // The moved corner is at (340, 220) after the resize before, so this drag must start there.
    pg.drag({340, 220}, {50, 50});
    QCOMPARE(pg.ed(a).B, QRect(100, 100, 240, 120));
}

void TestSelectPipeline::rotateThroughGuide()
{
    Pipeline pg;
    const QString a = pg.add(0, ekRect, {100, 100}, {200, 200}, 1, QRect(100, 100, 100, 100));
    pg.drag({100, 150}, {100, 150}, 0);
    // Without the guide button shown the angle follows the pointer's direction.
    pg.tool.beginRotate({150, 40}, {150, 40});
    // The centre is (150, 150) and the drag goes from straight above it to the right. The end is 2
    // too low, about 91 degrees, yet exactly 90 is stored.
    pg.drag({150, 40}, {260, 152});
    QCOMPARE(pg.ed(a).AG, 90.f);
    QCOMPARE(pg.e.undo.URList.last().UK, qint32(ukRotate));
    // A turned object is still picked inside its turned frame.
    QVERIFY(pg.tool.sel.contains({150, 150}));
}

void TestSelectPipeline::objectErasers()
{
    Pipeline pg;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    const QString s = pg.stroke(0, {{200, 50}, {200, 150}});
    const QString b = pg.add(0, ekFillRect, {300, 100}, {340, 140});
    pg.e.tools.setKind(0, ekSelEraser);
    pg.drag({120, 120}, {120, 120}, 0);
    QVERIFY(pg.ed(a).BD);
    pg.e.tools.setKind(0, ekFreeEraser);
    // Four steps of 25 cross the stroke at x = 200.
    pg.drag({150, 100}, {250, 100}, 4);
    QVERIFY(pg.ed(s).BD);
    pg.e.tools.setKind(0, ekAreaEraser);
    pg.drag({290, 90}, {350, 150});
    QVERIFY(pg.ed(b).BD);
    // Three gestures with one object each give three entries.
    QCOMPARE(pg.e.undo.URList.size(), 3);
}

void TestSelectPipeline::resetPutsBackTheDrawnGeometry()
{
    Pipeline pg;
    const QString a = pg.add(0, ekFillRect, {100, 100}, {140, 140});
    // Never changed: no undo entry.
    pg.drag({120, 120}, {120, 120}, 0);
    // False means that nothing had to be put back, yet the selection is dropped all the same.
    QVERIFY(!pg.tool.resetSelection());
    QVERIFY(pg.e.undo.URList.isEmpty());
    QVERIFY(pg.tool.sel.isEmpty());

    // Moved by (30, 20), then reset: back where it was drawn; one undo moves it again.
    pg.drag({120, 120}, {120, 120}, 0);
    pg.drag({120, 120}, {150, 140});
    QCOMPARE(pg.ed(a).MX, 130.0);
    pg.drag({150, 140}, {150, 140}, 0);
    QVERIFY(pg.tool.resetSelection());
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(100, 100));
    QCOMPARE(pg.ed(a).B, pg.ed(a).O);
    // A reset is recorded as a resize, even when the object had only been moved.
    QCOMPARE(pg.e.undo.URList.last().UK, qint32(ukResize));
    QVERIFY(pg.e.OptUndo());
    QCOMPARE(QPointF(pg.ed(a).MX, pg.ed(a).MY), QPointF(130, 120));

    // A turned stroke: angle 0 and its points where they were drawn.
    const QString s = pg.stroke(1, {{300, 300}, {340, 300}});
    pg.ed(s).AG = 30;
    // The second point is shifted by 5 straight in the store, so the reset must restore single
    // points and not just the angle.
    pg.e.store.m_fpp_map[s][1].MX = 345;
    pg.tool.clearSelection();
    // The list is filled by hand, which skips the hit test and leaves exactly this stroke
    // selected.
    pg.tool.sel.m_select_list = QStringList{s};
    QVERIFY(pg.tool.resetSelection());
    QCOMPARE(pg.ed(s).AG, 0.f);
    QCOMPARE(pg.e.store.m_fpp_map[s][1].MX, 340.0);

    // With two objects selected nothing happens.
    pg.tool.sel.m_select_list = QStringList{a, s};
    QVERIFY(!pg.tool.resetSelection());
}

void TestSelectPipeline::selectAllOnEmptyPage()
{
    Pipeline pg;
    pg.tool.selectAll();
    QVERIFY(pg.tool.sel.isEmpty());
    pg.add(0, ekRect, {10, 10}, {50, 50});
    // Another pen's object must be taken too, so the selection cannot stop at pen 0.
    pg.add(2, ekLine, {100, 300}, {390, 300});
    pg.tool.selectAll();
    QCOMPARE(pg.tool.sel.size(), 2);
}

QTEST_MAIN(TestSelectPipeline)
#include "tst_selectpipeline.moc"
