/*
 * Checks how LaunchArgs turns a list of arguments into a file type, a file name, a PDF path and
 * the wish for an update check. The same class is asked for the texts and exit codes a terminal
 * gets, and for the reason an argument cannot be used. The calls are made directly, without
 * starting the program, so each list begins with a program name as QCoreApplication::arguments()
 * would. Tests that depend on what exists on disk create their files in one temporary folder that
 * lasts for the whole run.
 */
#include "main/LaunchArgs.h"

#include "core/log/Log.h"
#include "core/settings/ConfigDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLaunchArgs : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and not emptied between them, so a name that stands for a missing file,
    // such as "missing.pdf" or "missing.qdk", must not be created by any of them.
    QTemporaryDir m_dir;

    // Creates an empty file, enough where only its existence matters, and returns its full path.
    // The file is closed when f goes out of scope.
    QString touch(const QString& name)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }

private slots:
    // The paths here need not exist: type, project and contents follow from the name alone. The
    // pdf column is false throughout because a PDF path also depends on the disk, which
    // pdfNeedsAnExistingFile() covers.
    void classification_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("contents");
        QTest::addColumn<bool>("pdf");

        QTest::newRow("no argument") << QStringList{} << true << "" << false << false << false;
        QTest::newRow("noAutoUpdate")
            << QStringList{"/noAutoUpdate"} << false << "" << false << false << false;
        QTest::newRow("project") << QStringList{"/home/t/lesson.qdk"} << true << "qdk" << true << false
                                 << false;
        // Contained, not only at the end: deliberate.
        QTest::newRow("qdkx") << QStringList{"/home/t/lesson.qdkx"} << true << "qdk" << true << false
                              << false;
        QTest::newRow("windows path")
            << QStringList{"C:\\Users\\t\\a b.qdk"} << true << "qdk" << true << false << false;
        QTest::newRow("contents") << QStringList{"/home/t/rec.qdc"} << true << "qdc" << false << true
                                  << false;
        QTest::newRow("fov") << QStringList{"/home/t/rec.fov"} << true << "fov" << false << true << false;
        // The real suffix wins over an extension met earlier in the name.
        QTest::newRow("qdk then qdc")
            << QStringList{"/home/t/a.qdk.qdc"} << true << "qdc" << false << true << false;
        // Unlike ".PDF", which is accepted in capitals, ".QDK" gives no type at all.
        QTest::newRow("case matters")
            << QStringList{"/home/t/lesson.QDK"} << true << "" << false << false << false;
        // The extension sits in the folder's name, and only the last part of the path may decide
        // the type.
        QTest::newRow("folder name") << QStringList{"/home/t/x.qdk_files/notes.txt"} << true << "" << false
                                     << false << false;
        // The older project kind the open dialog lists, as a file manager hands it over.
        QTest::newRow("older project")
            << QStringList{"/home/t/old.qds"} << true << "qds" << true << false << false;
        // The type is recorded although the file is neither a project nor a contents file for
        // Vistrel.
        QTest::newRow("other edition")
            << QStringList{"/home/t/a.ikw"} << true << "ikw" << false << false << false;
        // With two arguments neither file is picked: the type stays empty although both names end
        // in ".qdk".
        QTest::newRow("two arguments")
            << QStringList{"/home/t/a.qdk", "/home/t/b.qdk"} << true << "" << false << false << false;
        // The switch still turns the update check off, but the project after it is not classified,
        // as there are two arguments.
        QTest::newRow("noAutoUpdate first of two")
            << QStringList{"/noAutoUpdate", "/home/t/a.qdk"} << false << "" << false << false << false;
        // Asking for the whole log on the terminal is no argument of its own.
        QTest::newRow("verbose with a project")
            << QStringList{"--verbose", "/home/t/lesson.qdk"} << true << "qdk" << true << false << false;
        QTest::newRow("verbose after noAutoUpdate")
            << QStringList{"/noAutoUpdate", "--verbose"} << false << "" << false << false << false;
    }

    void classification()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, update);
        QFETCH(QString, type);
        QFETCH(bool, project);
        QFETCH(bool, contents);
        QFETCH(bool, pdf);
        const LaunchArgs a = LaunchArgs::parse(QStringList{"Vistrel"} + args);
        // "--verbose" is left out of the count: for "--verbose" and "/home/t/lesson.qdk" it is 2 -
        // 1 = 1, so the project is still classified as a single argument.
        QCOMPARE(a.count, args.size() - args.count(QStringLiteral("--verbose")));
        QCOMPARE(LaunchArgs::wantsVerbose(QStringList{"Vistrel"} + args), args.contains("--verbose"));
        QCOMPARE(a.updateCheckWanted, update);
        QCOMPARE(a.fileType, type);
        // The edition is passed explicitly, so the expected values do not depend on the brand this
        // test was built for.
        QCOMPARE(a.isProject(brand::Code::Vistrel), project);
        QCOMPARE(a.isContents(brand::Code::Vistrel), contents);
        QCOMPARE(!a.pdfPath.isEmpty(), pdf);
    }

    // A PDF path is kept only if it names an existing file; the extension may be in capitals, and
    // the path comes back exactly as given.
    void pdfNeedsAnExistingFile()
    {
        const QString upper = touch("Handout.PDF");
        LaunchArgs a = LaunchArgs::parse({"Vistrel", upper});
        QCOMPARE(a.pdfPath, upper);
        QVERIFY(!a.isContents());

        // Not a contents file for having ".qdc" inside its name.
        const QString tricky = touch("report.qdc.pdf");
        a = LaunchArgs::parse({"Vistrel", tricky});
        QCOMPARE(a.pdfPath, tricky);
        QVERIFY(!a.isContents());
        QVERIFY(!a.isProject());

        a = LaunchArgs::parse({"Vistrel", m_dir.filePath("missing.pdf")});
        QVERIFY(a.pdfPath.isEmpty());
        // A folder exists too, so this separates a test for a file from a mere test for existence.
        QVERIFY(QDir().mkdir(m_dir.filePath("folder.pdf")));
        a = LaunchArgs::parse({"Vistrel", m_dir.filePath("folder.pdf")});
        QVERIFY(a.pdfPath.isEmpty());
    }

    // Whether a file is a project depends on the edition asked about: ".fop" is one for Zentrik
    // and not for Vistrel, ".qdk" and ".qds" are not for Fendor.
    void editions()
    {
        const LaunchArgs fop = LaunchArgs::parse({"Vistrel", "/t/a.fop"});
        QVERIFY(fop.isProject(brand::Code::Zentrik));
        QVERIFY(!fop.isProject(brand::Code::Vistrel));
        const LaunchArgs ikp = LaunchArgs::parse({"Vistrel", "/t/a.ikp"});
        QVERIFY(ikp.isProject(brand::Code::Fendor));
        const LaunchArgs qdk = LaunchArgs::parse({"Vistrel", "/t/a.qdk"});
        QVERIFY(!qdk.isProject(brand::Code::Fendor));
        // The name loses both folder and extension: "/t/a.qdk" gives "a".
        QCOMPARE(qdk.fileName, QStringLiteral("a"));
        QVERIFY(LaunchArgs::parse({"Vistrel", "/t/a.qds"}).isProject(brand::Code::Vistrel));
        QVERIFY(!LaunchArgs::parse({"Vistrel", "/t/a.qds"}).isProject(brand::Code::Fendor));
    }

    // done tells whether the terminal has its answer already; when it is false, the start goes on
    // to the window.
    void terminalAnswers()
    {
        const cli::Answer version = LaunchArgs::terminalAnswer({"Vistrel", "--version"});
        QVERIFY(version.done);
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("Vistrel %1\n").arg(kConfigProgramVersion));
        const cli::Answer help = LaunchArgs::terminalAnswer({"Vistrel", "--help"});
        QVERIFY(help.out.contains(QStringLiteral("/noAutoUpdate")));
        QVERIFY(help.out.contains(QStringLiteral(".qdk")));
        QVERIFY(help.out.contains(vlog::logFilePath()));
        QCOMPARE(LaunchArgs::terminalAnswer({"Vistrel", "-h"}).out, help.out);
        // "--verbose" in front must neither hide the request for help nor change its text.
        QCOMPARE(LaunchArgs::terminalAnswer({"Vistrel", "--verbose", "--help"}).out, help.out);
        // Anything else is the program's one argument, for the window.
        for (const QStringList& args : {QStringList{"Vistrel"}, QStringList{"Vistrel", "/t/a.qdk"},
                                        QStringList{"Vistrel", "/noAutoUpdate"}})
            QVERIFY(!LaunchArgs::terminalAnswer(args).done);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("told");
        QTest::newRow("unknown option") << QStringList{"Vistrel", "--bogus"} << "unknown option '--bogus'";
        // The option comes with a file, and the message has to name the option.
        QTest::newRow("unknown short option")
            << QStringList{"Vistrel", "-x", "/t/a.qdk"} << "unknown option '-x'";
        // The first file would be acceptable, so the message names the second, the one too many.
        QTest::newRow("two files") << QStringList{"Vistrel", "/t/a.qdk", "/t/b.qdk"} << "'/t/b.qdk'";
    }

    // A refusal goes to standard error with the usage text and exit code 2; standard output stays
    // empty, so a script reading it gets no stray text.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, told);
        const cli::Answer a = LaunchArgs::terminalAnswer(args);
        QVERIFY(a.done);
        QCOMPARE(a.exitCode, 2);
        QVERIFY(a.out.isEmpty());
        QVERIFY2(a.err.contains(told) && a.err.contains("Usage: Vistrel"), qPrintable(a.err));
    }

    // An empty told means the argument can be used. The two missing names are the ones
    // unusableArguments() does not create.
    void unusableArguments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing project") << "missing.qdk"
                                         << "no such file";
        QTest::newRow("missing pdf") << "missing.pdf"
                                     << "no such file";
        QTest::newRow("text file") << "notes.txt"
                                   << "not a project";
        // The name has a project's extension and the path exists, yet it is a folder, so the
        // extension alone must not be enough.
        QTest::newRow("folder") << "folder.qdk"
                                << "not a project";
        QTest::newRow("project") << "lesson.qdk"
                                 << "";
        QTest::newRow("pdf") << "handout.pdf"
                             << "";
    }

    void unusableArguments()
    {
        QFETCH(QString, name);
        QFETCH(QString, told);
        // Runs again for every row without harm: opening for writing just empties an existing
        // file, and mkpath() succeeds if the folder is there.
        for (const char* made : {"notes.txt", "lesson.qdk", "handout.pdf"})
            QFile(m_dir.filePath(made)).open(QIODevice::WriteOnly);
        QDir().mkpath(m_dir.filePath("folder.qdk"));
        const QString why = LaunchArgs::parse({"Vistrel", m_dir.filePath(name)}).unusableArgument();
        // The message is pinned at both ends, the reason first and the full path last, with the
        // words between left free. An empty told is handled apart because startsWith("") would
        // accept any message.
        if (told.isEmpty())
            QVERIFY2(why.isEmpty(), qPrintable(why));
        else
            QVERIFY2(why.startsWith(told) && why.endsWith(m_dir.filePath(name)), qPrintable(why));
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestLaunchArgs)
#include "tst_launch_args.moc"
