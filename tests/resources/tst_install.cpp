// The program installed as a Linux program: the layout under the prefix, the
// desktop entry, AppStream data and MIME types a desktop reads, and the
// installed program finding its own files.

#include "core/install/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Installs the finished build once into a temporary prefix with cmake --install and checks the
// result from outside: files in place, validators run on the desktop data, and the installed
// programs started. Every test reads the prefix that initTestCase fills, and QTest skips the tests
// when that step fails. The MIME test also writes there, as it builds the MIME database under
// share/mime. For that test the executable starts itself a second time, and main then answers as a
// small helper that prints file types instead of running tests.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString at(const QString& sub) const { return m_prefix.filePath(sub); }

    static QString run(const QString& program, const QStringList& args, int* code,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished(2000);
            *code = -1;
            return QStringLiteral("timed out");
        }
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    static QString tool(const char* name)
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // qFatal ends the whole test program, so a machine without the tool cannot pass by
        // skipping its checks.
        if (path.isEmpty())
            qFatal("%s is missing: scripts/packages-test.txt installs it", name);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        int code = 0;
        // Copies from the build tree as it stands, so the programs must be built beforehand;
        // --prefix replaces the prefix the tree was configured with.
        const QString out =
            run(QStringLiteral(VISTREL_CMAKE),
                {"--install", QStringLiteral(VISTREL_BINARY_DIR), "--prefix", m_prefix.path()}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void layout()
    {
        for (const char* file : {"bin/Vistrel",
                                 "bin/Renewel",
                                 "bin/eventconv",
                                 "lib/vistrel/libtorva_pdf_renderer10.so",
                                 "lib/vistrel/libtorva_pdf_editor10.so",
                                 "lib/vistrel/libtorva_pdf_exporter10.so",
                                 "share/vistrel/Language/ENU.lng",
                                 "share/applications/example.vistrel.Vistrel.desktop",
                                 "share/metainfo/example.vistrel.Vistrel.metainfo.xml",
                                 "share/mime/packages/vistrel.xml",
                                 "share/icons/hicolor/48x48/apps/vistrel.png",
                                 "share/icons/hicolor/256x256/apps/vistrel.png",
                                 "share/icons/hicolor/scalable/apps/vistrel.svg",
                                 "share/man/man1/Vistrel.1.gz",
                                 "share/man/man1/Renewel.1.gz",
                                 "share/man/man1/eventconv.1.gz",
                                 "share/doc/vistrel/README.md",
                                 "share/doc/vistrel/LICENSE",
                                 "share/doc/vistrel/copyright",
                                 "share/doc/vistrel/changelog.gz"})
            QVERIFY2(QFile::exists(at(QString::fromLatin1(file))), file);
        // Only the three programs: no test or tool of the build.
        QStringList programs = QDir(at("bin")).entryList(QDir::Files);
        // sort() compares by character code, so capitals come first and "eventconv" goes last, as
        // in the expected list. One extra file in bin fails the comparison.
        programs.sort();
        QCOMPARE(programs, (QStringList{"Renewel", "Vistrel", "eventconv"}));
        // The installed program finds what it loads at run time.
        QCOMPARE(installlayout::libraryFolder(at("bin")), QDir::cleanPath(at("lib/vistrel")));
        // cleanPath strips a closing slash, so the one dataFolder returns is added to the expected
        // path.
        QCOMPARE(installlayout::dataFolder("Language", at("bin")),
                 QDir::cleanPath(at("share/vistrel/Language")) + '/');
    }

    void desktopFilesAreValid()
    {
        int code = 0;
        QString out = run(tool("desktop-file-validate"),
                          {at("share/applications/example.vistrel.Vistrel.desktop")}, &code);
        // The validator can print warnings and still exit with 0, so any output counts as a
        // failure.
        QVERIFY2(code == 0 && out.trimmed().isEmpty(), qPrintable(out));
        out = run(tool("appstreamcli"),
                  {"validate", "--no-net", at("share/metainfo/example.vistrel.Vistrel.metainfo.xml")}, &code);
        QVERIFY2(code == 0, qPrintable(out));
        // --noout without a schema checks only that the file is well-formed XML.
        out = run(tool("xmllint"), {"--noout", at("share/mime/packages/vistrel.xml")}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    // A project is a 7-Zip archive inside: the desktop must still take it
    // for a project of ours, and a plain archive for an archive.
    void projectFilesAreOursNotAnArchiveTools()
    {
        int code = 0;
        // Compiles the installed XML into the database files under share/mime that a MIME lookup
        // reads; it has to run before the helper process starts.
        QString out = run(tool("update-mime-database"), {at("share/mime")}, &code);
        QVERIFY2(code == 0, qPrintable(out));

        QTemporaryDir files;
        QFile note(files.filePath("Notes.xml"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("<Notes/>\n");
        note.close();
        // All four archives hold the same file and -t7z fixes their format whatever the ending, so
        // only the name can tell a project from a plain archive. The helper in main repeats these
        // names in this order, and the expected list below must follow both.
        for (const char* name : {"lesson.qdk", "old.qds", "recording.qdc", "plain.7z"}) {
            out = run(tool("7za"), {"a", "-t7z", files.filePath(QString::fromLatin1(name)), note.fileName()},
                      &code);
            QVERIFY2(code == 0, qPrintable(out));
        }

        // A fresh process reads the MIME data of XDG_DATA_DIRS at its first look.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The prefix comes first; /usr/share adds the system's general types, among them the one
        // for 7-Zip archives.
        env.insert("XDG_DATA_DIRS", at("share") + QStringLiteral(":/usr/share"));
        // A folder that does not exist keeps the user's own MIME data out of the result.
        env.insert("XDG_DATA_HOME", files.filePath("nowhere"));
        env.insert("VISTREL_MIME_FILES", files.path());
        out = run(QCoreApplication::applicationFilePath(), {"-mimeTypes"}, &code, env);
        QVERIFY2(code == 0, qPrintable(out));
        // trimmed() removes the last line's newline, which would otherwise give a fifth, empty
        // entry. run merges standard error into the text, so a warning from the helper fails the
        // comparison too.
        QCOMPARE(out.trimmed().split('\n'), (QStringList{"lesson.qdk application/x-vistrel-project",
                                                         "old.qds application/x-vistrel-project",
                                                         "recording.qdc application/x-vistrel-contents",
                                                         "plain.7z application/x-7z-compressed"}));

        const QString desktop = [&] {
            QFile f(at("share/applications/example.vistrel.Vistrel.desktop"));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }();
        // A PDF is taken on the command line as well.
        QVERIFY(desktop.contains(QStringLiteral(
            "MimeType=application/x-vistrel-project;application/x-vistrel-contents;application/pdf;")));
    }

    // The version of --version, the AppStream release and CMake's project agree.
    void oneVersion()
    {
        QFile metainfo(at("share/metainfo/example.vistrel.Vistrel.metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        // The closing quote makes the match exact: with version 5.1, a release "5.1.2" does not
        // count.
        const QByteArray release = QByteArrayLiteral("<release version=\"") + VISTREL_VERSION + "\"";
        QVERIFY2(metainfo.readAll().contains(release), release.constData());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        // A platform such as offscreen named here would let a GUI start without a display and hide
        // the need for one.
        env.remove("QT_QPA_PLATFORM");
        for (const char* program : {"Vistrel", "Renewel", "eventconv"}) {
            int code = 0;
            const QString out = run(at(QStringLiteral("bin/") + program), {"--version"}, &code, env);
            QCOMPARE(code, 0);
            QCOMPARE(out, QStringLiteral("%1 %2\n").arg(program, VISTREL_VERSION));
        }
    }

    // Each manual page reads without a warning and names its program.
    void manualPages()
    {
        for (const char* program : {"Vistrel", "Renewel", "eventconv"}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // A fixed width and locale make the page independent of the terminal and keep man's
            // own messages in English.
            env.insert("MANWIDTH", "80");
            env.insert("LC_ALL", "C.UTF-8");
            // Not run(), because that merges the channels: man's warnings must be told apart from
            // the page text.
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(tool("man"),
                    {"--warnings", "-l", at(QStringLiteral("share/man/man1/%1.1.gz").arg(program))});
            QVERIFY(p.waitForFinished(60000));
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QCOMPARE(p.exitCode(), 0);
            QVERIFY2(err.trimmed().isEmpty(), qPrintable(err));
            QVERIFY2(out.contains(QStringLiteral("SYNOPSIS")) && out.contains(QString::fromLatin1(program)),
                     qPrintable(out));
        }
    }

    void installedProgramAnswersOnTheTerminal()
    {
        // No display: the answer must come before any window is made.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        int code = 0;
        QString out = run(at("bin/Vistrel"), {"--version"}, &code, env);
        QCOMPARE(code, 0);
        // The major version is written out here, unlike in oneVersion, so a move to 6 needs this
        // line changed.
        QVERIFY2(out.startsWith(QStringLiteral("Vistrel 5.")), qPrintable(out));
        out = run(at("bin/Vistrel"), {"--help"}, &code, env);
        QCOMPARE(code, 0);
        QVERIFY2(out.startsWith(QStringLiteral("Usage: Vistrel")), qPrintable(out));
    }
};

int main(int argc, char** argv)
{
    // The helper road of projectFilesAreOursNotAnArchiveTools: prints the type
    // of every file in VISTREL_MIME_FILES as this process's MIME data sees it.
    if (argc == 2 && qstrcmp(argv[1], "-mimeTypes") == 0) {
        // This branch returns before QTest::qExec, which would reject -mimeTypes as an unknown
        // option. QCoreApplication is enough for a MIME lookup, so the helper needs no display.
        QCoreApplication app(argc, argv);
        const QDir dir(qEnvironmentVariable("VISTREL_MIME_FILES"));
        QMimeDatabase db;
        for (const char* name : {"lesson.qdk", "old.qds", "recording.qdc", "plain.7z"})
            std::printf("%s %s\n", name,
                        qPrintable(db.mimeTypeForFile(dir.filePath(QString::fromLatin1(name))).name()));
        return 0;
    }
    QApplication app(argc, argv);
    TestInstall t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_install.moc"
