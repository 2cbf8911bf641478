/*
 * Checks the toolbar's geometry and its drag logic as plain calculations, without a widget. A
 * scale ratio becomes Metrics, and Compute() turns these and the Options into rectangles looked up
 * by item. KeepInside() and GlideTarget() work out places for the bar in its parent. FloatingDrag
 * holds state between calls and needs them in order: press, then moves, each given the bar's
 * current position, then release.
 */
#include "toolbar/FloatingLayout.h"

#include <QtTest>

using namespace FloatingLayout;

class TestFloatingLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each option adds a fixed height. At ratio 1 the camera adds the 40 high preview button (426
    // to 466), expanding adds three buttons (466 to 586), and recording adds 63: 40 for pause, 17
    // for the time and 6 for the level (426 to 489). The width stays the same.
    void barShape_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<QRect>("bar1");
        QTest::addColumn<QPoint>("firstButton");

        QTest::newRow("1.0 collapsed camera") << 1.0 << false << true << false << 7 << QSize(106, 466)
                                              << QRect(28, 26, 50, 408) << QPoint(33, 31);
        QTest::newRow("1.0 collapsed no camera") << 1.0 << false << false << false << 6 << QSize(106, 426)
                                                 << QRect(28, 26, 50, 368) << QPoint(33, 31);
        QTest::newRow("1.0 expanded camera") << 1.0 << true << true << false << 10 << QSize(106, 586)
                                             << QRect(28, 26, 50, 528) << QPoint(33, 31);
        QTest::newRow("1.0 recording collapsed no camera")
            << 1.0 << false << false << true << 7 << QSize(106, 489) << QRect(28, 26, 50, 431)
            << QPoint(33, 31);
        // 1.5: B 60, pad 7, group 120, arrow 42, env 36, page 37, column 75,
        // gaps 3, 4 and 6, ten 15; width 2 * (4 + 37) + 75.
        QTest::newRow("1.5 collapsed camera") << 1.5 << false << true << false << 7 << QSize(157, 698)
                                              << QRect(41, 39, 75, 611) << QPoint(48, 46);
        // Built on the row above: 698 + 3 x 60 for expanding + 60 for pause + 34 for time and
        // level = 972.
        QTest::newRow("1.5 expanded camera recording") << 1.5 << true << true << true << 11 << QSize(157, 972)
                                                       << QRect(41, 39, 75, 885) << QPoint(48, 46);
    }

    void barShape()
    {
        QFETCH(double, ratio);
        QFETCH(bool, expanded);
        QFETCH(bool, camera);
        QFETCH(bool, recording);
        QFETCH(int, count);
        QFETCH(QSize, bar);
        QFETCH(QRect, bar1);
        QFETCH(QPoint, firstButton);

        Options o;
        o.expanded = expanded;
        o.camera = camera;
        o.recording = recording;
        const Result r = Compute(Metrics(ratio), o);
        QCOMPARE(r.buttonCount, count);
        QCOMPARE(r.barSize, bar);
        QCOMPARE(r[Bar1], bar1);
        QCOMPARE(r[Select].topLeft(), firstButton);
        QCOMPARE(r.visible(PreviewSH), camera);
        QCOMPARE(r.visible(Capture), expanded);
        QCOMPARE(r.visible(RecPause), recording);
        QCOMPARE(r.visible(RecTime), recording);
        // The add menu's button is in every form of the bar.
        QVERIFY(r.visible(AddMenu));
        // bottom() is the last row inside the rectangle, so + 1 means the two touch: at ratio 1
        // undo ends at 280 and the add menu starts at 281.
        QCOMPARE(r[AddMenu].top(), r[Undo].bottom() + 1);
        // Everything placed lies inside the bar.
        for (const QRect& rect : r.rects)
            if (!rect.isEmpty())
                QVERIFY(QRect(QPoint(0, 0), bar).contains(rect));
    }

    // From select down to record the items touch, except for 5 pixels on each side of the colour
    // group: the pen ends at 111, the group runs from 116 to 196 and the eraser starts at 201. The
    // upper page buttons share their top, 349, with the window-mode button.
    void columnAtRatioOne()
    {
        Options o;
        o.camera = true;
        const Result r = Compute(Metrics(1.0), o);
        const std::pair<Item, QRect> expected[] = {
            {Select, {33, 31, 40, 40}},  {Pen, {33, 71, 40, 40}},        {ColGroup, {33, 116, 40, 80}},
            {Col1, {33, 116, 40, 40}},   {Col2, {33, 156, 40, 40}},      {Erase, {33, 201, 40, 40}},
            {Undo, {33, 241, 40, 40}},   {AddMenu, {33, 281, 40, 28}},   {PreviewSH, {33, 309, 40, 40}},
            {WinMode, {33, 349, 40, 40}}, {Record, {33, 389, 40, 40}},   {Bar2, {28, 437, 50, 28}},
            {MinMax, {33, 437, 40, 28}}, {Env, {28, 0, 24, 24}},         {FileEnv, {54, 0, 24, 24}},
            {Prev, {0, 349, 25, 25}},    {Next, {80, 349, 25, 25}},      {PageList, {0, 376, 25, 25}},
            {PageAdd, {80, 376, 25, 25}}};
        for (const auto& e : expected)
            QCOMPARE(r[e.first], e.second);
        // The record button already sits gap4 above the column's bottom.
        QCOMPARE(BottomGap(r[Bar1], r[Record], 4), r[Record]);
    }

    // The colour group's rounded ends at every scale: 20 scaled, never over
    // half the group's width.
    void colourGroupRadius_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("radius");
        QTest::newRow("100 %") << 1.0 << 20;
        QTest::newRow("125 %") << 1.25 << 25;
        QTest::newRow("150 %") << 1.5 << 30;
        QTest::newRow("175 %") << 1.75 << 35;
        QTest::newRow("200 %") << 2.0 << 40;
        QTest::newRow("215 %") << 2.15 << 43;
    }
    // At ratio 1 the group is 40 wide and the radius 20, exactly half. For a width of 31 the cap
    // is 31 / 2 = 15, below the smallest radius in the table, so each row expects 15.
    void colourGroupRadius()
    {
        QFETCH(double, ratio);
        QFETCH(int, radius);
        const Result r = Compute(Metrics(ratio), Options());
        QCOMPARE(ColourGroupRadius(r[ColGroup].size(), ratio), radius);
        QVERIFY(2 * radius <= r[ColGroup].width());
        // A narrower group than the radius wants gets half its width.
        QCOMPARE(ColourGroupRadius(QSize(31, 80), ratio), qMin(radius, 15));
    }

    // The pause button goes between window mode and record, while time and level follow below
    // record: 429 + 17 = 446.
    void recordingExtras()
    {
        Options o;
        o.recording = true;
        const Result r = Compute(Metrics(1.0), o);
        QCOMPARE(r[WinMode], QRect(33, 309, 40, 40));
        QCOMPARE(r[RecPause], QRect(33, 349, 40, 40));
        QCOMPARE(r[Record], QRect(33, 389, 40, 40));
        QCOMPARE(r[RecTime], QRect(32, 429, 42, 17));
        QCOMPARE(r[Mic], QRect(32, 446, 42, 6));
        // The page buttons follow the window-mode button.
        QCOMPARE(r[Prev].y(), 309);
    }

    // A bar of 106 x 438 in a parent of 1000 x 600 can have its corner at most at 1000 - 106 = 894
    // and 600 - 438 = 162. Each axis is limited on its own.
    void keepInside_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("left and top") << QPoint(-30, -5) << QPoint(0, 0);
        QTest::newRow("right") << QPoint(950, 10) << QPoint(894, 10);
        QTest::newRow("bottom") << QPoint(10, 500) << QPoint(10, 162);
        QTest::newRow("bottom right") << QPoint(2000, 2000) << QPoint(894, 162);
    }

    void keepInside()
    {
        QFETCH(QPoint, pos);
        QFETCH(QPoint, expected);
        QCOMPARE(KeepInside(pos, QSize(106, 438), QSize(1000, 600)), expected);
    }

    // The x direction picks the side, and y is taken from the second point. The right-hand target
    // leaves 2 pixels: 1280 - 106 - 2 = 1172.
    void glideTarget()
    {
        QCOMPARE(GlideTarget(QPoint(500, 100), QPoint(400, 250), 1280, 106), QPoint(2, 250));
        QCOMPARE(GlideTarget(QPoint(500, 100), QPoint(600, 40), 1280, 106), QPoint(1172, 40));
        // No horizontal travel counts as a glide to the right.
        QCOMPARE(GlideTarget(QPoint(500, 100), QPoint(500, 300), 1280, 106), QPoint(1172, 300));
    }

    // A move of 10 does not start a drag, but it is still consumed. The distance of 10 exceeds the
    // glide distance of 5, yet the release reports no drag, and the press point goes back to (0,
    // 0).
    void shortMoveStaysAClick()
    {
        FloatingDrag drag;
        drag.press(QPoint(10, 10), QPoint(100, 100));
        const FloatingDrag::Move m = drag.move(QPoint(20, 10), QPoint(100, 100));
        QVERIFY(!m.started);
        QVERIFY(!m.moveBar);
        QVERIFY(m.consume);
        QCOMPARE(drag.distance(), 10.0);
        QVERIFY(!drag.release(true, 5.0).wasDragging);
        QCOMPARE(drag.pressPoint(), QPoint(0, 0));
    }

    void moveWithoutPressIsIgnored()
    {
        FloatingDrag drag;
        const FloatingDrag::Move m = drag.move(QPoint(200, 200), QPoint(0, 0));
        QVERIFY(!m.started && !m.moveBar && !m.consume);
    }

    // Here the press has x = 0, and a short move from it is left unconsumed, unlike the one from
    // (10, 10).
    void pressOnEdgeIsNotConsumed()
    {
        FloatingDrag drag;
        drag.press(QPoint(0, 12), QPoint(0, 0));
        QVERIFY(!drag.move(QPoint(3, 12), QPoint(0, 0)).consume);
    }

    // The step is compared with the distance inclusively, so 5 against 5 glides and 19 against 20
    // does not. With the switch off even a step of 30 does not glide.
    void dragAndRelease_data()
    {
        QTest::addColumn<bool>("glideSwitch");
        QTest::addColumn<double>("glideDistance");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<bool>("glide");
        QTest::newRow("switch off") << false << 5.0 << 30 << false;
        QTest::newRow("at rest") << true << 5.0 << 4 << false;
        QTest::newRow("step of 5") << true << 5.0 << 5 << true;
        QTest::newRow("applied 20, step 19") << true << 20.0 << 19 << false;
        QTest::newRow("applied 20, step 20") << true << 20.0 << 20 << true;
    }

    void dragAndRelease()
    {
        QFETCH(bool, glideSwitch);
        QFETCH(double, glideDistance);
        QFETCH(int, lastStep);
        QFETCH(bool, glide);

        FloatingDrag drag;
        drag.press(QPoint(10, 10), QPoint(100, 100));
        // 50 to the right of the press moves the bar from 100 to 150. The next call must be given
        // 150 as the bar's place, so that the small local offset yields 150 + lastStep; passing
        // the old 100 would make the bar jump back.
        FloatingDrag::Move m = drag.move(QPoint(60, 10), QPoint(100, 100));
        QVERIFY(m.started);
        QCOMPARE(m.barPos, QPoint(150, 100));
        // The pressed widget moved with the bar: the next position is near the press.
        m = drag.move(QPoint(10 + lastStep, 10), QPoint(150, 100));
        QVERIFY(!m.started);
        QCOMPARE(m.barPos, QPoint(150 + lastStep, 100));
        // The bar's position at the press is kept through the drag and handed back here, which
        // gives a glide its starting point.
        const FloatingDrag::Release r = drag.release(glideSwitch, glideDistance);
        QVERIFY(r.wasDragging);
        QCOMPARE(r.glide, glide);
        QCOMPARE(r.pressBarPos, QPoint(100, 100));
        QVERIFY(!drag.dragging());
    }
};

QTEST_GUILESS_MAIN(TestFloatingLayout)
#include "tst_layout.moc"
