#include "mainwindow/buttons/ButtonData.h"

#include <QtTest>

class TestButtons : public QObject
{
    Q_OBJECT

    ButtonTable table;

private slots:
    void initTestCase()
    {
        ButtonSkins::fillMainTable(
            table, [](const QString& group, int key) { return QStringLiteral("%1 %2").arg(group).arg(key); });
    }

    void tableShape()
    {
        QCOMPARE(table.size(), 92);
        QCOMPARE(table.first().name, QStringLiteral("Menu"));
        QCOMPARE(table.last().name, QStringLiteral("GraphNote"));
        for (const ButtonData& row : table)
            QVERIFY2(row.imageDisabled.isEmpty(), qPrintable(row.name));
    }

    void styleSheet_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("toolTip");

        const QString undo = "QPushButton {border-image: url(:/MainBtn/Undo1);}"
                             "QPushButton:hover {border-image: url(:/MainBtn/Undo2);}"
                             "QPushButton:pressed {border-image: url(:/MainBtn/Undo3);}"
                             "QPushButton:disabled {border-image: url(:/MainBtn/Undo);}";
        QTest::newRow("greyable: disabled part") << "Undo" << undo << "Hint 975";
        QTest::newRow("next page: three parts")
            << "NextPage"
            << "QPushButton {border-image: url(:/MainBtn/NextPage1);}"
               "QPushButton:hover {border-image: url(:/MainBtn/NextPage2);}"
               "QPushButton:pressed {border-image: url(:/MainBtn/NextPage3);}"
            << "Hint 983";
        QTest::newRow("move all: disabled then checked")
            << "MoveAll"
            << "QPushButton {border-image: url(:/MainBtn/MoveAll1);}"
               "QPushButton:hover {border-image: url(:/MainBtn/MoveAll2);}"
               "QPushButton:pressed {border-image: url(:/MainBtn/MoveAll3);}"
               "QPushButton:disabled {border-image: url(:/MainBtn/MoveAll);}"
               "QPushButton:checked {border-image: url(:/MainBtn/MoveAll3);}"
            << "Hint 960";
        QTest::newRow("other keys: checked part")
            << "Select"
            << "QPushButton {border-image: url(:/MainBtn/Select1);}"
               "QPushButton:hover {border-image: url(:/MainBtn/Select2);}"
               "QPushButton:pressed {border-image: url(:/MainBtn/Select3);}"
               "QPushButton:checked {border-image: url(:/MainBtn/Select3);}"
            << "Hint 936";
        QTest::newRow("record screen: own folder and base")
            << "RecScreen"
            << "QPushButton {border-image: url(:/Record/Screen1);}"
               "QPushButton:hover {border-image: url(:/Record/Screen2);}"
               "QPushButton:pressed {border-image: url(:/Record/Screen3);}"
               "QPushButton:disabled {border-image: url(:/Record/Screen);}"
            << "Config 358";
        QTest::newRow("pen family digit") << "ekBrush5"
                                          << "QPushButton {border-image: url(:/Pen/BrushPen51);}"
                                             "QPushButton:hover {border-image: url(:/Pen/BrushPen52);}"
                                             "QPushButton:pressed {border-image: url(:/Pen/BrushPen53);}"
                                             "QPushButton:checked {border-image: url(:/Pen/BrushPen53);}"
                                          << "Hint 959";
        QTest::newRow("fixed tooltip") << "PTMode"
                                       << "QPushButton {border-image: url(:/MainBtn/PTMode1);}"
                                          "QPushButton:hover {border-image: url(:/MainBtn/PTMode2);}"
                                          "QPushButton:pressed {border-image: url(:/MainBtn/PTMode3);}"
                                          "QPushButton:checked {border-image: url(:/MainBtn/PTMode3);}"
                                       << "PT Mode";
    }

    void styleSheet()
    {
        QFETCH(QString, key);
        QFETCH(QString, sheet);
        QFETCH(QString, toolTip);
        QString tip;
        QCOMPARE(ButtonSkins::styleSheet(table, key, tip), sheet);
        QCOMPARE(tip, toolTip);
    }

    void unknownKeyKeepsToolTip()
    {
        QString tip = QStringLiteral("old");
        QVERIFY(ButtonSkins::styleSheet(table, QStringLiteral("FreePen1"), tip).isEmpty());
        QCOMPARE(tip, QStringLiteral("old"));
    }

    void firstRowWins()
    {
        ButtonTable t;
        ButtonSkins::insertRow(t, "A", "F", "one", "first");
        ButtonSkins::insertRow(t, "A", "F", "two", "second", "_Disable");
        QCOMPARE(t[1].extra, QStringLiteral("two_Disable"));
        QString tip;
        QVERIFY(ButtonSkins::styleSheet(t, "A", tip).contains("one1"));
        QCOMPARE(tip, QStringLiteral("first"));
    }
};

QTEST_APPLESS_MAIN(TestButtons)
#include "tst_buttons.moc"
