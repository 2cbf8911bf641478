/*
 * Starts the built eventconv program as a separate process and checks what a caller sees: the exit
 * code, the text on standard error and the written New_Event.xml. Each test prepares a scratch
 * folder, usually a fixture copy, and passes it through run(), which collects the outcome in a
 * Result.
 */
#include "FixtureFolder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program, as a user would.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void printsNotesAndWritesFile();
    void nonAsciiFolder();
    void defaultFolder();
    void missingFolderFails();

private:
    struct Result {
        int exitCode = -1;
        QByteArray stderrText;
    };
    static Result run(const QStringList& arguments,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};

// The exit code stays -1 when the program does not start, crashes or takes longer than 20 seconds,
// so such a run matches neither the 0 nor the 1 the tests expect.
ProgramTest::Result ProgramTest::run(const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcessEnvironment clean = env;
    // This variable changes the form of Qt's messages and would upset the exact comparison of
    // standard error.
    clean.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    QProcess process;
    process.setProcessEnvironment(clean);
    process.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/eventconv"), arguments);
    Result result;
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.stderrText = process.readAllStandardError();
    return result;
}

void ProgramTest::printsNotesAndWritesFile()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath("figures");
    QVERIFY(copyFixture("figures", folder));
    const Result r = run({folder});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stderrText, QByteArray("\"20240101_100000\" \"WhiteBoard\"\n"
                                      "\"20240101_100500\" \"BlackBoard\"\n"
                                      "#2 finished~\n"));
    QCOMPARE(readAll(folder + "/New_Event.xml"), expectedOutput("figures"));
}

// The folder name has letters outside ASCII, so it must survive both the argument list and the
// file access.
void ProgramTest::nonAsciiFolder()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("Tafel_\u00e4\u00df"));
    QVERIFY(copyFixture("strokes", folder));
    const Result r = run({folder});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readAll(folder + "/New_Event.xml"), expectedOutput("strokes"));
}

void ProgramTest::defaultFolder()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath("Vistrel/20181227_153335");
    QVERIFY(copyFixture("erase", folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without an argument the program looks below the user's cache folder, which is moved into the
    // scratch folder here.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), scratch.path());
    const Result r = run({}, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readAll(folder + "/New_Event.xml"), expectedOutput("erase"));
}

void ProgramTest::missingFolderFails()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath("no such folder");
    const Result r = run({folder});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.stderrText.contains("no such folder"), r.stderrText.constData());
    // A failed run must not create the folder it was given.
    QVERIFY(!QFile::exists(folder));
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
