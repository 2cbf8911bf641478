/*
 * Checks the window-mode bar's geometry, drag logic and button tables as plain calculations,
 * without creating a widget. The layout functions take a pixel ratio, a preview flag and the
 * recording or shrink state, and their rectangles are compared with numbers worked out by hand.
 * The static layout describes the bar on entering window mode; the mode-based functions describe
 * it after a relayout, the body first and then the items inside it. The drag tests feed one state
 * object with press, move and release in that order, and the table tests look up pictures, hints
 * and colours by key or index.
 */
#include "windowmode/bar/WindowModeBarLayout.h"
#include "windowmode/bar/WindowModeBarTable.h"

#include <QtTest>

using namespace WindowModeBarLayout;

namespace
{
// The first entry for an item wins. A missing item gives a rectangle of -1s, which matches no
// rectangle expected here, and leaves how untouched, so how means something only when the item is
// in the list.
QRect targetOf(const QVector<Target>& targets, Item item, Target::How* how = nullptr)
{
    for (const Target& t : targets)
        if (t.item == item) {
            if (how)
                *how = t.how;
            return t.rect;
        }
    return QRect(-1, -1, -1, -1);
}
} // namespace

class TestWindowModeBarLayout : public QObject
{
    Q_OBJECT

private slots:
    void staticLayout_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<QRect>("bar1");
        QTest::addColumn<QRect>("record");
        QTest::addColumn<QRect>("back");
        QTest::addColumn<QRect>("shrink");

        // A 26-pixel top row, a 380-pixel body and a 26-pixel bottom row.
        QTest::newRow("1.0 idle preview")
            << 1.0 << false << true << QSize(50, 432) << QRect(0, 26, 50, 380) << QRect(5, 321, 40, 40)
            << QRect(5, 361, 40, 40) << QRect(26, 407, 24, 24);
        QTest::newRow("1.0 idle no preview")
            << 1.0 << false << false << QSize(50, 392) << QRect(0, 26, 50, 340) << QRect(5, 281, 40, 40)
            << QRect(5, 321, 40, 40) << QRect(26, 367, 24, 24);
        // Recording adds 63 to the body: 40 for the pause button, 17 for the time and 6 for the
        // level. The record button moves down by 40 and the back button by the full 63.
        QTest::newRow("1.0 recording preview")
            << 1.0 << true << true << QSize(50, 495) << QRect(0, 26, 50, 443) << QRect(5, 361, 40, 40)
            << QRect(5, 424, 40, 40) << QRect(26, 470, 24, 24);
        // 1.5: B 60, s24 36, s2 3, s5 7, s80 120, s10 15, s50 75.
        QTest::newRow("1.5 idle preview")
            << 1.5 << false << true << QSize(75, 647) << QRect(0, 39, 75, 569) << QRect(7, 480, 60, 60)
            << QRect(7, 540, 60, 60) << QRect(39, 610, 36, 36);
    }

    void staticLayout()
    {
        QFETCH(double, ratio);
        QFETCH(bool, recording);
        QFETCH(bool, preview);
        QFETCH(QSize, bar);
        QFETCH(QRect, bar1);
        QFETCH(QRect, record);
        QFETCH(QRect, back);
        QFETCH(QRect, shrink);

        const StaticLayout l = ComputeStatic(ratio, recording, preview);
        QCOMPARE(l.bar, bar);
        QCOMPARE(l.items[Bar1].rect, bar1);
        QCOMPARE(l.items[Record].rect, record);
        QCOMPARE(l.items[Back].rect, back);
        QCOMPARE(l.items[Shrink].rect, shrink);
        // The tray button shares the shrink button's row but sits at the left edge. In the data
        // rows that y is the bar height less the button side less 1, as in 432 - 24 - 1 = 407.
        QCOMPARE(l.items[Tray].rect.topLeft(), QPoint(0, shrink.y()));
        QCOMPARE(l.items[Preview].show, preview ? 1 : 0);
        for (Item item : {Screen, RecPause, RecTime, Mic})
            QCOMPARE(l.items[item].show, recording ? 1 : 0);
        // The capture button and the screen button keep their own geometry.
        QVERIFY(!l.items[Capture].placed);
        QVERIFY(!l.items[Screen].placed);
        QCOMPARE(l.items[Capture].show, 0);
        QCOMPARE(l.items[Bar2].show, 0);
    }

    void staticColumnRows()
    {
        const StaticLayout l = ComputeStatic(1.0, false, true);
        // Each y adds up from the body's top at 26: a margin of 5 gives 31, one button more gives
        // 71, and a gap of 5 before the colour group gives 116 rather than 111. Another gap
        // follows the group: 156 + 40 + 5 = 201.
        const QVector<QPair<Item, int>> rows = {{Mouse, 31},  {Pen, 71},     {ColGroup, 116},
                                                {Col1, 116},  {Col2, 156},   {EraseAll, 201},
                                                {Erase, 241}, {Preview, 281}};
        for (const auto& row : rows)
            QCOMPARE(l.items[row.first].rect.y(), row.second);
        QCOMPARE(l.items[ColGroup].rect.size(), QSize(40, 80));
        QCOMPARE(l.items[Exit].rect, QRect(26, 0, 24, 24));
    }

    void relayoutHeights_data()
    {
        // The mode travels as an int because a test data column needs a type known to Qt's
        // meta-object system; the test casts it back.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("bar2y");

        // Each bar height is the body plus 58 and each bar2y the body plus 30: 380 gives 438 and
        // 410. The static layout gives 432 for the same content, so the first relayout changes the
        // height by 6 even if nothing else has changed.
        QTest::newRow("idle basic preview") << int(NoRecordBasic) << true << 380 << 438 << 410;
        QTest::newRow("idle basic no preview") << int(NoRecordBasic) << false << 340 << 398 << 370;
        QTest::newRow("idle shrunk") << int(NoRecordShrink) << true << 50 << 108 << 80;
        QTest::newRow("rec basic preview") << int(RecordBasic) << true << 443 << 501 << 473;
        QTest::newRow("rec basic no preview") << int(RecordBasic) << false << 403 << 461 << 433;
        QTest::newRow("rec shrunk") << int(RecordShrink) << true << 113 << 171 << 143;
    }

    void relayoutHeights()
    {
        QFETCH(int, mode);
        QFETCH(bool, preview);
        QFETCH(int, body);
        QFETCH(int, bar);
        QFETCH(int, bar2y);
        const Mode m = Mode(mode);
        QCOMPARE(BodyHeight(m, 1.0, preview), body);
        QCOMPARE(BarHeight(m, 1.0, preview), bar);
        QCOMPARE(Bar1Target(m, 1.0, preview, 50), QRect(0, 26, 50, body));
        QCOMPARE(Bar2Target(m, 1.0, preview, 50).y(), bar2y);
    }

    void labelWidths()
    {
        // Only the recording layouts force the 50-unit widths.
        QCOMPARE(Bar1Target(RecordShrink, 1.0, true, 77).width(), 50);
        // 77 differs from the forced 50, so the result tells which width was used. RecordBasic
        // passes the given width through for Bar1 but forces Bar2.
        QCOMPARE(Bar1Target(RecordBasic, 1.0, true, 77).width(), 77);
        QCOMPARE(Bar2Target(RecordBasic, 1.0, true, 77).width(), 50);
        QCOMPARE(Bar2Target(NoRecordBasic, 1.0, true, 77).width(), 77);
    }

    void barKeepsBottomEdge()
    {
        // Expanding from shrunk: the top rises by 330, the bottom stays.
        const QRect shrunk(300, 500, 50, 108);
        // The difference in height is taken off the top: 500 + 108 - 438 = 170. bottom() is y +
        // height - 1, which is 607 for both rectangles.
        const QRect grown = ResizedBar(shrunk, BarHeight(NoRecordBasic, 1.0, true));
        QCOMPARE(grown, QRect(300, 170, 50, 438));
        QCOMPARE(grown.bottom(), shrunk.bottom());
        // Stopping a recording moves the top down by 63.
        const QRect recording(300, 100, 50, 501);
        QCOMPARE(ResizedBar(recording, 438).y(), 163);
    }

    void secondStepBasic()
    {
        const QRect bar1(0, 26, 50, 380);
        const QVector<Target> t = SecondStep(NoRecordBasic, bar1, 1.0, true);
        // The offsets count from the top of bar1, not of the whole bar. The last button closes the
        // body, 335 + 40 + 5 = 380, so a changed row height has to agree with BodyHeight.
        const QVector<QPair<Item, int>> rows = {
            {Mouse, 5},      {Pen, 45},    {ColGroup, 90}, {Col1, 90},    {Col2, 130},
            {EraseAll, 175}, {Erase, 215}, {Preview, 255}, {Record, 295}, {Back, 335}};
        for (const auto& row : rows)
            QCOMPARE(targetOf(t, row.first), QRect(5, 26 + row.second, 40, row.first == ColGroup ? 80 : 40));
        Target::How how;
        targetOf(t, Screen, &how);
        QCOMPARE(how, Target::Collapse);
        // Pause, time and level go to the record button's place, collapsed.
        const QRect pause = targetOf(t, RecPause, &how);
        QCOMPARE(how, Target::Collapse);
        QCOMPARE(pause.topLeft(), QPoint(5, 26 + 295));
    }

    void secondStepRecording()
    {
        const QRect bar1(0, 26, 50, 443);
        const QVector<Target> t = SecondStep(RecordBasic, bar1, 1.0, true);
        // From the pause button down the rows follow without gaps: 295, 335 and 375, then 392
        // after 17 of time and 398 after 6 of level. Adding 40 and a margin of 5 gives the body's
        // 443.
        QCOMPARE(targetOf(t, RecPause), QRect(5, 26 + 295, 40, 40));
        QCOMPARE(targetOf(t, Record), QRect(5, 26 + 335, 40, 40));
        QCOMPARE(targetOf(t, RecTime), QRect(5, 26 + 375, 42, 17));
        QCOMPARE(targetOf(t, Mic), QRect(5, 26 + 392, 42, 6));
        QCOMPARE(targetOf(t, Back), QRect(5, 26 + 398, 40, 40));

        // Shrunk while recording: pause, record, time and level from the top.
        const QVector<Target> s = SecondStep(RecordShrink, QRect(0, 26, 50, 113), 1.0, true);
        // The order of the list matters here, since the entries are checked by index. The level
        // ends at 134, and a margin of 5 closes the body at 26 + 113 = 139.
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0].item, RecPause);
        QCOMPARE(s[0].rect.y(), 31);
        QCOMPARE(s[1].rect.y(), 71);
        QCOMPARE(s[2].rect, QRect(5, 111, 42, 17));
        QCOMPARE(s[3].rect, QRect(5, 128, 42, 6));
        // The shrunk idle layout has no targets in this step, whatever body it is given;
        // ShrunkRecordRect gives the record button's place in a body of 50.
        QVERIFY(SecondStep(NoRecordShrink, bar1, 1.0, true).isEmpty());
    }

    void secondStepWithoutPreview()
    {
        // Everything below the eraser moves up one button.
        const QVector<Target> t = SecondStep(RecordBasic, QRect(0, 26, 50, 403), 1.0, false);
        Target::How how;
        targetOf(t, Preview, &how);
        QCOMPARE(how, Target::Collapse);
        QCOMPARE(targetOf(t, RecPause).y(), 26 + 255);
        QCOMPARE(targetOf(t, Back).y(), 26 + 358);
    }

    void fractionalRatio()
    {
        // Term by term: 4 x 60 + 3 x 7 = 261, not 175 x 1.5 = 262.
        const QVector<Target> t = SecondStep(NoRecordBasic, QRect(0, 39, 75, 569), 1.5, true);
        QCOMPARE(targetOf(t, EraseAll).y() - 39, 261);
        QCOMPARE(targetOf(t, EraseAll).size(), QSize(60, 60));
    }

    void flyPointAndSmallButtons()
    {
        const QRect bar1(0, 26, 50, 380);
        // 50 pixels below the last row of the body, at its horizontal centre.
        QCOMPARE(FlyPoint(bar1, 1.0), QRect(25, 26 + 379 + 50, 0, 0));
        QCOMPARE(TrayRect(bar1, 1.0), QRect(0, 407, 24, 24));
        QCOMPARE(ShrinkRect(bar1, 1.0), QRect(26, 407, 24, 24));
        QCOMPARE(ShrunkRecordRect(QRect(0, 26, 50, 50), 1.0), QRect(5, 31, 40, 40));
    }

    void selectMode()
    {
        QCOMPARE(SelectMode(false, false), NoRecordBasic);
        QCOMPARE(SelectMode(true, false), NoRecordShrink);
        QCOMPARE(SelectMode(false, true), RecordBasic);
        QCOMPARE(SelectMode(true, true), RecordShrink);
    }

    void pushInside_data()
    {
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QPoint>("pos");

        const QSize s(50, 432);
        QTest::newRow("inside stays") << QRect(QPoint(100, 100), s) << QPoint(100, 100);
        // The left-edge test is inclusive: a bar on the edge is set to it again.
        QTest::newRow("on left edge") << QRect(QPoint(0, 100), s) << QPoint(0, 100);
        QTest::newRow("off left and top") << QRect(QPoint(-30, -20), s) << QPoint(0, 0);
        // right() of a 1920 wide screen is 1919.
        QTest::newRow("off right") << QRect(QPoint(1900, 100), s) << QPoint(1869, 100);
        // As with the right edge, the calculation starts from the last pixel inside the screen:
        // 1079 - 432 = 647.
        QTest::newRow("off bottom") << QRect(QPoint(100, 900), s) << QPoint(100, 647);
    }

    void pushInside()
    {
        QFETCH(QRect, bar);
        QFETCH(QPoint, pos);
        QCOMPARE(PushInside(bar, QRect(0, 0, 1920, 1080)), pos);
    }

    void pushInsideSecondScreen()
    {
        const QRect screen(1920, 0, 1280, 1024);
        // The limits are the given screen's own edges, so the bar goes to x 1920 and not to 0.
        QCOMPARE(PushInside(QRect(1900, -5, 50, 432), screen), QPoint(1920, 0));
    }

    void belowScreenTop()
    {
        const QRect screen(0, 0, 1920, 1080);
        // Only y is corrected; x stays at 10 and a bar already below the top is left alone.
        QCOMPARE(BelowScreenTop(QRect(10, -40, 50, 501), screen), QPoint(10, 0));
        QCOMPARE(BelowScreenTop(QRect(10, 40, 50, 501), screen), QPoint(10, 40));
    }

    void dragThreshold()
    {
        WindowModeBarDrag drag;
        drag.press(QPoint(100, 100));
        // Ten pixels (Manhattan) are still a click.
        WindowModeBarDrag::Move m = drag.move(QPoint(106, 104), true);
        QVERIFY(!m.started);
        QVERIFY(!m.moveBar);
        QCOMPARE(drag.moveLength(), 10);
        // Eleven start the drag, once.
        m = drag.move(QPoint(106, 105), true);
        QVERIFY(m.started);
        QVERIFY(m.moveBar);
        // The delta counts from the press, so the pixels held back below the threshold are made up
        // and the bar does not lag behind the pointer. The next delta counts from the previous
        // move: 120 - 106 = 14.
        QCOMPARE(m.delta, QPoint(6, 5));
        m = drag.move(QPoint(120, 105), true);
        QVERIFY(!m.started);
        QCOMPARE(m.delta, QPoint(14, 0));
        QVERIFY(m.consume);
        // release() tells whether a drag was running and clears the state, so the second call
        // reports false.
        QVERIFY(drag.release());
        QCOMPARE(drag.pressPos(), QPoint(0, 0));
        QVERIFY(!drag.release());
    }

    void dragOfDisabledBar()
    {
        WindowModeBarDrag drag;
        drag.press(QPoint(100, 100));
        const WindowModeBarDrag::Move m = drag.move(QPoint(150, 100), false);
        // A bar that may not move still enters the drag state; only moveBar tells the caller to
        // leave it in place.
        QVERIFY(m.started);
        QVERIFY(!m.moveBar);
        QVERIFY(drag.dragging());
    }

    void table()
    {
        ButtonTable t;
        // The lambda joins group and key, so the hint shows which text a button asked for: Hint
        // and 989 give Hint989.
        WindowModeBarTable::Fill(t,
                                 [](const QString& group, int key) { return group + QString::number(key); });
        // The sum counts the entries of the table; a new button means raising it from 39.
        QCOMPARE(t.size(), 8 + 15 + 4 + 3 + 4 + 2 + 3);
        QString tip;
        QCOMPARE(BarButtons::GetBtnImagePath(t, "MouseMode", 1, tip), QStringLiteral(":/Window/MouseMode1"));
        QCOMPARE(tip, QStringLiteral("Hint989"));
        // The FloatingClose and BtnEnv pictures name their state in words, _Over for 2 and
        // _Disable for 0, while the other paths checked here end in the state number.
        QCOMPARE(BarButtons::GetBtnImagePath(t, "FloatingClose", 2, tip),
                 QStringLiteral(":/Env/FloatingClose_Over"));
        QCOMPARE(tip, QStringLiteral("Menu817"));
        QCOMPARE(BarButtons::GetBtnImagePath(t, "BtnEnv", 0, tip), QStringLiteral(":/Env/BtnEnv_Disable"));
        QCOMPARE(tip, QStringLiteral("ENV9094"));
        QCOMPARE(BarButtons::GetBtnImagePath(t, "TrayMode", 3, tip), QStringLiteral(":/Floating/TrayMode3"));
        QCOMPARE(tip, QStringLiteral("TrayIcon8008"));
        QCOMPARE(BarButtons::GetBtnImagePath(t, "RecordStopEQ", 1, tip),
                 QStringLiteral(":/MainBtn/RecordStopEQ1"));
        QCOMPARE(BarButtons::GetBtnImagePath(t, "ColorDP", 3, tip), QStringLiteral(":/Color/ColorDP3"));
        QCOMPARE(tip, QStringLiteral("Hint963"));
        tip = QStringLiteral("kept");
        QVERIFY(BarButtons::GetBtnImagePath(t, "NoSuchKey", 1, tip).isEmpty());
        QCOMPARE(tip, QStringLiteral("kept"));
    }

    void keysAndPalette()
    {
        QCOMPARE(WindowModeBarTable::PenKey(true, 2), QStringLiteral("FreePenLaserChk"));
        QCOMPARE(WindowModeBarTable::PenKey(false, 3), QStringLiteral("TransPenChk"));
        QVERIFY(WindowModeBarTable::PenKey(false, 4).isEmpty());
        QCOMPARE(WindowModeBarTable::PenTypeKey(4), QStringLiteral("FreePenLaserChk"));
        QCOMPARE(WindowModeBarTable::EraseKey(1), QStringLiteral("AreaEraserChk"));
        QVERIFY(WindowModeBarTable::EraseKey(3).isEmpty());
        QVERIFY(WindowModeBarTable::ColorKey(15).isEmpty());
        QVERIFY(WindowModeBarTable::ColorKey(-1).isEmpty());

        // The position in this list is the colour index that the bar and its popups exchange, so
        // 10 is black and 12 is red. Reordering it would change what a stored index means.
        // Comparing rgba() also requires the colours to be opaque.
        const QVector<QPair<QString, QRgb>> palette = {
            {"ColorW", qRgb(255, 255, 255)}, {"ColorWY", qRgb(238, 251, 207)},
            {"ColorGn", qRgb(151, 219, 63)}, {"ColorS", qRgb(187, 222, 255)},
            {"ColorP", qRgb(138, 138, 252)}, {"ColorGy", qRgb(130, 130, 130)},
            {"ColorOr", qRgb(255, 127, 39)}, {"ColorY", qRgb(255, 255, 0)},
            {"ColorBl", qRgb(0, 129, 255)},  {"ColorNa", qRgb(0, 85, 158)},
            {"ColorBk", qRgb(0, 0, 0)},      {"ColorBr", qRgb(226, 76, 76)},
            {"ColorR", qRgb(255, 0, 0)},     {"ColorDB", qRgb(0, 0, 255)},
            {"ColorDP", qRgb(50, 1, 95)}};
        for (int i = 0; i < palette.size(); ++i) {
            QCOMPARE(WindowModeBarTable::ColorKey(i), palette[i].first);
            QCOMPARE(WindowModeBarTable::PaletteColor(i).rgba(), palette[i].second);
        }
        QVERIFY(!WindowModeBarTable::PaletteColor(15).isValid());
    }
};

// No application object is created, so nothing tested here may need a widget, a screen or an event
// loop.
QTEST_APPLESS_MAIN(TestWindowModeBarLayout)
#include "tst_winbar_layout.moc"
