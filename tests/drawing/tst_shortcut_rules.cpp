// Where the hook's key combinations go and what each shortcut does on the
// board and in window mode.

#include "drawing/ShortcutRules.h"

#include <QtTest>

using ShortcutRules::Route;
using ShortcutRules::Step;
using ShortcutTable::Keys;

Q_DECLARE_METATYPE(ShortcutRules::Route)
Q_DECLARE_METATYPE(ShortcutRules::Step)

namespace
{

Step step(Step::Kind kind, int floating = -1, int docked = -1, bool raise = false)
{
    Step s;
    s.kind = kind;
    s.floating = floating;
    s.docked = docked;
    s.raiseOverlay = raise;
    return s;
}

} // namespace

class TestShortcutRules : public QObject
{
    Q_OBJECT

private slots:
    void routes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ctrl");
        // settings open, window mode, active, login, notice, file dialog, page list active
        QTest::addColumn<QString>("facts");
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("pageListAsked");
        QTest::newRow("settings open takes every key")
            << "F5" << false << "SWA----" << Route::SettingsField << false;
        QTest::newRow("window mode") << "F5" << false << "-WA----" << Route::WindowMode << false;
        QTest::newRow("window mode, window not active")
            << "ESC" << false << "-W-----" << Route::WindowMode << false;
        QTest::newRow("escape closes the login") << "ESC" << false << "--AL---" << Route::LoginClose << false;
        QTest::newRow("ctrl+escape over the login is no key")
            << "ESC" << true << "--AL---" << Route::Ignored << true;
        QTest::newRow("escape on the page list")
            << "ESC" << false << "------P" << Route::PageListEscape << true;
        QTest::newRow("other key on the page list") << "F5" << false << "------P" << Route::Ignored << true;
        QTest::newRow("another window active") << "F5" << false << "-------" << Route::Ignored << true;
        QTest::newRow("notice shown") << "F5" << false << "--A-N--" << Route::Ignored << true;
        QTest::newRow("file dialog takes other keys") << "F5" << false << "--A--F-" << Route::Ignored << true;
        QTest::newRow("escape closes the file dialog") << "ESC" << false << "--A--F-" << Route::Board << true;
        QTest::newRow("board") << "F5" << false << "--A----" << Route::Board << true;
        QTest::newRow("ctrl+escape on the board") << "ESC" << true << "--A----" << Route::Board << true;
    }
    void routes()
    {
        QFETCH(QString, key);
        QFETCH(bool, ctrl);
        QFETCH(QString, facts);
        QFETCH(Route, route);
        QFETCH(bool, pageListAsked);
        Keys k;
        k.ctrl = ctrl;
        k.key = key;
        ShortcutRules::Facts f;
        f.settingsOpen = facts[0] == QLatin1Char('S');
        f.windowMode = facts[1] == QLatin1Char('W');
        f.active = facts[2] == QLatin1Char('A');
        f.loginShown = facts[3] == QLatin1Char('L');
        f.noticeShown = facts[4] == QLatin1Char('N');
        f.fileDialogShown = facts[5] == QLatin1Char('F');
        bool asked = false;
        const bool pageList = facts[6] == QLatin1Char('P');
        f.pageListActive = [&] {
            asked = true;
            return pageList;
        };
        QCOMPARE(ShortcutRules::route(k, f), route);
        QCOMPARE(asked, pageListAsked);
    }

    void boardSteps_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Step>("step");
        QTest::newRow("1 record") << 1 << step(Step::Record);
        QTest::newRow("2 pause") << 2 << step(Step::Pause);
        QTest::newRow("3 bar 3/3") << 3 << step(Step::BarCommand, 3, 3);
        QTest::newRow("4 object eraser") << 4 << step(Step::EraseObject);
        QTest::newRow("5 area eraser") << 5 << step(Step::EraseArea);
        QTest::newRow("6 erase all") << 6 << step(Step::EraseAll);
        QTest::newRow("7 bar 10/12") << 7 << step(Step::BarCommand, 10, 12);
        QTest::newRow("8 window mode") << 8 << step(Step::WindowMode);
        QTest::newRow("9 nothing on the board") << 9 << step(Step::None);
        QTest::newRow("11 nothing on the board") << 11 << step(Step::None);
        QTest::newRow("12 bar 6/6") << 12 << step(Step::BarCommand, 6, 6);
        QTest::newRow("13 redo") << 13 << step(Step::Redo);
        QTest::newRow("14 bar 8/8") << 14 << step(Step::BarCommand, 8, 8);
        QTest::newRow("15 bar 9/9") << 15 << step(Step::BarCommand, 9, 9);
        QTest::newRow("16 paste") << 16 << step(Step::Paste);
        QTest::newRow("17 cue start") << 17 << step(Step::CueStart);
        QTest::newRow("18 cue end") << 18 << step(Step::CueEnd);
        QTest::newRow("19 none") << 19 << step(Step::None);
    }
    void boardSteps()
    {
        QFETCH(int, n);
        QFETCH(Step, step);
        QVERIFY(ShortcutRules::boardStep(n) == step);
    }

    void windowModeSteps_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("laser");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<Step>("step");
        const Step none;
        QTest::newRow("1 record, even paused") << 1 << true << true << true << step(Step::Record);
        QTest::newRow("2 pause, even paused") << 2 << true << false << false << step(Step::BarCommand, 7);
        QTest::newRow("3 colour swap") << 3 << false << true << false << step(Step::BarCommand, 2);
        QTest::newRow("3 paused") << 3 << true << false << false << none;
        QTest::newRow("4 object eraser")
            << 4 << false << false << false << step(Step::EraseObject, 3, -1, true);
        QTest::newRow("4 laser") << 4 << false << true << false << none;
        QTest::newRow("5 area eraser") << 5 << false << false << false << step(Step::EraseArea, 3, -1, true);
        QTest::newRow("5 paused") << 5 << true << false << false << none;
        QTest::newRow("6 erase all") << 6 << false << false << false << step(Step::EraseAll, 4, -1, true);
        QTest::newRow("6 laser") << 6 << false << true << false << none;
        QTest::newRow("7 preview") << 7 << false << false << false << step(Step::BarCommand, 9);
        QTest::newRow("7 paused") << 7 << true << false << false << none;
        QTest::newRow("8 back to the board") << 8 << false << true << false << step(Step::WindowMode, 10);
        QTest::newRow("8 switch under way") << 8 << false << false << true << none;
        QTest::newRow("8 paused") << 8 << true << false << false << none;
        QTest::newRow("9 pen or mouse") << 9 << false << true << false << step(Step::PenOrMouse);
        QTest::newRow("9 paused") << 9 << true << false << false << none;
        QTest::newRow("10 tray, even paused") << 10 << true << false << false << step(Step::TrayToggle);
        QTest::newRow("11 highlight") << 11 << true << false << false << step(Step::Highlight);
        QTest::newRow("12 nothing in window mode") << 12 << false << false << false << none;
        QTest::newRow("16 nothing in window mode") << 16 << false << false << false << none;
        QTest::newRow("17 cue start") << 17 << true << false << false << step(Step::CueStart);
        QTest::newRow("18 cue end") << 18 << false << false << false << step(Step::CueEnd);
    }
    void windowModeSteps()
    {
        QFETCH(int, n);
        QFETCH(bool, paused);
        QFETCH(bool, laser);
        QFETCH(bool, busy);
        QFETCH(Step, step);
        QVERIFY(ShortcutRules::windowModeStep(n, paused, laser, busy) == step);
    }
};

QTEST_GUILESS_MAIN(TestShortcutRules)
#include "tst_shortcut_rules.moc"
