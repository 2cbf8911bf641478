#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"

#include <QtTest>

namespace
{

// An engine on a white 200 x 200 page with a clock the test moves.
struct Page {
    DrawingEngine eng;
    qint64 clock = 1000;

    Page()
    {
        QImage base(200, 200, QImage::Format_RGB32);
        base.fill(Qt::white);
        eng.setBaseImage(base);
        eng.view.viewWidth = eng.view.viewHeight = 200;
        eng.view.windowSize = QSize(200, 200);
        eng.noteKey = QStringLiteral("20260101000000000");
        eng.hooks.now = [this] { return clock; };
        const int idx[3] = {10, 2, 6};
        eng.tools.init(5, 5, 5, idx);
        eng.tools.setDisplayData(-1);
    }
    void choose(const char* name) { eng.tools.clickDraw(QString::fromLatin1(name), 0); }
    void stroke(int pen, QPoint from, QPoint to, int steps = 10)
    {
        eng.MousePressOpt(pen, from.x(), from.y());
        for (int k = 1; k <= steps; ++k) {
            clock += 10;
            const QPoint p = from + (to - from) * k / steps;
            eng.MouseMoveOpt(pen, p.x(), p.y());
        }
        eng.MouseReleaseOpt(pen, to.x(), to.y());
    }
    bool inked(int x, int y) const { return eng.m_curr_image.pixelColor(x, y) != QColor(Qt::white); }
};

} // namespace

class TestPointerPipeline : public QObject
{
    Q_OBJECT
private slots:
    void strokeBecomesRecords();
    void figureClicks_data();
    void figureClicks();
    void multiWriteOffIgnoresOtherPens();
    void throttleUsesMonotonicClock();
    void pressWhileOpenFinishesStroke();
    void eventIdsStayUnique();
    void scrollValuesSaturate();
    void arrowOriginIncludesHead();
    void undoRemovesStrokeFromPage();
    void pressureWidthIsNeverWhole();
    void defaultWidths();
    void redrawLeavesLiveBrushAlone();
    void releaseByUseenv_data();
    void releaseByUseenv();
    void gestureCutDrawsNothing();
};

void TestPointerPipeline::strokeBecomesRecords()
{
    Page pg;
    pg.choose("ekFree");
    pg.stroke(0, QPoint(20, 100), QPoint(180, 100));
    QCOMPARE(pg.eng.store.EMList[0].size(), 1);
    QCOMPARE(pg.eng.store.EDList[0].size(), 1);
    const EventMaster& em = pg.eng.store.EMList[0][0];
    QCOMPARE(em.KD, int(ekFree));
    QCOMPARE(em.SD, quint16(0xFFFF));
    QCOMPARE(em.NoteName, pg.eng.noteKey);
    const QVector<FP> pts = pg.eng.store.m_fpp_map.value(QStringLiteral("0-0"));
    QCOMPARE(pts.size(), 13); // press, ten moves, the release's last move, release
    QCOMPARE(pts.first().MA, int(maPress));
    QCOMPARE(pts.last().MA, int(maRelease));
    QVERIFY(pg.eng.store.FPList[0].isEmpty());
    QCOMPARE(pg.eng.store.FPList_New[0].size(), 13);
    const EventDetail& ed = pg.eng.store.EDList[0][0];
    QCOMPARE(ed.O, QRect(20, 100, 160, 0));
    QCOMPARE(ed.TP, quint16(255));
    QCOMPARE(ed.PW, quint16(6));
    QCOMPARE(pg.eng.store.m_event_id[0], 1);
    QCOMPARE(pg.eng.undo.URList.size(), 1);
    QCOMPARE(pg.eng.undo.URList[0].UK, qint32(ukAdd));
    QVERIFY(pg.inked(100, 100));
}

void TestPointerPipeline::figureClicks_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("stored");
    QTest::newRow("line") << "ekLine" << 0;
    QTest::newRow("rect") << "ekRect" << 0;
    QTest::newRow("arrow") << "ekEArrow" << 0;
    QTest::newRow("triangle") << "ekTriangle" << 0;
    QTest::newRow("circle") << "ekCircle" << 1;
}

void TestPointerPipeline::figureClicks()
{
    QFETCH(QString, tool);
    QFETCH(int, stored);
    Page pg;
    pg.eng.tools.clickDraw(tool, 0);
    pg.eng.MousePressOpt(0, 50, 50);
    pg.eng.MouseReleaseOpt(0, 50, 50);
    QCOMPARE(pg.eng.store.EMList[0].size(), stored);
    QVERIFY(!pg.eng.m_is_draw[0]);
}

void TestPointerPipeline::multiWriteOffIgnoresOtherPens()
{
    Page pg;
    pg.eng.useMultiWrite = false;
    pg.stroke(3, QPoint(10, 10), QPoint(90, 90));
    QVERIFY(!pg.eng.m_is_draw[3]);
    QVERIFY(pg.eng.store.EMList[3].isEmpty());
    QVERIFY(!pg.inked(50, 50));
}

void TestPointerPipeline::throttleUsesMonotonicClock()
{
    Page pg;
    pg.eng.MousePressOpt(0, 10, 10);
    pg.clock += 5;
    pg.eng.MouseMoveOpt(0, 20, 10);
    QCOMPARE(pg.eng.m_cur_point[0], QPoint(10, 10)); // dropped
    pg.clock += 4;
    pg.eng.MouseMoveOpt(0, 30, 10);
    QCOMPARE(pg.eng.m_cur_point[0], QPoint(30, 10));
    // The release's own last move is never throttled.
    pg.eng.MouseReleaseOpt(0, 40, 10);
    QCOMPARE(pg.eng.store.m_fpp_map.value(QStringLiteral("0-0")).size(), 4);
}

void TestPointerPipeline::pressWhileOpenFinishesStroke()
{
    Page pg;
    pg.eng.MousePressOpt(0, 10, 10);
    for (int k = 1; k <= 3; ++k) {
        pg.clock += 10;
        pg.eng.MouseMoveOpt(0, 10 + 10 * k, 10);
    }
    // No release: the next press closes the first stroke on its own.
    pg.stroke(0, QPoint(10, 150), QPoint(150, 150));
    QCOMPARE(pg.eng.store.EMList[0].size(), 2);
    const QVector<FP> first = pg.eng.store.m_fpp_map.value(QStringLiteral("0-0"));
    const QVector<FP> second = pg.eng.store.m_fpp_map.value(QStringLiteral("0-1"));
    QVERIFY(!first.isEmpty());
    for (const FP& p : first)
        QVERIFY(p.MY < 20);
    for (const FP& p : second)
        QVERIFY(p.MY > 140);
}

void TestPointerPipeline::eventIdsStayUnique()
{
    Page pg;
    pg.stroke(0, QPoint(10, 10), QPoint(60, 10), 3); // id 0
    pg.eng.store.m_event_id[0] = 0xFFFF;
    pg.stroke(0, QPoint(10, 40), QPoint(60, 40), 3); // id 65535
    pg.stroke(0, QPoint(10, 70), QPoint(60, 70), 3); // past 16 bits: 0 is taken, so 1
    QVector<int> ids;
    for (const EventMaster& em : pg.eng.store.EMList[0])
        ids << em.EI;
    QCOMPARE(ids, (QVector<int>{0, 65535, 1}));
    for (const EventMaster& em : pg.eng.store.EMList[0]) {
        const QVector<FP> pts = pg.eng.store.m_fpp_map.value(objectKey(0, em.EI));
        QVERIFY(!pts.isEmpty());
        QCOMPARE(pts.first().EI, em.EI);
    }
}

void TestPointerPipeline::scrollValuesSaturate()
{
    Page pg;
    pg.eng.view.vScroll = 70000;
    pg.eng.view.hScroll = 300;
    pg.eng.InsertViewEvent(ekScroll);
    const EventMaster& em = pg.eng.store.EMList[0].last();
    QCOMPARE(em.VS, quint16(65535));
    QCOMPARE(em.HS, quint16(300));
}

void TestPointerPipeline::arrowOriginIncludesHead()
{
    Page pg;
    pg.choose("ekEArrow");
    pg.stroke(0, QPoint(20, 100), QPoint(120, 100), 4);
    const EventDetail& ed = pg.eng.store.EDList[0].last();
    QCOMPARE(ed.O.top(), 85); // the head reaches 15 above the shaft
    QCOMPARE(ed.B, ed.O);
}

void TestPointerPipeline::undoRemovesStrokeFromPage()
{
    Page pg;
    pg.stroke(0, QPoint(20, 100), QPoint(180, 100));
    QVERIFY(pg.eng.OptUndo());
    QVERIFY(!pg.inked(100, 100));
    QCOMPARE(int(pg.eng.store.EDList[0][0].BD), 1);
    QVERIFY(pg.eng.OptRedo());
    QVERIFY(pg.inked(100, 100));
}

void TestPointerPipeline::pressureWidthIsNeverWhole()
{
    Page pg;
    pg.eng.tablet.tablet = true;
    pg.eng.tablet.pressure = 1.0;
    pg.eng.MousePressOpt(0, 10, 10);
    pg.eng.MouseMoveOpt(0, 30, 10);
    QCOMPARE(pg.eng.store.FPList[0].last().PS, 6.00001f);
    pg.eng.tools.setHighlight(true);
    pg.eng.MouseMoveOpt(0, 50, 10);
    QCOMPARE(pg.eng.store.FPList[0].last().PS, 0.f);
}

void TestPointerPipeline::defaultWidths()
{
    Page pg;
    QCOMPARE(pg.eng.tools.state().m_pen[0].width(), 6);
    pg.choose("ekTrans");
    QCOMPARE(pg.eng.tools.state().m_pen[0].width(), 11);
    QCOMPARE(pg.eng.tools.state().m_pencolor.alpha(), 127);
    QCOMPARE(pg.eng.tools.state().event_kind[0], int(ekFree));
    QVERIFY(!pg.eng.tools.setColorIndex(15));
    QVERIFY(pg.eng.tools.setColorIndex(12));
    QCOMPARE(pg.eng.tools.state().m_pen[3].color(), QColor(255, 0, 0, 127));
}

void TestPointerPipeline::redrawLeavesLiveBrushAlone()
{
    Page pg;
    pg.choose("ekBrush");
    pg.stroke(0, QPoint(20, 50), QPoint(180, 50)); // a stored brush stroke to replay
    pg.eng.MousePressOpt(0, 20, 150);
    for (int k = 1; k <= 5; ++k) {
        pg.clock += 10;
        pg.eng.MouseMoveOpt(0, 20 + 3 * k, 150);
    }
    const PenStroke live = pg.eng.m_stroke[0];
    pg.eng.RedrawFromEventData();
    QCOMPARE(pg.eng.m_stroke[0].brushPenWidth, live.brushPenWidth);
    QCOMPARE(pg.eng.m_stroke[0].gpBrushPenWidth, live.gpBrushPenWidth);
    QCOMPARE(pg.eng.m_stroke[0].brushEnd, live.brushEnd);
    QVERIFY(pg.inked(100, 50));
}

void TestPointerPipeline::releaseByUseenv_data()
{
    QTest::addColumn<int>("useenv");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("points");
    // useenv 1: no point added, the last one becomes the release.
    QTest::newRow("useenv 1, press and release") << 1 << 0 << 1;
    QTest::newRow("useenv 1, three moves") << 1 << 3 << 4;
    // useenv 2: the release's own last move, then the release point.
    QTest::newRow("useenv 2, three moves") << 2 << 3 << 6;
}

void TestPointerPipeline::releaseByUseenv()
{
    QFETCH(int, useenv);
    QFETCH(int, moves);
    QFETCH(int, points);
    Page pg;
    pg.eng.settings.useenv = useenv;
    pg.eng.MousePressOpt(0, 10, 10);
    for (int k = 1; k <= moves; ++k) {
        pg.clock += 10;
        pg.eng.MouseMoveOpt(0, 10 + 10 * k, 10);
    }
    pg.clock += 10;
    pg.eng.MouseReleaseOpt(0, 80, 10);
    const QVector<FP> pts = pg.eng.store.m_fpp_map.value(QStringLiteral("0-0"));
    QCOMPARE(pts.size(), points);
    QCOMPARE(pts.last().MA, int(maRelease));
    QCOMPARE(pg.eng.store.FPList_New[0].last().MA, int(maRelease));
}

// A pan or pinch that takes a press over leaves the page as it was: the
// moves and the release after the cut neither paint nor store, and the next
// press draws again.
void TestPointerPipeline::gestureCutDrawsNothing()
{
    Page pg;
    pg.choose("ekFree");
    pg.eng.MousePressOpt(0, 20, 100);
    pg.eng.CutPointerInput();
    for (int x = 30; x <= 180; x += 15) {
        pg.clock += 10;
        pg.eng.MouseMoveOpt(0, x, 100);
    }
    pg.eng.MouseReleaseOpt(0, 180, 100);
    QVERIFY(!pg.inked(100, 100));
    QVERIFY(pg.eng.store.EMList[0].isEmpty());

    pg.clock += 100;
    pg.stroke(0, QPoint(20, 150), QPoint(180, 150));
    QVERIFY(pg.inked(100, 150));
    QCOMPARE(pg.eng.store.EMList[0].size(), 1);
}

QTEST_MAIN(TestPointerPipeline)
#include "tst_pointerpipeline.moc"
