// The first build a user starts with scripts/run.sh: configured with
// BUILD_TESTING=OFF it asks only for what the programs link and holds no
// test, benchmark or fuzz target, and the packages it installs are the build
// and run lists, not the test tools.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Configures the source tree with CMake into a temporary directory and reads back what that left
// behind, then compares the package lists as plain text. Nothing is compiled: the first test looks
// at CMakeCache.txt and at ninja's target list, both products of the configure step it starts
// with. The second test reads only files of the source tree and shares no state with the first, so
// either can run alone.
class TestFirstBuild : public QObject
{
    Q_OBJECT

    QTemporaryDir m_build;

    static QString run(const QString& program, const QStringList& args, int* code, const QString& dir = {})
    {
        QProcess p;
        if (!dir.isEmpty())
            p.setWorkingDirectory(dir);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        // waitForFinished also returns false when the program could not be started, so a missing
        // program gives -1 and the same text as one that runs past four minutes.
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished(2000);
            *code = -1;
            return QStringLiteral("timed out");
        }
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    static QStringList packages(const char* list)
    {
        QFile f(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/packages-%1.txt").arg(QLatin1String(list)));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QString name = line.trimmed();
            // Only whole-line comments are dropped: text after a name on the same line would stay
            // part of the name.
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
                out << name;
        }
        return out;
    }

private slots:
    void withoutTestsAsksOnlyForWhatThePrograms()
    {
        QVERIFY(m_build.isValid());
        int code = 0;
        const QString out = run(QStringLiteral(VISTREL_CMAKE),
                                {"-S", VISTREL_SOURCE_DIR, "-B", m_build.path(), "-G", "Ninja", "-DBUILD_TESTING=OFF"},
                                &code);
        QVERIFY2(code == 0, qPrintable(out.right(3000)));
        QFile cache(m_build.filePath("CMakeCache.txt"));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const QByteArray cached = cache.readAll();
        // find_package records a Qt module's _DIR entry in the cache even when the module is not
        // found, so a missing entry means it was not asked for.
        for (const char* module : {"Qt5Test_DIR", "Qt5Xml_DIR", "Qt5DBus_DIR"})
            QVERIFY2(!cached.contains(module), module);

        const QString targets = run(QStringLiteral("ninja"), {"-t", "targets", "all"}, &code, m_build.path());
        QCOMPARE(code, 0);
        // MultilineOption lets ^ match at each line start. In "tests/tst_install: phony" the part
        // "/tst_install:" matches; "tests/tst_install.cpp.o: phony" does not, as \w* stops at the
        // dot.
        const QRegularExpression testTarget(QStringLiteral("(^|/)(tst_|test_|bench_|fuzz_)\\w*(:| )"),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = testTarget.match(targets);
        QVERIFY2(!m.hasMatch(), qPrintable(m.captured(0)));
        for (const char* program : {"bin/Vistrel:", "bin/Renewel:", "bin/eventconv:"})
            QVERIFY2(targets.contains(QLatin1String(program)), program);
    }

    void runInstallsBuildAndRunListsOnly()
    {
        const QStringList build = packages("build");
        const QStringList runtime = packages("run");
        const QStringList tests = packages("test");
        // An unreadable list comes back empty, and the loops below would then pass without
        // checking anything.
        QVERIFY(!build.isEmpty() && !runtime.isEmpty() && !tests.isEmpty());
        // Each package in one list only, and the test tools in none of the first two.
        for (const QString& p : tests)
            QVERIFY2(!build.contains(p) && !runtime.contains(p), qPrintable(p));
        for (const QString& p : runtime)
            QVERIFY2(!build.contains(p), qPrintable(p));
        // Together with the first loop this also shows that the named tools are in neither of the
        // other lists.
        for (const char* tool : {"xvfb", "openbox", "xdotool", "clang", "imagemagick"})
            QVERIFY2(tests.contains(QLatin1String(tool)), tool);
        QFile script(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/run.sh"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QByteArray text = script.readAll();
        QVERIFY(text.contains("VISTREL_PACKAGE_LISTS=\"build run\""));
        QVERIFY(text.contains("-DBUILD_TESTING=OFF"));
    }
};

QTEST_GUILESS_MAIN(TestFirstBuild)
#include "tst_first_build.moc"
