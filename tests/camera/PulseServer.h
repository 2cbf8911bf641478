#pragma once
// A private sound server for one test: a PulseAudio daemon with one null sink
// ("vnull") whose monitor is the only capture source at start, its socket in
// the test's own folder. Tests add sources with pactl.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class PulseServer
{
public:
    PulseServer()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("home"));
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("run")));
        m_daemon.setProcessEnvironment(env);
        // Into a file: an unread pipe would fill and stall the daemon.
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.setStandardOutputFile(m_dir.filePath(QStringLiteral("pulse.log")));
        m_daemon.start(
            QStringLiteral("/usr/bin/pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--log-level=error"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket()),
             QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=vnull")});
        // Ready once its socket exists.
        if (!m_daemon.waitForStarted(5000))
            return;
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(socket()) && t.elapsed() < 5000 && !m_daemon.waitForFinished(20)) {
        }
    }

    ~PulseServer()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000))
                m_daemon.kill();
            m_daemon.waitForFinished(1000);
        }
    }

    bool isRunning() const { return QFile::exists(socket()) && m_daemon.state() == QProcess::Running; }
    // What the daemon said, for a test that found it not running.
    QByteArray output()
    {
        QFile log(m_dir.filePath(QStringLiteral("pulse.log")));
        return m_daemon.errorString().toLocal8Bit() + ": " +
               (log.open(QIODevice::ReadOnly) ? log.readAll() : "");
    }
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }
    QByteArray address() const { return "unix:" + socket().toLocal8Bit(); }

    // pactl against this server, e.g. {"load-module", "module-sine-source"}.
    bool pactl(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/usr/bin/pactl"), args);
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};
