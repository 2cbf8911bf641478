// The window-mode canvas: strokes of the three pens, the erasers and the
// layer rebuild, on a small layer.

#include "windowmode/overlay/WinModeCanvas.h"

#include <QtTest>

namespace
{

const QColor kBack(255, 255, 255);

// Drives one stroke; moves are 20 ms apart so none is thinned away.
void stroke(WinModeCanvas& c, const QVector<QPoint>& pts, int* clock)
{
    // Only the inner points are moves: the first is the press and the last the release, so 15
    // points give 13 moves and two points give none. The list must not be empty. The clock goes by
    // pointer so that the next stroke of a test starts from the time this one reached.
    c.Press(0, pts.first().x(), pts.first().y(), *clock);
    for (int i = 1; i < pts.size() - 1; ++i) {
        *clock += 20;
        c.Move(0, pts[i].x(), pts[i].y(), *clock);
    }
    c.Release(0, pts.last().x(), pts.last().y());
}

QVector<QPoint> line(QPoint a, QPoint b, int steps)
{
    // Returns steps + 1 points with both ends included. The product comes before the division
    // because QPoint rounds when divided: from 0 to 199 in 10 steps, the last point is 1990 / 10 =
    // 199, while 199 / 10 rounded first would give 20 and end at 200, outside a 200 pixel layer.
    QVector<QPoint> v;
    for (int i = 0; i <= steps; ++i)
        v.append(a + (b - a) * i / steps);
    return v;
}

int alphaAt(const WinModeCanvas& c, int x, int y)
{
    // An untouched pixel reads 1 here, not 0, so the tests below take values above 1 as ink.
    return c.Layer().pixelColor(x, y).alpha();
}

} // namespace

// Drives a canvas directly through Press, Move and Release with made-up times, then checks three
// results: the points kept in slot 0, the extra maps for highlighter and brush strokes, and the
// pixels of the layer.
class TestCanvas : public QObject
{
    Q_OBJECT

    std::unique_ptr<WinModeCanvas> c;
    // Milliseconds handed to Press and Move; tests push it on by 20 where a move has to be kept.
    int clock = 1000;

private slots:
    void init()
    {
        // QtTest calls this before each test function and before each data row, so strokes, widths
        // and tablet state do not carry over from one row to the next.
        c = std::make_unique<WinModeCanvas>();
        c->Reset(QSize(200, 200), kBack);
        c->kind = WinModeKind::Free;
        // With 2, the release appends a point of its own; the rows that set 1 instead expect the
        // release to relabel the last point that is already there.
        c->settings.useenv = 2;
        clock = 1000;
    }

    void layerLooksEmptyButTakesClicks()
    {
        QCOMPARE(c->Layer().size(), QSize(200, 200));
        // Alpha 1 cannot be seen, but where the window system tests a translucent window pixel by
        // pixel, a fully transparent pixel would let the click fall through to whatever lies
        // behind.
        QCOMPARE(alphaAt(*c, 10, 10), 1);
    }

    void freePenStrokeIsPaintedAndKeptAsPoints()
    {
        c->penColour = QColor(255, 0, 0);
        c->freeWidth = 5;
        stroke(*c, line({20, 50}, {160, 50}, 14), &clock);
        const auto& pts = c->SlotAt(0).points;
        // 14 steps make 15 points: the press with action 1, 13 moves with action 2 and the release
        // with action 3, which adds its own point because useenv is 2.
        QCOMPARE(pts.size(), 15);
        QCOMPARE(pts.first().action, 1);
        QCOMPARE(pts.last().action, 3);
        QCOMPARE(pts[5].action, 2);
        QCOMPARE(pts[5].width, 5);
        // A plain free pen stroke lives in the slot's points alone; a highlighter stroke also gets
        // an entry in TransMap and a brush stroke one in BrushMap.
        QVERIFY(c->TransMap().isEmpty() && c->BrushMap().isEmpty());
        QCOMPARE(c->ObjectCounter(), 1);
        const QColor mid = c->Layer().pixelColor(90, 50);
        QCOMPARE(mid.alpha(), 255);
        QCOMPARE(mid.red(), 255);
        QVERIFY(!c->PenDown(0));
    }

    void eachMoveRepaintsWhatItPainted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("free pen") << int(WinModeKind::Free);
        QTest::newRow("brush") << int(WinModeKind::Brush);
    }
    void eachMoveRepaintsWhatItPainted()
    {
        QFETCH(int, kind);
        c->kind = kind;
        c->Press(0, 10, 10, clock);
        for (int i = 1; i <= 6; ++i) {
            // Read before the move, because the piece a move paints starts at the old smoothed
            // position, not at the old pointer position.
            const QPointF before = c->SlotAt(0).lastSmoothed;
            const QRect dirty = c->Move(0, 10 + 30 * i, 10 + 20 * i, clock += 20).dirty;
            const QPointF after = c->SlotAt(0).lastSmoothed;
            // If smoothing left the position where it was, the check on the next line would prove
            // nothing about the far end of the piece.
            QVERIFY(before != after);
            // The rectangle has to hold both ends: a widget that repaints just this area would
            // otherwise show gaps along the stroke.
            QVERIFY(dirty.contains(before.toPoint()) && dirty.contains(after.toPoint()));
        }
    }

    void movesCloserThanEightMsAreDropped()
    {
        c->Press(0, 10, 10, 5000);
        c->Move(0, 20, 10, 5005); // too soon
        c->Move(0, 30, 10, 5010); // 10 ms after the press
        c->Move(0, 40, 10, 5017); // too soon after that one
        // Kept are the press at 5000 and the move at 5010. The gap counts from the last kept
        // event: were the dropped 5005 counted, 5010 would be only 5 ms later and be lost too,
        // while 5017 is 7 ms after 5010 and falls away.
        QCOMPARE(c->SlotAt(0).points.size(), 2);
        // A release or move without a press does nothing.
        c->Release(0, 40, 10);
        c->Release(0, 50, 10);
        c->Move(0, 60, 10, 9000);
        // The third point is the one the first release added. By then the pen is up, so neither
        // the second release nor the late move at 9000 adds another.
        QCOMPARE(c->SlotAt(0).points.size(), 3);
    }

    void clickWithoutMovementLeavesAMark_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("useenv");
        QTest::addColumn<int>("points");
        // The press and the release give one point each, hence 2.
        QTest::newRow("free pen, release point added") << int(WinModeKind::Free) << 2 << 2;
        // Just the press point exists, and the release turns its action from 1 into 3, hence 1.
        QTest::newRow("free pen, release marks the last point") << int(WinModeKind::Free) << 1 << 1;
        QTest::newRow("brush") << int(WinModeKind::Brush) << 2 << 2;
    }
    void clickWithoutMovementLeavesAMark()
    {
        QFETCH(int, kind);
        QFETCH(int, useenv);
        QFETCH(int, points);
        c->kind = kind;
        c->settings.useenv = useenv;
        c->freeWidth = 6;
        c->Press(0, 100, 100, clock);
        c->Release(0, 100, 100);
        const auto& pts = c->SlotAt(0).points;
        QCOMPARE(pts.size(), points);
        QCOMPARE(pts.last().action, 3);
        if (useenv == 2) {
            // The release lands one pixel below the click, at y = 101 for 100, which gives the
            // piece some length although press and release coincide.
            QCOMPARE(pts.last().pos, QPointF(100, 101));
            QVERIFY(alphaAt(*c, 100, 100) > 1);
        }
    }

    void brushWidensSlowlyAndNarrowsFast()
    {
        c->kind = WinModeKind::Brush;
        c->brushWidth = 8; // max 10
        c->Press(0, 10, 10, clock);
        // Thirty moves of one pixel in 20 ms are slow, and the width climbs to its ceiling of 10.
        // The five moves after them cover about 36 pixels each (30 across, 20 down) and are enough
        // to bring it down to 5.
        for (int i = 1; i <= 30; ++i)
            c->Move(0, 10 + i, 10, clock += 20);
        QCOMPARE(c->SlotAt(0).brushWidth, 10.f);
        for (int i = 1; i <= 5; ++i)
            c->Move(0, 40 + 30 * i, 10 + 20 * i, clock += 20);
        QCOMPARE(c->SlotAt(0).brushWidth, 5.f);
        c->Release(0, 195, 120);
        QCOMPARE(c->BrushMap().size(), 1);
        const auto& segs = c->BrushMap().first().segments;
        // This also keeps the index size - 5 below valid, since a failed QVERIFY leaves the
        // function.
        QVERIFY(segs.size() > 10);
        // The tail tapers down towards nothing.
        QVERIFY(segs.last().width < 1.0);
        QVERIFY(segs.last().width < segs[segs.size() - 5].width);
        // A brush stroke is kept twice: as segments with their widths in BrushMap, and as points
        // flagged brush in the slot.
        QCOMPARE(c->SlotAt(0).points.last().brush, true);
    }

    void highlighterEndsWithOneEvenTransparency()
    {
        c->highlighter = true;
        c->highlighterWidth = 12;
        c->highlighterColour = QColor(0, 0, 255, 127);
        // There and back over the same line: the pieces overlap.
        QVector<QPoint> pts = line({20, 100}, {180, 100}, 16);
        // The point (180, 100) ends the way out and starts the way back, so it comes twice: 17 +
        // 17 points make a press, 32 moves and a release.
        pts += line({180, 100}, {20, 100}, 16);
        c->Press(0, pts.first().x(), pts.first().y(), clock);
        for (int i = 1; i < pts.size() - 1; ++i)
            c->Move(0, pts[i].x(), pts[i].y(), clock += 20);
        // One pass leaves about 127. A second pass blended over it adds 127 * 128 / 255, giving
        // about 191, so a limit of 140 tells two passes from one.
        QVERIFY(alphaAt(*c, 100, 100) > 140); // overlapping while drawn
        c->Release(0, pts.last().x(), pts.last().y());
        QCOMPARE(c->TransMap().size(), 1);
        QCOMPARE(c->TransMap().first().width, 12);
        // The release replaces the overlapping pieces by one stroke at the colour's own alpha. The
        // margin of 2 takes up rounding and the alpha 1 that the empty layer already has.
        QVERIFY(qAbs(alphaAt(*c, 100, 100) - 127) <= 2);
        QVERIFY(c->SlotAt(0).points.first().highlighter);
    }

    void freeEraserRemovesWholeStrokesItTouches()
    {
        stroke(*c, line({20, 40}, {180, 40}, 8), &clock);
        c->kind = WinModeKind::Brush;
        stroke(*c, line({20, 120}, {180, 120}, 8), &clock);
        QCOMPARE(c->BrushMap().size(), 1);
        // Eight steps make nine points. The slot holds the points of both strokes in one list, so
        // this is what must remain when the brush stroke's points are taken out.
        const int freePoints = 9;

        // The erasing is done by a single move from (170, 100) to (172, 140), which passes y =
        // 120; the third point serves as the release.
        c->kind = WinModeKind::FreeEraser;
        // Crosses the brush stroke only, near its end.
        stroke(*c, {{170, 100}, {172, 140}, {172, 141}}, &clock);
        QVERIFY(c->BrushMap().isEmpty());
        QCOMPARE(c->SlotAt(0).points.size(), freePoints);
        // This spot is 70 pixels from the eraser's path, so it is empty only if the stroke went as
        // a whole.
        QVERIFY(alphaAt(*c, 100, 120) <= 1);
        QVERIFY(alphaAt(*c, 100, 40) > 100);
        QVERIFY(c->SlotAt(0).points.isEmpty() == false);
    }

    void areaEraserRemovesTouchingAndEnclosingStrokes_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("left"); // strokes left of the two
        QTest::newRow("crosses the line") << QRect(QPoint(90, 20), QPoint(110, 60)) << 1;
        // This area touches no ink: it lies within the loop that runs from 120 to 170 both ways,
        // and the loop goes because it encloses the area.
        QTest::newRow("inside the loop") << QRect(QPoint(140, 140), QPoint(150, 150)) << 1;
        QTest::newRow("touches nothing") << QRect(QPoint(10, 180), QPoint(30, 195)) << 2;
        QTest::newRow("covers both") << QRect(QPoint(0, 0), QPoint(199, 199)) << 0;
    }
    void areaEraserRemovesTouchingAndEnclosingStrokes()
    {
        QFETCH(QRect, area);
        QFETCH(int, left);
        stroke(*c, line({20, 40}, {180, 40}, 8), &clock);
        // A closed loop around (145, 145).
        stroke(*c, {{120, 120}, {170, 120}, {170, 170}, {120, 170}, {120, 121}}, &clock);
        c->kind = WinModeKind::AreaEraser;
        const WinModeChange press = c->Press(0, area.left(), area.top(), clock);
        Q_UNUSED(press)
        const WinModeChange move = c->Move(0, area.right(), area.bottom(), clock += 20);
        QCOMPARE(move.band, WinModeChange::BandShow);
        // The band spans from the press to the current position.
        QCOMPARE(move.bandRect, QRect(area.topLeft(), area.bottomRight()).normalized());
        const WinModeChange rel = c->Release(0, area.right(), area.bottom());
        QCOMPARE(rel.band, WinModeChange::BandHide);
        // Strokes are counted by their first points: the slot lists the points of the strokes one
        // after another, and action 1 marks where one begins.
        int starts = 0;
        for (const auto& p : c->SlotAt(0).points)
            starts += p.action == 1;
        QCOMPARE(starts, left);
    }

    void rebuildPutsHighlighterAboveFreePenAndBrushAboveBoth()
    {
        // Drawn in the opposite order: brush, then highlighter, then free pen.
        c->kind = WinModeKind::Brush;
        c->penColour = QColor(0, 200, 0);
        c->brushWidth = 10;
        stroke(*c, line({100, 20}, {100, 180}, 16), &clock);
        c->kind = WinModeKind::Free;
        c->highlighter = true;
        c->highlighterWidth = 14;
        c->highlighterColour = QColor(0, 0, 255, 127);
        stroke(*c, line({60, 60}, {140, 60}, 8), &clock);
        c->highlighter = false;
        c->penColour = QColor(255, 0, 0);
        c->freeWidth = 10;
        stroke(*c, line({20, 100}, {180, 100}, 16), &clock);
        // A sacrifice well away from the crossing: erasing something is what sets off the rebuild,
        // and the strokes under test must survive it.
        stroke(*c, line({20, 190}, {40, 190}, 2), &clock);
        QCOMPARE(c->Layer().pixelColor(100, 100).red(), 255); // free pen on top while drawn

        // Erase the small stroke; everything is painted again.
        c->kind = WinModeKind::FreeEraser;
        stroke(*c, {{30, 185}, {30, 195}, {30, 196}}, &clock);
        const QColor crossing = c->Layer().pixelColor(100, 100);
        // Drawn first, the brush lay under the red free pen at the crossing; after the rebuild its
        // green covers the red.
        QCOMPARE(crossing.green(), 200);
        QCOMPARE(crossing.red(), 0);
        const QColor overFree = c->Layer().pixelColor(70, 60);
        QVERIFY(overFree.blue() > overFree.green());
        // Away from the crossing the free pen has to be back as well.
        QCOMPARE(c->Layer().pixelColor(70, 100).red(), 255);
    }

    void rebuildPaintsFreePenStrokesAsTheyWereDrawn_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("useenv");
        QTest::newRow("round pen") << 0 << false << 2;
        QTest::newRow("round pen, pressure") << 0 << true << 2;
        QTest::newRow("round pen, release marks the last point") << 0 << false << 1;
        QTest::newRow("left round tip") << 1 << false << 2;
        QTest::newRow("right rect tip, pressure") << 4 << true << 2;
    }
    void rebuildPaintsFreePenStrokesAsTheyWereDrawn()
    {
        QFETCH(int, tip);
        QFETCH(bool, tablet);
        QFETCH(int, useenv);
        c->settings.pentipType = tip;
        c->settings.useenv = useenv;
        c->settings.usePressure = true;
        c->freeWidth = 12;
        c->tablet.inProximity = tablet;
        c->Press(0, 20, 60, clock);
        for (int i = 1; i <= 14; ++i) {
            // The old pressure is saved before the new one is set, so the pair describes both ends
            // of the step. The pressure rises from 0.34 at i = 1 to 0.86 at i = 14.
            c->tablet.lastPressure = c->tablet.pressure;
            c->tablet.pressure = 0.3 + 0.04 * i;
            c->Move(0, 20 + 10 * i, 60 + 3 * i, clock += 20);
        }
        c->Release(0, 170, 105);
        // The pen has to leave before the erasing below: with it in proximity the eraser takes one
        // move in eight, and the single move of that stroke could be skipped.
        c->tablet.inProximity = false;
        c->settings.pentipType = 0;
        stroke(*c, line({20, 180}, {40, 180}, 2), &clock);

        // Counts well-covered pixels above y = 150, so the small stroke at y = 180 stays out of
        // both counts and its removal cannot change the result.
        const auto painted = [this] {
            int n = 0;
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 200; ++x)
                    n += alphaAt(*c, x, y) > 128;
            return n;
        };
        const int live = painted();
        QVERIFY(live > 300);
        c->kind = WinModeKind::FreeEraser;
        stroke(*c, {{30, 175}, {30, 185}, {30, 186}}, &clock);
        // Shows that the eraser hit. Without a hit the layer would not be rebuilt, and the
        // comparison below would set the live picture against itself.
        QCOMPARE(alphaAt(*c, 30, 180), 1);
        const int rebuilt = painted();
        // The rebuild need not match pixel for pixel, as edges may differ; for 1000 live pixels it
        // must land between 800 and 1250.
        QVERIFY2(rebuilt > live * 0.8 && rebuilt < live * 1.25,
                 qPrintable(QStringLiteral("live %1, rebuilt %2").arg(live).arg(rebuilt)));
    }

    void eraseAllEmptiesEverything()
    {
        stroke(*c, line({20, 40}, {180, 40}, 8), &clock);
        c->kind = WinModeKind::Brush;
        stroke(*c, line({20, 80}, {180, 80}, 8), &clock);
        c->EraseAll();
        QCOMPARE(c->ObjectCounter(), 0);
        QVERIFY(c->SlotAt(0).points.isEmpty());
        QVERIFY(c->BrushMap().isEmpty());
        QCOMPARE(alphaAt(*c, 100, 40), 1);
        QCOMPARE(alphaAt(*c, 100, 80), 1);
    }

    void erasingAnEmptyLayerChangesNothing()
    {
        // QImage shares its pixels and copies them on writing, so this keeps the old picture even
        // when the canvas paints into its own.
        const QImage before = c->Layer();
        QVERIFY(!c->FindObjectDelete(0, 0, 199, 199, 1));
        c->kind = WinModeKind::FreeEraser;
        stroke(*c, line({0, 0}, {199, 199}, 10), &clock);
        QCOMPARE(c->Layer(), before);
    }

    void standingEraserStillHasAnArea()
    {
        // The shape reaches one pixel beyond the path on each side. Without that, an eraser
        // standing at (50, 50) would have an empty area and could hit nothing.
        const QRectF box = WinModeCanvas::EraserShape(50, 50, 50, 50, 0).boundingRect();
        QCOMPARE(box, QRectF(49, 49, 2, 2));
        // Moving left from 60 to 40 must give an ordered box as well: from 39 to 61, which is 22
        // wide.
        const QRectF back = WinModeCanvas::EraserShape(60, 50, 40, 50, 0).boundingRect();
        QCOMPARE(back, QRectF(39, 49, 22, 2));
    }

    void tabletEraserTakesOneMoveInEight()
    {
        c->kind = WinModeKind::FreeEraser;
        c->tablet.inProximity = true;
        c->Press(0, 0, 0, clock);
        int passed = 0;
        QPointF last = c->SlotAt(0).press;
        for (int i = 1; i <= 80; ++i) {
            // The clock stands still on purpose: the moves carry the time of the press, so the
            // count shows the eraser's own thinning and not the 8 ms rule.
            c->Move(0, i, 0, clock);
            // A move that gets through is recognised by the slot's press position moving along
            // with it; 80 / 8 = 10 of them do.
            if (c->SlotAt(0).press != last)
                ++passed;
            last = c->SlotAt(0).press;
        }
        QCOMPARE(passed, 10);
    }

    void pressureNarrowsTheRoundPenOnlyWithUsePressure_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("usePressure");
        QTest::addColumn<bool>("follows");
        // The last column tells whether the painted line narrows with the pressure.
        QTest::newRow("round, pressure on") << 0 << true << true;
        QTest::newRow("round, pressure off") << 0 << false << false;
        // A shaped tip follows the pressure even with the option off, which is what sets it apart
        // from the round pen.
        QTest::newRow("shaped tip, pressure off") << 3 << false << true;
    }
    void pressureNarrowsTheRoundPenOnlyWithUsePressure()
    {
        QFETCH(int, tip);
        QFETCH(bool, usePressure);
        QFETCH(bool, follows);
        c->settings.pentipType = tip;
        c->settings.usePressure = usePressure;
        c->freeWidth = 20;
        c->tablet.inProximity = true;
        c->tablet.pressure = c->tablet.lastPressure = 0.1;
        c->Press(0, 20, 100, clock);
        for (int i = 1; i <= 16; ++i)
            c->Move(0, 20 + 10 * i, 100, clock);
        c->Release(0, 180, 100);
        // Thin at pressure 0.1 (width 2); a full 20-pixel pen reaches y = 108.
        const bool painted = alphaAt(*c, 100, 108) > 1;
        QCOMPARE(painted, !follows);
        // The point stores 20 * 0.1 = 2 as its pressure width; the limit of 1.9 leaves room for
        // float rounding. It is checked in the row that paints at full width too.
        QVERIFY(c->SlotAt(0).points[3].pressureWidth > 1.9f);
    }
};

// A core application is enough, because the canvas paints into a QImage and no window is opened.
QTEST_GUILESS_MAIN(TestCanvas)
#include "tst_canvas.moc"
