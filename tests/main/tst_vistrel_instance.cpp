// The program itself, twice: the second start ends with the right code and
// the duplicate-run answer reaches the first.

#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

class TestVistrelInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_first;

    bool windowUp() const
    {
        return winmsg::findWindow(QString::fromLatin1(winmsg::kQtWindowClass), brand::current().windowTitle);
    }

    bool startFirst(const QStringList& args)
    {
        m_first = std::make_unique<QProcess>();
        m_first->setProcessEnvironment(m_env);
        m_first->start(QStringLiteral(VISTREL_PROGRAM), args);
        if (!m_first->waitForStarted(10000))
            return false;
        // A busy machine starts the program slowly; it is up once its window is.
        QDeadlineTimer deadline(240000);
        while (!windowUp() && m_first->state() == QProcess::Running && !deadline.hasExpired())
            m_first->waitForFinished(50);
        return windowUp() && m_first->state() == QProcess::Running;
    }

    int endFirst()
    {
        QProcessEnvironment end = m_env;
        end.insert("VISTREL_DUPLICATE_RUN_ANSWER", "end");
        const int code = run({}, end);
        if (!m_first->waitForFinished(15000))
            return -100;
        return code;
    }

    int run(const QStringList& args, const QProcessEnvironment& env)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(VISTREL_PROGRAM), args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            return -100;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The program's settings, work folder and channel all stay in here.
        for (const char* sub : {"home", "config", "cache", "state", "tmp", "run", "docs"})
            QVERIFY(QDir(m_home.path()).mkdir(sub));
        const QString run = m_home.filePath("run");
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_home.filePath("home"));
        m_env.insert("VISTREL_VERBOSE", "1"); // the crash notice is a debug line
        m_env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        m_env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        m_env.insert("XDG_STATE_HOME", m_home.filePath("state"));
        m_env.insert("XDG_DOCUMENTS_DIR", m_home.filePath("docs"));
        m_env.insert("TMPDIR", m_home.filePath("tmp"));
        m_env.insert("XDG_RUNTIME_DIR", run);
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        QVERIFY(!windowUp());
    }

    void cleanupTestCase()
    {
        if (m_first) {
            m_first->kill();
            m_first->waitForFinished(5000);
        }
    }

    void missingContentsPathIsToldOnTheBoard()
    {
        // Recorded contents open like projects; a missing one is told, and
        // the board comes up all the same.
        QVERIFY2(startFirst({"/nowhere/recording.qdc"}), "the program did not come up");
        QCOMPARE(endFirst(), 1);
        const QByteArray err = m_first->readAllStandardError();
        QVERIFY2(err.contains("/nowhere/recording.qdc"), err.right(2000).constData());
    }

    void secondStartsEndAndAnswer()
    {
        QVERIFY2(startFirst({"/noAutoUpdate"}), "the first instance did not come up");

        QCOMPARE(run({"/noAutoUpdate"}, m_env), 1);
        // Handed over, missing or not: the running copy names a missing one.
        QCOMPARE(run({"/nowhere/recording.qdc"}, m_env), 0);
        // The running instance's log survives the second starts.
        QFile log(m_home.filePath("state/Vistrel/Vistrel.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readLine().endsWith(" === Log Start ===\n"));
        QProcessEnvironment leave = m_env;
        leave.insert("VISTREL_DUPLICATE_RUN_ANSWER", "leave");
        QCOMPARE(run({}, leave), 0);
        QCOMPARE(m_first->state(), QProcess::Running);

        QCOMPARE(endFirst(), 1);
        QVERIFY(!windowUp());
    }

    void crashIsReportedAndDoesNotBlock()
    {
        QVERIFY(startFirst({"/noAutoUpdate"}));
        ::kill(pid_t(m_first->processId()), SIGSEGV);
        // Writing the report takes what a busy machine gives it.
        QVERIFY(m_first->waitForFinished(120000));
        QCOMPARE(m_first->exitStatus(), QProcess::CrashExit);

        const QString work = m_home.filePath("state/Vistrel");
        QDir backup(work + "/backupLog");
        QCOMPARE(backup.entryList({"*.dmp"}, QDir::Files).size(), 1);
        QVERIFY(backup.exists("Vistrel.log"));
        QVERIFY(QFile::exists(work + "/crash.marker"));

        // The next start is a first instance again and learns of the crash.
        QVERIFY2(startFirst({"/noAutoUpdate"}), "a crashed run blocked the next start");
        QCOMPARE(endFirst(), 1);
        const QByteArray err = m_first->readAllStandardError();
        QVERIFY2(err.contains("last run crashed | signal : 11"), err.right(2000).constData());
    }
};

QTEST_GUILESS_MAIN(TestVistrelInstance)
#include "tst_vistrel_instance.moc"
