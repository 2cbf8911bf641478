// Window-mode rules: the stored colour choice, the pen settings, the driver
// message and the overlay's geometry.

#include "windowmode/overlay/WindowModeRules.h"

#include <QtTest>

using namespace WindowModeRules;

// Checks the plain functions of WindowModeRules, which take values and return values, so no window
// or canvas is set up. Rules with many cases are run from tables.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void colorInfo_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("colour"); // of the checked button
        // The first two numbers are the colours of the two buttons and the third is the checked
        // one: for "3/7/2" button 2 is checked, and its colour is 7.
        QTest::newRow("button 2 checked") << "3/7/2" << true << 2 << 7;
        QTest::newRow("default") << "10/0/1" << true << 1 << 10;
        // 9 is neither 1 nor 2, yet the string stays valid and the choice falls to button 2.
        QTest::newRow("any other selection means 2") << "3/7/9" << true << 2 << 7;
        // For invalid strings the last two columns are fillers; the test returns before it
        // compares them.
        QTest::newRow("two parts") << "3/7" << false << 0 << 0;
        QTest::newRow("four parts") << "3/7/1/1" << false << 0 << 0;
        QTest::newRow("not numbers") << "a/b/c" << false << 0 << 0;
        // 15 is the first index refused at the upper end: the round trip below gets 14 through.
        QTest::newRow("outside the palette") << "3/15/1" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void colorInfo()
    {
        QFETCH(QString, info);
        QFETCH(bool, valid);
        QFETCH(int, checked);
        QFETCH(int, colour);
        const ColorChoice c = ParseColorInfo(info);
        QCOMPARE(c.valid, valid);
        if (!valid)
            return;
        QCOMPARE(c.checked, checked);
        // The expected colour belongs to the checked button, so the side to read depends on the
        // selection.
        QCOMPARE(checked == 1 ? c.color1 : c.color2, colour);
    }

    void colorInfoRoundTrip()
    {
        QCOMPARE(FormatColorInfo(3, 7, 2), QStringLiteral("3/7/2"));
        // 14 and 0 are the two ends of the accepted range, so the trip covers both limits at once.
        const ColorChoice c = ParseColorInfo(FormatColorInfo(14, 0, 1));
        QVERIFY(c.valid);
        QCOMPARE(c.color1, 14);
        QCOMPARE(c.checked, 1);
    }

    void penData_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<bool>("highlighter");
        QTest::addColumn<int>("kind");
        QTest::newRow("free pen") << 1 << true << false << 3;
        QTest::newRow("brush") << 2 << true << false << 4;
        // The highlighter has the same kind, 3, as the free pen; just the flag tells them apart.
        QTest::newRow("highlighter") << 3 << true << true << 3;
        // The 3 and the false in this row are not compared, because the overlay keeps its pen when
        // the laser is chosen.
        QTest::newRow("laser pen leaves the overlay alone") << 4 << false << false << 3;
    }
    void penData()
    {
        QFETCH(int, type);
        QFETCH(bool, overlay);
        QFETCH(bool, highlighter);
        QFETCH(int, kind);
        const PenData d = PenDataFor(type, 2, 3, 4, 5);
        // The widths and the laser time are filled in for the laser pen as well, so they are
        // checked before the question of the overlay comes up.
        QCOMPARE(d.freeWidth, 3);
        QCOMPARE(d.brushWidth, 4);
        QCOMPARE(d.highlighterWidth, 10);
        QCOMPARE(d.laserTimeMs, 5000);
        QCOMPARE(d.appliesToOverlay, overlay);
        if (overlay) {
            QCOMPARE(d.highlighter, highlighter);
            QCOMPARE(d.kind, kind);
        }
    }

    void recordStateAndDriverMode()
    {
        // The flags rank from left to right and the first one set decides: with the second and
        // third set the answer is 1, with none it is 4.
        QCOMPARE(RecordState(true, true, true), 0);
        QCOMPARE(RecordState(false, true, true), 1);
        QCOMPARE(RecordState(false, false, true), 2);
        QCOMPARE(RecordState(false, false, false), 4);
        QCOMPARE(DriveModeParam("Window"), 0);
        QCOMPARE(DriveModeParam("Panser"), 1);
        // A name that is neither of the two above gives -1 and not one of the valid modes.
        QCOMPARE(DriveModeParam("Board"), -1);
    }

    // The window system may first answer the program's own minimise with the
    // state from before it; only the user's way back is a restore.
    void lateWordOfTheWindowSystemIsNoRestore()
    {
        // Word from the window system counts as a restore only when no minimise is running and the
        // window is visible. The rows where the program itself shows the window expect true even
        // during a minimise.
        const struct {
            const char* name;
            bool fromWindowSystem, minimising, visible, restore;
        } cases[] = {
            {"the user restores the window", true, false, true, true},
            {"late word during the minimise", true, true, true, false},
            {"late word for the hidden window", true, false, false, false},
            {"the program shows the window again", false, false, false, true},
            {"the program shows it during the minimise", false, true, true, true},
        };
        for (const auto& c : cases)
            QVERIFY2(IsUserRestore(c.fromWindowSystem, c.minimising, c.visible) == c.restore, c.name);
    }

    // Back on the board, the preview button shows on the bars of the menu's place.
    void previewButtonFollowsTheMenuPlace()
    {
        // Places 0 and 4 use the first docked bar, 6 uses both docked bars, 5 the floating one,
        // and 7 none.
        const struct {
            int location;
            bool docked, docked2, floating;
        } cases[] = {
            {0, true, false, false}, {4, true, false, false}, {5, false, false, true},
            {6, true, true, false},  {7, false, false, false},
        };
        for (const auto& c : cases) {
            const PreviewButtonBars b = PreviewButtonBarsAt(c.location);
            // The cases have no names, so the place number is the failure text. It is kept in a
            // variable because QVERIFY2 wants a character pointer that stays valid.
            const QByteArray at = QByteArray::number(c.location);
            QVERIFY2(b.docked == c.docked, at);
            QVERIFY2(b.docked2 == c.docked2, at);
            QVERIFY2(b.floating == c.floating, at);
        }
        QCOMPARE(PreviewButtonImage(true), QStringLiteral("PreviewHide"));
        QCOMPARE(PreviewButtonImage(false), QStringLiteral("PreviewShow"));
    }

    void overlayIsOnePixelLargerThanTheScreens()
    {
        // The origin stays at -1920, as for a screen left of the main one; just the size grows,
        // from 3840 by 1080 to 3841 by 1081.
        QCOMPARE(OverlayWidgetGeometry(QRect(-1920, 0, 3840, 1080)), QRect(-1920, 0, 3841, 1081));
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
