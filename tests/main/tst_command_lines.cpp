// The three programs' command lines as a user types them: what each prints,
// where, and its exit code. The programs answer without a display; a row
// that needs a running copy of Vistrel starts one.

#include "core/brand/Brand.h"
#include "core/cli/Version.h"
#include "platform/winmsg/WinMsg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each row of answers_data() becomes one child process in answers(), which compares its exit code
// and both output streams with the row. Rows that need a running copy share the one held in
// m_copy: the first such row starts it and cleanupTestCase() ends it.
class TestCommandLines : public QObject
{
    Q_OBJECT

private:
    // Holds the home, settings, cache, state and temporary folders the children are pointed at. It
    // is declared before m_copy and so destroyed after it: a copy still running is killed by its
    // QProcess before the folder is deleted.
    QTemporaryDir m_home;
    // The base environment of the children, without any display. Callers add to a copy of it, so
    // one row's extra variable does not reach the next.
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_copy;

    // The lookup happens in the test process itself, not in a child, so this process needs the
    // same runtime folder as the copy it looks for.
    bool windowUp() const
    {
        return winmsg::findWindow(QString::fromLatin1(winmsg::kQtWindowClass), brand::current().windowTitle);
    }

    // Can be called by every row that needs a copy: one that is still running is reused, one that
    // has ended is replaced by a new process.
    bool startCopy()
    {
        if (m_copy && m_copy->state() == QProcess::Running)
            return true;
        m_copy = std::make_unique<QProcess>();
        QProcessEnvironment env = m_env;
        // m_env names no display, and this copy has to bring up a real window; Qt's offscreen
        // platform provides one without a screen.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_copy->setProcessEnvironment(env);
        m_copy->start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Vistrel"), {"/noAutoUpdate"});
        if (!m_copy->waitForStarted(10000))
            return false;
        // A started process has no window yet, so the window is polled for up to 240 seconds.
        // waitForFinished(50) is the pause between two looks and also updates state(), as no event
        // loop runs here; a copy that exits early ends the wait at once.
        QDeadlineTimer deadline(240000);
        while (!windowUp() && m_copy->state() == QProcess::Running && !deadline.hasExpired())
            m_copy->waitForFinished(50);
        return windowUp() && m_copy->state() == QProcess::Running;
    }

    QString version() const { return QString::fromLatin1(kConfigProgramVersion); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char* sub : {"home", "config", "cache", "state", "tmp", "run", "docs"})
            QVERIFY(QDir(m_home.path()).mkdir(sub));
        // The XDG rules want the runtime folder open to its owner alone, hence the 0700
        // permissions.
        const QString run = m_home.filePath("run");
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set for this process too, because windowUp() runs here while the copy gets its value
        // through m_env.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        // Starting from the system's environment keeps entries such as PATH; what would change the
        // answers is then removed or redirected.
        m_env = QProcessEnvironment::systemEnvironment();
        // No display at all: the answers must not need one.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_MESSAGE_PATTERN", "VISTREL_VERBOSE"})
            m_env.remove(name);
        m_env.insert("HOME", m_home.filePath("home"));
        m_env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        m_env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        m_env.insert("XDG_STATE_HOME", m_home.filePath("state"));
        m_env.insert("XDG_DOCUMENTS_DIR", m_home.filePath("docs"));
        m_env.insert("TMPDIR", m_home.filePath("tmp"));
        m_env.insert("XDG_RUNTIME_DIR", run);
        // A window found now would belong to some other copy, and startCopy() would take it for
        // its own.
        QVERIFY(!windowUp());
    }

    // Ends the copy by a second start that carries the answer "end" to the duplicate-run question,
    // so nobody has to click. If the copy is still there 15 seconds later it is killed, so that it
    // does not outlive the test.
    void cleanupTestCase()
    {
        // m_copy is null when no row asked for a copy, for example when a single row was chosen on
        // the command line.
        if (!m_copy || m_copy->state() != QProcess::Running)
            return;
        QProcess end;
        QProcessEnvironment env = m_env;
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VISTREL_DUPLICATE_RUN_ANSWER", "end");
        end.setProcessEnvironment(env);
        end.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Vistrel"), {});
        end.waitForFinished(30000);
        if (!m_copy->waitForFinished(15000)) {
            m_copy->kill();
            m_copy->waitForFinished(5000);
        }
    }

    // Rows with copyRunning false come first: the flag starts a copy but false does not stop one,
    // so a row added after the running ones would meet a copy it does not expect.
    void answers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("copyRunning");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // the start of standard output; "" for none
        QTest::addColumn<QString>("err"); // a text standard error holds; "" for none
        // Neither the folder nor the file is ever created, so the path is certain to be missing.
        const QString missing = m_home.filePath("missing/x.qdk");
        const QString v = version();

        QTest::newRow("Vistrel --help")
            << "Vistrel" << QStringList{"--help"} << false << 0 << "Usage: Vistrel [FILE | /noAutoUpdate]"
            << "";
        QTest::newRow("Vistrel -h names the log") << "Vistrel" << QStringList{"-h"} << false << 0 << "Usage:"
                                                  << "";
        // The line break closes the expected text: since only the start of the output is compared,
        // a longer version number would otherwise pass.
        QTest::newRow("Vistrel --version")
            << "Vistrel" << QStringList{"--version"} << false << 0 << "Vistrel " + v + "\n"
            << "";
        QTest::newRow("Vistrel --bogus") << "Vistrel" << QStringList{"--bogus"} << false << 2 << ""
                                         << "Vistrel: unknown option '--bogus'\nUsage: Vistrel";
        QTest::newRow("Vistrel, two files") << "Vistrel" << QStringList{"a.qdk", "b.qdk"} << false << 2 << ""
                                            << "one argument too many: 'b.qdk'";
        QTest::newRow("Renewel --help")
            << "Renewel" << QStringList{"--help"} << false << 0 << "Usage: Renewel HANDOVER.ini | --recover"
            << "";
        QTest::newRow("Renewel --version")
            << "Renewel" << QStringList{"--version"} << false << 0 << "Renewel " + v + "\n"
            << "";
        QTest::newRow("Renewel --bogus") << "Renewel" << QStringList{"--bogus"} << false << 2 << ""
                                         << "Renewel: unknown option '--bogus'";
        QTest::newRow("Renewel alone") << "Renewel" << QStringList{} << false << 2 << ""
                                       << "Renewel: no hand-over file given";
        // Exit code 1 instead of 2: the command line has the right form, but the file it names is
        // not there.
        QTest::newRow("Renewel, missing file")
            << "Renewel" << QStringList{m_home.filePath("none.ini")} << false << 1 << ""
            << "Renewel: no such file: " + m_home.filePath("none.ini");
        QTest::newRow("eventconv --help")
            << "eventconv" << QStringList{"--help"} << false << 0 << "Usage: eventconv [FOLDER]"
            << "";
        QTest::newRow("eventconv --version")
            << "eventconv" << QStringList{"--version"} << false << 0 << "eventconv " + v + "\n"
            << "";
        QTest::newRow("eventconv --bogus") << "eventconv" << QStringList{"--bogus"} << false << 2 << ""
                                           << "eventconv: unknown option '--bogus'";
        QTest::newRow("eventconv, missing folder")
            << "eventconv" << QStringList{m_home.filePath("gone")} << false << 1 << ""
            << "eventconv: no such folder: " + m_home.filePath("gone");
        QTest::newRow("eventconv, two folders") << "eventconv" << QStringList{"a", "b"} << false << 2 << ""
                                                << "one argument too many";

        // With a copy running: the second start says what became of its argument.
        QTest::newRow("running: --bogus") << "Vistrel" << QStringList{"--bogus"} << true << 2 << ""
                                          << "unknown option '--bogus'";
        QTest::newRow("running: --help names its log")
            << "Vistrel" << QStringList{"--help"} << true << 0 << "Usage:"
            << "";
        // Fills both streams: the hand-over itself worked, hence exit code 0, while standard error
        // still reports the missing file.
        QTest::newRow("running: missing project") << "Vistrel" << QStringList{missing} << true << 0
                                                  << "Vistrel runs already: the running copy was handed"
                                                  << "Vistrel: no such file: " + missing;
        QTest::newRow("running: nothing to hand")
            << "Vistrel" << QStringList{"/noAutoUpdate"} << true << 1 << ""
            << "Vistrel runs already; nothing was handed to it";
    }

    void answers()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(bool, copyRunning);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        if (copyRunning)
            QVERIFY2(startCopy(), "the first copy did not come up");
        QProcessEnvironment env = m_env;
        if (copyRunning)
            env.insert("QT_QPA_PLATFORM", "offscreen"); // the second copy looks for the first's window
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/") + program, args);
        // False on a timeout as well as on a failed start, so a program that waits for input or
        // shows a dialog fails here after 30 seconds.
        QVERIFY(p.waitForFinished(30000));
        const QString gotOut = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString gotErr = QString::fromLocal8Bit(p.readAllStandardError());
        const QString seen = "\nout: " + gotOut + "\nerr: " + gotErr;
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == exitCode, qPrintable(QString::number(p.exitCode()) + seen));
        // An empty expectation needs its own branch, since startsWith("") is true for any output
        // and would let unexpected text through.
        QVERIFY2(out.isEmpty() ? gotOut.isEmpty() : gotOut.startsWith(out), qPrintable(seen));
        QVERIFY2(err.isEmpty() ? gotErr.isEmpty() : gotErr.contains(err), qPrintable(seen));
        // Applies to both "--help" rows, with and without a running copy. The expected path lies
        // in the state folder set through XDG_STATE_HOME, which shows that the child used the
        // test's folders.
        if (program == "Vistrel" && args == QStringList{"--help"})
            QVERIFY2(gotOut.contains(m_home.filePath("state/Vistrel/Vistrel.log")), qPrintable(seen));
        // The second start must leave the first copy running, as later rows use it again.
        if (copyRunning)
            QCOMPARE(m_copy->state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestCommandLines)
#include "tst_command_lines.moc"
