/*
 * Checks the toolbar's button table and the functions that turn a type or colour number into a row
 * key. One floating table is filled before the tests and then only read. Its tooltip callback
 * echoes the group and number it receives, so an expected text such as "Hint 936" shows which text
 * a row asked for, without loading real ones. The tests with a _data partner run once per row
 * listed there, while firstRowWins builds its own small table to keep its duplicate key out of the
 * shared one.
 */
#include "toolbar/BarButtonTable.h"

#include <QtTest>

using namespace BarButtons;

class TestBarTable : public QObject
{
    Q_OBJECT

    ButtonTable table;

private slots:
    void initTestCase()
    {
        // Qt Test runs this once, ahead of all tests. For group "Menu" and key 826 the callback
        // gives "Menu 826".
        FillFloatingTable(
            table, [](const QString& group, int key) { return QStringLiteral("%1 %2").arg(group).arg(key); });
    }

    void floatingTableRows()
    {
        // Adding or dropping a button changes this count, and a row inserted ahead of the colours
        // also shifts the indexes checked below.
        QCOMPARE(table.size(), 60);
        QCOMPARE(table.first().name, QStringLiteral("Menu"));
        QCOMPARE(table.first().toolTip, QStringLiteral("Menu 826"));
        QCOMPARE(table.last().name, QStringLiteral("BtnAddPage"));
        QStringList keys;
        for (const ButtonData& row : table) {
            // A lookup takes the first row with a matching key, so a second row of the same name
            // could never be reached.
            QVERIFY2(!keys.contains(row.name), qPrintable(row.name));
            keys << row.name;
            QCOMPARE(row.extra, row.name); // key = base, empty suffix
        }
        // Spot checks on order, folders and tooltips.
        auto row = [this](const char* key) {
            // A missing key gives a default row, so the comparison fails on empty text and names
            // the expected value.
            for (const ButtonData& r : table)
                if (r.name == QLatin1String(key))
                    return r;
            return ButtonData();
        };
        // The two colours lie 14 rows apart, just as their colour values 0 and 14 do in
        // typeKeys_data.
        QCOMPARE(keys.indexOf("ColorW"), 17);
        QCOMPARE(keys.indexOf("ColorDP"), 31);
        QCOMPARE(row("MoveZoom").toolTip, QStringLiteral("Hint 1006"));
        QCOMPARE(row("ColorBr").toolTip, QStringLiteral("Hint 963"));
        QCOMPARE(row("FigureDotLineExt").folder, QStringLiteral("Figure"));
        QCOMPARE(row("FigureDotLineExt").toolTip, QStringLiteral("Hint 1018"));
        QCOMPARE(row("HideArrow").folder, QStringLiteral("Floating"));
        QCOMPARE(row("BtnFileEnv").toolTip, QStringLiteral("ENV 9095"));
        QCOMPARE(row("BtnPageList").toolTip, QStringLiteral("Hint 937"));
        QCOMPARE(row("BtnPrev").imageDisabled, QStringLiteral("BtnPrev_Disable"));
        QCOMPARE(row("Select").imageDisabled, QStringLiteral("Select"));
    }

    void imagePath_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toolTip");
        // In these rows the state number itself ends the picture name: state 2 of "Select" gives
        // "Select2". State 0 uses the disabled picture, here the bare name.
        QTest::newRow("digits normal") << "Select" << 1 << ":/MainBtn/Select1"
                                       << "Hint 936";
        QTest::newRow("digits hover") << "Select" << 2 << ":/MainBtn/Select2"
                                      << "Hint 936";
        QTest::newRow("digits pressed") << "FreePenChk" << 3 << ":/Pen/FreePenChk3"
                                        << "Hint 923";
        QTest::newRow("digits disabled") << "Undo" << 0 << ":/MainBtn/Undo"
                                         << "Hint 975";
        // These rows use words instead of digits: nothing for normal, "_Over" for hover and
        // "_Down" for pressed.
        QTest::newRow("over normal") << "BtnEnv" << 1 << ":/Env/BtnEnv"
                                     << "ENV 9094";
        QTest::newRow("over hover") << "BtnEnv" << 2 << ":/Env/BtnEnv_Over"
                                    << "ENV 9094";
        QTest::newRow("over pressed") << "BtnEnv" << 3 << ":/Env/BtnEnv_Down"
                                      << "ENV 9094";
        QTest::newRow("over disabled") << "BtnPrev" << 0 << ":/Env/BtnPrev_Disable"
                                       << "Hint 982";
        // The key is found before the state is judged, so a bad state empties the path but still
        // sets the tooltip.
        QTest::newRow("state out of range keeps tooltip of the row") << "Zoom" << 4 << ""
                                                                     << "Hint 955";
        QTest::newRow("negative state") << "Zoom" << -1 << ""
                                        << "Hint 955";
        QTest::newRow("unknown key leaves tooltip") << "NoSuchKey" << 1 << ""
                                                    << "untouched";
    }

    void imagePath()
    {
        QFETCH(QString, key);
        QFETCH(int, state);
        QFETCH(QString, path);
        QFETCH(QString, toolTip);
        // The preset text tells a tooltip left alone from one that was overwritten with an empty
        // string.
        QString tip = QStringLiteral("untouched");
        QCOMPARE(GetBtnImagePath(table, key, state, tip), path);
        QCOMPARE(tip, toolTip);
    }

    void firstRowWins()
    {
        ButtonTable t;
        // The two rows differ in folder, picture, tooltip and naming style, so a mix of both would
        // show. State 2 must give "First2", not "Second_Over".
        InsertBtnData(t, "Dup", "A", "First", "one", "_x");
        InsertBtnDataOver(t, "Dup", "B", "Second", "two");
        QString tip;
        QCOMPARE(GetBtnImagePath(t, "Dup", 2, tip), QStringLiteral(":/A/First2"));
        QCOMPARE(tip, QStringLiteral("one"));
        QCOMPARE(t.first().extra, QStringLiteral("First_x"));
    }

    void typeKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        // Pen numbers start at 1, so both 0 and 4 must give an empty key.
        QTest::newRow("pen 1") << "pen" << 1 << "FreePenChk";
        QTest::newRow("pen 3") << "pen" << 3 << "TransPenChk";
        QTest::newRow("pen 4") << "pen" << 4 << "";
        QTest::newRow("pen 0") << "pen" << 0 << "";
        QTest::newRow("eraser 2") << "erase" << 2 << "FreeEraserChk";
        QTest::newRow("eraser 3") << "erase" << 3 << "";
        QTest::newRow("figure 2") << "figure" << 2 << "FigureEArrowExt";
        QTest::newRow("figure 8") << "figure" << 8 << "FigureDotLineExt";
        QTest::newRow("figure 13") << "figure" << 13 << "FigureSmartExt";
        QTest::newRow("figure 14") << "figure" << 14 << "";
        // Colours count from 0 to 14, unlike pens; the rows at -1 and 15 test just outside both
        // ends.
        QTest::newRow("colour 0") << "color" << 0 << "ColorW";
        QTest::newRow("colour 9") << "color" << 9 << "ColorNa";
        QTest::newRow("colour 14") << "color" << 14 << "ColorDP";
        QTest::newRow("colour 15") << "color" << 15 << "";
        QTest::newRow("colour -1") << "color" << -1 << "";
    }

    void typeKeys()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(QString, key);
        QString got;
        // Any kind other than the three named here is taken as a colour, so a misspelt kind would
        // test ColorKey.
        if (kind == "pen")
            got = PenTypeKey(value);
        else if (kind == "erase")
            got = EraseTypeKey(value);
        else if (kind == "figure")
            got = FigureTypeKey(value);
        else
            got = ColorKey(value);
        QCOMPARE(got, key);
    }
};

// Runs without a GUI application, so tests added here can't create widgets or pixmaps.
QTEST_GUILESS_MAIN(TestBarTable)
#include "tst_table.moc"
