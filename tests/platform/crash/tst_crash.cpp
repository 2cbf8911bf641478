#include "tests/common/Files.h"
#include "platform/crash/CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

namespace
{

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void dumpName()
    {
        char buf[64];
        const std::size_t n = crash::formatDumpName(buf, sizeof(buf), 2025, 3, 2, 9, 5, 3, 7);
        QCOMPARE(QByteArray(buf), QByteArray("2025-03-02 09-05-03-007-xxxx.dmp"));
        QCOMPARE(n, std::strlen(buf));
        char tiny[8];
        QCOMPARE(crash::formatDumpName(tiny, sizeof(tiny), 2025, 3, 2, 9, 5, 3, 7), std::size_t(0));
    }

    void exceptionNames_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("siCode");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("segv") << SIGSEGV << int(SEGV_MAPERR) << QByteArray("EXCEPTION_ACCESS_VIOLATION");
        QTest::newRow("int div") << SIGFPE << int(FPE_INTDIV) << QByteArray("EXCEPTION_INT_DIVIDE_BY_ZERO");
        QTest::newRow("flt inv") << SIGFPE << int(FPE_FLTINV)
                                 << QByteArray("EXCEPTION_FLT_INVALID_OPERATION");
        QTest::newRow("misaligned") << SIGBUS << int(BUS_ADRALN)
                                    << QByteArray("EXCEPTION_DATATYPE_MISALIGNMENT");
        QTest::newRow("bus") << SIGBUS << int(BUS_OBJERR) << QByteArray("EXCEPTION_IN_PAGE_ERROR");
        QTest::newRow("ill") << SIGILL << int(ILL_ILLOPC) << QByteArray("EXCEPTION_ILLEGAL_INSTRUCTION");
        QTest::newRow("priv") << SIGILL << int(ILL_PRVOPC) << QByteArray("EXCEPTION_PRIV_INSTRUCTION");
        QTest::newRow("abort") << SIGABRT << 0 << QByteArray("Unrecognized Exception");
    }

    void exceptionNames()
    {
        QFETCH(int, signal);
        QFETCH(int, siCode);
        QFETCH(QByteArray, name);
        QCOMPARE(QByteArray(crash::exceptionName(crash::exceptionCodeForSignal(signal, siCode))), name);
    }

    void unknownCodeIsUnrecognized()
    {
        QCOMPARE(QByteArray(crash::exceptionName(0xC00000FD)), QByteArray("EXCEPTION_STACK_OVERFLOW"));
        QCOMPARE(QByteArray(crash::exceptionName(0x12345678)), QByteArray("Unrecognized Exception"));
    }

    void realCrashWritesReport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("exception");
        QTest::newRow("segv") << QStringLiteral("segv") << SIGSEGV
                              << QByteArray("EXCEPTION_ACCESS_VIOLATION");
        QTest::newRow("abort") << QStringLiteral("abort") << SIGABRT << QByteArray("Unrecognized Exception");
        QTest::newRow("fpe") << QStringLiteral("fpe") << SIGFPE << QByteArray("EXCEPTION_INT_DIVIDE_BY_ZERO");
        QTest::newRow("stack overflow")
            << QStringLiteral("overflow") << SIGSEGV << QByteArray("EXCEPTION_ACCESS_VIOLATION");
    }

    void realCrashWritesReport()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QFETCH(QByteArray, exception);

        QTemporaryDir work;
        QVERIFY(work.isValid());
        writeFile(work.filePath("Quenda5.log"), "[Debug]2025-01-01 00:00:00 before\n");
        // An older copy in the backup folder is never replaced.
        QVERIFY(QDir(work.path()).mkdir("backupLog"));
        writeFile(work.filePath("backupLog/old.log"), "kept");

        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {work.path(), how, QStringLiteral("/home/t/수업.qdk")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal); // ended by the signal itself

        // The dump moved into backupLog; none is left in the work folder.
        QDir backup(work.filePath("backupLog"));
        const QStringList dumps = backup.entryList({"*.dmp"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QDir(work.path()).entryList({"*.dmp"}, QDir::Files).isEmpty());
        const QRegularExpression namePattern("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d-\\d{3}-xxxx\\.dmp$");
        QVERIFY2(namePattern.match(dumps.first()).hasMatch(), qPrintable(dumps.first()));

        const QByteArray report = readAll(backup.filePath(dumps.first()));
        QVERIFY(report.contains("signal: " + QByteArray::number(signal)));
        QVERIFY(report.contains("exception: " + exception));
        QVERIFY(report.contains("backtrace:\n"));
        QVERIFY(report.count('\n') > 10); // frames follow

        // The log carries the crash lines and was copied.
        const QByteArray log = readAll(work.filePath("Quenda5.log"));
        QVERIFY(log.startsWith("[Debug]2025-01-01 00:00:00 before\n"));
        const QRegularExpression crashLine(
            "\\n\\[Debug\\]\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d -+ CRASH -+\\n\\n"
            "\\[Debug\\]\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d " +
            QRegularExpression::escape(QString::fromLatin1(exception)) + "\\n");
        QVERIFY2(crashLine.match(QString::fromUtf8(log)).hasMatch(), log.constData());
        QCOMPARE(readAll(backup.filePath("Quenda5.log")), log);
        QCOMPARE(readAll(backup.filePath("old.log")), QByteArray("kept"));

        // The marker tells the next start what was lost.
        crash::Marker m = crash::takeMarker(work.path());
        QVERIFY(m.present);
        QCOMPARE(m.dumpName, dumps.first());
        QCOMPARE(m.signal, signal);
        QCOMPARE(QString::fromUtf8(m.note), QStringLiteral("/home/t/수업.qdk"));
        QVERIFY(!crash::readMarker(work.path()).present);
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
