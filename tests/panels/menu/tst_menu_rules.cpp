// The side menu's tables and the side-panel stack rules, without a window.

#include "panels/menu/MenuLayout.h"
#include "panels/menu/SidePanels.h"

#include <QtTest>

// Works on plain tables and functions, so a change to a menu row or a panel's level can be checked
// here without building the menu.
class TestMenuRules : public QObject
{
    Q_OBJECT

    static int top(double ratio, const QString& object)
    {
        // Gives -1 for an unknown name. No expected top is negative, so a misspelt object name
        // fails its row.
        for (const MenuLayout::Row& r : MenuLayout::rows(ratio))
            if (r.object == object)
                return r.top;
        return -1;
    }

private slots:
    void topsAtRatioOne()
    {
        QStringList objects;
        QVector<int> tops;
        for (const MenuLayout::Row& r : MenuLayout::rows(1.0)) {
            objects << r.object;
            tops << r.top;
        }
        // Entries follow each other at 42, an entry of 40 and a gap of 2. A separator line comes
        // 61 after the entry before it, and the next entry 23 after the line: 126, 187, 210.
        QCOMPARE(tops,
                 (QVector<int>{0, 42, 84, 126, 187, 210, 252, 294, 355, 378, 420, 462, 523, 546, 588, 649, 672}));
        QCOMPARE(objects.first(), QStringLiteral("Btn_NewLecture"));
        QCOMPARE(objects.last(), QStringLiteral("Btn_Exit"));
        // The last entry's top, its height and 20 pixels below it.
        QCOMPARE(MenuLayout::contentsHeight(1.0), 672 + 40 + 20);
    }

    void scaledValuesTruncateOnce_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("object");
        // Each separator line passed adds 2 pixels that do not grow with the ratio. Btn_Upload
        // stands below two lines, so its 462 is 458 + 4, and at 1.25 that gives 572.5 + 4 = 576.5,
        // cut to 576. Btn_Exit stands below four and gets 8.
        QTest::addColumn<int>("expected");
        QTest::newRow("open 1.5") << 1.5 << "Btn_Open" << 63;
        QTest::newRow("line_1 1.5") << 1.5 << "line_1" << 280;       // 280.5
        QTest::newRow("exit 1.5") << 1.5 << "Btn_Exit" << 1004;      // 996 + 8 unscaled
        QTest::newRow("exit 1.25") << 1.25 << "Btn_Exit" << 838;     // 830 + 8
        QTest::newRow("upload 1.25") << 1.25 << "Btn_Upload" << 576; // 572.5 + 4
        QTest::newRow("config 1.75") << 1.75 << "Btn_Config" << 951; // 945 + 6
    }
    void scaledValuesTruncateOnce()
    {
        QFETCH(double, ratio);
        QFETCH(QString, object);
        QFETCH(int, expected);
        QCOMPARE(top(ratio, object), expected);
    }

    void frameNumbers()
    {
        QCOMPARE(MenuLayout::scrollTop(1.0), 75);
        // 75 * 1.5 = 112.5 loses its fraction.
        QCOMPARE(MenuLayout::scrollTop(1.5), 112);
        QCOMPARE(MenuLayout::entryHeight(1.5), 60);
        // The icon size depends on the edition as well as on the ratio: 36 * 1.5 = 54 for one and
        // 40 * 1.5 = 60 for the other.
        QCOMPARE(MenuLayout::windowModeIconSize(1.5, brand::Code::Vistrel), 54);
        QCOMPARE(MenuLayout::windowModeIconSize(1.5, brand::Code::Fendor), 60);
    }

    void entriesAndKeys()
    {
        const QVector<MenuLayout::Entry>& e = MenuLayout::entries();
        QCOMPARE(e.size(), 13);
        QStringList keys;
        // Entries without a key never take a mark; 7 of the 13 have one.
        for (const MenuLayout::Entry& x : e)
            if (!x.checkKey.isEmpty())
                keys << x.checkKey;
        QCOMPARE(keys, (QStringList{"PDFLoad", "ImageLoad", "PageExport", "MultiWrite", "Upload", "Config", "Info"}));
        QVERIFY(MenuLayout::checkedFor("Info", "Info"));
        // Keys are compared with their case.
        QVERIFY(!MenuLayout::checkedFor("Info", "info"));
        // Two empty strings are equal but must not count as a match, or the entries without a key
        // would light up whenever no key is set.
        QVERIFY(!MenuLayout::checkedFor(QString(), QString()));
    }

    void recordingLockByEdition()
    {
        const QStringList base = MenuLayout::recordingLocked(brand::Code::Vistrel);
        QVERIFY(!base.contains("Btn_Info"));
        // These stay usable while recording; the list below names the ones that are locked.
        for (const char* open : {"Btn_Office", "Btn_ImageLoad", "Btn_MultiWrite"})
            QVERIFY(!base.contains(open));
        for (const char* locked : {"Btn_NewLecture", "Btn_Open", "Btn_Save", "Btn_SaveAs", "Btn_PageExport",
                                   "Btn_WindowMode", "Btn_Config", "Btn_Exit"})
            QVERIFY(base.contains(locked));
        // Only Btn_Info is checked to differ between editions. The last two codes are close in
        // name but give opposite answers, so the rule goes by the exact code.
        QVERIFY(MenuLayout::recordingLocked(brand::Code::Torva).contains("Btn_Info"));
        QVERIFY(MenuLayout::recordingLocked(brand::Code::Pellix).contains("Btn_Info"));
        QVERIFY(!MenuLayout::recordingLocked(brand::Code::PellixL).contains("Btn_Info"));
    }

    void panelLevels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("hideSlot");
        QTest::newRow("menu") << "MenuWidget" << 1 << "OptMenuWidget_Hide";
        QTest::newRow("hub") << "ConfigWidget" << 2 << "OptConfigWidget_Hide";
        QTest::newRow("writers") << "MultiWriteWidget" << 2 << "OptMultiWriteWidget_Hide";
        QTest::newRow("language") << "LanguageWidget" << 3 << "OptLanguageWidget_Hide";
        // The slot name cannot be built from the panel's name alone: this one has an extra part in
        // the middle.
        QTest::newRow("use env") << "UseEnvWidget" << 3 << "OptConfig_UseEnvWidget_Hide";
        QTest::newRow("camera") << "RecCameraSetWidget" << 4 << "OptRecCameraSetWidget_Hide";
        // A widget that is no side panel gets level 0 and an empty slot name.
        QTest::newRow("other") << "PenWidgetNew" << 0 << "";
    }
    void panelLevels()
    {
        QFETCH(QString, name);
        QFETCH(int, level);
        QFETCH(QString, hideSlot);
        QCOMPARE(SidePanels::level(name), level);
        QCOMPARE(SidePanels::hideSlot(name), hideSlot);
    }

    void clearClosesTheLevelAndDeeper()
    {
        // The argument is the lowest level to close. No panel has level 0, so 0 and 1 both give
        // the full list of 19, and 5 gives nothing because the levels end at 4.
        QCOMPARE(SidePanels::closedBy(0).size(), 19);
        QCOMPARE(SidePanels::closedBy(1), SidePanels::closedBy(0));
        const QStringList three = SidePanels::closedBy(3);
        QVERIFY(!three.contains("MenuWidget") && !three.contains("ConfigWidget"));
        QVERIFY(three.contains("FolderWidget") && three.contains("RecMicSetWidget"));
        QCOMPARE(SidePanels::closedBy(5), QStringList());
        // Most of the name rule is plain: a panel's member is called like the panel, as in the
        // next line, but this one drops the ending.
        QCOMPARE(SidePanels::memberName("MultiWriteWidget"), QStringLiteral("MultiWrite"));
        QCOMPARE(SidePanels::memberName("FolderWidget"), QStringLiteral("FolderWidget"));
    }

    void slides()
    {
        // The menu comes in from beyond the left edge; a side panel from
        // under its parents.
        QCOMPARE(SidePanels::openFrom("MenuWidget", 245, 800), QRect(-245, 0, 245, 800));
        // The last argument is the x where the panel comes to rest: 0 for the menu, the sum of its
        // parents' offsets for a deeper panel.
        QCOMPARE(SidePanels::openTo("MenuWidget", 245, 800, 0), QRect(0, 0, 245, 800));
        QCOMPARE(SidePanels::openFrom("FolderWidget", 335, 800), QRect(0, 0, 335, 800));
        // 244 beside the menu plus 239 beside the hub makes 483, the same offsets that the
        // configuration layout gives for a third-level panel.
        QCOMPARE(SidePanels::openTo("FolderWidget", 335, 800, 244 + 239), QRect(483, 0, 335, 800));
        // Closing takes the offset off again, 483 - 483 = 0, so the panel slides back to where it
        // opened from with its size unchanged.
        QCOMPARE(SidePanels::closeTo(QRect(483, 0, 335, 800), 483), QRect(0, 0, 335, 800));
        QCOMPARE(SidePanels::closeTo(QRect(0, 0, 245, 800), 0), QRect(0, 0, 245, 800));
    }
};

// No application object is created here, so a test added to this class cannot make a widget.
QTEST_APPLESS_MAIN(TestMenuRules)
#include "tst_menu_rules.moc"
