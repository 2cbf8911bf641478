// Placement arithmetic of the docked bars and the page bar, the menu-location
// plan and the docked bar's button table.

#include "toolbar/docked/DockedButtonTable.h"
#include "toolbar/docked/DockedLayout.h"

#include <QtTest>

using namespace DockedLayout;

// Checks the toolbar arithmetic against pixel values worked out by hand, without creating a
// widget. Metrics scales the design sizes by a ratio, Row and Column turn them and the recording
// and camera flags into rectangles looked up by Item, and Place sets the finished bar size against
// a window edge. PlanFor maps a menu location to edge codes, and BarRatio gives the ratio at which
// the bars of that location fit a window. The last two tests fill button tables and look up
// pictures and tips in them. The tests share no state, so each can run alone.
Q_DECLARE_METATYPE(DockedLayout::Item)

class TestDockedLayout : public QObject
{
    Q_OBJECT

private slots:
    void metricsTruncateEachValue()
    {
        // At 1.25 several values get a fraction, so rounding would show: 5 * 1.25 = 6.25 gives 6,
        // and 2 * 1.25 = 2.5 gives 2, not 3.
        const Metrics m(1.25);
        QCOMPARE(m.B, 50);
        QCOMPARE(m.M, 6);
        QCOMPARE(m.C, 150);
        QCOMPARE(m.L, 12);
        QCOMPARE(m.D, 2);
    }

    void rowAtTopOfFullHdWindow()
    {
        const Result r = Row(Metrics(1.0), false, false);
        // The terms run left to right: the two small buttons' column, its gap, then the groups
        // Bar1, Bar2, Bar3 and Bar5 with 15 between neighbours. They add up to 966.
        QCOMPARE(r.barSize, QSize(24 + 2 + 300 + 15 + 255 + 15 + 250 + 15 + 90, 60));
        // Place centres along the edge, so x is 960 - 966 / 2 = 477, while y is only the margin of
        // 5.
        QCOMPARE(Place(Top, QPoint(960, 540), r.barSize, 1.0), QPoint(477, 5));

        QCOMPARE(r[Env], QRect(0, 5, 24, 24));
        // The second small button stands under the first: 5 + 24 + 2 = 31.
        QCOMPARE(r[FileEnv], QRect(0, 31, 24, 24));
        QCOMPARE(r[Bar1], QRect(26, 5, 300, 50));
        QCOMPARE(r[Select], QRect(31, 10, 40, 40));
        // Select starts at 31, two 40 pixel buttons reach 111, and a margin of 5 gives 116. The
        // three colours then take 120.
        QCOMPARE(r[ColGroup], QRect(116, 10, 120, 40));
        QCOMPARE(r[Col3], QRect(196, 10, 40, 40));
        QCOMPARE(r[Erase].x(), 241);
        // QRect::right() is x + width - 1. Bar1 ends before 26 + 300 = 326, so a margin of 5
        // leaves 320 as the last pixel of the button.
        QCOMPARE(r[Undo].right(), 320); // the group's far margin is M as well
        QCOMPARE(r[Bar2], QRect(341, 5, 255, 50));
        // The page number is wider than a button: 10 for margins, 4 * 40 for buttons and 85 for
        // this field make the 255 of Bar2.
        QCOMPARE(r[PageInfo], QRect(386, 10, 85, 40));
        QCOMPARE(r[AddPage].right(), 590);
        // Capture, figure, zoom, then the geometry tools, spotlight and blind.
        QCOMPARE(r[Bar3], QRect(611, 5, 250, 50));
        QCOMPARE(r[Zoom], QRect(696, 10, 40, 40));
        QCOMPARE(r[Tool], QRect(736, 10, 40, 40));
        QCOMPARE(r[Spot], QRect(776, 10, 40, 40));
        QCOMPARE(r[Blind], QRect(816, 10, 40, 40));
        QCOMPARE(r[Bar5], QRect(876, 5, 90, 50));
        QCOMPARE(r[WinMode].right(), 960);

        QVERIFY(!r.visible(Bar4));
        for (Item hidden : {PreviewSH, RecPause, RecTime, Mic})
            QVERIFY(!r.visible(hidden));
    }

    void recordingGroupByFlags_data()
    {
        QTest::addColumn<bool>("rec");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<int>("p5");
        // The 10 is two margins and each button adds 40. Recording adds pause, time and
        // microphone, and the camera adds the preview. In the row the time and microphone parts
        // share one width of 42, while in the column they stand one after the other and add 17 +
        // 6.
        QTest::addColumn<int>("columnP5");
        // P5 of the row, P5 of the column at r = 1.
        QTest::newRow("recording and camera") << true << true << 10 + 160 + 42 << 10 + 160 + 17 + 6;
        QTest::newRow("recording") << true << false << 10 + 120 + 42 << 10 + 120 + 17 + 6;
        QTest::newRow("camera") << false << true << 10 + 120 << 10 + 120;
        QTest::newRow("neither") << false << false << 10 + 80 << 10 + 80;
    }
    void recordingGroupByFlags()
    {
        QFETCH(bool, rec);
        QFETCH(bool, camera);
        QFETCH(int, p5);
        QFETCH(int, columnP5);
        const Metrics m(1.0);
        const Result row = Row(m, rec, camera);
        QCOMPARE(row[Bar5].width(), p5);
        // Only the last group depends on the flags, so the rest of the sum stays fixed. With both
        // flags p5 is 212 and the row is 1088 long.
        QCOMPARE(row.barSize.width(), 24 + 2 + 300 + 15 + 255 + 15 + 250 + 15 + p5);
        QCOMPARE(row.visible(PreviewSH), camera);
        QCOMPARE(row.visible(RecPause), rec);
        QCOMPARE(row.visible(RecTime), rec);
        QCOMPARE(row.visible(Mic), rec);

        const Result col = Column(m, rec, camera);
        QCOMPARE(col[Bar5].height(), columnP5);
        // The column leaves out the 255 of the page group and one gap of 15. With both flags it is
        // 606 + 193 = 799 long.
        QCOMPARE(col.barSize, QSize(60, 24 + 2 + 300 + 15 + 250 + 15 + columnP5));
        for (Item reached : {Tool, Spot, Blind})
            QVERIFY(col.visible(reached) && row.visible(reached));
        QCOMPARE(col.visible(PreviewSH), camera);
        QCOMPARE(col.visible(RecTime), rec);
        // The column carries no page group: the page bar takes it over.
        for (Item page : {Bar2, Prev, PageInfo, Next, PageList, AddPage})
            QVERIFY(!col.visible(page));
    }

    void rowRecordingOrder()
    {
        const Result r = Row(Metrics(1.0), true, true);
        // Positions are taken from the inside of the group, one margin past its left edge, so the
        // test holds wherever the group starts.
        const int x0 = r[Bar5].x() + 5;
        QCOMPARE(r[PreviewSH].x(), x0);
        QCOMPARE(r[RecPause].x(), x0 + 40);
        QCOMPARE(r[Record].x(), x0 + 80);
        // Time and microphone share the same x and width, one above the other: the time ends
        // before 16 + 17 = 33 and the microphone starts at 36. The next button therefore follows
        // after a single 42, at 120 + 42 = 162.
        QCOMPARE(r[RecTime], QRect(x0 + 120, 16, 42, 17));
        QCOMPARE(r[Mic], QRect(x0 + 120, 36, 42, 6));
        QCOMPARE(r[WinMode].x(), x0 + 162);
    }

    void columnStacksDownward()
    {
        // A ratio of 1.5 makes the margin 7.5, which truncates to 7, so expected values are built
        // from Metrics and not from scaled sums.
        const Result c = Column(Metrics(1.5), true, false);
        const Metrics m(1.5);
        QCOMPARE(c[Env], QRect(m.M, 0, m.S, m.S));
        // In the column the two small buttons stand side by side, so their offset is in x and both
        // keep y = 0.
        QCOMPARE(c[FileEnv], QRect(m.M + m.D + m.S, 0, m.S, m.S));
        QCOMPARE(c[Bar1].topLeft(), QPoint(m.M, m.S + m.D));
        QCOMPARE(c[ColGroup].size(), QSize(m.B, m.C));
        QCOMPARE(c[Col2].topLeft(), c[ColGroup].topLeft() + QPoint(0, m.B));
        // QRect::bottom() is the last pixel inside, hence the + 1 before the gap is added.
        QCOMPARE(c[Bar3].y(), c[Bar1].bottom() + 1 + m.G);
        // The time part stands 4r inside the group, truncated after the addition.
        QCOMPARE(c[RecTime].x(), int(m.M + 4 * 1.5));
        QCOMPARE(c[Mic].y(), c[RecTime].bottom() + 1);
        QCOMPARE(c[WinMode].y(), c[Mic].bottom() + 1);
    }

    // The strip a bar covers reaches past its far side by its margin, for
    // the bar placed along each edge at each scale.
    void coveredDepthHoldsTheBar_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("depth");
        // The depth is 70 design pixels, truncated: 70 * 1.25 = 87.5 gives 87.
        QTest::newRow("100") << 1.0 << 70;
        QTest::newRow("125") << 1.25 << 87;
        QTest::newRow("200") << 2.0 << 140;
    }
    void coveredDepthHoldsTheBar()
    {
        QFETCH(double, ratio);
        QFETCH(int, depth);
        QCOMPARE(CoveredDepth(ratio), depth);
        const Metrics m(ratio);
        const QSize window(1920 * ratio, 1080 * ratio);
        const QPoint centre(window.width() / 2, window.height() / 2);
        // Both flags on gives the longest bars. The depth check concerns only their thickness,
        // which must hold at the same ratio as the placement.
        const QSize row = Row(m, true, true).barSize;
        const QSize column = Column(m, true, true).barSize;
        // At ratio 1 the row ends at 5 + 60 = 65, inside the depth of 70. The bottom bar starts at
        // 1080 - 65 = 1015, past 1080 - 70 = 1010.
        QVERIFY(Place(Top, centre, row, ratio).y() + row.height() < depth);
        QVERIFY(Place(Bottom, centre, row, ratio).y() > window.height() - depth);
        QVERIFY(Place(Left, centre, column, ratio).x() + column.width() < depth);
        QVERIFY(Place(Right, centre, column, ratio).x() > window.width() - depth);
    }

    void placeByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("pos");
        const QPoint c(640, 400);
        Q_UNUSED(c)
        // A 301 x 61 bar in a 1280 x 800 window.
        QTest::newRow("top") << 0 << 1.5 << QPoint(640 - 150, 7);
        // The margin stays fractional until the subtraction is done: 800 - 68.5 = 731.5 gives 731.
        // Truncating the 7.5 first would give 732. Half of the odd sizes 301 and 61 is integer
        // division, 150 and 30.
        QTest::newRow("bottom") << 1 << 1.5 << QPoint(640 - 150, int(800 - (7.5 + 61)));
        QTest::newRow("left") << 2 << 1.5 << QPoint(7, 400 - 30);
        QTest::newRow("right") << 3 << 1.5 << QPoint(int(1280 - (7.5 + 301)), 400 - 30);
        // A code that names no edge gives the default point (0, 0).
        QTest::newRow("unknown") << 4 << 1.0 << QPoint();
    }
    void placeByCode()
    {
        QFETCH(int, code);
        QFETCH(double, ratio);
        QFETCH(QPoint, pos);
        // Place gets only the centre, so the far edges come from doubling it: 2 * 640 = 1280 and 2
        // * 400 = 800.
        QCOMPARE(Place(code, QPoint(640, 400), QSize(301, 61), ratio), pos);
    }

    void pageBarLayout()
    {
        const PageBar full = PageBarLayout(1.5, false);
        // 255 * 1.5 = 382.5 and 85 * 1.5 = 127.5 both truncate. The following fields add truncated
        // parts, as in 67 + 127 = 194 for the next button.
        QCOMPARE(full.barSize, QSize(382, 75));
        QCOMPARE(full.button, 60);
        QCOMPARE(full.prev, QRect(7, 7, 60, 60));
        QCOMPARE(full.pageInfo, QRect(67, 7, 127, 60));
        QCOMPARE(full.next.x(), 194);
        QCOMPARE(full.pageList.x(), 254);
        QCOMPARE(full.addPage.x(), 314);

        const PageBar simple = PageBarLayout(1.5, true);
        QCOMPARE(simple.barSize, QSize(127, 75));
        // In simple mode the page number fills the whole bar without margins, and the buttons keep
        // empty rectangles.
        QCOMPARE(simple.pageInfo, QRect(0, 0, 127, 75));
        QVERIFY(simple.prev.isEmpty() && simple.next.isEmpty() && simple.addPage.isEmpty());

        // Centred at the bottom, the gap subtracted before truncation.
        QCOMPARE(PageBarPos(QSize(1281, 800), QSize(382, 75), 7.5), QPoint(640 - 191, 717));
    }

    // The docked bars shrink to the window's length only where their longest
    // form would be cut, at 100 % as at 200 %.
    void fitRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("kept");
        QTest::newRow("100 % top") << 1.0 << QSize(1920, 1057) << 1 << true;
        QTest::newRow("100 % left") << 1.0 << QSize(1920, 1057) << 3 << true;
        QTest::newRow("200 % top") << 2.0 << QSize(1920, 1057) << 1 << false;
        QTest::newRow("200 % bottom, small screen") << 2.0 << QSize(1366, 740) << 2 << false;
        QTest::newRow("200 % both sides") << 2.0 << QSize(1920, 1057) << 6 << false;
        // Location 5 docks no bar, so there is no length to fit and the ratio is returned
        // unchanged.
        QTest::newRow("200 % floating") << 2.0 << QSize(1920, 1057) << 5 << true;
        QTest::newRow("100 % both sides, 768 screen") << 1.0 << QSize(1366, 740) << 6 << false;
        // The longest column is 799 plus two margins of 5, or 809, so a height of 800 is just too
        // short. The longest row needs 1098 and fits a width of 1366.
        QTest::newRow("100 % right, 800 window") << 1.0 << QSize(1280, 800) << 4 << false;
        QTest::newRow("100 % top, 768 screen") << 1.0 << QSize(1366, 740) << 1 << true;
    }
    void fitRatio()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, window);
        QFETCH(int, location);
        QFETCH(bool, kept);
        // What the program builds its bars at.
        const double r = DockedLayout::BarRatio(ratio, window, location);
        if (kept) {
            QCOMPARE(r, ratio);
            return;
        }
        QVERIFY(r < ratio);
        const DockedLayout::MenuPlan plan = DockedLayout::PlanFor(location);
        // For location 6 both codes are sides, so testing the first one is enough to choose
        // between row and column.
        const bool row = plan.code1 == DockedLayout::Top || plan.code1 == DockedLayout::Bottom;
        // Measures the bar with recording and camera on, whatever is shown at the moment, so that
        // starting a recording cannot push its end out of the window. The margin is counted at
        // both ends.
        const auto length = [&](double at) {
            const QSize bar =
                (row ? DockedLayout::Row : DockedLayout::Column)(DockedLayout::Metrics(at), true, true)
                    .barSize;
            return (row ? bar.width() : bar.height()) + 2 * int(5 * at);
        };
        const int room = row ? window.width() : window.height();
        QVERIFY2(length(r) <= room, qPrintable(QString::number(length(r))));
        // Metrics truncates, so the length grows in steps and no exact equality can be asked for.
        // A step of 0.02 adds about 16 pixels to the 809 long column.
        QVERIFY(length(r + 0.02) > room); // no smaller than it needs to be
    }

    void planPerMenuLocation_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<bool>("docked1");
        QTest::addColumn<bool>("docked2");
        QTest::addColumn<int>("code1");
        QTest::addColumn<int>("code2");
        QTest::addColumn<bool>("pageBar");
        QTest::addColumn<bool>("simple");
        QTest::newRow("1 top") << 1 << true << false << true << false << 0 << -1 << false << false;
        QTest::newRow("2 bottom") << 2 << true << false << true << false << 1 << -1 << false << false;
        QTest::newRow("3 left") << 3 << true << false << true << false << 2 << -1 << true << false;
        QTest::newRow("4 right") << 4 << true << false << true << false << 3 << -1 << true << false;
        // -1 stands for no edge. Codes are the menu value minus one for 1 to 4, while 6 uses the
        // two side codes 2 and 3.
        QTest::newRow("5 floating") << 5 << true << true << false << false << -1 << -1 << true << true;
        QTest::newRow("6 both") << 6 << true << false << true << true << 2 << 3 << true << false;
        QTest::newRow("0") << 0 << false << false << false << false << -1 << -1 << false << false;
        // Unknown values dock nothing, but the page bar flag follows "above 2" on its own, so 7
        // sets it and 0 does not.
        QTest::newRow("7") << 7 << false << false << false << false << -1 << -1 << true << false;
    }
    void planPerMenuLocation()
    {
        QFETCH(int, value);
        const MenuPlan p = PlanFor(value);
        QTEST(p.barsKnown, "known");
        QTEST(p.floating, "floating");
        QTEST(p.docked1, "docked1");
        QTEST(p.docked2, "docked2");
        QTEST(p.code1, "code1");
        QTEST(p.code2, "code2");
        QTEST(p.pageBar, "pageBar");
        QTEST(p.pageBarSimple, "simple");
    }

    void dockedTable()
    {
        ButtonTable table;
        // The text source answers with the group and key it was asked for, so each tip below shows
        // which entry the table requested.
        BarButtons::FillDockedTable(
            table, [](const QString& group, int key) { return QStringLiteral("%1 %2").arg(group).arg(key); });
        QCOMPARE(table.size(), 60);
        QString tip;
        // Page buttons use the main window's pictures with digit suffixes.
        QCOMPARE(BarButtons::GetBtnImagePath(table, "NextPage", 2, tip),
                 QStringLiteral(":/MainBtn/NextPage2"));
        QCOMPARE(tip, QStringLiteral("Hint 983"));
        QCOMPARE(BarButtons::GetBtnImagePath(table, "Menu", 1, tip), QStringLiteral(":/MainBtn/Menu1"));
        QCOMPARE(tip, QStringLiteral("Menu 832"));
        QCOMPARE(BarButtons::GetBtnImagePath(table, "Spot", 0, tip), QStringLiteral(":/MainBtn/Spot"));
        QCOMPARE(tip, QStringLiteral("Menu 807"));
        // State 0 has no single form: Spot drops the digit, while this button takes a _Disable
        // picture.
        QCOMPARE(BarButtons::GetBtnImagePath(table, "BtnFileEnv", 0, tip),
                 QStringLiteral(":/Env/BtnFileEnv_Disable"));
        QCOMPARE(tip, QStringLiteral("ENV 9095"));
        QCOMPARE(BarButtons::GetBtnImagePath(table, "ColorDP", 3, tip), QStringLiteral(":/Color/ColorDP3"));
        // None of the floating bar's own rows.
        for (const char* key : {"AddMenu", "ShowArrow", "HideArrow", "BtnPrev"})
            QVERIFY(BarButtons::GetBtnImagePath(table, key, 1, tip).isEmpty());
    }

    void pageBarTable()
    {
        QVector<QString> hint(129);
        // Each hint spells its own index plus 900, so a tip of 982 proves that entry 82 was used.
        for (int i = 0; i < hint.size(); ++i)
            hint[i] = QString::number(900 + i);
        ButtonTable table;
        BarButtons::FillPageBarTable(table, hint);
        QCOMPARE(table.size(), 5);
        QString tip;
        QCOMPARE(BarButtons::GetBtnImagePath(table, "PrevPage", 0, tip),
                 QStringLiteral(":/MainBtn/PrevPage"));
        QCOMPARE(tip, QStringLiteral("982"));
        BarButtons::GetBtnImagePath(table, "PageList", 1, tip);
        QCOMPARE(tip, QStringLiteral("937"));
    }
};

// Runs without an application object, so tests added here must not create widgets.
QTEST_APPLESS_MAIN(TestDockedLayout)

#include "tst_docked_layout.moc"
