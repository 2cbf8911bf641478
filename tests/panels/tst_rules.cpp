// The spotlight's hole and controls, the blind's edges and the progress
// popup's placement, without windows.

#include "panels/blind/BlindGeometry.h"
#include "panels/progress/ProgressLayout.h"
#include "panels/spot/CoverStyle.h"
#include "panels/spot/SpotGeometry.h"

#include <QtTest>

using BG = BlindGeometry;

// The expected numbers are worked out for fixed sizes and ratios, so a change to a margin or to
// the rounding in the geometry classes shows up here as a difference of a few pixels.
class TestPanelRules : public QObject
{
    Q_OBJECT

private slots:
    void spotOpacityAndSize()
    {
        // Zero transparency gives 0.999 and not a full 1. The other values follow 1 - t / 100, so
        // 30 gives 0.70, and are compared with a tolerance for floating-point rounding.
        QCOMPARE(SpotGeometry::opacityForTrans(0), 0.999);
        QVERIFY(qFuzzyCompare(SpotGeometry::opacityForTrans(30), 0.70));
        QVERIFY(qFuzzyCompare(SpotGeometry::opacityForTrans(12), 0.88));
        QCOMPARE(SpotGeometry::holeDiameter(100, 1.5), 150);
        QCOMPARE(SpotGeometry::holeDiameter(400, 1.25), 500);
        // Scaled sizes are cut, not rounded: a row of 30 at 1.25 is 37.5 and becomes 37.
        QCOMPARE(SpotGeometry::rowSize(1.25), 37);
    }

    void spotHitTest_data()
    {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<bool>("inside");
        // Hole of 100 at (200, 200): square (150, 150) to (249, 249).
        QTest::newRow("centre, circle") << QPoint(200, 200) << true << true;
        QTest::newRow("inside the circle, near its edge") << QPoint(245, 200) << true << true;
        QTest::newRow("past the square") << QPoint(250, 200) << false << false;
        // The point lies 47 left of and 47 above the centre, about 66 away. That is beyond the
        // circle's radius of 50 yet within the square, so the two shapes give different answers.
        QTest::newRow("corner, circle") << QPoint(153, 153) << true << false;
        QTest::newRow("corner, square") << QPoint(153, 153) << false << true;
        QTest::newRow("square's last pixel") << QPoint(249, 249) << false << true;
    }
    void spotHitTest()
    {
        QFETCH(QPoint, p);
        QFETCH(bool, circle);
        QFETCH(bool, inside);
        QCOMPARE(SpotGeometry::pointInHole(p, QPoint(200, 200), 100, circle), inside);
    }

    void spotCloseButton_data()
    {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("pos");
        // d 340 at ratio 1: the circle's offset is 124, e is 30, W 1000.
        QTest::newRow("upper right") << QPoint(500, 500) << QPoint(624, 346);
        // On the right the button would end at 900 + 124 + 30 = 1054, past the width of 1000, so
        // it moves to the left side: 900 - 124 - 30 = 746.
        QTest::newRow("near the right edge") << QPoint(900, 500) << QPoint(746, 346);
        // Above the hole y would be 100 - 124 - 30 = -54, so the button goes below: 100 + 124 =
        // 224. The two flips are independent, and the corner row needs both.
        QTest::newRow("near the top") << QPoint(500, 100) << QPoint(624, 224);
        QTest::newRow("top right corner") << QPoint(900, 100) << QPoint(746, 224);
        // Here the button ends exactly at the width, 846 + 124 + 30 = 1000, which still counts as
        // fitting; one pixel more flips it to the left.
        QTest::newRow("last column that fits") << QPoint(846, 500) << QPoint(970, 346);
        QTest::newRow("one past it") << QPoint(847, 500) << QPoint(693, 346);
    }
    void spotCloseButton()
    {
        QFETCH(QPoint, centre);
        QFETCH(QPoint, pos);
        const int a = SpotGeometry::closeOffset(340, 1.0, true);
        QCOMPARE(a, 124);
        QCOMPARE(SpotGeometry::closeButtonPos(centre, a, 30, 1000), pos);
    }

    // The square's 174 is half of 340 plus 4. The circle's 124 is the same 4 added to 170 / √2,
    // about 120, where the circle crosses the diagonal.
    void spotCloseOffsetForSquare() { QCOMPARE(SpotGeometry::closeOffset(340, 1.5, false), 174); }

    void spotLayoutAndZones()
    {
        const QSize captions[3] = {QSize(40, 20), QSize(60, 20), QSize(30, 20)};
        const SpotGeometry::Layout l = SpotGeometry::layout(30, 1000, captions);
        // Left sliders after the widest caption; right group 7e from the edge.
        QCOMPARE(l.labelTrans[0], QRect(30, 35, 40, 20));
        QCOMPARE(l.sliderTrans[0], QRect(120, 30, 180, 30));
        QCOMPARE(l.sliderSize[0], QRect(120, 60, 180, 30));
        QCOMPARE(l.btnCircle[0], QRect(120, 90, 30, 30));
        QCOMPARE(l.btnRect[0], QRect(164, 90, 30, 30));
        // The right slider starts at 1000 - 7 * 30 = 790. The widest caption and a gap of 30 come
        // before it, so the captions start at 700.
        QCOMPARE(l.sliderTrans[1], QRect(790, 30, 180, 30));
        QCOMPARE(l.labelShape[1], QRect(700, 90, 60, 30));

        // The zones reach one row size past the controls. On the left the sliders end at 300, so x
        // 329 is in and 330 is out; on the right the captions start at 700, so 670 is in. Both
        // stop at y 150, with 149 the last row inside.
        const struct {
            QPoint p;
            bool zone;
        } cases[] = {{{75, 50}, true}, {{329, 149}, true},  {{330, 100}, false},  {{500, 50}, false},
                     {{670, 0}, true}, {{1000, 149}, true}, {{1000, 150}, false}, {{100, 400}, false}};
        for (const auto& c : cases)
            QVERIFY2(SpotGeometry::inControlZone(c.p, l, 30, 1000) == c.zone,
                     qPrintable(QStringLiteral("%1,%2").arg(c.p.x()).arg(c.p.y())));
    }

    void sliderStyleNumbers()
    {
        // Lengths in the style stay fractional, unlike the pixel sizes of the geometry: at 1.25 a
        // groove of 10 is written as 12.5px and a handle of 13 as 16.25px.
        const QString s = CoverStyle::sliderStyle(1.25);
        QVERIFY(
            s.startsWith("QSlider::groove:horizontal {border: 1.25px solid #bbb;background: white;height: "
                         "12.5px;border-radius: 5px;}"));
        QVERIFY(s.contains("width: 16.25px;margin-top: -2.5px;margin-bottom: -2.5px;"));
    }

    void blindFullLayout()
    {
        BG g(BG::metrics(1.0));
        g.Reset(1920, 1080);
        // The top and bottom bars take the full width, and the side bars fit between them: 1080 -
        // 2 * 20 = 1040 high. The handles sit on the inner side of their bars, centred with the
        // half pixel dropped: (1920 - 45) / 2 gives 937.
        QCOMPARE(g.bar(BG::Top), QRect(0, 0, 1920, 20));
        QCOMPARE(g.bar(BG::Bottom), QRect(0, 1060, 1920, 20));
        QCOMPARE(g.bar(BG::Left), QRect(0, 20, 20, 1040));
        QCOMPARE(g.bar(BG::Right), QRect(1900, 20, 20, 1040));
        QCOMPARE(g.handle(BG::Top), QRect(937, 20, 45, 45));
        QCOMPARE(g.handle(BG::Bottom), QRect(937, 1015, 45, 45));
        QCOMPARE(g.handle(BG::Left), QRect(20, 517, 45, 45));
        QCOMPARE(g.handle(BG::Right), QRect(1855, 517, 45, 45));
        // Each metric is scaled and then cut: 20, 135 and 45 become 30, 202 and 67 at 1.5.
        const BG::Metrics m = BG::metrics(1.5);
        QCOMPARE(m.b, 30);
        QCOMPARE(m.m, 202);
        QCOMPARE(m.s, 67);
    }

    void blindDrags()
    {
        BG g(BG::metrics(1.0));
        g.Reset(1920, 1080);
        // Top down by 100 in one move: the bottom bar stays at the bottom edge.
        QVERIFY(g.Drag(BG::Top, 0, 100, QSize(1920, 1080)));
        // The geometry is in the window's coordinates, but bars and handles are relative to the
        // blind itself. The bottom bar at 980 - 20 = 960 thus still touches the window's lower
        // edge at 1080.
        QCOMPARE(g.geometry(), QRect(0, 100, 1920, 980));
        QCOMPARE(g.bar(BG::Bottom).y(), 960);
        QCOMPARE(g.bar(BG::Left).height(), 940);
        QCOMPARE(g.handle(BG::Bottom).y(), 915);

        // Bottom up to exactly m high is refused and nothing snaps; one more pixel is taken.
        const QRect before = g.geometry();
        // The size passed is the one at the press, and the movement is added to it: 980 + (135 -
        // 980) leaves 135, which equals m at ratio 1 and is refused, so a blind must stay higher
        // than m.
        QVERIFY(!g.Drag(BG::Bottom, 0, 135 - 980, QSize(1920, 980)));
        QCOMPARE(g.geometry(), before);
        QVERIFY(g.Drag(BG::Bottom, 0, 136 - 980, QSize(1920, 980)));
        QCOMPARE(g.geometry().height(), 136);
        QCOMPARE(g.bar(BG::Bottom).y(), 116);
        QCOMPARE(g.bar(BG::Right).height(), 116);

        // Right edge: measured from the press.
        g.Reset(1000, 700);
        QVERIFY(g.Drag(BG::Right, -300, 0, QSize(1000, 700)));
        QCOMPARE(g.geometry().width(), 700);
        QCOMPARE(g.bar(BG::Right).x(), 680);
        QCOMPARE(g.bar(BG::Top).width(), 700);
    }

    void blindClamp()
    {
        BG g(BG::metrics(1.0));
        g.Reset(1920, 1080);
        QVERIFY(g.Drag(BG::Left, 200, 0, QSize(1920, 1080)));
        // The left edge moves x and width in opposite directions, so the right edge stays where it
        // was, at 1920.
        QCOMPARE(g.geometry(), QRect(200, 0, 1720, 1080));
        // Beyond the window's left side: back to x 0, narrower by the overshoot.
        QVERIFY(g.Drag(BG::Left, -300, 0, QSize(1720, 1080)));
        // Drag lets the blind leave the window; keeping it inside is left to Clamp, which has to
        // be called afterwards.
        QCOMPARE(g.geometry(), QRect(-100, 0, 2020, 1080));
        g.Clamp(QSize(1920, 1080));
        QCOMPARE(g.geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(g.bar(BG::Right).x(), 1900);
        QCOMPARE(g.bar(BG::Top).width(), 1920);

        // Past the right and the bottom: cut at the window's edges.
        g.Reset(1000, 700);
        QVERIFY(g.Drag(BG::Right, 150, 0, QSize(1000, 700)));
        // The press size now includes the 150 added by the first drag, as a new drag starts from
        // the current size.
        QVERIFY(g.Drag(BG::Bottom, 0, 80, QSize(1150, 700)));
        g.Clamp(QSize(1000, 700));
        QCOMPARE(g.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(g.bar(BG::Right).x(), 980);
        QCOMPARE(g.bar(BG::Bottom).y(), 680);
        QCOMPARE(g.bar(BG::Left).height(), 700);

        // Above the top.
        g.Reset(1000, 700);
        QVERIFY(g.Drag(BG::Top, 0, -50, QSize(1000, 700)));
        g.Clamp(QSize(1000, 700));
        QCOMPARE(g.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(g.bar(BG::Bottom).y(), 680);
    }

    void blindControlVisibility_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightCaption");
        QTest::addColumn<bool>("leftCaption");
        QTest::addColumn<bool>("rightClose");
        // Caption 40 x 20 at ratio 1: the left slider ends at x 337.
        QTest::newRow("room for all") << 707 << true << true << true;
        QTest::newRow("right caption goes first") << 706 << false << true << true;
        QTest::newRow("left caption still") << 427 << false << true << true;
        QTest::newRow("left caption goes") << 426 << false << false << true;
        QTest::newRow("right close still") << 149 << false << false << true;
        QTest::newRow("right close goes") << 148 << false << false << false;
    }
    // One gap of 30 explains the three limits. The left slider ends at 337, so the right caption
    // at width - 340 needs 367, hence 707. The left caption stays while the right close button, at
    // width - 60, is at 367 or more, hence 427. That button in turn must start at 89, 30 past the
    // left one's end at 59, hence 149.
    void blindControlVisibility()
    {
        QFETCH(int, width);
        QFETCH(bool, rightCaption);
        QFETCH(bool, leftCaption);
        QFETCH(bool, rightClose);
        BG g(BG::metrics(1.0));
        g.Reset(width, 700);
        const BG::Controls c = g.controls(QSize(40, 20));
        QCOMPARE(c.btnCloseL, QRect(30, 30, 30, 30));
        QCOMPARE(c.sliderTransL, QRect(158, 30, 180, 30));
        QCOMPARE(c.btnCloseR, QRect(width - 60, 30, 30, 30));
        QCOMPARE(c.labelTransR, QRect(width - 340, 30, 40, 30));
        QCOMPARE(c.showRightCaption, rightCaption);
        QCOMPARE(c.showLeftCaption, leftCaption);
        QCOMPARE(c.showRightClose, rightClose);
    }

    void progressPlacement_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRect>("geometry");
        // The popup is centred across the area, (1920 - 500) / 2 = 710, and its top lies a third
        // of the way down, 1080 / 3 = 360.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << 1 << 1.0 << QRect(710, 360, 500, 175);
        // An area too narrow for 500 leaves a margin of 10 on each side, so the width is 400 - 20
        // = 380. The area's x is added but its y of 50 is not: the top is 300 / 3 = 100.
        QTest::newRow("narrow area") << QRect(100, 50, 400, 300) << 1 << 1.0 << QRect(110, 100, 380, 175);
        QTest::newRow("type 2 ignores x") << QRect(100, 50, 400, 300) << 2 << 1.0 << QRect(10, 100, 380, 175);
        QTest::newRow("type 3 adds x") << QRect(100, 50, 400, 300) << 3 << 1.0 << QRect(110, 100, 380, 175);
        QTest::newRow("scaled") << QRect(0, 0, 1920, 1080) << 1 << 1.5 << QRect(585, 360, 750, 262);
        // A type without a placement rule returns the current geometry, passed as the last
        // argument, unchanged.
        QTest::newRow("other type keeps") << QRect(0, 0, 1920, 1080) << 4 << 1.0 << QRect(1, 2, 3, 4);
        QTest::newRow("own window adds x and y")
            << QRect(100, 50, 400, 300) << 5 << 1.0 << QRect(110, 150, 380, 175);
    }
    void progressPlacement()
    {
        QFETCH(QRect, area);
        QFETCH(int, type);
        QFETCH(double, dpi);
        QFETCH(QRect, geometry);
        QCOMPARE(ProgressLayout::popupGeometry(area, type, dpi, QRect(1, 2, 3, 4)), geometry);
    }

    void progressParts()
    {
        const ProgressLayout::Parts p = ProgressLayout::parts(500, 1, 1.0);
        QCOMPARE(p.title, QRect(20, 10, 460, 36));
        QCOMPARE(p.percent, QRect(20, 61, 460, 36));
        QCOMPARE(p.bar, QRect(20, 97, 460, 12));
        // The button ends 20 from the right edge: 500 - 20 - 70 = 410. Without it the status line
        // takes the full 460; with both shown it is cut to 390 and ends where the button begins.
        QCOMPARE(p.cancel, QRect(410, 133, 70, 36));
        QVERIFY(p.cancelShown);
        const ProgressLayout::Parts s = ProgressLayout::parts(500, 3, 1.0);
        QVERIFY(!s.cancelShown);
        QCOMPARE(s.status, QRect(20, 133, 460, 36));
        // The upload's popup has both; its status line stops at the link.
        const ProgressLayout::Parts u = ProgressLayout::parts(500, ProgressLayout::kOwnWindowWithCancel, 1.0);
        QVERIFY(u.cancelShown && u.statusShown);
        QCOMPARE(u.status, QRect(20, 133, 390, 36));
    }

    void progressPercent()
    {
        // The percentage is cut, so 2 of 3 is 66, and a total of zero or less gives 0 instead of a
        // division.
        const int cases[][3] = {{0, 5, 0}, {5, 5, 100}, {2, 3, 66}, {1, 3, 33}, {1, 0, 0}, {3, -2, 0}};
        for (const auto& c : cases)
            QCOMPARE(ProgressLayout::percent(c[0], c[1]), c[2]);
    }
};

QTEST_GUILESS_MAIN(TestPanelRules)
#include "tst_rules.moc"
