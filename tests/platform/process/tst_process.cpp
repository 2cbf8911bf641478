#include "platform/process/Process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
