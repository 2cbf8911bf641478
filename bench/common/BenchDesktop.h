#pragma once

// A private desktop for the benchmarks that time what a user sees: an Xvfb
// screen with the window manager a user's desktop has, a peer program started
// on a fresh home, and the moment a program's window is painted and settled.

#include "ScreenWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace benchdesktop
{

// A change smaller than this either way is a caret's blink, a cursor or a
// scroll bar fading, not a window being drawn.
constexpr int kSizeableSide = 16;
constexpr qint64 kMs = 1000000;

inline bool sizeable(const ScreenWatch::Change& c)
{
    return c.width >= kSizeableSide && c.height >= kSizeableSide;
}

// An Xvfb screen of its own; its display name, or empty.
inline QString startXvfb(QProcess& server, const QString& size = QStringLiteral("1920x1080x24"))
{
    const QString xvfb = QStringLiteral("/usr/bin/Xvfb");
    if (!QFileInfo(xvfb).isExecutable())
        return {};
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(xvfb, {"-displayfd", QString::number(fds[1]), "-screen", "0", size, "-nolisten", "tcp"});
    ::close(fds[1]);
    QString display;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        display += QLatin1Char(c);
    ::close(fds[0]);
    return display.isEmpty() ? QString() : QStringLiteral(":") + display;
}

// openbox on the display, when installed.
inline void startWindowManager(QProcess& wm, const QString& display)
{
    const QString openbox = QStringLiteral("/usr/bin/openbox");
    if (!QFileInfo(openbox).isExecutable())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    wm.setProcessEnvironment(env);
    wm.setStandardOutputFile(QProcess::nullDevice());
    wm.setStandardErrorFile(QProcess::nullDevice());
    wm.start(openbox, {});
    wm.waitForStarted(5000);
    QThread::msleep(500);
}

inline void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// A new user's environment in `home` on `display`.
inline QProcessEnvironment freshHome(const QTemporaryDir& home, const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("HOME", home.path());
    for (const char* sub : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.insert(sub, home.filePath(QString::fromLatin1(sub)));
    env.remove("QT_QPA_PLATFORM");
    return env;
}

inline double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// CPU ticks of the main thread; -1 when gone.
inline qint64 mainThreadTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 13 ? -1 : fields[11].toLongLong() + fields[12].toLongLong();
}

// Waits for the screen to hold still for `stillMs`.
inline void letScreenSettle(ScreenWatch& screen, int stillMs = 500)
{
    std::vector<ScreenWatch::Change> changes;
    qint64 last = ScreenWatch::now();
    while (ScreenWatch::now() - last < stillMs * kMs) {
        changes.clear();
        screen.poll(changes, 50);
        for (const ScreenWatch::Change& c : changes)
            if (sizeable(c))
                last = ScreenWatch::now();
    }
}

// When the screen was last changed sizeably, once it has held still for
// 2 s with the program's main thread at rest for 0.5 s; -1 when the program
// ended or nothing settled within `timeoutMs`. Only changes after `sinceNs`
// count.
inline qint64 waitSettled(QProcess& process, ScreenWatch& screen, qint64 sinceNs, int timeoutMs = 60000)
{
    // BENCH_SHOW_CHANGES=1 lists the sizeable changes, to see what settles last.
    static const bool show = qEnvironmentVariableIntValue("BENCH_SHOW_CHANGES") != 0;
    std::vector<ScreenWatch::Change> changes;
    qint64 lastSizeable = -1;
    qint64 ticks = -2;
    qint64 ticksSince = ScreenWatch::now();
    qint64 nextSample = 0;
    for (;;) {
        changes.clear();
        screen.poll(changes, 20);
        for (const ScreenWatch::Change& c : changes)
            if (sizeable(c) && c.ns >= sinceNs) {
                lastSizeable = c.ns;
                if (show)
                    std::fprintf(stderr, "change at %.0f ms: %dx%d+%d+%d\n", double(c.ns - sinceNs) / 1e6,
                                 c.width, c.height, c.x, c.y);
            }
        const qint64 now = ScreenWatch::now();
        if (process.state() != QProcess::Running || now - sinceNs > timeoutMs * kMs)
            return -1;
        if (now >= nextSample) {
            nextSample = now + 100 * kMs;
            const qint64 t = mainThreadTicks(process.processId());
            if (t != ticks) {
                ticks = t;
                ticksSince = now;
            }
        }
        if (lastSizeable > 0 && now - lastSizeable >= 2000 * kMs && now - ticksSince >= 500 * kMs)
            return lastSizeable;
    }
}

} // namespace benchdesktop
