// What the options panel's controls mean and where they stand.

#include "core/records/EventKind.h"
#include "core/settings/ConfigDefaults.h"
#include "panels/options/OptionRules.h"

#include <QtTest>

namespace R = OptionRules;

class TestOptionsRules : public QObject
{
    Q_OBJECT

private slots:
    void valuesToButtons()
    {
        // A value without a button gives -1. Pages end at 2 and pen tips at 4, so 3 is no page but
        // still a tip, and 5 is neither.
        const struct {
            int value;
            int page;
            int tip;
        } cases[] = {{-1, -1, -1}, {0, 0, 0}, {2, 2, 2}, {3, -1, 3}, {4, -1, 4}, {5, -1, -1}};
        for (const auto& c : cases) {
            QCOMPARE(R::PageButton(c.value), c.page);
            QCOMPARE(R::PenTipButton(c.value), c.tip);
        }
        // Five names, for the tip values 0 to 4. The inner parentheses keep the commas of the list
        // from splitting the macro's arguments.
        QCOMPARE(R::PenTipNames(),
                 (QStringList{"Default", "LeftEllipse", "RightEllipse", "LeftRect", "RightRect"}));
    }

    void menuLocation()
    {
        // Stored locations run from 1 to 6 and combo indexes from 0 to 5, so location 5 is index
        // 4. 0 and 7 are outside and give -1, which a QComboBox takes as no selection.
        const struct {
            int location;
            int index;
        } cases[] = {{0, -1}, {1, 0}, {5, 4}, {6, 5}, {7, -1}};
        for (const auto& c : cases)
            QCOMPARE(R::ComboIndex(c.location), c.index);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(R::MenuLocation(i), i + 1);
            // Of the six indexes only 4, stored as location 5, enables the floating move.
            QCOMPARE(R::FloatingMoveEnabled(i), i == 4);
        }
        QVERIFY(!R::FloatingMoveEnabled(-1));
    }

    void boardStyles()
    {
        QCOMPARE(
            R::BoardSelectedStyle(2),
            QStringLiteral(
                "QPushButton { background-color: #194A39 ; border: 3px solid #1996F5; border-radius: 4px;}"));
        QVERIFY(R::BoardStyle(1).startsWith(
            QStringLiteral("QPushButton { background-color: #000000 ; border: 3px solid #808080;")));
        // An index without a style gives an empty string, above the range as well as below it.
        QVERIFY(R::BoardStyle(3).isEmpty());
        QVERIFY(R::BoardSelectedStyle(-1).isEmpty());
        QVERIFY(R::IsBoardStyleName(QStringLiteral("ChalkBoardStyle")));
        QVERIFY(!R::IsBoardStyleName(QStringLiteral("Default")));
    }

    void imagePaths()
    {
        ButtonTable t;
        R::InsertBtnImageInfo(t, QStringLiteral("Default"), QStringLiteral("MainMenu"),
                              QStringLiteral("Default"), QString(), QString());
        // A second entry under another name must not disturb the lookups of the first.
        R::InsertBtnImageInfo(t, QStringLiteral("Default"), QStringLiteral("Other"), QStringLiteral("X"),
                              QString(), QString());
        // States 1 to 3 are appended to the path as a digit, and state 0 gives the bare path.
        // State 4 and a key that was never inserted give an empty path.
        const struct {
            const char* key;
            int state;
            const char* path;
        } cases[] = {{"Default", 1, ":/MainMenu/Default1"},
                     {"Default", 2, ":/MainMenu/Default2"},
                     {"Default", 3, ":/MainMenu/Default3"},
                     {"Default", 0, ":/MainMenu/Default"},
                     {"Default", 4, ""},
                     {"LeftRect", 1, ""}};
        for (const auto& c : cases)
            QCOMPARE(R::BtnImagePath(t, QLatin1String(c.key), c.state), QLatin1String(c.path));
    }

    void layoutAtRatio1()
    {
        const QHash<QString, QRect> g = R::Layout(335, 1.0, 13);
        QCOMPARE(g.value("label_Menu"), QRect(14, 25, 307, 32));
        QCOMPARE(g.value("Btn_MenuClose"), QRect(10, 74, 32, 32));
        QCOMPARE(g.value("Btn_Page1"), QRect(13, 40, 40, 40));
        QCOMPARE(g.value("Btn_RRect"), QRect(262, 135, 40, 40));
        QCOMPARE(g.value("comboBox"), QRect(167, 205, 137, 40));
        QCOMPARE(g.value("switch_pen_fix"), QRect(265, 275, 60, 40));
        QCOMPARE(g.value("label_pen_fixData_2"), QRect(13, 333, 295, 54));
        QCOMPARE(g.value("label_AACInfo"), QRect(13, 572, 235, 72));
        QCOMPARE(g.value("label_ClearData"), QRect(13, 681, 275, 18));
        QCOMPARE(g.value("Btn_SelectMonitor"), QRect(18, 729, 299, 46));
        QCOMPARE(g.value("Btn_Init"), QRect(18, 787 + 54 + 18, 299, 46));
        QVERIFY(!g.contains("label_Cursor"));
        QCOMPARE(R::ScrollAreaRect(335, 800, 1.0), QRect(0, 75, 335, 725));
        // The contents end 20 below the last button: 859 + 46 + 20 = 925, more than the 725 of the
        // scroll area, so the panel scrolls.
        QCOMPARE(R::ScrollContentsRect(335, 3.0, 1.0, g.value("Btn_Init")), QRect(0, 0, 330, 859 + 46 + 20));
    }

    void layoutTruncatesEachTerm()
    {
        // 1.25: every scaled term is cut on its own.
        const QHash<QString, QRect> g = R::Layout(418, 1.25, 13);
        QCOMPARE(g.value("Btn_Page2"), QRect(110, 50, 50, 50));
        QCOMPARE(g.value("Btn_MenuClose").y(), 25 + 67);
        // 10 * 1.25 = 12.5 is cut to 12 before it is subtracted, so x = 418 - 12 - 75 = 331.
        // Cutting only the result, 418 - 87.5 = 330.5, would give 330.
        QCOMPARE(g.value("switch_Clear"), QRect(418 - 12 - 75, 801, 75, 50));
        QCOMPARE(g.value("label_FMOption").y(), int(445 * 1.25));
        QCOMPARE(R::ScrollAreaRect(418, 1000, 1.25).y(), 71 + 22);
    }

    void valuesFromConfig()
    {
        ConfigInfo c;
        ApplyConfigDefaults(c, ConfigEnvironment(), true, false);
        const R::Values d = R::FromConfig(c);
        QCOMPARE(d.basePage, 2);
        QCOMPARE(d.penTip, 0);
        QCOMPARE(d.menuLocation, 1);
        QVERIFY(!d.floatingMove && !d.autoAllClear && !d.clearCheck && !d.zoomPenThickFix && !d.dual);
        QVERIFY(d.cursor && d.multiWrite);
        c.floating_move = true;
        c.erase = true;
        c.menu_location = 5;
        const R::Values v = R::FromConfig(c);
        // clearCheck is fed by erase. menuLocation keeps the stored 5, counted from 1; turning it
        // into an index is left to ComboIndex().
        QVERIFY(v.floatingMove && v.clearCheck);
        QCOMPARE(v.menuLocation, 5);
    }

    // A changed cursor setting shows at once only where window mode draws
    // with the pen or the brush.
    void cursorViewFollowsWindowModePen_data()
    {
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<bool>("laser");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("view");
        // The views are passed as int because a test column needs a type known to Qt's meta-type
        // system; the test casts the result the same way before comparing.
        const int none = int(OptionRules::CursorView::None), laser = int(OptionRules::CursorView::Laser),
                  overlay = int(OptionRules::CursorView::Overlay);
        QTest::newRow("board, pen") << false << false << int(ekFree) << none;
        // Outside window mode the laser flag changes nothing.
        QTest::newRow("board, laser flag") << false << true << int(ekBrush) << none;
        QTest::newRow("window mode, pen") << true << false << int(ekFree) << overlay;
        QTest::newRow("window mode, brush") << true << false << int(ekBrush) << overlay;
        QTest::newRow("laser, pen") << true << true << int(ekFree) << laser;
        QTest::newRow("laser, brush") << true << true << int(ekBrush) << laser;
        // An eraser gives no view even in window mode, and the laser flag in the next row doesn't
        // change that.
        QTest::newRow("window mode, eraser") << true << false << int(ekFreeEraser) << none;
        QTest::newRow("laser, eraser") << true << true << int(ekFreeEraser) << none;
    }
    void cursorViewFollowsWindowModePen()
    {
        QFETCH(bool, windowMode);
        QFETCH(bool, laser);
        QFETCH(int, kind);
        QFETCH(int, view);
        QCOMPARE(int(OptionRules::CursorViewFor(windowMode, laser, kind)), view);
    }
};

// No GUI application is needed: the rules work on numbers, strings and rectangles, and no widget
// is built.
QTEST_GUILESS_MAIN(TestOptionsRules)
#include "tst_options_rules.moc"
