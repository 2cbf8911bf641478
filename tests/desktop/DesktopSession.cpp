/*
 * Gives a test a private X desktop: an Xvfb server, openbox if asked for, and the program under
 * test, all living in a temporary home. start() has to come first, because it makes the folders
 * and learns the display number that environment() passes to the processes started later. After a
 * launch, the waits poll the program's windows, CPU use and output file, while xdotool sends input
 * and grab() reads the screen. Methods that start or wait for something leave their reason in
 * m_error. The destructor stores the traces of a failed test before it ends the processes.
 */
#include "DesktopSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QVector>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/shm.h>

namespace
{

// A tool that is not found keeps its bare name, so its absence shows later as a process that does
// not start.
QString tool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

} // namespace

DesktopSession::DesktopSession() : DesktopSession(Options{}) {}

DesktopSession::DesktopSession(const Options& options) : m_options(options) {}

DesktopSession::~DesktopSession()
{
    // A failed test keeps, beside its screenshots, what would otherwise go
    // with the session's folder, and where the program and the window
    // manager stood as it ended.
    if (QTest::currentTestFailed() && m_program) {
        const QString tag = testTag();
        // Taken before anything is ended, since the debugger needs live processes.
        const QString frames = keepStacks(tag);
        if (!frames.isEmpty())
            qWarning("at the end of the failed test: %s", qPrintable(frames));
        qWarning("windows at the end of the failed test: %s", qPrintable(describeWindows()));
        const auto keep = [&](const QString& from, const QString& suffix) {
            const QString kept = QDir::current().filePath(QStringLiteral("desktop-%1.%2").arg(tag, suffix));
            // QFile::copy refuses to overwrite, so the file of an earlier run has to go first.
            QFile::remove(kept);
            QFile::copy(from, kept);
        };
        keep(outputFile(), QStringLiteral("output.txt"));
        keep(path(QStringLiteral("openbox.log")), QStringLiteral("openbox.log"));
        // The program's own log has the times.
        keep(path(QStringLiteral("home/.local/state/Vistrel/Vistrel.log")), QStringLiteral("program.log"));
    }
    // The program and the window manager are clients of the X server, so the server goes last and
    // they can still close in an orderly way.
    end(m_program, 5000);
    end(m_windowManager, 2000);
    end(m_server, 2000);
}

namespace
{

// Ends with the test: a test killed at its time limit leaves no server,
// window manager or program behind to load the machine for the next one.
class BoundProcess : public QProcess
{
protected:
    // Qt 5 calls this in the child between fork and exec. The setting survives the exec, and the
    // kernel then sends SIGKILL when the thread that started the child ends.
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

} // namespace

// Asks the process to terminate, waits graceMs, then kills it and waits up to five seconds more.
// An empty pointer is accepted, and the pointer is empty afterwards, so a second call does
// nothing.
void DesktopSession::end(std::unique_ptr<QProcess>& process, int graceMs)
{
    if (!process)
        return;
    // Read before the wait, because QProcess gives 0 once the process has finished. With 0 the
    // clean-up of segments is skipped.
    const qint64 pid = process->processId();
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(graceMs)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process.reset();
    if (pid > 0)
        removeSegmentsLeftBy(pid);
}

void DesktopSession::removeSegmentsLeftBy(qint64 pid)
{
    // A program ended by a signal leaves its System V shared memory behind,
    // and each session's keys are its own: nobody takes them again, and
    // after some thousand sessions the machine has no segments left to give.
    QFile list(QStringLiteral("/proc/sysvipc/shm"));
    if (!list.open(QIODevice::ReadOnly))
        return;
    // Skipped so that the loop sees only data rows.
    list.readLine(); // the column names
    while (!list.atEnd()) {
        // key shmid perms size cpid lpid nattch ...
        const QList<QByteArray> f = list.readLine().simplified().split(' ');
        // Column 4 is the creating process and column 6 the number of attachments. Only segments
        // made by this process that nobody uses any more are removed; a row with fewer than seven
        // fields is passed over.
        if (f.size() > 6 && f[4].toLongLong() == pid && f[6].toLongLong() == 0)
            ::shmctl(f[1].toInt(), IPC_RMID, nullptr);
    }
}

// Makes the folders, then the server, then the window manager if the options ask for one. The
// order is fixed: the window manager needs the folders for its log and the display number that
// startServer() stores.
bool DesktopSession::start()
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    for (const char* sub : {"home/.config", "home/.local/share", "home/.local/state", "home/.cache",
                            "home/run", "home/tmp", "home/Desktop", "home/Documents"}) {
        if (!QDir(m_root.path()).mkpath(QString::fromLatin1(sub))) {
            m_error = QStringLiteral("cannot make %1").arg(QString::fromLatin1(sub));
            return false;
        }
    }
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(path("home/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return startServer() && (!m_options.windowManager || startWindowManager());
}

// For a session that was started without a window manager. Setting the option also makes
// placedAsAsked() check positions from now on.
bool DesktopSession::startWindowManagerNow()
{
    m_options.windowManager = true;
    return startWindowManager();
}

// Starts Xvfb and stores its display name. The depth of 24 is the one grab() can read. With
// -noreset the server keeps its state when the last client leaves; otherwise it could reset
// between two short-lived tool calls.
bool DesktopSession::startServer()
{
    m_server = std::make_unique<BoundProcess>();
    m_server->setStandardErrorFile(path("xvfb.log"));
    const QString screen =
        QStringLiteral("%1x%2x24").arg(m_options.size.width()).arg(m_options.size.height());
    // -displayfd 1: the server picks a free display and tells it on its output.
    m_server->start(tool("Xvfb"), {"-displayfd", "1", "-screen", "0", screen, "-dpi",
                                   QString::number(m_options.dpi), "-nolisten", "tcp", "-noreset"});
    if (!m_server->waitForStarted(10000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray number;
    QDeadlineTimer deadline(60000);
    // The number can arrive in pieces, and only the line end shows that it is complete: "1" may be
    // the first half of "12". The loop also ends if the server dies or a minute has passed.
    while (!number.contains('\n') && !deadline.hasExpired() && m_server->state() == QProcess::Running) {
        m_server->waitForReadyRead(200);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_error = QStringLiteral("Xvfb gave no display number");
        return false;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool DesktopSession::startWindowManager()
{
    m_windowManager = std::make_unique<BoundProcess>();
    m_windowManager->setProcessEnvironment(environment());
    m_windowManager->setStandardOutputFile(path("openbox.log"));
    // Both streams go to one log; appending keeps the second from wiping what the first wrote.
    m_windowManager->setStandardErrorFile(path("openbox.log"), QIODevice::Append);
    m_windowManager->start(tool("openbox"), {"--debug"});
    if (!m_windowManager->waitForStarted(10000)) {
        m_error = QStringLiteral("openbox did not start (is it installed?)");
        return false;
    }
    // The window manager is ready once it announces itself on the root window.
    const bool up = waitUntil(
        [this] {
            // xprop can succeed even when the property is not set, so its text has to name a
            // window as well.
            QString out;
            return run(tool("xprop"), {"-display", m_display, "-root", "_NET_SUPPORTING_WM_CHECK"}, &out) &&
                   out.contains(QLatin1String("window id"));
        },
        30000, 100);
    if (!up) {
        m_error = QStringLiteral("openbox did not take the screen");
        return false;
    }
    // The first key sent through XTEST after openbox has come changes the
    // server's keyboard map, and openbox then drops and takes again all its
    // key bindings; a test's first Alt+F4 could come while it did, and the
    // close never came. That first key is this one, and openbox has done
    // with it once it rests.
    xdotool({"key", "shift"});
    // The result is not used: a window manager that stays busy for ten seconds does not fail the
    // start.
    waitForRest(m_windowManager->processId(), 10000);
    return true;
}

QString DesktopSession::home() const
{
    return path(QStringLiteral("home"));
}

QString DesktopSession::path(const QString& sub) const
{
    return m_root.filePath(sub);
}

QString DesktopSession::outputFile() const
{
    return m_root.filePath(QStringLiteral("program-output.txt"));
}

// Starts from the test's own environment, removes what would lead a child to the real desktop
// session or another Qt platform, and points the home, XDG and temporary folders into the session.
// It must be called after startServer(), or DISPLAY is still empty.
QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const QString h = home();
    // The tests read the program's debug lines off its terminal.
    env.insert(QStringLiteral("VISTREL_VERBOSE"), QStringLiteral("1"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + "/.config");
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + "/.local/share");
    env.insert(QStringLiteral("XDG_STATE_HOME"), h + "/.local/state");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + "/.cache");
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + "/run");
    env.insert(QStringLiteral("TMPDIR"), h + "/tmp");
    // A socket that does not exist, so that the program does not reach the sound server of the
    // machine. launchOnSoundServer() replaces this value.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/vistrel-desktop-test"));
    return env;
}

bool DesktopSession::launch(const QStringList& args, const QProcessEnvironment& extra)
{
    return launchProgram(QStringLiteral(VISTREL_PROGRAM), args, extra);
}

// Ends the program of an earlier launch first, so a session has at most one at a time. Success
// means only that the process started; its window is waited for separately.
bool DesktopSession::launchProgram(const QString& program, const QStringList& args,
                                   const QProcessEnvironment& extra)
{
    end(m_program, 5000);
    // The stored id belonged to the program that was just ended.
    m_mainWindow.clear();
    QProcessEnvironment env = environment();
    // Set after the defaults, so a caller's value wins over the one from environment().
    for (const QString& name : extra.keys())
        env.insert(name, extra.value(name));
    m_program = std::make_unique<BoundProcess>();
    m_program->setProcessEnvironment(env);
    m_program->setWorkingDirectory(home());
    // Into a file, not a pipe: nobody reads a pipe while a check waits, and a
    // full one would stop the program at its next log line.
    m_program->setProcessChannelMode(QProcess::MergedChannels);
    // Truncated at each launch, so that waitForOutput() cannot match a line of the previous
    // program.
    m_program->setStandardOutputFile(outputFile(), QIODevice::Truncate);
    m_program->start(program, args);
    if (!m_program->waitForStarted(20000)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(program, m_program->errorString());
        return false;
    }
    return true;
}

// Gives 0 without a program and also after it has finished; callers that pass the number on check
// programRunning() first.
qint64 DesktopSession::programPid() const
{
    return m_program ? m_program->processId() : 0;
}

bool DesktopSession::programRunning() const
{
    return m_program && m_program->state() == QProcess::Running;
}

// Reads the whole file anew, so the caller gets everything the current program has written so far,
// or an empty string if the file cannot be opened.
QString DesktopSession::programOutput() const
{
    QFile file(outputFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

// QProcess notices the end of its child only while it is waited for or an event loop runs, so the
// loop waits in slices of 100 ms instead of just sleeping. With no program there is nothing to
// wait for, and the answer is true.
bool DesktopSession::waitForExit(int timeoutMs)
{
    if (!m_program)
        return true;
    QDeadlineTimer deadline(timeoutMs);
    while (m_program->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_program->waitForFinished(100);
    }
    return m_program->state() == QProcess::NotRunning;
}

int DesktopSession::exitCode() const
{
    return m_program ? m_program->exitCode() : -1;
}

// Qt reports an end by a signal as a crash, so this is also true after the program was killed from
// outside.
bool DesktopSession::crashed() const
{
    return m_program && m_program->exitStatus() == QProcess::CrashExit;
}

// The check matters: once the program has finished its id reads 0, and kill() with 0 signals the
// caller's whole process group, the test itself included.
void DesktopSession::signalProgram(int signal)
{
    if (programRunning())
        ::kill(static_cast<pid_t>(m_program->processId()), signal);
}

void DesktopSession::signalWindowManager(int signal)
{
    if (m_windowManager && m_windowManager->state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_windowManager->processId()), signal);
}

// Gives the ids of the program's visible windows, largest area first. Callers rely on that order:
// waitForMainWindow() takes the first one that is no splash. An empty list means no window or no
// running program.
QStringList DesktopSession::programWindows() const
{
    QString out;
    if (!programRunning())
        return {};
    // openbox can hold events it has read ahead in a queue of its own and
    // sleep on the server's socket until something new comes: a request of
    // the program's, or a close, waited there while nothing else happened.
    // A message of no meaning wakes it; every wait for the program's windows
    // sends one.
    nudgeWindowManager();
    // A window that goes away during the search fails it; what was found counts.
    xdotool({"search", "--onlyvisible", "--pid", QString::number(programPid())}, &out);
    QStringList ids = out.split('\n', Qt::SkipEmptyParts);
    std::vector<std::pair<qint64, QString>> sized;
    for (const QString& id : ids) {
        // A window that has gone by now gives an empty rectangle, has area 0 and sorts to the end.
        const QRect r = windowGeometry(id.trimmed());
        sized.emplace_back(qint64(r.width()) * r.height(), id.trimmed());
    }
    // A window of 1920x1080 (2073600 pixels) comes before a dialog of 400x200 (80000). Being
    // stable, the sort keeps xdotool's order for windows of equal size.
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList result;
    for (const auto& s : sized)
        result << s.second;
    return result;
}

// Takes a new session to the point where the main window is up and the login form has been
// dismissed with Escape.
bool DesktopSession::startPastTheLogin()
{
    if (!start() || !launch())
        return false;
    if (!waitForMainWindow()) {
        // Added to the message waitForMainWindow() left, so that a failed test also shows what the
        // program said.
        m_error += QLatin1Char('\n') + programOutput();
        return false;
    }
    // Keys go to the window that has the focus, so the main window is activated before Escape is
    // sent. The waits on both sides keep the key from arriving while the program is still busy and
    // let its effect settle.
    if (!waitForIdle() || !xdotool({"windowactivate", "--sync", mainWindow()}) || !key("Escape") ||
        !waitForIdle()) {
        m_error = QStringLiteral("the board did not come past the login form");
        return false;
    }
    return true;
}

// Writes settings into the session's home, to be called before launch() if the program is to find
// them as it starts. Keys already in the file and not in values stay. QSettings writes the file
// when it goes out of scope, so it is on disk on return.
void DesktopSession::presetConfig(const QVariantMap& values) const
{
    QDir().mkpath(home() + QStringLiteral("/.config/VISTREL/Vistrel"));
    QSettings config(home() + QStringLiteral("/.config/VISTREL/Vistrel/Config.ini"), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        config.setValue(it.key(), it.value());
}

// Launches the program with a reachable sound server and waits until its output names a
// microphone. Unlike startPastTheLogin() it does not call start(), which must have succeeded
// before.
bool DesktopSession::launchOnSoundServer(const QByteArray& pulseAddress)
{
    QProcessEnvironment sound;
    sound.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(pulseAddress));
    if (!launch({}, sound))
        return false;
    if (!waitForMainWindow()) {
        m_error += QLatin1Char('\n') + programOutput();
        return false;
    }
    if (!waitForIdle() || waitForChosenMicrophone().isEmpty()) {
        // Only the last 3000 characters, to keep the message readable.
        m_error = QStringLiteral("no microphone chosen\n") + programOutput().right(3000);
        return false;
    }
    if (!key("Escape") || !waitForIdle() || !xdotool({"windowactivate", "--sync", mainWindow()})) {
        m_error = QStringLiteral("the board did not come past the login form");
        return false;
    }
    return true;
}

// Waits until the largest window that is no splash has kept its id and geometry for 1.5 seconds
// and stands where it asked to be, then stores its id for mainWindow(). A change restarts the
// count: a window resized after one second needs another full 1.5.
bool DesktopSession::waitForMainWindow(int timeoutMs)
{
    QString lastId;
    QRect last;
    QElapsedTimer steady;
    const bool up = waitUntil(
        [&] {
            // The splash stands alone before the window maps and can hold
            // still for long on a loaded machine: it is not the window.
            QString id;
            for (const QString& w : programWindows())
                if (!isSplash(w)) {
                    id = w;
                    break;
                }
            if (id.isEmpty()) {
                // Forgetting the window makes one that comes back start its steady time anew, even
                // with the same id and place.
                lastId.clear();
                last = QRect();
                return false;
            }
            const QRect now = windowGeometry(id);
            // A new id, another geometry, an empty rectangle or the very first look starts the
            // clock.
            if (id != lastId || now != last || now.isEmpty() || !steady.isValid()) {
                lastId = id;
                last = now;
                steady.start();
                return false;
            }
            // A window manager's maximise and the program's own layout come
            // after the first map; the window counts as up once it holds
            // still where the window manager is to put it.
            if (steady.elapsed() < 1500 || !placedAsAsked(id, now))
                return false;
            m_mainWindow = id;
            return true;
        },
        timeoutMs, 250);
    if (!up)
        m_error =
            QStringLiteral("no steady main window within %1 ms: %2").arg(timeoutMs).arg(describeWindows());
    // The second wait gets the full time again, so the whole call can take about twice timeoutMs.
    return up && waitForIdle(timeoutMs);
}

// Returns xprop's line as printed, name included, or an empty string if the call failed. Callers
// search or parse that text.
QString DesktopSession::windowProperty(const QString& windowId, const QString& name) const
{
    QString out;
    if (!run(tool("xprop"), {"-display", m_display, "-id", windowId, name}, &out))
        return QString();
    return out;
}

bool DesktopSession::isSplash(const QString& windowId) const
{
    return windowProperty(windowId, QStringLiteral("_NET_WM_WINDOW_TYPE"))
        .contains(QLatin1String("_NET_WM_WINDOW_TYPE_SPLASH"));
}

namespace
{

// The numbers of an xprop line such as "_NET_WORKAREA(CARDINAL) = 0, 0, 1920, 1080".
QVector<int> cardinals(const QString& line)
{
    QVector<int> values;
    const int eq = line.indexOf(QLatin1Char('='));
    // A property that is not set is printed without an equals sign and gives an empty list.
    if (eq < 0)
        return values;
    for (const QString& v : line.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        // One bad part empties the whole list, so that callers checking the size never use half of
        // a rectangle.
        if (!ok)
            return {};
        values << n;
    }
    return values;
}

} // namespace

// Tells whether a window that asked for full screen or maximising has reached that place. Without
// a window manager, or when neither was asked for, there is nothing to wait for and the answer is
// true.
bool DesktopSession::placedAsAsked(const QString& windowId, const QRect& client) const
{
    if (!m_options.windowManager)
        return true;
    // The program asks for its state before the map; the window manager
    // answers with a configure some time later, which a loaded one is slow to send.
    const QString state = windowProperty(windowId, QStringLiteral("_NET_WM_STATE"));
    const bool full = state.contains(QLatin1String("_NET_WM_STATE_FULLSCREEN"));
    const bool maximised = state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
                           state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
    if (!full && !maximised)
        return true;
    // Full screen compares the window itself with the whole screen. Maximised compares the window
    // plus its frame with the work area.
    QRect wanted(QPoint(0, 0), screenSize());
    QRect frame = client;
    if (!full) {
        QString root;
        run(tool("xprop"), {"-display", m_display, "-root", "_NET_WORKAREA"}, &root);
        const QVector<int> area = cardinals(root);
        // The property holds four numbers for each desktop; the first four are those of the first
        // desktop.
        if (area.size() >= 4)
            wanted = QRect(area[0], area[1], area[2], area[3]);
        const QVector<int> e = cardinals(windowProperty(windowId, QStringLiteral("_NET_FRAME_EXTENTS")));
        // The extents come as left, right, top, bottom. A client of 1918x1059 at (1, 20) with
        // extents 1, 1, 20, 1 grows to a frame of 1920x1080 at (0, 0).
        if (e.size() == 4)
            frame = client.adjusted(-e[0], -e[2], e[1], e[3]);
    }
    // Each edge may be off by up to 8 pixels: 1912 passes for 1920, 1911 does not.
    const auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
    return near(frame.left(), wanted.left()) && near(frame.top(), wanted.top()) &&
           near(frame.right(), wanted.right()) && near(frame.bottom(), wanted.bottom());
}

// Builds the text for failure messages: the program's visible windows, those of any process, the
// program's windows that are not shown, and where the keys go. It calls several tools per window,
// so it is meant for the end of a failed wait and not for polling.
QString DesktopSession::describeWindows() const
{
    QStringList out;
    const QStringList shown = programWindows();
    for (const QString& id : shown) {
        const QRect r = windowGeometry(id);
        out << QStringLiteral("%1 %2x%3+%4+%5").arg(id).arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    }
    QString all;
    xdotool({"search", "--onlyvisible", "--name", ".*"}, &all);
    QStringList visible;
    for (const QString& id : all.split('\n', Qt::SkipEmptyParts)) {
        QString pid;
        xdotool({"getwindowpid", id.trimmed()}, &pid);
        const QRect r = windowGeometry(id.trimmed());
        visible << QStringLiteral("%1 pid %2 %3x%4").arg(id.trimmed(), pid.trimmed()).arg(r.width()).arg(r.height());
    }
    // The program's large windows, shown or not, with their map state and
    // what the window manager and the program said of their state.
    QString own;
    if (programRunning())
        xdotool({"search", "--pid", QString::number(programPid())}, &own);
    QStringList hidden;
    for (const QString& line : own.split('\n', Qt::SkipEmptyParts)) {
        const QString id = line.trimmed();
        const QRect r = windowGeometry(id);
        // Leaves out narrow helper windows, those whose geometry could not be read (width 0) and
        // those already listed.
        if (r.width() < 100 || shown.contains(id))
            continue;
        QString info;
        run(tool("xwininfo"), {"-display", m_display, "-id", id}, &info);
        static const QRegularExpression mapState(QStringLiteral("Map State: (\\w+)"));
        const auto simple = [](const QString& property) { return property.simplified(); };
        hidden << QStringLiteral("%1 %2x%3 %4; %5; %6")
                      .arg(id)
                      .arg(r.width())
                      .arg(r.height())
                      .arg(mapState.match(info).captured(1), simple(windowProperty(id, QStringLiteral("WM_STATE"))),
                           simple(windowProperty(id, QStringLiteral("_NET_WM_STATE"))));
    }
    // Where the window manager and the X server put the keys.
    QString active;
    QString focus;
    xdotool({"getactivewindow"}, &active);
    xdotool({"getwindowfocus"}, &focus);
    return out.join(QLatin1String(", ")) +
           QStringLiteral("; program %1; visible: %2; the program's others: %3; active: %4; focus: %5")
               .arg(programPid())
               .arg(visible.join(QLatin1String(", ")), hidden.join(QLatin1String(", ")), active.trimmed(),
                    focus.trimmed());
}

bool DesktopSession::waitForMaximisedMainWindow(int timeoutMs)
{
    if (!waitForMainWindow(timeoutMs))
        return false;
    // Nine tenths of the screen width is enough, 1728 of 1920, so frames or a panel at the side do
    // not fail it.
    const bool grown = waitUntil(
        [&] { return windowGeometry(m_mainWindow).width() >= screenSize().width() * 9 / 10; }, timeoutMs, 250);
    if (!grown)
        m_error = QStringLiteral("the main window was not maximised within %1 ms").arg(timeoutMs);
    return grown && waitForIdle(timeoutMs);
}

// False at once if no program runs; otherwise a thin layer over waitForRest() that also fills
// m_error.
bool DesktopSession::waitForIdle(int timeoutMs)
{
    if (!programRunning())
        return false;
    const bool idle = waitForRest(programPid(), timeoutMs);
    if (!idle)
        m_error = QStringLiteral("the program did not come to rest within %1 ms").arg(timeoutMs);
    return idle;
}

// Counts a process as resting when its main thread sleeps and uses no CPU time over several looks,
// 100 ms apart. Other threads are not looked at. A process that ends meanwhile never counts as
// resting, so the wait then runs its full time.
bool DesktopSession::waitForRest(qint64 pid, int timeoutMs)
{
    const QString statFile = QStringLiteral("/proc/%1/task/%1/stat").arg(pid);
    // Fields after the command's closing parenthesis: state, then utime and
    // stime as the 12th and 13th.
    auto sample = [&statFile](char* state, qint64* ticks) {
        QFile f(statFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = f.readAll();
        // The command name may itself contain spaces and parentheses, so the line is cut after the
        // last one. State is then field 0, and utime and stime are fields 11 and 12.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return false;
        *state = fields[0].isEmpty() ? '?' : fields[0][0];
        *ticks = fields[11].toLongLong() + fields[12].toLongLong();
        return true;
    };
    // No real sum is -1, so the first look only sets the base. Five quiet looks must follow, which
    // takes about half a second.
    qint64 lastTicks = -1;
    int quiet = 0;
    return waitUntil(
        [&] {
            char state = '?';
            qint64 ticks = 0;
            if (!sample(&state, &ticks))
                return false;
            // Any other state, or a single tick used, starts the count over.
            quiet = (state == 'S' && ticks == lastTicks) ? quiet + 1 : 0;
            lastTicks = ticks;
            return quiet >= 5;
        },
        timeoutMs, 100);
}

// Takes position and size from xwininfo's text, in screen coordinates and without the window
// manager's frame. An empty rectangle means that the call failed, usually because the window has
// gone.
QRect DesktopSession::windowGeometry(const QString& windowId) const
{
    QString out;
    if (!run(tool("xwininfo"), {"-display", m_display, "-id", windowId}, &out))
        return {};
    auto number = [&out](const char* label) {
        // The match is case sensitive, so "Width" does not catch the "Border width" line. The sign
        // is allowed because a window can start left of or above the screen.
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}

QString DesktopSession::windowName(const QString& windowId) const
{
    QString out;
    xdotool({"getwindowname", windowId}, &out);
    return out.trimmed();
}

// Runs a tool inside the session and waits for it. True means a normal end with exit code 0. The
// output is handed over even when the code is not 0, which programWindows() depends on; after a
// timeout it is left untouched.
bool DesktopSession::run(const QString& program, const QStringList& args, QString* output,
                         int timeoutMs) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool DesktopSession::xdotool(const QStringList& args, QString* output) const
{
    return run(tool("xdotool"), args, output);
}

bool DesktopSession::moveMouse(QPoint to) const
{
    return xdotool({"mousemove", "--sync", QString::number(to.x()), QString::number(to.y())});
}

bool DesktopSession::click(QPoint at, int button) const
{
    return moveMouse(at) && xdotool({"click", QString::number(button)});
}

// Presses the left button at the start, moves in steps with a short pause after each so that the
// program can see separate moves, and lets go at the end.
bool DesktopSession::drag(QPoint from, QPoint to, int steps) const
{
    if (!moveMouse(from) || !xdotool({"mousedown", "1"}))
        return false;
    bool ok = true;
    for (int i = 1; i <= steps && ok; ++i) {
        // Multiplied before dividing, so the last step lands exactly on the end point. From x 100
        // to 200 in 4 steps this gives 125, 150, 175, 200.
        const QPoint p = from + (to - from) * i / steps;
        ok = xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        QThread::msleep(15);
    }
    // The release stands before "&& ok", so it is sent even when a move failed. Otherwise the
    // button would stay down for whatever follows.
    return xdotool({"mouseup", "1"}) && ok;
}

// The nudge follows every key, so that a key meant for the window manager, such as Alt+F4, is not
// left waiting in its queue. The result tells only whether xdotool sent the key.
bool DesktopSession::key(const QString& keys) const
{
    const bool sent = xdotool({"key", "--clearmodifiers", keys});
    nudgeWindowManager();
    return sent;
}

// Returns the first captured group, so the pattern needs one; an empty string means that nothing
// matched. The whole output since the launch is searched, so a line written before the call counts
// too. The wait also ends once programRunning() is false.
QString DesktopSession::waitForOutput(const QRegularExpression& pattern, int timeoutMs, int pollMs) const
{
    QRegularExpressionMatch found;
    waitUntil(
        [&] {
            found = pattern.match(programOutput());
            return found.hasMatch() || !programRunning();
        },
        timeoutMs, pollMs);
    return found.hasMatch() ? found.captured(1) : QString();
}

QString DesktopSession::waitForFinishedRecording(int timeoutMs) const
{
    // From a line containing: finished box | shows : "a.mp4" this returns a.mp4.
    static const QRegularExpression shown(QStringLiteral("finished box \\| shows : \"([^\"]+)\""));
    return waitForOutput(shown, timeoutMs);
}

QString DesktopSession::waitForChosenMicrophone(int timeoutMs) const
{
    static const QRegularExpression mic(QStringLiteral("mic_name :\\s+\"([^\"]+)\""));
    return waitForOutput(mic, timeoutMs, 300);
}

// Activates the window and waits for that first, because xdotool sends the keys to whichever
// window has the focus.
bool DesktopSession::keyIn(const QString& windowId, const QString& keys) const
{
    return xdotool({"windowactivate", "--sync", windowId}) && key(keys);
}

// Closes the main window with Alt+F4 and answers every other window of the program with Alt+N
// until the process has ended. It needs the id that waitForMainWindow() stored.
bool DesktopSession::closeDecliningQuestions(int timeoutMs)
{
    QElapsedTimer sent;
    bool first = true;
    return waitUntil(
        [&] {
            // The process's end is seen by waiting for it.
            if (waitForExit(500))
                return true;
            bool asked = false;
            for (const QString& id : programWindows())
                if (id != mainWindow()) {
                    asked = true;
                    keyIn(id, "alt+n");
                }
            // Sent again after ten seconds in case the close got lost, but not while a question is
            // open. The timer is read only after the first round, when it has been started.
            if (!asked && (first || sent.elapsed() > 10000)) {
                first = false;
                sent.start();
                keyIn(mainWindow(), "alt+F4");
            }
            // Only the end of the process finishes the wait; sending keys is never counted as
            // success.
            return false;
        },
        timeoutMs, 500);
}

bool DesktopSession::typeText(const QString& text) const
{
    return xdotool({"type", "--delay", "30", text});
}

// Copies the screen into an image that owns its pixels. A null image means no connection, a pixel
// format other than the one handled here, or a failed request, so callers that poll can simply try
// again.
QImage DesktopSession::grab() const
{
    // One GetImage of the root window. ImageMagick's import holds a server
    // grab while it reads and converts the screen, and on a loaded machine
    // that stalled the window manager and the program for most of a wait
    // that polled the screen.
    xcb_connection_t* c = xcb_connect(m_display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be
    // disconnected to be freed.
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return {};
    }
    QImage image;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // A server may pack depth 24 into 24 or 32 bits a pixel. The word-by-word copy below is right
    // only for 32, so the format list is asked.
    bool fourBytes = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            fourBytes = f.data->bits_per_pixel == 32;
    if (screen && screen->root_depth == 24 && fourBytes && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) {
        const int w = screen->width_in_pixels;
        const int h = screen->height_in_pixels;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, uint16_t(w), uint16_t(h), ~0u),
            nullptr);
        // Depth 24 comes as 32 bits a pixel, blue first: RGB32 but for the
        // unused byte, which RGB32 wants at 0xff.
        if (reply && xcb_get_image_data_length(reply) >= w * h * 4) {
            image = QImage(w, h, QImage::Format_RGB32);
            const auto* from = reinterpret_cast<const quint32*>(xcb_get_image_data(reply));
            // The reply has no gaps between rows: on a 1920 wide screen pixel (3, 2) is word 2 *
            // 1920 + 3 = 3843. The image side goes through scanLine(), which knows its own row
            // length.
            for (int y = 0; y < h; ++y) {
                auto* to = reinterpret_cast<quint32*>(image.scanLine(y));
                for (int x = 0; x < w; ++x)
                    to[x] = from[y * w + x] | 0xff000000u;
            }
        }
        // XCB allocates replies with malloc and leaves them to the caller; free() accepts the null
        // of a failed request.
        std::free(reply);
    }
    xcb_disconnect(c);
    return image;
}

// Makes a name fit for a file from the running test and its data row. Each run of other characters
// becomes one underscore: function "opens" with row "two words" gives "opens-two_words".
QString DesktopSession::testTag()
{
    QString tag = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        tag += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
    return tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
}

QString DesktopSession::keepTestGrab(const QString& name) const
{
    return keepGrab(testTag() + QLatin1Char('-') + name);
}

// Saves the screen as it is now into the working folder. The path is returned whether or not the
// image could be saved.
QString DesktopSession::keepGrab(const QString& name) const
{
    const QString file = QDir::current().filePath(QStringLiteral("desktop-%1.png").arg(name));
    grab().save(file);
    return file;
}

// Returns one line with the innermost frames of the program and of the window manager, and writes
// their full stacks to files. Empty if gdb is not installed or neither process runs.
QString DesktopSession::keepStacks(const QString& name) const
{
    // A program that stops answering shows it here: where each thread
    // stands, beside the screenshot, and the main thread's innermost frames
    // at the head of the failure's message, where a cut log still shows them.
    // The window manager's too: it maps, places and closes the windows.
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty())
        return QString();
    // gdb stops the process while it reads and lets go of it at the end. Start-up files and
    // downloads of debug symbols are switched off so that neither slows the run or changes its
    // output; 90 seconds is the limit.
    const auto stacks = [&](qint64 pid, const QString& fileName) {
        QString out;
        run(gdb,
            {"-p", QString::number(pid), "-batch", "-nx", "-iex", "set debuginfod enabled off", "-ex",
             "thread apply all bt 30"},
            &out, 90000);
        QFile file(QDir::current().filePath(fileName));
        if (!out.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(out.toLocal8Bit());
        return mainThreadFrames(out);
    };
    QStringList said;
    if (programRunning())
        said << QStringLiteral("main thread: ") +
                    stacks(programPid(), QStringLiteral("desktop-%1.stacks.txt").arg(name));
    if (m_windowManager && m_windowManager->state() == QProcess::Running)
        said << QStringLiteral("window manager: ") +
                    stacks(m_windowManager->processId(),
                           QStringLiteral("desktop-%1.wm-stacks.txt").arg(name));
    return said.join(QLatin1String("; "));
}

// Picks the main thread's function names out of gdb's text, innermost first and at most "frames"
// of them, joined as in "poll < wait < exec".
QString DesktopSession::mainThreadFrames(const QString& gdbOutput, int frames)
{
    // gdb lists the threads last to first; the main thread is "Thread 1".
    static const QRegularExpression frame(QStringLiteral(R"(^#\d+\s+(?:0x[0-9a-f]+ in )?(.+?) \()"));
    static const QLatin1String anonymous("(anonymous namespace)::");
    QStringList names;
    bool inMain = false;
    for (const QString& line : gdbOutput.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Thread "))) {
            // The blank after the 1 keeps "Thread 12" from being taken for the main thread.
            inMain = line.startsWith(QLatin1String("Thread 1 "));
            continue;
        }
        if (!inMain || names.size() >= frames)
            continue;
        // From "#1  0x7f12 in readAll (fd=3) at a.c:5" this takes "readAll"; the address is
        // optional in the pattern.
        const QRegularExpressionMatch m = frame.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        // "QEventLoop::exec(QFlags<…>)": the name without its parameters.
        QString name = m.captured(1);
        // This prefix starts with a parenthesis itself. It has to go first, or the search below
        // would stop at position 0 and leave the parameters on.
        if (name.startsWith(anonymous))
            name = name.mid(anonymous.size());
        const int parameters = name.indexOf(QLatin1Char('('));
        if (parameters > 0)
            name.truncate(parameters);
        names << name;
    }
    return names.join(QLatin1String(" < "));
}

// Asks, then checks the time, then sleeps. The condition is therefore tried at least once even
// with a timeout of 0, and once more after the last sleep. The call can overrun by one pause plus
// the time done() takes.
bool DesktopSession::waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
}

// Share of the pixels in the area that pass the test: 25 hits in 10 by 10 give 0.25. The area is
// cut to the image first and only the remainder counts; if nothing remains the result is 0. Rows
// are read as QRgb words, so the image must have 32 bits a pixel, as those from grab() do.
double DesktopSession::fraction(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return 0.0;
    qint64 hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            hits += test(line[x]) ? 1 : 0;
    }
    return double(hits) / (qint64(r.width()) * r.height());
}

// The mask drops the alpha byte, so two pixels that differ only there are one colour. An area
// outside the image gives 0.
int DesktopSession::distinctColours(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    QSet<QRgb> seen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            seen.insert(image.pixel(x, y) & 0xffffff);
    return seen.size();
}

// Counts any difference at all, however small. Points outside either image are skipped, so images
// of different sizes can be compared.
int DesktopSession::changedPixels(const QImage& before, const QImage& after, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.valid(x, y) && after.valid(x, y) && before.pixel(x, y) != after.pixel(x, y))
                ++n;
    return n;
}

// Tries the largest window first and returns the first id whose geometry is wanted, or an empty
// string.
QString DesktopSession::findWindow(const std::function<bool(const QRect&)>& wanted) const
{
    for (const QString& id : programWindows())
        if (wanted(windowGeometry(id)))
            return id;
    return QString();
}

bool DesktopSession::closeLikeATaskbar(const QString& windowId) const
{
    bool ok = false;
    // Base 0 accepts both the decimal ids of xdotool and hexadecimal ones with 0x.
    const quint32 window = windowId.trimmed().toULong(&ok, 0);
    // Zero is refused because sendToWindowManager() takes it to mean the root window.
    if (!ok || window == 0)
        return false;
    // From a pager or taskbar, with the masks the standard names.
    return sendToWindowManager("_NET_CLOSE_WINDOW", window, {XCB_CURRENT_TIME, 2}, true);
}

void DesktopSession::nudgeWindowManager() const
{
    // The redirect alone: the program, which listens on the root, is not woken.
    sendToWindowManager("_VISTREL_TEST_NUDGE", 0, {}, false);
}

// Sends one client message to the root window over a connection of its own. True means that the
// server has read the request, not that the window manager has acted on it. A window of 0 stands
// for the root.
bool DesktopSession::sendToWindowManager(const char* type, quint32 window, std::initializer_list<quint32> data,
                                         bool alsoToListeners) const
{
    xcb_connection_t* c = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The 0 lets the server create the atom if it does not know it yet, which a made-up message
    // type needs. The smart pointer frees the reply.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(type)), type), nullptr), &std::free);
    bool sent = false;
    if (screen && atom) {
        xcb_client_message_event_t e;
        // Cleared first, so that data words the caller did not give are sent as 0.
        std::memset(&e, 0, sizeof(e));
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window ? window : screen->root;
        e.type = atom->atom;
        int i = 0;
        // A message carries five 32-bit words; further values are dropped.
        for (quint32 d : data)
            if (i < 5)
                e.data.data32[i++] = d;
        // Only the window manager takes the root's substructure redirect.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                              (alsoToListeners ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0);
        xcb_send_event(c, 0, screen->root, mask, reinterpret_cast<const char*>(&e));
        // A loaded X server that sees the connection closed before it has
        // read the request drops it: the close got lost. A reply means it
        // has been read.
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
        sent = reply != nullptr;
    }
    xcb_disconnect(c);
    return sent;
}

QString DesktopSession::focusedWindow() const
{
    QString out;
    if (!xdotool({"getwindowfocus"}, &out))
        return QString();
    return out.trimmed();
}

// Counts pixels whose grey value changed by more than 100 of 255, such as white to 150 but not
// white to 160, so slight changes of shade do not count. Unlike changedPixels() it does no bounds
// check: the area must lie inside both images.
int DesktopSession::inkMoved(const QImage& before, const QImage& after, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAbs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 100)
                ++n;
    return n;
}

// Replaces the values of keys already in a settings file and leaves the other lines and their
// order alone. Sections are not looked at, so a key counts wherever it stands.
bool DesktopSession::setStoredValues(const QString& file, const QMap<QString, QString>& values)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    int found = 0;
    for (QString& line : lines) {
        // Only the text before the first equals sign is the key, so "a=b=c" has the key "a".
        const QString key = line.section(QLatin1Char('='), 0, 0);
        if (values.contains(key)) {
            line = key + QLatin1Char('=') + values.value(key);
            ++found;
        }
    }
    // The count is compared before the file is opened for writing, which empties it. If a key is
    // missing, the result is false and the file stays as it was.
    return found == values.size() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(lines.join(QLatin1Char('\n')).toUtf8()) > 0;
}
