// The arithmetic of the window's own bars: slots for the width, the second
// row, and where each widget ends when a bar slides.

#include "mainwindow/buttons/TopBar.h"

#include <QtTest>

using namespace topbar;

// Checks the position functions of the top and bottom bars against pixel values worked out by
// hand, without a window or an application object. With the shared sizes `one` the buttons lie 50
// px apart, 40 for the button and 10 for the gap. slotCount turns a recording state and a width
// into a bar kind and a number of slots, and inSecondRow and slideIn work from that result. The
// slide-in tests write the counts by hand, so they must stay equal to the rows for 1920 and 1024.
class TestTopBar : public QObject
{
    Q_OBJECT

    const Sizes one{40, 10, 20, 32};

private slots:
    void slotsForTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("1920") << 1920 << false << false << 3 << 23;
        QTest::newRow("1280") << 1280 << false << false << 3 << 22;
        QTest::newRow("1024") << 1024 << false << false << 3 << 16;
        // 400 px hold just 8 slots of 50, so this row shows the lower limit at work and not the
        // width.
        QTest::newRow("400, never below 11") << 400 << false << false << 3 << 11;
        QTest::newRow("1366 camera") << 1366 << true << false << 1 << 24;
        QTest::newRow("1920 sound") << 1920 << false << true << 2 << 24;
    }
    void slotsForTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, camera);
        QFETCH(bool, sound);
        RecState rec;
        rec.camera = camera;
        rec.sound = sound;
        const SlotCount c = slotCount(rec, width, one);
        // QTEST compares with the named column of the current row, whose type must match the
        // value's exactly.
        QTEST(c.kind, "kind");
        QTEST(c.count, "count");
    }

    void barKindFollowsTheRecording()
    {
        QCOMPARE(barKind({false, true, false, true}), 1); // screen with its preview
        QCOMPARE(barKind({false, true, false, false}), 2);
        QCOMPARE(barKind({true, false, true, false}), 1); // the camera counts first
        QCOMPARE(barKind({}), 3);
    }

    // At 1024 the four rightmost buttons of the list go to the second row.
    void secondRow()
    {
        const SlotCount c = slotCount({}, 1024, one);
        QList<int> moved;
        for (int k = 1; k <= 11; ++k)
            if (inSecondRow(k, c))
                moved << k;
        // 1024 px give 16 slots and 1920 px give 23; the wider bar keeps even button 1 in the
        // first row.
        QCOMPARE(moved, (QList<int>{1, 2, 3, 4}));
        QVERIFY(!inSecondRow(1, slotCount({}, 1920, one)));
        QCOMPARE(secondRowPlate(0, 1024, 100, 40, one), QRect(1024 - 20 - 20 - 40, 95, 60, 50));
        // The right edge stays at 1004 while the plate grows leftwards: 944 + 60 without moved
        // buttons, 744 + 260 with four, each adding 50.
        QCOMPARE(secondRowPlate(4, 1024, 100, 40, one), QRect(1024 - 60 - 20 - 200, 95, 260, 50));
    }

    // Full width: three separator slots, the colour mark under the checked colour.
    void slideInWithGaps()
    {
        const SlotCount c{3, 23};
        QVector<bool> hidden(WidgetCount, false);
        hidden[PreviewSH] = hidden[RecPause] = true;
        const SlideIn s = slideIn(1920, one, 1.0, c, hidden, 2);
        // 23 buttons of 40 and 22 gaps of 10 make 1140, centred on 960, so slot 0 starts at 390.
        const int x0 = 960 - 1140 / 2;
        auto slot = [x0](int i) { return x0 + i * 50; };
        QCOMPARE(s.x[Plate], 20);
        QCOMPARE(s.x[Menu], 30);
        QCOMPARE(s.x[Capture], slot(0));
        QCOMPARE(s.x[Object], slot(3));
        QCOMPARE(s.x[Pen], slot(5));
        QCOMPARE(s.x[Color2], slot(8) + 4);
        QCOMPARE(s.x[CheckColor], slot(8));
        QCOMPARE(s.x[Redo], slot(11));
        QCOMPARE(s.x[Figure], slot(13));
        QCOMPARE(s.x[Blind], slot(18));
        QCOMPARE(s.x[WindowMode], slot(20));
        QCOMPARE(s.x[Rec], slot(22)); // preview and pause give up their slots
        QCOMPARE(s.x[Mic], slot(22) + 40);
        // 60 px wide and starting 10 px before the button, the time has its centre at 1510, like
        // the record button at 1490 + 20.
        QCOMPARE(s.x[RecTime], slot(22) - 10);
        QCOMPARE(s.recTimeWidth, 60);
        QCOMPARE(s.x[TopHide], 1920 - 70);
    }

    // Narrow: no separators, hidden buttons close up, no colour checked.
    void slideInNarrow()
    {
        const SlotCount c{3, 16};
        QVector<bool> hidden(WidgetCount, false);
        for (Widget w : {Capture, Spot, Blind, WindowMode, PTMode, PreviewSH, RecPause})
            hidden[w] = true;
        const SlideIn s = slideIn(1024, one, 1.0, c, hidden, 0);
        // 16 buttons and 15 gaps make 790, so slot 0 starts at 117.
        const int x0 = 512 - (640 + 150) / 2;
        auto slot = [x0](int i) { return x0 + i * 50; };
        QCOMPARE(s.x[Capture], slot(0));
        QCOMPARE(s.x[LoadImg], slot(0));
        QCOMPARE(s.x[Pen], slot(3)); // its nominal slot, less the hidden capture
        // With no colour checked the mark is parked one slot before the first, at 67.
        QCOMPARE(s.x[CheckColor], slot(-1));
        QCOMPARE(s.x[MoveAll], slot(13));
        QCOMPARE(s.x[Rec], slot(14));
    }

    void recordingCornerAndBottomBar()
    {
        const CornerX c = recordingCorner(1920, one, 1.0);
        QCOMPARE(c.recPause, 1920 - 150 - 20);
        QCOMPARE(c.rec, 1920 - 100 - 20);
        QCOMPARE(c.mic, 1920 - 20 - 20 - 40);
        QCOMPARE(c.recTimeWidth, 60);
        QCOMPARE(c.recTime, 1920 + 20 - 80 - 20 - 20 - 30); // centred on the record button
        // The width does not simply scale with the ratio: 1.5 times 60 would be 90.
        QCOMPARE(recordingCorner(1920, {60, 15, 30, 48}, 1.5).recTimeWidth, 105);

        const BottomX b = bottomSlideIn(1280, one);
        QCOMPARE(b.prev, 640 - 20 - 150);
        QCOMPARE(b.pageList, 640 - 20 - 100);
        QCOMPARE(b.addPage, 640 + 40 + 20 + 10);
        QCOMPARE(b.post, 640 + 20 + 100);
        QCOMPARE(b.hide, 1280 - 70);
        QCOMPARE(b.show, 1280 - 50);
    }
};

QTEST_APPLESS_MAIN(TestTopBar)
#include "tst_topbar.moc"
