#include "platform/process/Process.h"
#include "platform/process/SpawnedChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_sleeper; // a copy of sleep under a name no other process has

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString sleep = process::findProgram(QStringLiteral("sleep"));
        QVERIFY(QFileInfo(sleep).isAbsolute());
        m_sleeper = m_dir.filePath(QStringLiteral("vsleep%1").arg(::getpid()));
        QVERIFY(QFile::copy(sleep, m_sleeper));
        QVERIFY(QFile::setPermissions(m_sleeper, QFile::ReadOwner | QFile::ExeOwner));
    }

    void listsThisProcess()
    {
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(process::findByName(self).contains(qint64(::getpid())));
        // The Windows image name stands for the same program.
        QVERIFY(process::findByName(self + QStringLiteral(".exe")).contains(qint64(::getpid())));
        QCOMPARE(process::nameOf(::getpid()), self);
        QVERIFY(process::isOwnProcess(::getpid()));
        QVERIFY(process::findByName(QStringLiteral("no-such-program-here")).isEmpty());
    }

    void endsOnlyWhatItIsAskedTo()
    {
        const QString name = QFileInfo(m_sleeper).fileName();
        qint64 a = 0, b = 0;
        QVERIFY(process::startDetached(m_sleeper, {QStringLiteral("30")}, QString(), &a));
        QVERIFY(process::startDetached(m_sleeper, {QStringLiteral("30")}, QString(), &b));
        QTRY_COMPARE(process::findByName(name).size(), 2);

        QVERIFY(process::terminate(a, false));
        QVERIFY(process::waitForExit(a, 5000));
        QVERIFY(process::isRunning(b));

        QCOMPARE(process::terminateByName(name + QStringLiteral(".exe"), true), 1);
        QVERIFY(process::waitForExit(b, 5000));
        QVERIFY(process::findByName(name).isEmpty());
    }

    void refusals()
    {
        QVERIFY(!process::terminate(1, true));
        QVERIFY(!process::terminate(0, true));
        QVERIFY(!process::terminate(-1, true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an absolute path"));
        QVERIFY(!process::startDetached(QStringLiteral("sleep"), {QStringLiteral("1")}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an absolute path"));
        QCOMPARE(process::run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("true")}, 1000),
                 -1);
        QVERIFY(process::findProgram(QStringLiteral("./sleep")).isEmpty());
        QVERIFY(process::findProgram(m_dir.filePath("missing")).isEmpty());
    }

    void runWaitsAndReports()
    {
        const QString echo = process::findProgram(QStringLiteral("echo"));
        QByteArray out;
        // Arguments go through as they are: no shell sees them.
        QCOMPARE(process::run(echo, {QStringLiteral("a;b $(x)")}, 5000, &out), 0);
        QCOMPARE(out, QByteArray("a;b $(x)\n"));
        QCOMPARE(process::run(process::findProgram(QStringLiteral("false")), {}, 5000), 1);
        QCOMPARE(process::run(m_sleeper, {QStringLiteral("10")}, 200), -1); // timed out, killed
    }

    // A child started without a fork: its output and errors come through one
    // pipe, in its own folder, with its exit code; what cannot run says why.
    void spawnedChildRunsAndReports()
    {
        const QString sh = process::findProgram(QStringLiteral("sh"));
        process::SpawnedChild child(SIGKILL);
        QVERIFY(child.start(sh, {QStringLiteral("-c"), QStringLiteral("pwd; echo err >&2; read x; echo \"[$x]\"; exit 3")},
                            m_dir.path()));
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(child.exitedNormally());
        QCOMPARE(child.exitCode(), 3);
        // Standard input is empty: a question gets no answer.
        QCOMPARE(child.readAll(), QFile::encodeName(QFileInfo(m_dir.path()).canonicalFilePath()) + "\nerr\n[]\n");

        process::SpawnedChild missing(SIGKILL);
        QVERIFY(!missing.start(m_dir.filePath(QStringLiteral("no-such-program")), {}));
        QVERIFY(!missing.errorString().isEmpty());
        process::SpawnedChild badFolder(SIGKILL);
        QVERIFY(!badFolder.start(sh, {QStringLiteral("-c"), QStringLiteral("true")},
                                 m_dir.filePath(QStringLiteral("no-such-folder"))));
    }

    // A child still running can be killed; one left running goes with the
    // object, so none is left behind.
    void spawnedChildIsKilledAndCollected()
    {
        pid_t left = -1;
        {
            process::SpawnedChild child(SIGKILL);
            QVERIFY(child.start(m_sleeper, {QStringLiteral("30")}));
            QVERIFY(child.running());
            QVERIFY(!child.waitForFinished(100));
            child.kill();
            QVERIFY(child.waitForFinished(5000));
            QVERIFY(!child.exitedNormally());
            QCOMPARE(child.exitCode(), -1);

            process::SpawnedChild other(SIGKILL);
            QVERIFY(other.start(m_sleeper, {QStringLiteral("30")}));
            left = other.pid();
            QVERIFY(process::isRunning(left));
        }
        // Collected: no such child of ours any more.
        QCOMPARE(::waitpid(left, nullptr, WNOHANG), -1);
        QCOMPARE(errno, ECHILD);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
