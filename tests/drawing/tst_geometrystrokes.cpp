// Lines, arcs and circles from the geometry tools: the pointer calls they
// become, and the records they leave through the pointer pipeline.

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/GeometryStrokes.h"

#include <QtTest>

namespace
{

// A drawing engine with just enough set up to draw: a white page of 400 by 400, a matching view, a
// note key and a clock that stands still.
struct Page {
    DrawingEngine eng;
    Page()
    {
        QImage base(400, 400, QImage::Format_RGB32);
        base.fill(Qt::white);
        eng.setBaseImage(base);
        eng.view.viewWidth = eng.view.viewHeight = 400;
        eng.view.windowSize = QSize(400, 400);
        eng.noteKey = QStringLiteral("20260101000000000");
        eng.hooks.now = [] { return qint64(1000); }; // moves all "too soon"
        const int idx[3] = {10, 2, 6};
        eng.tools.init(5, 5, 5, idx);
        eng.tools.setDisplayData(-1);
        // The rectangle is a tool that none of the plans uses, so the tests can see whether the
        // user's own tool comes back after a plan has run.
        eng.tools.clickDraw(QStringLiteral("ekRect"), 0);
    }
    // Synthetic calls, as the main window makes them.
    void run(const GeometryStrokes::Plan& plan, bool tabletMode = false)
    {
        // Each callback sends the plan's point to the engine as pointer 0. That is why the tests
        // look in EMList[0] and under the key "0-0".
        GeometryStrokes::Pointer p;
        p.press = [this](QPoint q, bool stored) { eng.MousePressOpt(0, q.x(), q.y(), stored, true); };
        p.move = [this](QPoint q, bool stored) { eng.MouseMoveOpt(0, q.x(), q.y(), stored, true); };
        p.release = [this](QPoint q, bool stored) { eng.MouseReleaseOpt(0, q.x(), q.y(), stored); };
        // The tools and the tablet state are passed along because the run changes them while it
        // draws and has to restore them afterwards.
        GeometryStrokes::run(plan, eng.tools, eng.tablet, tabletMode, p);
    }
    // The list must not be empty, so check its size before calling this.
    const EventMaster& lastMark() const { return eng.store.EMList[0].last(); }
};

int moves(const GeometryStrokes::Plan& plan)
{
    int n = 0;
    // The comparison counts as 1 or 0, so the sum is the number of move calls.
    for (const auto& c : plan.calls)
        n += c.action == GeometryStrokes::Move;
    return n;
}

} // namespace

class TestGeometryStrokes : public QObject
{
    Q_OBJECT

private slots:
    // Points between the ends come every 3 degrees from start + 3, as long as more than 3 degrees
    // remain to the end. From 10 to 16 the point at 13 has exactly 3 left and is dropped; from 10
    // to 17 it has 4 left and stays.
    void arcPoints_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("moves");
        QTest::newRow("short arc, no points between") << 10 << 16 << 0;
        QTest::newRow("just longer") << 10 << 17 << 1;
        // The points run from 3 to 354, which makes 118. The one at 357 would be exactly 3 degrees
        // from the end.
        QTest::newRow("whole circle") << 0 << 360 << 118;
        // An arc through the top has an end above 360 instead of wrapping to 10. Its points are
        // 353, 356, 359, 362 and 365.
        QTest::newRow("through up") << 350 << 370 << 5;
        // An empty span still gives a press and a release, both at the same point.
        QTest::newRow("empty span") << 40 << 40 << 0;
    }
    void arcPoints()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, moves);
        const QRect r(100, 100, 201, 201);
        const GeometryStrokes::Plan plan = GeometryStrokes::arc(r, start, end);
        QCOMPARE(plan.kind, int(ekFree));
        // The local variable of the same name hides the helper, hence the leading colons.
        QCOMPARE(::moves(plan), moves);
        QCOMPARE(plan.calls.first().action, GeometryStrokes::Press);
        QCOMPARE(plan.calls.first().pos, GeometryStrokes::arcPoint(r, start));
        QCOMPARE(plan.calls.last().action, GeometryStrokes::Release);
        QCOMPARE(plan.calls.last().pos, GeometryStrokes::arcPoint(r, end));
        if (moves > 0)
            QCOMPARE(plan.calls.at(1).pos, GeometryStrokes::arcPoint(r, start + 3));
    }

    void arcGeometry()
    {
        // Centre (200, 200), radius 100: up, right, down, left.
        const QRect r(100, 100, 201, 201);
        QCOMPARE(GeometryStrokes::arcPoint(r, 0), QPoint(200, 100));
        QCOMPARE(GeometryStrokes::arcPoint(r, 90), QPoint(300, 200));
        QCOMPARE(GeometryStrokes::arcPoint(r, 180), QPoint(200, 300));
        QCOMPARE(GeometryStrokes::arcPoint(r, 270), QPoint(100, 200));
        // Half the width is the radius; the height only moves the centre.
        const QRect flat(100, 100, 201, 41);
        // This rectangle has its centre at (200, 120). With a radius of 100 the top of the arc is
        // at y = 20, well above the rectangle.
        QCOMPARE(GeometryStrokes::arcPoint(flat, 0), QPoint(200, 20));
        QCOMPARE(GeometryStrokes::arcPoint(flat, 90), QPoint(300, 120));
    }

    void figuresSpanTheirPoints()
    {
        const GeometryStrokes::Plan line = GeometryStrokes::line(QPoint(10, 20), QPoint(300, 40));
        QCOMPARE(line.kind, int(ekLine));
        // A press and a release are the whole plan; a straight figure needs no moves.
        QCOMPARE(line.calls.size(), 2);
        QCOMPARE(line.calls.at(1).pos, QPoint(300, 40));
        const GeometryStrokes::Plan ellipse = GeometryStrokes::ellipse(QRect(50, 60, 301, 301));
        QCOMPARE(ellipse.kind, int(ekEllipse));
        QCOMPARE(ellipse.calls.at(0).pos, QPoint(50, 60));
        // QRect counts its last pixel, so the corner is 50 + 301 - 1 = 350 and 60 + 301 - 1 = 360.
        QCOMPARE(ellipse.calls.at(1).pos, QPoint(350, 360));
        // The arc flag depends on the kind of figure alone and is set even for an empty rectangle.
        QVERIFY(!line.arc && !ellipse.arc && GeometryStrokes::arc(QRect(), 0, 90).arc);
    }

    void drawnAsPageObjectsWithUndo_data()
    {
        // The index of the plan in the array that the test builds.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        QTest::newRow("line") << 0 << int(ekLine);
        QTest::newRow("ellipse") << 1 << int(ekEllipse);
        QTest::newRow("arc") << 2 << int(ekFree);
    }
    void drawnAsPageObjectsWithUndo()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        Page pg;
        const QRect r(100, 100, 201, 201);
        const GeometryStrokes::Plan plans[] = {GeometryStrokes::line(QPoint(20, 30), QPoint(350, 30)),
                                               GeometryStrokes::ellipse(r), GeometryStrokes::arc(r, 0, 90)};
        pg.run(plans[which]);
        // However many calls a plan has, it must leave one object and one undo step, so that a
        // single undo removes the whole figure.
        QCOMPARE(pg.eng.store.EMList[0].size(), 1);
        QCOMPARE(pg.lastMark().KD, kind);
        QCOMPARE(pg.eng.undo.URList.size(), 1);
        QCOMPARE(pg.eng.undo.URList[0].UK, qint32(ukAdd));
        // The user's tool is back, the tool-draw flag clear.
        QCOMPARE(pg.eng.tools.state().event_kind[0], int(ekRect));
        QCOMPARE(pg.eng.tools.state().m_draw_name[0], QStringLiteral("ekRect"));
        QVERIFY(!pg.eng.tablet.toolDraw);
        if (kind == ekFree) {
            // Press, 28 points between (3..84 degrees), the release's last
            // move and the release: no move was dropped for coming too soon.
            const QVector<FP> pts = pg.eng.store.m_fpp_map.value(QStringLiteral("0-0"));
            QCOMPARE(pts.size(), 1 + 28 + 1 + 1);
            // Zero degrees is straight up, 100 above the centre at (200, 200).
            QCOMPARE(QPointF(pts.first().SX, pts.first().SY), QPointF(200, 100));
        } else {
            // Lines and ellipses have their end point in the data record, while the freehand arc
            // is checked through its list of points.
            const EventDetail& ed = pg.eng.store.EDList[0].last();
            const QPoint end = plans[which].calls.last().pos;
            QVERIFY(qAbs(ed.EX - end.x()) < 1.0 && qAbs(ed.EY - end.y()) < 1.0);
        }
        QVERIFY(pg.eng.OptUndo());
    }

    // The pen state holds a pressure of 0.8 and pressure is switched on, so zeros in the stroke
    // show that a tool-drawn arc does not take over the pen's pressure.
    void tabletArcIgnoresPressure()
    {
        Page pg;
        pg.eng.tablet.tablet = true;
        pg.eng.tablet.pressure = 0.8;
        pg.eng.settings.usePressure = true;
        pg.run(GeometryStrokes::arc(QRect(100, 100, 201, 201), 0, 60), true);
        const QVector<FP> pts = pg.eng.store.m_fpp_map.value(QStringLiteral("0-0"));
        // This also keeps the loop below from passing on an empty list.
        QVERIFY(pts.size() > 3);
        // The loop stops one short, so the last point of the stroke is not checked for pressure.
        for (int k = 0; k + 1 < pts.size(); ++k)
            QCOMPARE(pts.at(k).PS, 0.f);
        QVERIFY(!pg.eng.tablet.toolDraw);
        QCOMPARE(pg.eng.tools.state().event_kind[0], int(ekRect));
    }
};

QTEST_MAIN(TestGeometryStrokes)
#include "tst_geometrystrokes.moc"
