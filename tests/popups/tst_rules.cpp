/*
 * Checks the rules behind the popups as plain calculations: button pictures and style sheets,
 * scaling from design units to pixels, pen colours and widths, figure types, and what the record
 * button offers and where its popup goes. Values go in and results are compared, and the tests
 * themselves create no widget. Many of them run over rows of input and expected output, with the
 * rows chosen at the ends of a range and just beyond. Where a test needs a button table or a
 * configuration it builds its own, so the tests can run in any order.
 */
#include "popups/PenColorTable.h"
#include "popups/PenWidthRules.h"
#include "popups/PopupButtonTable.h"
#include "popups/PopupScale.h"
#include "popups/RecordKindRules.h"
#include "popups/ToolKinds.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"

#include <QtTest>

// Qt Test pairs a slot with its _data slot by name and runs it once per row, so both must be
// renamed together. QFETCH needs the exact name and type of a column, and a row must fill the
// columns in the order they were added.
class TestPopupRules : public QObject
{
    Q_OBJECT

private slots:
    void imagePaths_data();
    void imagePaths();
    void firstRowWinsAndUnknownKeysGiveNothing();
    void olderStyleSheet();
    void scaling_data();
    void scaling();
    void labelStyles();
    void colourTable_data();
    void colourTable();
    void colourTableMatchesCorePalette();
    void widthSteps_data();
    void widthSteps();
    void widthPictures();
    void windowModeWidthSettings();
    void figureTypes_data();
    void figureTypes();
    void recordKinds_data();
    void recordKinds();
    void recordButtonPress();
    void recordPopupPlace_data();
    void recordPopupPlace();
};

// States 1 to 3 append their digit to the picture name, so state 1 gives :/Pen/FreePen1. State 0
// depends on the generation: Newer uses the bare name, Older leaves only the folder part. States
// -1 and 4, just outside the range, give an empty path.
void TestPopupRules::imagePaths_data()
{
    // The enum travels as an int, a type the meta-type system already knows, and imagePaths casts
    // it back.
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("path");
    QTest::newRow("newer normal") << int(PopupButtonTable::Newer) << 1 << ":/Pen/FreePen1";
    QTest::newRow("newer hover") << int(PopupButtonTable::Newer) << 2 << ":/Pen/FreePen2";
    QTest::newRow("newer pressed") << int(PopupButtonTable::Newer) << 3 << ":/Pen/FreePen3";
    QTest::newRow("newer disabled") << int(PopupButtonTable::Newer) << 0 << ":/Pen/FreePen";
    QTest::newRow("older disabled is empty") << int(PopupButtonTable::Older) << 0 << ":/Pen/";
    QTest::newRow("state out of range") << int(PopupButtonTable::Newer) << 4 << "";
    QTest::newRow("negative state") << int(PopupButtonTable::Newer) << -1 << "";
}

void TestPopupRules::imagePaths()
{
    QFETCH(int, generation);
    QFETCH(int, state);
    QFETCH(QString, path);
    PopupButtonTable table(static_cast<PopupButtonTable::Generation>(generation));
    table.InsertBtnImageInfo("FreePen", "Pen", "FreePen", "Free pen", "extra");
    QString tip;
    QCOMPARE(table.GetBtnImagePath("FreePen", state, tip), path);
    // The tip is expected for every row, even where the state is out of range and the path is
    // empty: finding the key is enough.
    QCOMPARE(tip, QString("Free pen"));
    QCOMPARE(table.rows().first().extra, QString("extra"));
}

// Two rows may share a key, and the lookup then takes both path and tip from the one inserted
// first.
void TestPopupRules::firstRowWinsAndUnknownKeysGiveNothing()
{
    PopupButtonTable table;
    table.InsertBtnImageInfo("Key", "First", "A", "first tip");
    table.InsertBtnImageInfo("Key", "Second", "B", "second tip");
    QString tip = "untouched";
    QCOMPARE(table.GetBtnImagePath("Key", 1, tip), QString(":/First/A1"));
    QCOMPARE(tip, QString("first tip"));
    // Reset because the lookup above overwrote it. The last check can then show that a failed
    // lookup leaves the caller's tip alone.
    tip = "untouched";
    QVERIFY(table.GetBtnImagePath("Nothing", 1, tip).isEmpty());
    QVERIFY(table.GetBtnStyleSheet("Nothing", tip).isEmpty());
    QCOMPARE(tip, QString("untouched"));
}

void TestPopupRules::olderStyleSheet()
{
    PopupButtonTable table(PopupButtonTable::Older);
    table.InsertBtnImageInfo("White", "Page", "White", "tip");
    QString tip;
    // Pressed and checked share picture 3. Between rules of equal weight Qt lets the later one
    // win, so a checked button keeps that picture under the mouse; the order of the rules
    // therefore matters, and the exact text comparison guards it.
    QCOMPARE(table.GetBtnStyleSheet("White", tip),
             QString("QPushButton {border-image: url(:/Page/White1);}"
                     "QPushButton:hover {border-image: url(:/Page/White2);}"
                     "QPushButton:pressed {border-image: url(:/Page/White3);}"
                     "QPushButton:checked {border-image: url(:/Page/White3);}"));
    QCOMPARE(tip, QString("tip"));
}

void TestPopupRules::scaling_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("1.0 keeps the form") << 1.0 << QRect(165, 85, 40, 40) << QRect(165, 85, 40, 40);
    // Values are cut, not rounded: 165 x 1.5 = 247.5 gives 247 and 85 x 1.5 = 127.5 gives 127. The
    // next row shows the same for a size, where 210 x 1.25 = 262.5 gives 262.
    QTest::newRow("1.5 truncates each value") << 1.5 << QRect(165, 85, 40, 40) << QRect(247, 127, 60, 60);
    QTest::newRow("1.25 figure popup") << 1.25 << QRect(0, 0, 210, 130) << QRect(0, 0, 262, 162);
    QTest::newRow("1.5 eraser popup") << 1.5 << QRect(0, 0, 130, 50) << QRect(0, 0, 195, 75);
}

void TestPopupRules::scaling()
{
    QFETCH(double, ratio);
    QFETCH(QRect, design);
    QFETCH(QRect, pixels);
    QCOMPARE(PopupScale::rect(design, ratio), pixels);
}

void TestPopupRules::labelStyles()
{
    using PopupScale::Panel;
    QCOMPARE(PopupScale::labelBarStyle(Panel::Dark, 1.0),
             QString("background-color: rgba(0, 0, 0, 178);border-radius:5;"));
    QCOMPARE(PopupScale::labelBarStyle(Panel::Dark, 1.5),
             QString("background-color: rgba(0, 0, 0, 178);border-radius:7.5;"));
    QCOMPARE(PopupScale::labelBarStyle(Panel::White, 1.25),
             QString("background-color: rgba(255, 255, 255, 255);border-radius:6.25;"));
    QCOMPARE(PopupScale::labelBarStyle(Panel::Older, 1.25),
             QString("background-color: rgba(255, 255, 255, 180);border-radius:12.5;"));
}

// Indexes run from 0 to 14 while the button names count from 1, so index 2 belongs to
// Btn_SubColor3. The rows for -1 and 15 expect empty strings and an invalid colour, not a fallback
// entry.
void TestPopupRules::colourTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<QString>("button");
    QTest::newRow("white") << 0 << "ColorW" << QColor(255, 255, 255) << ":/Cursor/Pen_Cursor_White"
                           << "Btn_SubColor1";
    QTest::newRow("green") << 2 << "ColorGn" << QColor(151, 219, 63) << ":/Cursor/Pen_Cursor_Green"
                           << "Btn_SubColor3";
    QTest::newRow("black") << 10 << "ColorBk" << QColor(0, 0, 0) << ":/Cursor/Pen_Cursor_Black"
                           << "Btn_SubColor11";
    QTest::newRow("deep purple") << 14 << "ColorDP" << QColor(50, 1, 95) << ":/Cursor/Pen_Cursor_Deeppurple"
                                 << "Btn_SubColor15";
    QTest::newRow("below range") << -1 << "" << QColor() << ""
                                 << "";
    QTest::newRow("above range") << 15 << "" << QColor() << ""
                                 << "";
}

void TestPopupRules::colourTable()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QColor, color);
    QFETCH(QString, cursor);
    QFETCH(QString, button);
    // An empty key in the row marks an index out of range, so the column also serves as the
    // expected answer of isValid.
    QCOMPARE(PenColorTable::isValid(index), !key.isEmpty());
    QCOMPARE(PenColorTable::key(index), key);
    QCOMPARE(PenColorTable::color(index), color);
    QCOMPARE(PenColorTable::cursorPath(index), cursor);
    QCOMPARE(PenColorTable::buttonName(index), button);
    // The way back from colour to index is checked only for rows that have a colour.
    if (color.isValid())
        QCOMPARE(PenColorTable::indexOf(color), index);
}

void TestPopupRules::colourTableMatchesCorePalette()
{
    QSet<QString> keys;
    for (int i = 0; i < PenColorTable::kCount; ++i) {
        QCOMPARE(PenColorTable::color(i).alpha(), 255);
        // The core palette must list the same colours in the same order. Reordering either table
        // alone fails here.
        QCOMPARE(iUtil::PenCursorEntry(-1, PenColorTable::color(i)), i);
        keys.insert(PenColorTable::key(i));
    }
    // A set drops repeats, so a full count proves that no two entries share a key.
    QCOMPARE(keys.size(), PenColorTable::kCount);
    QCOMPARE(PenColorTable::indexOf(QColor(1, 2, 3)), -1);
}

// The steps stop at the ends but do not pull a stray value into range: stepUp leaves 10 and 12 as
// they are, stepDown leaves 1 and 0. Only clamp enforces 1 to 10, turning 0 into 1 and 12 into 10.
void TestPopupRules::widthSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("clamped");
    QTest::newRow("lowest") << 1 << 1 << 2 << 1;
    QTest::newRow("middle") << 4 << 3 << 5 << 4;
    QTest::newRow("highest") << 10 << 9 << 10 << 10;
    QTest::newRow("unset setting") << 0 << 0 << 1 << 1;
    QTest::newRow("too wide") << 12 << 11 << 12 << 10;
}

void TestPopupRules::widthSteps()
{
    QFETCH(int, value);
    QFETCH(int, down);
    QFETCH(int, up);
    QFETCH(int, clamped);
    QCOMPARE(PenWidthRules::stepDown(value), down);
    QCOMPARE(PenWidthRules::stepUp(value), up);
    QCOMPARE(PenWidthRules::clamp(value), clamped);
}

void TestPopupRules::widthPictures()
{
    using PenWidthRules::picture;
    QCOMPARE(picture(true, false, false, false, 1), QString(":/Pen/FreeW1"));
    QCOMPARE(picture(false, true, false, false, 10), QString(":/Pen/BrushW10"));
    QCOMPARE(picture(false, false, true, false, 7), QString(":/Pen/TransW7"));
    // The fourth flag uses the free pen's pictures.
    QCOMPARE(picture(false, false, false, true, 3), QString(":/Pen/FreeW3"));
    // With two flags set the order of choice shows: brush goes before trans. With none set, as in
    // the last check, there is no picture.
    QCOMPARE(picture(false, true, true, false, 2), QString(":/Pen/BrushW2"));
    QVERIFY(picture(false, false, false, false, 2).isEmpty());
}

// The result points at the setting itself, so it is valid only as long as config lives, and a
// write through it changes the configuration. Numbers 1 and 4 share one width. Outside 1 to 4 the
// result is null, which a caller must test for.
void TestPopupRules::windowModeWidthSettings()
{
    ConfigInfo config;
    QCOMPARE(PenWidthRules::windowModeWidth(config, 1), &config.winmode_freepen_thick);
    QCOMPARE(PenWidthRules::windowModeWidth(config, 2), &config.winmode_brush_thick);
    QCOMPARE(PenWidthRules::windowModeWidth(config, 3), &config.winmode_trans_thick);
    QCOMPARE(PenWidthRules::windowModeWidth(config, 4), &config.winmode_freepen_thick);
    QCOMPARE(PenWidthRules::windowModeWidth(config, 0), static_cast<int*>(nullptr));
    QCOMPARE(PenWidthRules::windowModeWidth(config, 5), static_cast<int*>(nullptr));
}

// Type numbers run from 1 to 13 and must convert both ways. 0 is kept for a kind that is no
// figure, such as ekFree, and 14 has no kind.
void TestPopupRules::figureTypes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::newRow("line") << "ekLine" << 1;
    QTest::newRow("end arrow") << "ekEArrow" << 2;
    QTest::newRow("bar arrow") << "ekBArrow" << 3;
    QTest::newRow("dotted line") << "ekDotLine" << 8;
    QTest::newRow("triangle") << "ekTriangle" << 9;
    QTest::newRow("filled right triangle") << "ekFillRightTriangle" << 12;
    QTest::newRow("smart figure") << "ekSmartFigure" << 13;
}

void TestPopupRules::figureTypes()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QCOMPARE(ToolKinds::figureTypeOfKind(kind), type);
    QCOMPARE(ToolKinds::kindOfFigureType(type), kind);
    QCOMPARE(ToolKinds::figureTypeOfKind("ekFree"), 0);
    QVERIFY(ToolKinds::kindOfFigureType(14).isEmpty());
    QCOMPARE(ToolKinds::figures().size(), 13);
}

// The camera is offered only together with a microphone, so a camera alone leaves just the screen,
// 001. A running preview withdraws all three choices, the screen included.
void TestPopupRules::recordKinds_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("microphone");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("offered"); // camera, microphone, screen
    QTest::newRow("both devices") << true << true << false << "111";
    QTest::newRow("camera without microphone") << true << false << false << "001";
    QTest::newRow("microphone only") << false << true << false << "011";
    QTest::newRow("no devices") << false << false << false << "001";
    QTest::newRow("preview holds the camera") << true << true << true << "000";
}

void TestPopupRules::recordKinds()
{
    QFETCH(bool, camera);
    QFETCH(bool, microphone);
    QFETCH(bool, preview);
    QFETCH(QString, offered);
    const RecordKindRules::Kinds k = RecordKindRules::offered(camera, microphone, preview);
    QCOMPARE(QString("%1%2%3").arg(int(k.camera)).arg(int(k.microphone)).arg(int(k.screen)), offered);
}

// While a recording runs, a press stops it whether or not the popup is open. The second argument
// decides only when nothing is being recorded.
void TestPopupRules::recordButtonPress()
{
    using P = RecordKindRules::Press;
    QCOMPARE(RecordKindRules::press(false, false), P::OpenPopup);
    QCOMPARE(RecordKindRules::press(false, true), P::ClosePopup);
    QCOMPARE(RecordKindRules::press(true, false), P::StopRecording);
    QCOMPARE(RecordKindRules::press(true, true), P::StopRecording);
}

void TestPopupRules::recordPopupPlace_data()
{
    // A window of 1280 x 800, a popup of 130 x 50, a gap of 10; the button
    // is 40 x 40 inside its bar.
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("place");
    // Along the bar the popup is centred on the button: 600 + 20 - 65 = 555. Across it the gap
    // counts from the bar's edge, not the button's: 5 + 60 + 10 = 75.
    QTest::newRow("top bar: below it")
        << QRect(600, 10, 40, 40) << QRect(200, 5, 800, 60) << QRect(555, 75, 130, 50);
    // Above the bar the popup's own height counts too: 735 - 10 - 50 = 675.
    QTest::newRow("bottom bar: above it")
        << QRect(600, 750, 40, 40) << QRect(200, 735, 800, 60) << QRect(555, 675, 130, 50);
    // For an upright bar the axes change places: x is 5 + 60 + 10 = 75 and y is 400 + 20 - 25 =
    // 395.
    QTest::newRow("left bar: right of it")
        << QRect(10, 400, 40, 40) << QRect(5, 200, 60, 500) << QRect(75, 395, 130, 50);
    QTest::newRow("right bar: left of it")
        << QRect(1230, 400, 40, 40) << QRect(1215, 200, 60, 500) << QRect(1075, 395, 130, 50);
    // A two-column bar: clear of its other column too.
    QTest::newRow("floating bar on the left")
        << QRect(334, 510, 40, 40) << QRect(300, 180, 110, 409) << QRect(420, 505, 130, 50);
    // The bar's centre, 1015, is right of the window's middle, 640, and the popup goes to its
    // left: 960 - 10 - 130 = 820.
    QTest::newRow("floating bar on the right")
        << QRect(1000, 510, 40, 40) << QRect(960, 180, 110, 409) << QRect(820, 505, 130, 50);
    // Centring would give 1250 + 20 - 65 = 1205, and a width of 130 from there passes 1280, so x
    // is pulled back to 1280 - 130 = 1150.
    QTest::newRow("kept inside the window")
        << QRect(1250, 10, 40, 40) << QRect(200, 5, 1080, 60) << QRect(1150, 75, 130, 50);
}

void TestPopupRules::recordPopupPlace()
{
    QFETCH(QRect, button);
    QFETCH(QRect, bar);
    QFETCH(QRect, place);
    QCOMPARE(RecordKindRules::popupPlace(button, bar, QSize(130, 50), QRect(0, 0, 1280, 800), 10), place);
}

// QColor, QRect and strings work without a GUI application. A test added here that creates a
// widget or a pixmap would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestPopupRules)
#include "tst_rules.moc"
