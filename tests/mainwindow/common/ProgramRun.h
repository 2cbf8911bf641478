/*
 * Starts the program with its own folders and drives it from the test process through window
 * messages. A caller adjusts env() first, then calls start(), waits with waitUntilAnswering() and
 * ends with closeAndWait() or stop(). The window is addressed by class and title, not by process
 * id, so test and program have to share one runtime folder. The destructor stops a program that is
 * still running before its folders are removed.
 */
#pragma once

// Runs the real Vistrel program in a private world (settings, work and runtime
// folders, no sound server) and talks to it over the window channel.

#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

class ProgramRun
{
public:
    ProgramRun()
    {
        const QString base = m_root.path();
        for (const char* sub : {"home", "config", "data", "cache", "state", "tmp", "run"})
            QDir(base).mkpath(sub);
        QFile::setPermissions(base + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", base + "/home");
        m_env.insert("XDG_CONFIG_HOME", base + "/config");
        m_env.insert("XDG_DATA_HOME", base + "/data");
        m_env.insert("XDG_CACHE_HOME", base + "/cache");
        m_env.insert("XDG_STATE_HOME", base + "/state");
        // Not a folder under m_root: objects made one after another in the same test process get
        // the same path here.
        m_env.insert("XDG_RUNTIME_DIR", runtimeFolder());
        m_env.insert("TMPDIR", base + "/tmp");
        m_env.insert("PULSE_SERVER", "unix:/nonexistent/vistrel-test");
        // Fixes the font resolution, so text sizes don't depend on the machine's screen.
        m_env.insert("QT_FONT_DPI", "96");
    }

    ~ProgramRun() { stop(); }

    QProcessEnvironment& env() { return m_env; }
    QString root() const { return m_root.path(); }

    bool start(const QStringList& args = {})
    {
        // The environment is handed over here, so changes made through env() after start() don't
        // reach the running program.
        m_process.setProcessEnvironment(m_env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Vistrel"), args);
        return m_process.waitForStarted(10000);
    }

    static QString windowClass() { return QString::fromLatin1(winmsg::kQtWindowClass); }
    static QString title() { return brand::info(brand::kCode).windowTitle; }

    // The window is built and its event loop answers.
    bool waitUntilAnswering(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        winmsg::Message probe;
        probe.message = winmsg::WM_DISPLAYCHANGE;
        while (t.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            if (winmsg::findWindow(windowClass(), title()) &&
                winmsg::sendMessage(windowClass(), title(), probe, 2000))
                return true;
            QThread::msleep(5);
        }
        return false;
    }

    // True only if the program goes by itself within the time. A crash gives false; the exit code
    // is not looked at.
    bool closeAndWait(int timeoutMs)
    {
        winmsg::Message close;
        close.message = winmsg::WM_CLOSE;
        winmsg::postMessage(windowClass(), title(), close);
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit;
    }

    // May be called repeatedly: it does nothing when no program is running.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess& process() { return m_process; }

private:
    // One per process: the channel layer settles on its runtime folder once,
    // and this process must look for the program's channel in the same one.
    static QString runtimeFolder()
    {
        static QTemporaryDir dir;
        // The initialiser runs once, on the first call, and sets the variable for the test process
        // as well. The constructor makes that call, so the variable is in place before a message
        // is sent through this object.
        static const bool ready = [] {
            QFile::setPermissions(dir.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
            return true;
        }();
        Q_UNUSED(ready);
        return dir.path();
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QProcess m_process;
};
