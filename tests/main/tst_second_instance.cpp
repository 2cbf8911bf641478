// Two real processes: a first instance holding the key and a second start.

#include "core/brand/Brand.h"
#include "main/SecondInstance.h"
#include "platform/winmsg/WinMsg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace
{

// Number of the end marker that received() posts. The first instance echoes it as "MSG 9999", and
// the lines read before that echo are what a second start delivered.
const quint32 kSentinel = 9999;

} // namespace

// The tests share one pattern: start a first peer, run a second one with the same PEER_KEY to its
// end, then compare its exit code with the lines the first one printed or with how the first one
// ended. cleanup() ends the first peer after a test, so the next test finds the key free.
class TestSecondInstance : public QObject
{
    Q_OBJECT

private:
    // Declared before m_first, so on destruction the process object goes first and the folders it
    // uses are removed after it.
    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_first;

    // Returns at once, without waiting for the process to be up; the callers do their own waiting.
    // The working directory matters: the "relative project" row expects its path to be resolved
    // against m_files.
    std::unique_ptr<QProcess> startPeer(const QStringList& args, const QProcessEnvironment& env)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_files.path());
        p->start(QStringLiteral(PEER_PROGRAM), args);
        return p;
    }

    // True once the peer has printed READY, which means it can be talked to. That line is consumed
    // here, so received() later sees message lines alone. Assigning m_first destroys the QProcess
    // it held before.
    bool startFirst(const QProcessEnvironment& env)
    {
        m_first = startPeer({}, env);
        return m_first->waitForStarted(5000) && m_first->waitForReadyRead(5000) &&
               m_first->readLine().trimmed() == "READY";
    }

    // Gives the exit code of a normal end, -1 for a crash and -100 when the peer is still running
    // after 40 seconds. Both special values differ from the 0 and 1 the tests expect. On a
    // timeout, destroying the local QProcess kills the peer.
    int runSecond(const QStringList& args, const QProcessEnvironment& env)
    {
        auto second = startPeer(args, env);
        if (!second->waitForFinished(40000))
            return -100;
        return second->exitStatus() == QProcess::NormalExit ? second->exitCode() : -1;
    }

    // Everything the first instance received up to a sentinel we post now.
    QStringList received()
    {
        // Must be posted after the second start has ended. Whatever that start sent is then ahead
        // of the marker, and an empty list really means that nothing was forwarded.
        winmsg::Message m;
        m.message = kSentinel;
        if (!winmsg::postMessage(winmsg::kQtWindowClass, brand::current().windowTitle, m))
            return {QStringLiteral("<no window>")};
        QStringList got;
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            // readLine() would also hand out half a line, so a line is taken only when its newline
            // has arrived.
            while (m_first->canReadLine()) {
                const QString line = QString::fromUtf8(m_first->readLine()).trimmed();
                if (line == QStringLiteral("MSG %1").arg(kSentinel))
                    return got;
                got.append(line);
            }
            // No event loop runs here, so this wait is what moves new output from the pipe into
            // the buffer canReadLine() looks at.
            m_first->waitForReadyRead(100);
        }
        // Makes a lost marker fail the comparison, even in the tests that expect an empty list.
        got.append(QStringLiteral("<timeout>"));
        return got;
    }

    // Creates an empty file in m_files and returns its full path; the file is closed when f goes
    // out of scope.
    QString touch(const QString& name)
    {
        QFile f(m_files.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid() && m_files.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set in the test process too, because it posts messages itself and must look for the
        // channel in the same folder as the peers.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // The process id keeps two runs of this test on one machine from taking each other's key.
        m_env.insert(QStringLiteral("PEER_KEY"), QStringLiteral("VistrelPeer%1").arg(::getpid()));
    }

    void cleanup()
    {
        if (!m_first)
            return;
        // Closed, not killed, so that it leaves no stale key behind.
        if (m_first->state() == QProcess::Running) {
            winmsg::Message close;
            close.message = winmsg::WM_CLOSE;
            winmsg::postMessage(winmsg::kQtWindowClass, brand::current().windowTitle, close);
            // The kill is for a peer that ignores the close for five seconds.
            if (!m_first->waitForFinished(5000))
                m_first->kill();
        }
        // Collects the process after a kill; for one that has already ended it returns at once.
        m_first->waitForFinished(5000);
        m_first.reset();
    }

    void forwarding_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("exitCode");
        // The upper-case ending checks that the file type is found regardless of case.
        const QString pdf = touch("Handout.PDF");
        // Contains ".qdc" but ends in ".pdf", so it has to arrive as 21 and not as 20: the last
        // ending decides.
        const QString tricky = touch("report.qdc.pdf");
        QTest::newRow("project") << QStringList{"/home/t/수업 1.qdk"}
                                 << QStringList{"COPYDATA 20 /home/t/수업 1.qdk"} << 0;
        QTest::newRow("qdkx") << QStringList{"/home/t/lesson.qdkx"}
                              << QStringList{"COPYDATA 20 /home/t/lesson.qdkx"} << 0;
        QTest::newRow("relative project")
            << QStringList{"sub/lesson.qdk"}
            << QStringList{"COPYDATA 20 " + m_files.filePath("sub/lesson.qdk")} << 0;
        QTest::newRow("pdf") << QStringList{pdf} << QStringList{"COPYDATA 21 " + pdf} << 0;
        QTest::newRow("pdf with qdc inside")
            << QStringList{tricky} << QStringList{"COPYDATA 21 " + tricky} << 0;
        // A missing one too: the running copy names it in its window.
        QTest::newRow("missing pdf") << QStringList{m_files.filePath("gone.pdf")}
                                     << QStringList{"COPYDATA 21 " + m_files.filePath("gone.pdf")} << 0;
        // Recorded contents open as boards, like projects.
        QTest::newRow("contents") << QStringList{"/home/t/rec.qdc"}
                                  << QStringList{"COPYDATA 20 /home/t/rec.qdc"} << 0;
        // The option names no file, so the first instance gets nothing and the second ends with 1,
        // where a forwarded path gives 0.
        QTest::newRow("noAutoUpdate") << QStringList{"/noAutoUpdate"} << QStringList{} << 1;
    }

    void forwarding()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        QFETCH(int, exitCode);
        QVERIFY(startFirst(m_env));
        QCOMPARE(runSecond(args, m_env), exitCode);
        QCOMPARE(received(), expected);
    }

    void questionLeaveAlone()
    {
        QVERIFY(startFirst(m_env));
        QProcessEnvironment env = m_env;
        // Answers the duplicate-run question in advance, so the second start can finish with
        // nobody at the screen.
        env.insert(QStringLiteral("PEER_ANSWER"), QStringLiteral("leave"));
        QCOMPARE(runSecond({}, env), 0);
        QCOMPARE(runSecond({"/home/t/a.qdk", "/home/t/b.qdk"}, env), 0); // two arguments count as none
        QCOMPARE(received(), QStringList{});
        QCOMPARE(m_first->state(), QProcess::Running);
    }

    void questionEndAsksTheFirstToClose()
    {
        QVERIFY(startFirst(m_env));
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("PEER_ANSWER"), QStringLiteral("end"));
        QCOMPARE(runSecond({}, env), 1);
        QVERIFY(m_first->waitForFinished(5000));
        QCOMPARE(m_first->exitStatus(), QProcess::NormalExit); // it closed itself
        // Asked as its user would: its own close, with its save question.
        QCOMPARE(m_first->readAll().trimmed(), QByteArray("CLOSE 1"));
    }

    // One that does not go is ended only when it said it has nothing unsaved.
    void questionEndAndAFirstThatStays_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nothing unsaved: ended") << false;
        QTest::newRow("unsaved changes: never ended") << true;
    }

    void questionEndAndAFirstThatStays()
    {
        QFETCH(bool, unsaved);
        // Only the first peer gets the stubborn settings; the second one's environment is built
        // from the plain m_env below.
        QProcessEnvironment stubborn = m_env;
        stubborn.insert(QStringLiteral("PEER_STUBBORN"), QStringLiteral("1"));
        if (unsaved)
            stubborn.insert(QStringLiteral("PEER_UNSAVED"), QStringLiteral("1"));
        QVERIFY(startFirst(stubborn));
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("PEER_ANSWER"), QStringLiteral("end"));
        QCOMPARE(runSecond({}, env), 1);
        if (unsaved) {
            // Here the expected result is that the wait runs out: one second after the second
            // start has ended, the first must still be there.
            QVERIFY(!m_first->waitForFinished(1000));
            QCOMPARE(m_first->state(), QProcess::Running);
        } else {
            QVERIFY(m_first->waitForFinished(5000));
            QCOMPARE(m_first->exitStatus(), QProcess::CrashExit); // ended by signal
        }
    }

    void killedFirstDoesNotBlock()
    {
        QVERIFY(startFirst(m_env));
        // kill() sends SIGKILL, which a process can't catch, so the peer has no chance to tidy up.
        m_first->kill();
        QVERIFY(m_first->waitForFinished(5000));
        // Its segment, lock file and socket are all left behind.
        QVERIFY(startFirst(m_env));
        QCOMPARE(runSecond({"/home/t/after.qdk"}, m_env), 0);
        QCOMPARE(received(), QStringList{"COPYDATA 20 /home/t/after.qdk"});
    }

    // The question speaks the stored language; a language without its file
    // speaks English.
    void questionTextsComeFromTheLanguageFile()
    {
        // A QVERIFY inside the lambda returns from the lambda alone: a failed write is recorded,
        // but the test body goes on.
        const auto write = [this](const QString& name, const QByteArray& bytes) {
            QFile f(m_files.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("ENU.lng", "[Messages]\n144=\"Already running\"\n145=\"Leave\"\n146=\"End\"\n");
        // The escape ends at the u, which is no hex digit, so the two bytes are C3 A4, the UTF-8
        // form of the a with two dots.
        write("DEU.lng", "[Messages]\n144=\"L\xc3\xa4uft schon\"\n145=\"Lassen\"\n146=\"Beenden\"\n");
        // Language 5 finds DEU.lng and gets the German texts. Language 3 has no file of its own in
        // this folder, so the texts of ENU.lng are expected.
        const struct {
            const char* file; // one each: QSettings caches a file it has read
            QByteArray config;
            QString text, leave, end;
        } cases[] = {
            {"German.ini", "[Normal]\nlanguage=5\n", QString::fromUtf8("L\xc3\xa4uft schon"), "Lassen", "Beenden"},
            {"Chinese.ini", "[Normal]\nlanguage=3\n", "Already running", "Leave", "End"}};
        for (const auto& c : cases) {
            write(c.file, c.config);
            const DuplicateRunTexts t = LoadDuplicateRunTexts(m_files.filePath(c.file), m_files.path());
            QCOMPARE(t.text, c.text);
            QCOMPARE(t.leave, c.leave);
            QCOMPARE(t.end, c.end);
            // The title comes from the brand and not from the language file, so it is the same in
            // both cases; blanks around it are cut off.
            QCOMPARE(t.title, brand::current().windowTitle.trimmed());
        }
    }
};

QTEST_GUILESS_MAIN(TestSecondInstance)
#include "tst_second_instance.moc"
