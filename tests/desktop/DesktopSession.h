#pragma once
// A desktop as a new user has it, for tests that start the built program as a
// separate process and look at it from outside: a private Xvfb (its display
// chosen by the server itself), the openbox window manager, and a fresh home
// folder with its XDG folders and TMPDIR inside it. Input goes through
// xdotool, the screen is read back with ImageMagick's import, so the program
// sees what a user's session gives it: a window manager that maximises,
// decorates, focuses and closes windows.
//
//   DesktopSession desk;                 // 1920x1080 at 96 dpi, openbox
//   QVERIFY2(desk.start(), desk.error());
//   QVERIFY2(desk.launch(), desk.error());
//   QVERIFY(desk.waitForMainWindow());
//   desk.drag({300, 800}, {900, 850});
//   const QImage screen = desk.grab();
//   desk.key("alt+F4");                  // openbox closes the focused window
//   QVERIFY(desk.waitForExit(20000));
//
// Everything started here is ended by its PID when the session goes.

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>

// QVERIFY2 with its description made only on a failure: the descriptions of
// the desktop checks keep a grab of the screen and read the program's output,
// which cost a loaded machine seconds at 200 % and would leave a picture
// named by a failure that did not happen.
#define VERIFY_KEEPING(statement, description)                                                               \
    do {                                                                                                     \
        if (!(statement)) {                                                                                  \
            QTest::qVerify(false, #statement, static_cast<const char*>(description), __FILE__, __LINE__);    \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

class DesktopSession
{
public:
    struct Options {
        QSize size{1920, 1080};
        int dpi = 96; // 192 gives 200 % scaling
        bool windowManager = true;

        // A screen `scale` times full HD at `scale` times the font resolution.
        static Options atScale(int scale)
        {
            Options o;
            o.size = QSize(1920, 1080) * scale;
            o.dpi = 96 * scale;
            return o;
        }
    };

    DesktopSession();
    explicit DesktopSession(const Options& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts the X server and the window manager; false with error() set.
    bool start();
    // Starts the window manager of a session started without one, as a
    // login's desktop that comes up after the program; waits until it has
    // taken the screen.
    bool startWindowManagerNow();
    QString error() const { return m_error; }
    QString display() const { return m_display; }
    QSize screenSize() const { return m_options.size; }

    // The fresh home folder, and paths below the session's root ("home/Documents").
    QString home() const;
    QString path(const QString& sub) const;
    // What the program is started with: the display, HOME, XDG folders, TMPDIR;
    // no sound server is reached unless a test sets PULSE_SERVER itself.
    QProcessEnvironment environment() const;

    // Starts the built program (or `program`) with the session's environment
    // plus `extra`. Its output is collected into programOutput().
    bool launch(const QStringList& args = {}, const QProcessEnvironment& extra = {});
    bool launchProgram(const QString& program, const QStringList& args,
                       const QProcessEnvironment& extra = {});
    QProcess* program() const { return m_program.get(); }
    qint64 programPid() const;
    bool programRunning() const;
    QString programOutput() const;
    // Waits until the program's process is gone; its exit code in exitCode().
    bool waitForExit(int timeoutMs);
    // Waits until the program's output matches `pattern` or the program has
    // ended; the pattern's first capture, empty when it never matched.
    QString waitForOutput(const QRegularExpression& pattern, int timeoutMs, int pollMs = 200) const;
    // The file a finished recording's box names, once the box shows.
    QString waitForFinishedRecording(int timeoutMs) const;
    // The microphone the program chose at its start, once it says so.
    QString waitForChosenMicrophone(int timeoutMs = 60000) const;
    int exitCode() const;
    bool crashed() const;
    void signalProgram(int signal);
    // Sends the window manager a signal (SIGSTOP and SIGCONT make it a slow one).
    void signalWindowManager(int signal);

    // Visible top-level windows of the running program, largest first.
    QStringList programWindows() const;
    // Waits for the program's main window (its largest visible window but a
    // splash) to map, keep one geometry for a moment and, when it asked to be
    // maximised or full screen, to have that geometry; then for the program
    // to rest, so its board has taken the window's size.
    bool waitForMainWindow(int timeoutMs = 60000);
    // Starts the desktop and the program, and takes the login form away
    // (Escape, offline) to the board; false with error() at the step that failed.
    bool startPastTheLogin();
    // Writes values into the new user's "Config.ini" before the program's
    // first start.
    void presetConfig(const QVariantMap& values) const;
    // Launches the program on the sound server at `pulseAddress`, waits for
    // its window and the microphone it chose, and takes the login form away;
    // false with error() at the step that failed.
    bool launchOnSoundServer(const QByteArray& pulseAddress);
    // The same, for a window that starts maximised: a loaded machine can hold
    // it still at its first size before the window manager grows it.
    bool waitForMaximisedMainWindow(int timeoutMs = 60000);
    QString mainWindow() const { return m_mainWindow; }
    // Waits until the program's GUI thread sleeps in its event loop and has
    // used no processor time for a while: it has caught up with its start or
    // with the input sent to it. On a loaded machine that can take long.
    bool waitForIdle(int timeoutMs = 60000);
    // Position and size of a window's client area in screen coordinates.
    QRect windowGeometry(const QString& windowId) const;
    QString windowName(const QString& windowId) const;

    // Input through xdotool, in screen coordinates.
    bool xdotool(const QStringList& args, QString* output = nullptr) const;
    bool click(QPoint at, int button = 1) const;
    bool drag(QPoint from, QPoint to, int steps = 20) const;
    bool key(const QString& keys) const;
    // Activates a window and sends it keys; a window found a moment ago may
    // already be gone, which the caller sees as false.
    bool keyIn(const QString& windowId, const QString& keys) const;
    bool typeText(const QString& text) const;
    bool moveMouse(QPoint to) const;

    // Asks the window manager to close a window the way a taskbar or pager
    // does (_NET_CLOSE_WINDOW to the root window): it sends the window its
    // WM_DELETE_WINDOW, whichever window has the focus.
    bool closeLikeATaskbar(const QString& windowId) const;
    // Wakes the window manager with a message it ignores (see programWindows).
    void nudgeWindowManager() const;
    // Closes the program without saving: alt+F4 to the main window, "No"
    // (alt+n) to every question it asks. A close sent while a question was
    // up is lost with it, so it is sent again once none is. True when the
    // program ended within `timeoutMs`.
    bool closeDecliningQuestions(int timeoutMs = 90000);
    // The window that has the input focus now.
    QString focusedWindow() const;

    // The whole screen as the X server has it.
    QImage grab() const;
    // Saves a grab beside the test's output when a check fails, for a look.
    QString keepGrab(const QString& name) const;
    // The same, named by the running test function and its data row.
    QString keepTestGrab(const QString& name) const;
    // The running test function and its data row, fit for a file name.
    static QString testTag();
    // Writes the threads' stacks of the program and the window manager to
    // desktop-NAME.stacks.txt and .wm-stacks.txt; returns each main thread's
    // innermost frames in one line.
    QString keepStacks(const QString& name) const;
    // The innermost `frames` function names of "Thread 1" in gdb's backtrace.
    static QString mainThreadFrames(const QString& gdbOutput, int frames = 12);
    // The program's visible windows with their places, then every visible
    // window with its process, for a failure's message.
    QString describeWindows() const;

    // Polls `done` every `pollMs` until it holds or `timeoutMs` passes.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 100);
    // Sets keys of the program's settings file in place, as a user's earlier
    // run left them; false unless every key was there.
    static bool setStoredValues(const QString& file, const QMap<QString, QString>& values);

    // Pixel checks for grabs.
    static double fraction(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);
    static bool isWhite(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }
    static int distinctColours(const QImage& image, const QRect& area);
    // Pixels that differ between two grabs inside an area.
    static int changedPixels(const QImage& before, const QImage& after, const QRect& area);
    // Pixels inside an area that are ink in one grab and board in the other;
    // the edges' smoothing may differ by a shade between two drawings of a stroke.
    static int inkMoved(const QImage& before, const QImage& after, const QRect& area);
    // The first visible window of the program whose geometry is wanted.
    QString findWindow(const std::function<bool(const QRect&)>& wanted) const;
    // An X property of a window as xprop prints it; empty when it has none.
    QString windowProperty(const QString& windowId, const QString& name) const;
    bool isSplash(const QString& windowId) const;
    // False while a window that asked to be maximised or full screen does
    // not yet fill the work area or the screen.
    bool placedAsAsked(const QString& windowId, const QRect& client) const;

private:
    bool run(const QString& program, const QStringList& args, QString* output, int timeoutMs = 20000) const;
    bool startServer();
    bool startWindowManager();
    // The process's main thread sleeps and has used no processor time for a while.
    static bool waitForRest(qint64 pid, int timeoutMs);
    // A client message to the window manager (and, if asked, to the root's
    // other listeners), on the root or on a window, that the server has read
    // once this returns true.
    bool sendToWindowManager(const char* type, quint32 window, std::initializer_list<quint32> data,
                             bool alsoToListeners) const;
    void end(std::unique_ptr<QProcess>& process, int graceMs);
    static void removeSegmentsLeftBy(qint64 pid);

    QString outputFile() const;

    Options m_options;
    QTemporaryDir m_root;
    QString m_display;
    QString m_error;
    QString m_mainWindow;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_program;
};
