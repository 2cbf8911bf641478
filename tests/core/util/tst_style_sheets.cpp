/*
 * Pins the exact text of the style sheets that iUtil builds and the pixels of its pen cursors.
 * Fixed sheets are compared whole through one table, while separate tests cover number formatting,
 * border choice, button variants and a font family containing a placeholder. The cursor tests
 * first resolve an index and a colour to a palette entry, then compare the cursor with that
 * entry's own picture drawn at the same size. The tests share no state and can run in any order.
 */
#include <QtTest>

#include "core/util/iUtil.h"

class TestStyleSheets : public QObject
{
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void paddingIsShortestForm();
    void colorButtonBorder();
    void tabButtonVariants();
    void familyIsInsertedLiterally();
    void penCursor_data();
    void penCursor();
    void penCursorNotFound();
};

// The sheets are built here, while the table is filled, and stored as plain strings; templates()
// only compares them. Numeric arguments within a row differ from one another, so swapping two of
// them changes the text and fails the row.
void TestStyleSheets::templates_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("frame label")
        << iUtil::GetFrameLabelStyle()
        << R"(QLabel {background-color: rgb(255, 255, 255);border-width: 1px;border-color: black;}QFrame {border: 1px solid rgb(170, 170, 170);})";
    QTest::newRow("progress bar")
        << iUtil::GetProgressBarStyle()
        << R"(QProgressBar {background-color: rgba(222,222,222,255);color: rgba(0,0,0,0); border-width: 0px; }QProgressBar::chunk {background-color: rgba(25,150,245,255); })";
    QTest::newRow("label")
        << iUtil::GetLabelStyle(13, "Segoe UI", 7.5)
        << R"(QLabel {font: 13pt "Segoe UI";color:rgba(0,0,0,255);padding-left: 7.5px;background-color:rgba(255,255,255,0);}QLabel:disabled {font: 13pt "Segoe UI";color:rgba(167,167,167,255);background-color:rgba(255,255,255,0);})";
    // The argument order differs from the label row: family, width, then font size. 11 becomes the
    // font size, while 20 sets the width of both the drop-down and its arrow. The family also
    // stands without quotes here.
    QTest::newRow("combo box")
        << iUtil::GetComboBoxStyle("Segoe UI", 20, 11)
        << R"(QComboBox {font: 11pt Segoe UI;padding-left:10px;border-width: 2px;border-color: rgba(145, 145, 145, 255);border-style: solid;background-color: rgba(255,255,255,255); }QComboBox::drop-down {width:20px;border-style: solid;border-width: 0px;border-color: #DADADA; }QComboBox::down-arrow {width:20px;image: url(:/MainMenu/DropDown); })";
    // Apart from the values passed in, only the border colour differs from the plain combo box.
    QTest::newRow("blue combo box")
        << iUtil::GetComboBoxStyleBlue("Arial", 30, 9)
        << R"(QComboBox {font: 9pt Arial;padding-left:10px;border-width: 2px;border-color: rgba(25, 150, 245, 255);border-style: solid;background-color: rgba(255,255,255,255); }QComboBox::drop-down {width:30px;border-style: solid;border-width: 0px;border-color: #DADADA; }QComboBox::down-arrow {width:30px;image: url(:/MainMenu/DropDown); })";
    // The 6 is the left padding. The border widths are fixed in the sheet, 2px normally and 3px
    // with focus.
    QTest::newRow("line edit")
        << iUtil::GetLineEditStyle(12, "Arial", 6)
        << R"(QLineEdit {font: 12pt "Arial";color:rgba(185,185,185,255);padding-left: 6px;border-style: solid;border-width: 2px;border-color: rgba(221,221,221,255);border-radius: 0;background-color:rgba(255,255,255,255); }QLineEdit:focus {font: 12pt "Arial";color:rgba(0,0,0,255);border: 3px solid rgb(33,159,255); })";
    QTest::newRow("scroll bar")
        << iUtil::GetScrollBarStyle(8)
        << R"(QScrollBar:vertical{width:8px;background-color: rgba(152, 152, 152, 255);}QScrollBar::handle:vertical{border: none;background: none;}QScrollBar::add-line:vertical{border: none;background: none;}QScrollBar::sub-line:vertical{border: none;background: none;}QScrollBar::sub-page:vertical{background-color:rgba(246, 246, 246, 255);}QScrollBar::add-page:vertical{background-color:rgba(246, 246, 246, 255);})";
    // The last three numbers are border width, corner radius and indicator side, in that order. A
    // radius of 8 is half the side of 16, which makes the indicator round; the caller has to keep
    // that ratio, as each value is inserted as given.
    QTest::newRow("radio button")
        << iUtil::GetRadioBtnStyle(10, "Arial", 2, 8, 16)
        << R"(QRadioButton {font: 10pt "Arial";color:rgba(0, 0, 0, 255);background-color:rgba(25, 150, 245, 0);}QRadioButton::disabled {font: 10pt "Arial";color:rgba(167, 167, 167, 255);background-color:rgba(25, 150, 245, 0);}QRadioButton::indicator::unchecked {width: 16px;height: 16px;border: 2px solid rgb(119,119,119);border-radius: 8px;background-color: white;}QRadioButton::indicator::checked {width: 16px;height: 16px;border: 2px solid rgba(25, 150, 245, 255);border-radius: 8px;background: qradialgradient(cx:0, cy:0, radius:1, fx:1, fy:1, stop:0.25 black, stop:0.3 white);}QRadioButton::indicator::disabled {width: 16px;height: 16px;font: 10pt "Arial";color:rgba(167,167,167,255);background-color:rgba(255,255,255,0);border: 2px solid rgba(167, 167, 167, 255);border-radius: 8px;})";
    QTest::newRow("link label")
        << iUtil::GetLinkLabelStyle(11, "Arial")
        << R"(QLabel {font: 75 bold 11pt "Arial";color:rgba(33,159,255,255);background-color:rgba(255,255,255,0); }QLabel:hover {border-style: solid;border-width: 0px;border-color: rgba(11,105,135,255);background-color:rgba(209,237,255,255); })";
    QTest::newRow("red round button")
        << iUtil::GetRedRoundBtnStyle(14, "Arial")
        << R"(QPushButton {font: 14pt "Arial";color:rgba(255,255,255,255);border-radius: 30px;background-color:rgba(187,0,25,255);})";
}

void TestStyleSheets::templates()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    // The comparison covers every character, so even a changed space before a closing brace fails,
    // although Qt would read the sheet the same way.
    QCOMPARE(actual, expected);
}

void TestStyleSheets::paddingIsShortestForm()
{
    // A whole number loses its decimals (15.0 gives 15px) while 22.5 keeps its fraction. Including
    // "px;" in the search rules out forms such as 15.0px.
    QVERIFY(iUtil::GetLabelStyle(13, "Arial", 15.0).contains("padding-left: 15px;"));
    QVERIFY(iUtil::GetMenuBtnStyle(13, "Arial", 22.5).contains("padding-left: 22.5px;"));
    QVERIFY(iUtil::GetSubMenuBtnStyle(13, "Arial", 10).contains("padding-left: 10px;"));
}

void TestStyleSheets::colorButtonBorder()
{
    // Pure white is the special case: its border turns grey, 150 in each channel, in the normal,
    // hover and checked rules alike. The fill keeps its colour on hover and only its alpha drops,
    // to 155.
    QCOMPARE(
        iUtil::GetColorBtnStyle(4, 6, 255, 255, 255),
        QString(
            R"(QPushButton {border-style: solid;border-width: 2px;border-radius: 4px 6px;border-color: rgba(150,150,150,255);background-color:rgba(255,255,255,255);}QPushButton:hover {border-color: rgba(150,150,150,255);background-color: rgba(255,255,255,155);}QPushButton:checked {border-width: 2px;border-color: rgba(150,150,150,255);background-color: rgba(255,255,255,255);})"));
    // One channel a single step below 255 is enough to leave the special case. The border is then
    // white, not the fill colour, as the blue value of 254 appears only in the background.
    const QString nearWhite = iUtil::GetColorBtnStyle(4, 6, 255, 255, 254);
    QVERIFY(
        nearWhite.contains("border-color: rgba(255,255,255,255);background-color:rgba(255,255,254,255);"));
    // Covers the hover and checked rules too, which the search above does not reach. It works
    // because none of the arguments, nor the hover alpha of 155, contains the digits 150.
    QVERIFY(!nearWhite.contains("150"));
}

void TestStyleSheets::tabButtonVariants()
{
    // A variant past either end of 0 and 1 gives an empty sheet, while 0 and 1 themselves give the
    // same one.
    QCOMPARE(iUtil::GetTabBtnStyle(12, "Arial", 2), QString());
    QCOMPARE(iUtil::GetTabBtnStyle(12, "Arial", -1), QString());
    QCOMPARE(iUtil::GetTabBtnStyle(12, "Arial", 0), iUtil::GetTabBtnStyle(12, "Arial", 1));
    QVERIFY(iUtil::GetTabBtnStyle(12, "Arial", 0).startsWith(R"(QPushButton {font: 75 bold 12pt "Arial";)"));
}

void TestStyleSheets::familyIsInsertedLiterally()
{
    // The %1 belongs to the family name and must survive. With chained QString::arg calls, a
    // family inserted before the size would have its own %1 replaced by the 9.
    QCOMPARE(
        iUtil::GetBoldLabelStyle(9, "Odd %1 Font"),
        QString(
            R"(QLabel {font: 75 bold 9pt "Odd %1 Font";color:rgba(0,0,0,255);background-color:rgba(246, 246, 246, 0);})"));
}

// entry is the palette position expected from index and color; size is the expected side in
// pixels, 32 times ratio, so 1.5 gives 48 and 1.25 gives 40.
void TestStyleSheets::penCursor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    // The colour matches no palette entry, as penCursorNotFound shows, yet index 3 is accepted
    // without consulting it.
    QTest::newRow("index wins") << 3 << QColor(1, 2, 3) << 1.0 << 3 << 32;
    // Index 20 names no entry, so the colour decides, and opaque red is found at entry 12.
    QTest::newRow("colour beyond the palette index") << 20 << QColor(255, 0, 0) << 1.5 << 12 << 48;
    // Red would lead to entry 12, but index 0 counts as a valid index and is not treated as unset.
    QTest::newRow("index 0 is always white") << 0 << QColor(255, 0, 0) << 1.0 << 0 << 32;
    QTest::newRow("half ratio truncates") << 10 << QColor(0, 0, 0) << 1.25 << 10 << 40;
}

void TestStyleSheets::penCursor()
{
    QFETCH(int, index);
    QFETCH(QColor, color);
    QFETCH(double, ratio);
    QFETCH(int, entry);
    QFETCH(int, size);
    QCOMPARE(iUtil::PenCursorEntry(index, color), entry);
    const QCursor cursor = iUtil::GetPenCursor(index, color, ratio);
    // The hot spot is the same at every ratio tested; it does not grow with the picture.
    QCOMPARE(cursor.hotSpot(), QPoint(5, 4));
    const QPixmap pm = cursor.pixmap();
    QCOMPARE(pm.size(), QSize(size, size));
    const QSize box(size, size);
    // Drawing the entry's resource at the same size shows that the cursor carries the right
    // picture, not merely one of the right dimensions.
    const QPixmap expected = iUtil::GetSvgPixmap(iUtil::PenCursorResource(entry), box, QPoint(0, 0), box);
    QVERIFY(!expected.isNull());
    // QImage equality also depends on the pixel format, so both sides are brought to one format
    // first.
    QCOMPARE(pm.toImage().convertToFormat(QImage::Format_ARGB32),
             expected.toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestStyleSheets::penCursorNotFound()
{
    QCOMPARE(iUtil::PenCursorEntry(20, QColor(1, 2, 3)), -1);
    // The same red with full alpha is found at entry 12, so alpha takes part in the match.
    QCOMPARE(iUtil::PenCursorEntry(20, QColor(255, 0, 0, 127)), -1); // alpha must be 255
    const QCursor cursor = iUtil::GetPenCursor(20, QColor(1, 2, 3), 1.0);
    QVERIFY(cursor.pixmap().isNull());
    // Entry 14 still has a colour while 15 has no resource, which marks the upper end of the
    // palette.
    QCOMPARE(iUtil::PenCursorResource(15), QString());
    QCOMPARE(iUtil::PenPaletteColor(14), QColor(50, 1, 95));
}

// QPixmap and QCursor need a running GUI application, which this macro creates before the tests
// start; QTEST_APPLESS_MAIN would not do here.
QTEST_MAIN(TestStyleSheets)
#include "tst_style_sheets.moc"
