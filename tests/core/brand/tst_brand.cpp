/*
 * Checks the table of editions that one program can be built as: which names, folders, file types
 * and pen driver windows belong to each code. The build's own edition is checked first, against
 * the macro it was compiled with. A data table then looks up the other editions by code, so one
 * build covers their rows too. The remaining tests ask about file extensions and pen drivers for a
 * given code. No test changes anything, so they can run in any order.
 */
#include "core/brand/Brand.h"

#include <QTest>

using brand::Code;
// The table below keeps a Code in a test column, and addColumn and QFETCH accept only types known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(brand::Code)

class TestBrand : public QObject
{
    Q_OBJECT

private slots:
    void thisBuildIsVistrel()
    {
        // The first two checks hold for whichever edition is built. The macro must expand to a
        // string literal, since QStringLiteral takes nothing else.
        const brand::BrandInfo& b = brand::current();
        QCOMPARE(b.codeName, QStringLiteral(BRAND_CODE_NAME));
        QCOMPARE(b.code, brand::kCode);
        if (brand::kCode != Code::Vistrel)
            QSKIP("the rest checks the default edition");
        QCOMPARE(b.instanceKey, QStringLiteral("Vistrel"));
        // The two leading spaces are part of the title and are compared too.
        QCOMPARE(b.windowTitle, QStringLiteral("  Vistrel"));
        QCOMPARE(b.projectExt, QStringLiteral(".qdk"));
        QCOMPARE(b.contentsExt, QStringLiteral(".qdc"));
        QCOMPARE(b.settingsFile, QStringLiteral("VISTREL/Vistrel/Config.ini"));
        // The relative settingsFile is the tail of the full path, and the base folder is its head
        // without a closing slash.
        QVERIFY(brand::settingsFilePath().endsWith(QStringLiteral("/VISTREL/Vistrel/Config.ini")));
        QVERIFY(brand::settingsFilePath().startsWith(brand::settingsBaseFolder() + '/'));
        QCOMPARE(brand::settingsFolderPath() + QStringLiteral("/Config.ini"), brand::settingsFilePath());
    }

    // Values are matched to columns by position, and seven of the eight columns are strings, so
    // two swapped values still compile. The row's tag is data as well: rows() looks the code up by
    // it, so it must be the edition's exact code name.
    void rows_data()
    {
        QTest::addColumn<Code>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("projects");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("openFilter");
        QTest::addColumn<QString>("watermark");
        QTest::newRow("VISTREL") << Code::Vistrel << "Vistrel"
                                 << "  Vistrel"
                                 << "VISTREL/Vistrel/Config.ini"
                                 << "/Vistrel_Prj"
                                 << "/Vistrel Notes"
                                 << "Vistrel project file (*.qdk *.qds)"
                                 << "watermark_vistrel.png";
        // Own key and title, but the VISTREL folders and the Quenda notes folder.
        QTest::newRow("TORVA") << Code::Torva << "Quenda5"
                               << "  Quenda 5"
                               << "VISTREL/Vistrel/Config.ini"
                               << "/Vistrel_Prj"
                               << "/Quenda Notes"
                               << "Quenda project file (*.qdk *.qds)"
                               << "watermark.png";
        // Unlike TORVA, it has its own settings and projects folders. TORVA is the only row here
        // with the plain watermark.png.
        QTest::newRow("TORVAP") << Code::TorvaP << "Quenda5P"
                                << "  Quenda 5 Plus"
                                << "TORVA/Quenda5P/Config.ini"
                                << "/Quenda_Prj"
                                << "/Quenda Notes"
                                << "Quenda project file (*.qdk *.qds)"
                                << "watermark_vistrel.png";
        // Same title as VISTREL, its own key: the two do not block each other.
        QTest::newRow("MORANTI") << Code::Moranti << "Quenda"
                                 << "  Vistrel"
                                 << "VISTREL/Vistrel/Config.ini"
                                 << "/Vistrel_Prj"
                                 << "/Vistrel Notes"
                                 << "Vistrel project file (*.qdk *.qds)"
                                 << "watermark_vistrel.png";
        QTest::newRow("FENDOR") << Code::Fendor << "Inkra"
                                << "  Inkra"
                                << "Fendor/Inkra/Config.ini"
                                << "/Inkra_Prj"
                                << "/Vistrel Notes"
                                << "Inkra project file (*.ikw *.ikp)"
                                << "watermark_vistrel.png";
        // The open filter offers *.fop alone, yet fileTypes() expects qdk to count as a project
        // type here too.
        QTest::newRow("ZENTRIK") << Code::Zentrik << "Folia Pro"
                                 << "  Folia Pro"
                                 << "Zentrik/Folia Pro/Config.ini"
                                 << "/Folia Pro"
                                 << "/Vistrel Notes"
                                 << "Folia Pro (*.fop)"
                                 << "watermark_vistrel.png";
        // The settings folder is spelled Torva, not TORVA as in the TORVAP row; a case-sensitive
        // file system keeps the two apart.
        QTest::newRow("PELLIXL") << Code::PellixL << "Brisko"
                                 << "  Brisko"
                                 << "Torva/Brisko/Config.ini"
                                 << "/Brisko_Prj"
                                 << "/Vistrel Notes"
                                 << "Brisko project file (*.qdk *.qds)"
                                 << "watermark_vistrel.png";
        // Shares its instance key and title with TORVA, but not its settings or projects folder,
        // so the key alone does not tell the two editions apart.
        QTest::newRow("OSKA") << Code::Oska << "Quenda5"
                              << "  Quenda 5"
                              << "oska/Quenda5/Config.ini"
                              << "/Quenda_Prj"
                              << "/Vistrel Notes"
                              << "Quenda project file (*.qdk *.qds)"
                              << "watermark_vistrel.png";
    }

    void rows()
    {
        QFETCH(Code, code);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, settings);
        QFETCH(QString, projects);
        QFETCH(QString, notes);
        QFETCH(QString, openFilter);
        QFETCH(QString, watermark);
        const brand::BrandInfo& b = brand::info(code);
        QCOMPARE(b.code, code);
        QCOMPARE(b.instanceKey, key);
        QCOMPARE(b.windowTitle, title);
        QCOMPARE(b.settingsFile, settings);
        QCOMPARE(b.projectsFolder, projects);
        QCOMPARE(b.notesFolderName, notes);
        QCOMPARE(b.openFilter, openFilter);
        QCOMPARE(b.watermarkImage, watermark);
        // Left unset on purpose of the next check: QVERIFY leaves the function when the lookup
        // fails, so back is compared only after a successful one. Together they prove the round
        // trip, for example "OSKA" to Code::Oska.
        Code back;
        QVERIFY(brand::codeFromName(QString::fromLatin1(QTest::currentDataTag()), &back));
        QCOMPARE(back, code);
    }

    void fileTypes()
    {
        // Extensions are passed without the dot, although projectExt holds ".qdk". The answer
        // depends on the edition: qdk is refused for Fendor but accepted for Zentrik, and a
        // contents file or an empty extension is no project.
        QVERIFY(brand::isProjectType("qdk", Code::Vistrel));
        QVERIFY(!brand::isProjectType("ikw", Code::Vistrel));
        QVERIFY(!brand::isProjectType("qdk", Code::Fendor));
        QVERIFY(brand::isProjectType("ikp", Code::Fendor));
        QVERIFY(brand::isProjectType("fop", Code::Zentrik));
        QVERIFY(brand::isProjectType("qdk", Code::Zentrik));
        QVERIFY(!brand::isProjectType("qdc", Code::Vistrel));
        QVERIFY(!brand::isProjectType("", Code::Vistrel));
        // Contents types do not follow the edition as project types do: both are accepted even
        // where the project extensions differ.
        for (Code c : {Code::Vistrel, Code::Fendor, Code::Zentrik}) {
            QVERIFY(brand::isContentsType("qdc", c));
            QVERIFY(brand::isContentsType("fov", c));
        }
        // The null result pointer also requires that a failed lookup writes nothing through it.
        QVERIFY(!brand::codeFromName("vistrel", nullptr)); // names are exact
    }

    void penDrivers()
    {
        QCOMPARE(brand::info(Code::Vistrel).penDriver.title, QStringLiteral("Lumet2"));
        QCOMPARE(brand::info(Code::Vistrel).penDriver2.windowClass, QStringLiteral("Qt5QWindowIcon"));
        QCOMPARE(brand::info(Code::Vistrel).penDriver2.title, QStringLiteral("Lumet3 Driver"));
        QCOMPARE(brand::info(Code::Fendor).penDriver2.title, QStringLiteral("Stylor 3.0 DualDriver"));
        QCOMPARE(brand::info(Code::Merid).penDriver.title, QStringLiteral("Olvex"));
        // An edition with a single pen driver leaves the second entry null. Merid has no row in
        // the table above, so it is checked only here.
        QVERIFY(brand::info(Code::Merid).penDriver2.isNull());
    }
};

// Nothing here needs a window, so a core application without a display is enough. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBrand)
#include "tst_brand.moc"
