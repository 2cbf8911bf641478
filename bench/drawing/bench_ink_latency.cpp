// Input to ink on a new user's desktop: the pointer is pressed and moved
// through XTest on Xvfb (with openbox), one move every 8 ms as a mouse
// reports, and for each move the wait until the pixels of its segment change
// on the screen is timed (the strip under the stroke read back in a tight
// loop). The same stroke on Vistrel's board and on Xournal++'s page, 200
// moves each; median and 95th percentile, and their ratios.
//   bench/bench_ink_latency [moves]

#include "BenchDesktop.h"
#include "common/ProgramRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRect>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace benchdesktop;

namespace
{

constexpr int kStep = 2;             // pixels a move
constexpr qint64 kPaceNs = 8 * kMs;  // between moves
constexpr int kHalfHeight = 4;       // rows above and below the stroke's line

struct Figures {
    std::vector<double> latencyMs; // one a move that showed
    int lost = 0;                  // moves whose pixels never changed
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The pixels of `r` as the server has them (the cursor left out).
QByteArray grab(xcb_connection_t* c, xcb_window_t root, const QRect& r)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()),
                      uint16_t(r.height()), ~0u),
        nullptr);
    if (!reply)
        return {};
    const QByteArray out(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
                         xcb_get_image_data_length(reply));
    free(reply);
    return out;
}

// Whether columns [from, to) of the strip differ between two grabs.
bool columnsDiffer(const QByteArray& a, const QByteArray& b, int stripWidth, int from, int to)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    const int rowBytes = a.size() / (2 * kHalfHeight + 1);
    const int px = rowBytes / stripWidth;
    for (int row = 0; row <= 2 * kHalfHeight; ++row) {
        const int at = row * rowBytes + from * px;
        if (std::memcmp(a.constData() + at, b.constData() + at, size_t((to - from) * px)) != 0)
            return true;
    }
    return false;
}

// One stroke of `moves` moves rightwards from `start`.
Figures stroke(const QString& display, ScreenWatch& screen, QPoint start, int moves)
{
    Figures f;
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return f;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QRect strip(start.x(), start.y() - kHalfHeight, moves * kStep + 1, 2 * kHalfHeight + 1);

    screen.movePointer(start.x(), start.y());
    QThread::msleep(100);
    screen.button(true);
    screen.sync();
    QThread::msleep(150);
    letScreenSettle(screen, 300);
    const QByteArray before = grab(c, root, strip);

    std::vector<qint64> sent(size_t(moves), -1);
    std::vector<qint64> shown(size_t(moves), -1);
    int next = 0;       // the next move to send
    int firstOpen = 0;  // the first move not yet shown
    const qint64 begin = ScreenWatch::now();
    std::vector<ScreenWatch::Change> changes;
    for (;;) {
        const qint64 now = ScreenWatch::now();
        if (next < moves && now >= begin + next * kPaceNs) {
            screen.movePointer(start.x() + (next + 1) * kStep, start.y());
            sent[size_t(next)] = ScreenWatch::now();
            ++next;
        }
        const QByteArray seen = grab(c, root, strip);
        const qint64 at = ScreenWatch::now();
        for (int m = firstOpen; m < next; ++m) {
            if (shown[size_t(m)] >= 0)
                continue;
            // The columns between the move's start and its end point.
            if (columnsDiffer(before, seen, strip.width(), m * kStep + 1, (m + 1) * kStep + 1))
                shown[size_t(m)] = at;
        }
        while (firstOpen < next && shown[size_t(firstOpen)] >= 0)
            ++firstOpen;
        if (firstOpen == moves || (next == moves && at - sent[size_t(moves - 1)] > 1000 * kMs))
            break;
        changes.clear();
        screen.poll(changes, 0);
    }
    screen.button(false);
    screen.sync();
    // BENCH_GRAB_DIR=folder keeps a picture of the screen after each stroke.
    const QString grabs = qEnvironmentVariable("BENCH_GRAB_DIR");
    if (!grabs.isEmpty()) {
        static int n = 0;
        QProcess::execute(QStringLiteral("/usr/bin/import"),
                          {"-display", display, "-window", "root", QStringLiteral("%1/stroke-%2.png").arg(grabs).arg(++n)});
    }
    for (int m = 0; m < moves; ++m) {
        if (shown[size_t(m)] < 0)
            ++f.lost;
        else
            f.latencyMs.push_back(double(std::max<qint64>(0, shown[size_t(m)] - sent[size_t(m)])) / 1e6);
    }
    xcb_disconnect(c);
    return f;
}

bool xdotool(const QString& display, const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/bin/xdotool"), args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// The largest visible window of the process.
QRect windowOf(const QString& display, qint64 pid)
{
    QString ids;
    QRect best;
    if (!xdotool(display, {"search", "--onlyvisible", "--pid", QString::number(pid)}, &ids))
        return best;
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        QString shell;
        if (!xdotool(display, {"getwindowgeometry", "--shell", id.trimmed()}, &shell))
            continue;
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& line : shell.split('\n')) {
            const QStringList kv = line.split('=');
            if (kv.size() != 2)
                continue;
            const int v = kv[1].toInt();
            if (kv[0] == "X")
                x = v;
            else if (kv[0] == "Y")
                y = v;
            else if (kv[0] == "WIDTH")
                w = v;
            else if (kv[0] == "HEIGHT")
                h = v;
        }
        if (w * h > best.width() * best.height())
            best = QRect(x, y, w, h);
    }
    return best;
}

void print(const char* name, const Figures& f)
{
    std::printf("  %-10s median %6.2f ms  95th %6.2f ms  (%d moves shown, %d never)\n", name,
                percentile(f.latencyMs, 0.5), percentile(f.latencyMs, 0.95), int(f.latencyMs.size()), f.lost);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(10, atoi(argv[1])) : 200;
    const QString xournal = QStringLiteral("/usr/bin/xournalpp");
    QProcess server;
    const QString display = startXvfb(server);
    if (display.isEmpty() || !QFileInfo(QStringLiteral("/usr/bin/xdotool")).isExecutable()) {
        std::printf("ink latency: no Xvfb or xdotool, skipped\n");
        return 0;
    }
    ScreenWatch screen;
    if (!screen.open(display)) {
        std::printf("ink latency: the X server has no damage or XTest extension: skipped\n");
        stop(server);
        return 0;
    }
    QProcess windowManager;
    startWindowManager(windowManager, display);
    const int width = moves * kStep;

    Figures ours, theirs;
    {
        ProgramRun run;
        run.env().insert("DISPLAY", display);
        run.env().remove("QT_QPA_PLATFORM");
        const qint64 start = ScreenWatch::now();
        if (run.start() && waitSettled(run.process(), screen, start) > 0) {
            // The login form gives way to the board.
            const qint64 key = ScreenWatch::now();
            xdotool(display, {"key", "Escape"});
            waitSettled(run.process(), screen, key, 20000);
            const QRect w = windowOf(display, run.process().processId());
            ours = stroke(display, screen, w.center() - QPoint(width / 2, 100), moves);
        } else {
            std::fprintf(stderr, "ink latency: Vistrel's window did not settle\n");
        }
        if (!run.closeAndWait(20000))
            run.stop();
    }
    if (QFileInfo(xournal).isExecutable()) {
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(freshHome(home, display));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        letScreenSettle(screen);
        const qint64 start = ScreenWatch::now();
        process.start(xournal, {});
        if (process.waitForStarted(10000) && waitSettled(process, screen, start) > 0) {
            // Filling the screen as the program's board does, the middle of
            // the window lies on the first page.
            QString ids;
            xdotool(display, {"search", "--onlyvisible", "--pid", QString::number(process.processId())}, &ids);
            const qint64 resized = ScreenWatch::now();
            for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
                xdotool(display, {"windowmove", id.trimmed(), "0", "0"});
                xdotool(display, {"windowsize", id.trimmed(), "100%", "100%"});
            }
            waitSettled(process, screen, resized, 20000);
            const QRect w = windowOf(display, process.processId());
            theirs = stroke(display, screen, w.center() - QPoint(width / 2, 0), moves);
        } else {
            std::fprintf(stderr, "ink latency: Xournal++'s window did not settle\n");
        }
        stop(process);
    } else {
        std::printf("Xournal++ (%s) missing: skipped (apt-get install xournalpp)\n", qPrintable(xournal));
    }
    stop(windowManager);
    stop(server);

    std::printf("input to ink, %d pointer moves of %d px every %lld ms, time until the segment shows\n", moves,
                kStep, kPaceNs / kMs);
    print("Vistrel", ours);
    if (QFileInfo(xournal).isExecutable())
        print("Xournal++", theirs);
    if (!ours.latencyMs.empty() && !theirs.latencyMs.empty()) {
        std::printf("ink latency median ratio to Xournal++ %.2f (goal <= 1.0)\n",
                    percentile(ours.latencyMs, 0.5) / percentile(theirs.latencyMs, 0.5));
        std::printf("ink latency 95th percentile ratio to Xournal++ %.2f (goal <= 1.0)\n",
                    percentile(ours.latencyMs, 0.95) / percentile(theirs.latencyMs, 0.95));
    }
    return ours.latencyMs.empty() ? 1 : 0;
}
