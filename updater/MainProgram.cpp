/*
 * Finds the main program by window class and title, asks it to close and waits for its process to
 * end. The flag g_closeRequested is shared by the whole process, so waitForExit can call
 * requestClose without posting a second message.
 */
#include "updater/MainProgram.h"

#include "platform/winmsg/WinMsg.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace renewel::mainprogram
{

namespace
{

bool g_closeRequested = false;

QString windowClass()
{
    return QString::fromLatin1(winmsg::kQtWindowClass);
}

bool processAlive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests for existence; EPERM still proves the process
    // exists. Zero and negative ids would address process groups, hence the first test.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString windowTitle(const QString& productName)
{
    return QStringLiteral("  %1").arg(productName, 1, QLatin1Char(' '));
}

bool requestClose(const QString& productName)
{
    if (g_closeRequested)
        return true;
    g_closeRequested = true;
    winmsg::Message m;
    m.message = winmsg::WM_CLOSE;
    return winmsg::postMessage(windowClass(), windowTitle(productName), m);
}

bool closeRequested()
{
    return g_closeRequested;
}

bool isRunning(const QString& productName)
{
    return winmsg::findWindow(windowClass(), windowTitle(productName));
}

bool waitForExit(const QString& productName, int timeoutMs)
{
    const QString title = windowTitle(productName);
    // Taken before the close request, because the window may stop answering while the process
    // still runs.
    const qint64 pid = winmsg::windowProcessId(windowClass(), title);
    if (pid <= 0 && !winmsg::findWindow(windowClass(), title))
        return true;
    requestClose(productName);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The channel closes before the process ends; its files are free
        // only once the process itself is gone.
        const bool gone = pid > 0 ? !processAlive(pid) : !winmsg::findWindow(windowClass(), title);
        if (gone)
            return true;
        // Tested after the check above, so a timeout of 0 still looks once.
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
}

} // namespace renewel::mainprogram
