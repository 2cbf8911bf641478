/*
 * Checks the log from two sides: tests in this process send messages through log() and read
 * Vistrel.log in m_work, the others run LOG_CHILD through runChild() in a temp tree of its own.
 * The child is needed where a test starts the log anew, looks at stderr or ends the process by an
 * abort or a crash. Both kinds read the result back with lines(). init() closes and deletes the
 * in-process log before each test, so line counts start from zero.
 */
#include "core/log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Pattern text without anchors, to be built into larger patterns. It checks the digits' places
// only: 2020-01-01 00:00:00 matches, and so would month 99.
const QString kStamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");

// The file's lines once this process's log has written what it holds.
QStringList lines(const QString& path)
{
    // This reaches the log of this process only. A child's file is complete by now because
    // runChild() has waited for the child to end.
    vlog::flush();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromUtf8(f.readAll()).split('\n');
    // Text that ends in a newline splits into one piece too many: "a\nb\n" gives a, b and an empty
    // string. Without the removal each line count in the tests would be one too high.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void log(QtMsgType type, const QString& text)
{
    // The handler is called directly and not installed, so Qt Test keeps its own message handling,
    // and a type outside the enum can be passed too.
    vlog::LogMessageHandler(type, QMessageLogContext(), text);
}

// The child's folders all lie in `tmp`: its temp folder is tmp itself, its
// XDG state and cache folders are tmp/state and tmp/cache.
int runChild(const QString& tmp, const QString& mode, QByteArray* out = nullptr, QByteArray* err = nullptr,
             const QByteArray& verbose = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the shell that runs the tests must not decide the outcome. A null
    // verbose leaves the variable unset.
    env.remove(QStringLiteral("VISTREL_VERBOSE"));
    if (!verbose.isNull())
        env.insert(QStringLiteral("VISTREL_VERBOSE"), QString::fromLatin1(verbose));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_STATE_HOME"), tmp + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), tmp + QStringLiteral("/cache"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LOG_CHILD), {mode});
    // Also false when the child could not be started, so -100 stands for both that and a run of
    // over ten seconds.
    if (!p.waitForFinished(10000))
        return -100;
    if (out)
        *out = p.readAllStandardOutput().trimmed();
    if (err)
        *err = p.readAllStandardError();
    // After a crash Qt on Unix gives the signal number as exit code. It is negated to keep it
    // apart from a normal exit: an abort, signal 6, becomes -6, while a plain return 2 stays 2.
    return p.exitStatus() == QProcess::CrashExit ? -p.exitCode() : p.exitCode();
}

} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_work;
    QString logPath() const { return m_work.filePath(QStringLiteral("Vistrel.log")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        // Must come before the first message, or the lines would go to the user's real log.
        vlog::setWorkFolderForTesting(m_work.path());
        QCOMPARE(vlog::logFilePath(), logPath());
    }

    void init()
    {
        // Qt Test calls this before each test and each data row. The log is closed first, so the
        // next message has to open a new file.
        vlog::close();
        QFile::remove(logPath());
    }

    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        // The type travels as int and is cast back in the test, which spares registering QtMsgType
        // as a meta type.
        QTest::newRow("debug") << int(QtDebugMsg) << "[Debug]";
        QTest::newRow("info") << int(QtInfoMsg) << "[Info]";
        QTest::newRow("warning") << int(QtWarningMsg) << "[Warning]";
        QTest::newRow("critical") << int(QtCriticalMsg) << "[Critical]";
    }

    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        log(QtMsgType(type), QStringLiteral("Check | m_config_file : /x/수업 ünï"));
        const QStringList got = lines(logPath());
        QCOMPARE(got.size(), 1);
        // Tag, then the time with no blank, one blank, the text; UTF-8.
        const QRegularExpression line("^" + QRegularExpression::escape(tag) + kStamp +
                                      " Check \\| m_config_file : /x/수업 ünï$");
        QVERIFY2(line.match(got.first()).hasMatch(), qPrintable(got.first()));
    }

    void unknownTypeWritesNothing()
    {
        log(QtDebugMsg, QStringLiteral("one"));
        // 42 is no QtMsgType value. The line before it shows that the log does write, so a count
        // of 1 means that just this one was dropped.
        log(QtMsgType(42), QStringLiteral("never"));
        QCOMPARE(lines(logPath()).size(), 1);
    }

    void reopensAfterCloseAndAfterRemoval()
    {
        log(QtDebugMsg, QStringLiteral("first"));
        vlog::close();
        log(QtDebugMsg, QStringLiteral("second")); // appends to the same file
        QCOMPARE(lines(logPath()).size(), 2);

        QVERIFY(QFile::remove(logPath())); // removed while open
        // On Unix the open file lives on without a name after the removal. The log has to notice
        // this and create the file again, or this line would be lost and lines() would return
        // nothing.
        log(QtDebugMsg, QStringLiteral("third"));
        const QStringList got = lines(logPath());
        QCOMPARE(got.size(), 1);
        QVERIFY(got.first().endsWith(QStringLiteral(" third")));
    }

    void threadsNeverMixLines()
    {
        const int perThread = 300;
        auto writer = [&](const QString& who) {
            for (int i = 0; i < perThread; ++i)
                log(QtDebugMsg, QStringLiteral("%1 %2 %3").arg(who).arg(i).arg(QString(40, who.at(0))));
        };
        QThread* a = QThread::create(writer, QStringLiteral("A"));
        QThread* b = QThread::create(writer, QStringLiteral("B"));
        a->start();
        b->start();
        QVERIFY(a->wait(10000));
        QVERIFY(b->wait(10000));
        delete a;
        delete b;
        const QStringList got = lines(logPath());
        // No line may be lost either: two threads of 300 lines make 600.
        QCOMPARE(got.size(), 2 * perThread);
        const QRegularExpression whole("^\\[Debug\\]" + kStamp + " ([AB]) \\d+ (A{40}|B{40})$");
        for (const QString& l : got) {
            const QRegularExpressionMatch m = whole.match(l);
            // The pattern alone would accept an A line with a tail of B's. Comparing the tail with
            // the writer's letter catches halves of two lines joined into one.
            QVERIFY2(m.hasMatch() && m.captured(2).startsWith(m.captured(1)), qPrintable(l));
        }
    }

    void startReplacesTheOldLog()
    {
        QTemporaryDir tmp;
        QVERIFY(QDir(tmp.path()).mkpath("state/Vistrel"));
        QFile old(tmp.filePath("state/Vistrel/Vistrel.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Debug]2020-01-01 00:00:00 last run\n");
        old.close();

        QByteArray folders;
        QCOMPARE(runChild(tmp.path(), "start", &folders), 0);
        // The log in the XDG state folder, the work in the cache folder; the
        // temp folder a reboot clears holds neither.
        QCOMPARE(QString::fromLocal8Bit(folders),
                 tmp.filePath("state/Vistrel") + '\n' + tmp.filePath("cache/Vistrel"));
        const QStringList got = lines(tmp.filePath("state/Vistrel/Vistrel.log"));
        // The earlier run's lines are gone; the new log says it removed them.
        QCOMPARE(got.size(), 3);
        // Two blanks stand before the equals signs: one from the line format, one from the message
        // itself.
        QVERIFY(
            QRegularExpression("^\\[Debug\\]" + kStamp + "  === Log Start ===$").match(got.at(0)).hasMatch());
        QVERIFY2(got.at(1).startsWith("[Debug]") && got.at(1).contains("earlier log removed"), qPrintable(got.at(1)));
        QVERIFY(got.at(2).startsWith("[Info]"));
        QVERIFY(got.at(2).endsWith(" after start"));
        QVERIFY(!QFileInfo::exists(tmp.filePath("Vistrel")));
    }

    void terminalShowsWarningsUnlessVerbose_data()
    {
        QTest::addColumn<QByteArray>("verbose");
        QTest::addColumn<bool>("debugShown");
        // The null array means that the variable is absent, which has to act like the value 0 in
        // the next row.
        QTest::newRow("not set") << QByteArray() << false;
        QTest::newRow("set to 0") << QByteArray("0") << false;
        QTest::newRow("set") << QByteArray("1") << true;
    }

    void terminalShowsWarningsUnlessVerbose()
    {
        QFETCH(QByteArray, verbose);
        QFETCH(bool, debugShown);
        QTemporaryDir tmp;
        QByteArray err;
        QCOMPARE(runChild(tmp.path(), "levels", nullptr, &err, verbose), 0);
        QCOMPARE(err.contains("a debug line"), debugShown);
        // The start line is a debug line too, so it follows the same switch.
        QCOMPARE(err.contains("Log Start"), debugShown);
        QVERIFY(err.contains("a warning line\n"));
        QVERIFY(err.contains("a critical line\n"));
        // The file keeps every line either way.
        const QStringList got = lines(tmp.filePath("state/Vistrel/Vistrel.log"));
        // The start line and the three messages. The folder is fresh, so there is no line about a
        // removed earlier log.
        QCOMPARE(got.size(), 4);
        QVERIFY(got.at(1).startsWith("[Debug]") && got.at(1).endsWith(" a debug line"));
        QVERIFY(got.at(2).startsWith("[Warning]"));
    }

    void foldersArePrivate()
    {
        QTemporaryDir tmp;
        QCOMPARE(runChild(tmp.path(), "start"), 0);
        for (const char* folder : {"state/Vistrel", "cache/Vistrel"}) {
            struct stat st;
            // lstat looks at the entry itself, so a link to a private folder elsewhere would not
            // pass for one.
            QCOMPARE(::lstat(QFile::encodeName(tmp.filePath(folder)).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), 0700);
        }
    }

    void foreignFoldersAreNotUsed()
    {
        // Links planted where the log and the work go are not followed: the
        // log falls back to the temp folder, the work too (its cache cannot
        // be made), under the per-user name since the plain one is taken.
        QTemporaryDir tmp, elsewhere;
        QVERIFY(QDir(tmp.path()).mkdir("state"));
        QVERIFY(QFile::link(elsewhere.path(), tmp.filePath("state/Vistrel")));
        QFile blocker(tmp.filePath("cache"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QFile::link(elsewhere.path(), tmp.filePath("Vistrel")));
        QByteArray folders;
        QCOMPARE(runChild(tmp.path(), "start", &folders), 0);
        // For user id 1000 this is Vistrel-1000.
        const QString own = tmp.filePath(QStringLiteral("Vistrel-%1").arg(::geteuid()));
        QCOMPARE(QString::fromLocal8Bit(folders), own + '\n' + own);
        QVERIFY(QFile::exists(own + "/Vistrel.log"));
        // Had one of the links been followed, the log file would lie here.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    void fatalIsWrittenBeforeTheEnd()
    {
        QTemporaryDir tmp;
        // qFatal ends in abort(), so the line must be on disk before that call; nothing gets to
        // run a later flush.
        QVERIFY(runChild(tmp.path(), "fatal") < 0); // aborted
        const QStringList got = lines(tmp.filePath("state/Vistrel/Vistrel.log"));
        QVERIFY(!got.isEmpty());
        QVERIFY2(QRegularExpression("^\\[Fatal\\]" + kStamp + " boom 7$").match(got.last()).hasMatch(),
                 qPrintable(got.last()));
    }

    // Lines still held in memory reach the file before the crash's own.
    void crashKeepsTheLastLines()
    {
        QTemporaryDir tmp;
        QVERIFY(runChild(tmp.path(), "crash") < 0);
        const QStringList got = lines(tmp.filePath("state/Vistrel/Vistrel.log"));
        // indexOf matches the pattern against the whole string, which is why the crash pattern
        // below needs .* at both ends. A missing line gives -1.
        const int last = got.indexOf(QRegularExpression("^\\[Debug\\]" + kStamp + " the last words$"));
        const int crashed = got.indexOf(QRegularExpression(".*- CRASH -.*"));
        QVERIFY2(last >= 0 && crashed > last, qPrintable(got.join('\n')));
    }

    void removalDoesNotFollowLinks()
    {
        QTemporaryDir outside;
        QFile keep(outside.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();

        QTemporaryDir parent;
        const QString work = parent.filePath("Vistrel");
        QVERIFY(QDir().mkpath(work + "/backupLog"));
        QFile dump(work + "/backupLog/a.dmp");
        QVERIFY(dump.open(QIODevice::WriteOnly));
        dump.close();
        QVERIFY(QFile::link(outside.path(), work + "/linked"));
        // One link to a folder at the top and one to a file a level down, so both kinds are met,
        // also inside the recursion.
        QVERIFY(QFile::link(outside.filePath("keep.txt"), work + "/backupLog/keep-link"));

        QVERIFY(vlog::removeFolderNoFollow(work));
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(QFile::exists(outside.filePath("keep.txt")));
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
