// Folders the program cannot write, and folders ended runs left: the program
// runs as an ordinary user (root would ignore the modes), says which folder
// it cannot write, reads its settings wherever they can be read, keeps its
// work where it can, and clears what ended runs left in the work folder.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "storage/WorkAutosave.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The program under test; another build's can be named to see these checks fail there.
QString program()
{
    return qEnvironmentVariable("VISTREL_TEST_PROGRAM", QStringLiteral(VISTREL_PROGRAM));
}

constexpr uid_t kNobody = 65534;
const char kOfferTitle[] = "Unsaved work";
// A remembered account that does not log in by itself: no login form covers the board.
const QByteArray kAccount = "[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n";
const QString kConfig = QStringLiteral("/home/.config/VISTREL/Vistrel/Config.ini");
const char kNoStartTitle[] = "The program cannot start";

QString setpriv()
{
    return QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable() ? QStringLiteral("/usr/bin/setpriv")
                                                                        : QString();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

class TestDesktopFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desk;
    QString m_user; // the ordinary user's home, below the session

    // A folder of the ordinary user: made, handed over, and given `mode`.
    bool userFolder(const QString& path, mode_t mode = 0700)
    {
        if (!QDir().mkpath(path))
            return false;
        return ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0 &&
               ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }

    bool userFile(const QString& path, const QByteArray& data)
    {
        return writeFile(path, data) && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
    }

    // The ordinary user's Config.ini, with its folders.
    bool userConfig(const QByteArray& data)
    {
        if (!userFile(m_user + kConfig, data))
            return false;
        for (const QString& f : {QString("/home/.config"), QString("/home/.config/VISTREL"),
                                 QString("/home/.config/VISTREL/Vistrel")})
            if (!userFolder(m_user + f))
                return false;
        return true;
    }

    // The ordinary user's environment: home, XDG folders and TMPDIR below m_user.
    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment env;
        env.insert("HOME", m_user + "/home");
        env.insert("XDG_CONFIG_HOME", m_user + "/home/.config");
        env.insert("XDG_DATA_HOME", m_user + "/home/.local/share");
        env.insert("XDG_STATE_HOME", m_user + "/home/.local/state");
        env.insert("XDG_CACHE_HOME", m_user + "/home/.cache");
        env.insert("XDG_RUNTIME_DIR", m_user + "/run");
        env.insert("TMPDIR", m_user + "/tmp");
        return env;
    }

    bool launchAsUser(const QStringList& args, const QProcessEnvironment& env)
    {
        QStringList all = {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program()};
        all += args;
        return m_desk->launchProgram(setpriv(), all, env);
    }

    QString waitForWindowNamed(const QString& title, int timeoutMs = 60000)
    {
        QString found;
        DesktopSession::waitUntil(
            [&] {
                for (const QString& id : m_desk->programWindows())
                    if (m_desk->windowName(id) == title)
                        found = id;
                return !found.isEmpty() || !m_desk->programRunning();
            },
            timeoutMs);
        return found;
    }

    bool boardUp() { return m_desk->waitForMainWindow() && m_desk->waitForIdle(); }

    QString outputSoFar() const { return m_desk->programOutput(); }

    // The output once `marker` has been written (or a while has passed).
    QString outputOnceItHas(const QString& marker)
    {
        QString out;
        DesktopSession::waitUntil(
            [&] {
                out = outputSoFar();
                return out.contains(marker);
            },
            10000);
        return out;
    }

private slots:
    void init()
    {
        if (setpriv().isEmpty())
            QSKIP("setpriv is not installed: the program cannot run as an ordinary user");
        m_desk = std::make_unique<DesktopSession>();
        VERIFY_KEEPING(m_desk->start(), qPrintable(m_desk->error()));
        // The ordinary user reaches its folders through the session's root.
        QVERIFY(::chmod(QFile::encodeName(m_desk->path(QString())).constData(), 0755) == 0);
        m_user = m_desk->path(QStringLiteral("user"));
        QVERIFY(userFolder(m_user, 0755));
        QVERIFY(userFolder(m_user + "/run"));
    }

    void cleanup() { m_desk.reset(); }

    void unwritableFoldersAreNamed_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("home and temp read-only") << true;
        QTest::newRow("and no runtime folder") << false;
    }

    void unwritableFoldersAreNamed()
    {
        QFETCH(bool, runtimeFolder);
        QVERIFY(userFolder(m_user + "/home", 0555));
        QVERIFY(userFolder(m_user + "/tmp", 0555));
        QProcessEnvironment env = userEnvironment();
        if (!runtimeFolder)
            env.insert("XDG_RUNTIME_DIR", m_user + "/tmp/run");
        QVERIFY(launchAsUser({}, env));

        const QString box = waitForWindowNamed(QLatin1String(kNoStartTitle));
        VERIFY_KEEPING(!box.isEmpty(),
                       qPrintable(m_desk->keepGrab("no-start") + "\n" + m_desk->programOutput().right(3000)));
        // What the box says is logged as well.
        const QString shown = outputOnceItHas(QStringLiteral("folders not writable"));
        // The language file's text, naming the folder.
        VERIFY_KEEPING(shown.contains("cannot start because this folder cannot be written"),
                       qPrintable(shown.right(2000)));
        VERIFY_KEEPING(shown.contains(m_user + "/tmp"), qPrintable(shown.right(2000)));
        if (runtimeFolder)
            VERIFY_KEEPING(shown.contains(m_user + "/home/.cache/Vistrel"), qPrintable(shown.right(2000)));
        QCOMPARE(m_desk->programWindows().size(), 1); // no question about a running copy
        QVERIFY(m_desk->keyIn(box, "Return"));
        QVERIFY(m_desk->waitForExit(20000));
        QCOMPARE(m_desk->exitCode(), 1);
    }

    void settingsAreReadWithTheTempFolderReadOnly()
    {
        QVERIFY(userFolder(m_user + "/home"));
        QVERIFY(userFolder(m_user + "/tmp", 0555));
        // A white board and a stored account; the defaults are a chalk board and none.
        const QString config = m_user + kConfig;
        QVERIFY(userConfig("[Option]\nBasePage=0\n" + kAccount));
        QVERIFY(launchAsUser({"/noAutoUpdate"}, userEnvironment()));
        VERIFY_KEEPING(boardUp(), qPrintable(m_desk->programOutput().right(3000)));

        const QImage screen = m_desk->grab();
        const QRect board = m_desk->windowGeometry(m_desk->mainWindow()).adjusted(200, 150, -200, -400);
        VERIFY_KEEPING(
            DesktopSession::fraction(screen, board, DesktopSession::isWhite) > 0.9,
            qPrintable("the board is not the white one the settings name " + m_desk->keepGrab("board")));
        QVERIFY(m_desk->keyIn(m_desk->mainWindow(), "alt+F4"));
        QVERIFY(m_desk->waitForExit(30000));
        QFile written(config);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("UserID=teacher@example.org"));
    }

    void readOnlyWorkFolderIsToldAndWorkGoesElsewhere()
    {
        QVERIFY(userFolder(m_user + "/home"));
        QVERIFY(userFolder(m_user + "/home/Documents"));
        QVERIFY(userFolder(m_user + "/home/Desktop"));
        QVERIFY(userFolder(m_user + "/tmp"));
        QVERIFY(userFolder(m_user + "/home/.cache"));
        QVERIFY(userFolder(m_user + "/home/.cache/Vistrel", 0500));
        QVERIFY(userConfig(kAccount));
        QProcessEnvironment env = userEnvironment();
        env.insert("VISTREL_AUTOSAVE_INTERVAL_MS", "1000");
        env.insert("VISTREL_AUTOSAVE_PAUSE_MS", "200");
        QVERIFY(launchAsUser({"/noAutoUpdate"}, env));
        VERIFY_KEEPING(boardUp(), qPrintable(m_desk->programOutput().right(3000)));
        // Nothing is said before the board changes.
        QCOMPARE(m_desk->programWindows().size(), 1);

        QVERIFY(m_desk->drag({400, 300}, {900, 320}));
        const QString box = waitForWindowNamed(QLatin1String(kOfferTitle), 30000);
        VERIFY_KEEPING(!box.isEmpty(),
                       qPrintable(m_desk->keepGrab("no-warning") + m_desk->programOutput().right(3000)));
        const QString shown = outputOnceItHas(QStringLiteral("work folder not writable"));
        VERIFY_KEEPING(shown.contains(m_user + "/home/.cache/Vistrel") &&
                           shown.contains(m_user + "/tmp/Vistrel"),
                       qPrintable(shown.right(2000)));
        QVERIFY(m_desk->keyIn(box, "Return"));

        // The work is kept, and the board saved, through the folder that can be written.
        const QString fallback = m_user + "/tmp/Vistrel";
        QVERIFY(DesktopSession::waitUntil([&] { return !autosave::folderIn(fallback).isEmpty(); }, 30000));
        QVERIFY(m_desk->keyIn(m_desk->mainWindow(), "alt+F4"));
        const QString question = waitForWindowNamed(QStringLiteral("Confirm"), 30000);
        VERIFY_KEEPING(!question.isEmpty(), qPrintable(m_desk->keepGrab("no-question")));
        QVERIFY(m_desk->keyIn(question, "Return")); // Yes: save
        QString saved;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               for (const QString& id : m_desk->programWindows())
                                   if (m_desk->windowName(id) != QLatin1String("Confirm") &&
                                       id != m_desk->mainWindow())
                                       saved = id;
                               return !saved.isEmpty();
                           },
                           30000),
                       qPrintable(m_desk->keepGrab("no-file-dialog")));
        QVERIFY(m_desk->keyIn(saved, "Return")); // the offered name
        VERIFY_KEEPING(m_desk->waitForExit(60000),
                       qPrintable(m_desk->keepGrab("not-closed") + outputSoFar().right(6000)));
        QString archive;
        QDirIterator it(m_user + "/home", {"*.qdk"}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            archive = it.next();
        VERIFY_KEEPING(!archive.isEmpty(), qPrintable(m_desk->programOutput().right(3000)));
        QTemporaryDir scratch;
        Archiver archiver;
        PageView view;
        view.viewWidth = view.RWidth = 1920;
        view.viewHeight = view.RHeight = 1080;
        const projectarchive::OpenResult r =
            projectarchive::open(archiver, archive, scratch.path(), scratch.path(), view);
        QVERIFY(r.unpacked);
        QCOMPARE(r.loaded.project.notes.size(), 1);
        int strokes = 0;
        for (const QVector<EventMaster>& pen : r.loaded.project.events.EMList)
            strokes += pen.size();
        QCOMPARE(strokes, 1);
    }

    // The work folder stops taking the unsaved work (the shim fails its page
    // files' writes as a full disk would): the user is told once, not at
    // every write, and told again once the work is kept again.
    void failingWorkFolderIsToldOnceEachWay()
    {
#ifndef VISTREL_FAILING_IO
        QSKIP("the failing-calls shim is not built");
#else
        // Runs as root: the failure comes from the shim, not from modes.
        QVERIFY(writeFile(m_desk->path("home/.config/VISTREL/Vistrel/Config.ini"), kAccount));
        const QString work = m_desk->path("home/.cache/Vistrel");
        const QString spec = m_desk->path("fail-io.txt");
        QVERIFY(writeFile(spec, "write:28:" + work.toLocal8Bit() + "/*/Event_*.xml\n"));
        QProcessEnvironment env;
        env.insert("VISTREL_AUTOSAVE_INTERVAL_MS", "1000");
        env.insert("VISTREL_AUTOSAVE_PAUSE_MS", "200");
        env.insert("LD_PRELOAD", VISTREL_FAILING_IO);
        env.insert("VISTREL_FAIL_IO_FILE", spec);
        QVERIFY(m_desk->launchProgram(program(), {"/noAutoUpdate"}, env));
        VERIFY_KEEPING(boardUp(), qPrintable(m_desk->programOutput().right(3000)));

        QVERIFY(m_desk->drag({400, 300}, {900, 320}));
        const QString lost = waitForWindowNamed(QLatin1String(kOfferTitle), 30000);
        VERIFY_KEEPING(!lost.isEmpty(),
                       qPrintable(m_desk->keepGrab("not-told") + m_desk->programOutput().right(3000)));
        QVERIFY(outputOnceItHas("no longer kept").contains("no longer kept: \"" + work));
        QVERIFY(m_desk->keyIn(lost, "Return"));
        QVERIFY(DesktopSession::waitUntil([&] { return m_desk->programWindows().size() == 1; }, 20000));

        // More failed writes: nothing more is said.
        const int failures = outputSoFar().count("autosave | not written");
        QVERIFY(m_desk->drag({400, 500}, {900, 520}));
        QVERIFY(DesktopSession::waitUntil(
            [&] { return outputSoFar().count("autosave | not written") > failures; }, 30000));
        QTest::qWait(1500);
        QCOMPARE(m_desk->programWindows().size(), 1);
        QVERIFY(autosave::folderIn(work).isEmpty());

        // The disk answers again: the next write keeps the work, and says so once.
        QVERIFY(writeFile(spec, ""));
        QVERIFY(m_desk->drag({400, 700}, {900, 720}));
        const QString back = waitForWindowNamed(QLatin1String(kOfferTitle), 30000);
        VERIFY_KEEPING(!back.isEmpty(),
                       qPrintable(m_desk->keepGrab("not-told-again") + outputSoFar().right(3000)));
        QVERIFY(outputSoFar().contains("kept again"));
        QVERIFY(!autosave::folderIn(work).isEmpty());
        QVERIFY(m_desk->keyIn(back, "Return"));
        QVERIFY(DesktopSession::waitUntil([&] { return m_desk->programWindows().size() == 1; }, 20000));
        QVERIFY(m_desk->keyIn(m_desk->mainWindow(), "alt+F4"));
        const QString question = waitForWindowNamed(QStringLiteral("Confirm"), 30000);
        QVERIFY(!question.isEmpty());
        QVERIFY(m_desk->keyIn(question, "alt+n"));
        QVERIFY(m_desk->waitForExit(30000));
        QVERIFY(!m_desk->crashed());
#endif
    }

    void endedRunsLeaveNoFolders()
    {
        // Runs as root: nothing here depends on modes.
        const QString work = m_desk->path("home/.cache/Vistrel");
        QVERIFY(writeFile(work + "/20250101_101010/Notes.xml", "a killed save"));
        QVERIFY(writeFile(work + "/lesson/Event_0.xml", "a load folder"));
        QVERIFY(writeFile(work + "/Autosave.new/Event_0.xml", "a cut autosave"));
        QVERIFY(writeFile(work + "/kept.txt", "a file"));
        // A folder another live run holds is left alone.
        const QString other = m_desk->path("home/.cache/Vistrel.2");
        QVERIFY(writeFile(other + "/20250101_111111/Notes.xml", "the other run's save"));
        QLockFile otherRun(other + "/run.lock");
        QVERIFY(otherRun.tryLock(0));
        // A folder of an ended run holding nothing else goes altogether.
        const QString ended = m_desk->path("home/.cache/Vistrel.3");
        QVERIFY(writeFile(ended + "/20250101_121212/Notes.xml", "an ended run's save"));

        QVERIFY(m_desk->launchProgram(program(), {"/noAutoUpdate"}));
        VERIFY_KEEPING(boardUp(), qPrintable(m_desk->programOutput().right(3000)));
        QCOMPARE(QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(QFile::exists(work + "/kept.txt"));
        QVERIFY(QFile::exists(other + "/20250101_111111/Notes.xml"));
        QVERIFY(!QFileInfo::exists(ended));
        // The log and the work live where a reboot does not clear them.
        QVERIFY(QFile::exists(m_desk->path("home/.local/state/Vistrel/Vistrel.log")));
        QVERIFY(QFile::exists(work + "/run.lock"));
        QVERIFY(!QFileInfo::exists(m_desk->path("home/tmp/Vistrel")));
        QVERIFY(m_desk->keyIn(m_desk->mainWindow(), "alt+F4"));
        QVERIFY(m_desk->waitForExit(30000));
        QCOMPARE(m_desk->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(work));
    }
};

QTEST_MAIN(TestDesktopFolders)
#include "tst_desktop_folders.moc"
