#pragma once
// A private sound server for one test: a PulseAudio daemon with one null sink
// ("vnull") whose monitor is the only capture source, its socket in the
// test's own folder. Sound played into the sink is what the monitor captures.

#include <QDir>
#include <QElapsedTimer>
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
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("/usr/bin/pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket()),
                        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=vnull")});
        // Ready once its socket exists.
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(socket()) && t.elapsed() < 5000 && m_daemon.state() != QProcess::NotRunning)
            QThread::msleep(20);
    }

    ~PulseServer()
    {
        stopSine();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000))
                m_daemon.kill();
            m_daemon.waitForFinished(1000);
        }
    }

    bool isRunning() const { return QFile::exists(socket()) && m_daemon.state() == QProcess::Running; }
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }
    QByteArray address() const { return "unix:" + socket().toLocal8Bit(); }

    // A 440 Hz sine into the null sink until stopSine.
    bool playSine()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address()));
        m_player.setProcessEnvironment(env);
        m_player.start(QStringLiteral("/usr/bin/ffmpeg"),
                       {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                        QStringLiteral("-re"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-f"),
                        QStringLiteral("pulse"), QStringLiteral("-device"), QStringLiteral("vnull"),
                        QStringLiteral("test")});
        return m_player.waitForStarted(3000);
    }

    void stopSine()
    {
        if (m_player.state() == QProcess::NotRunning)
            return;
        m_player.terminate();
        if (!m_player.waitForFinished(3000))
            m_player.kill();
        m_player.waitForFinished(1000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_player;
};
