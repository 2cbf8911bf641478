// Start-up of the real program until the first window a user can act on is
// painted and settled (a splash that gives way does not count), and its
// resident memory 3 s later, beside Xournal++ and OpenBoard measured the same
// way in alternating runs, each on a fresh home with the same environment. The time is that of the last
// sizeable change on the screen, read from the X server's damage reports,
// after which the screen holds still and the program's main thread rests.
// A private Xvfb with openbox (when installed) is started for the runs; a
// missing peer is skipped with a message (apt-get install xournalpp openboard).
//   bench/bench_mainwindow_startup [runs]

#include "BenchDesktop.h"
#include "common/ProgramRun.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace benchdesktop;

namespace
{

struct Peer {
    const char* name;
    QString program;
    std::vector<double> startMs;
    std::vector<double> residentMb;
    std::vector<int> rounds; // the round of each figure: a failed run leaves a gap
    bool present() const { return QFileInfo(program).isExecutable(); }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The settled moment from `startNs`, then the memory 3 s after it.
bool measure(QProcess& process, ScreenWatch& screen, qint64 startNs, Peer& peer)
{
    const qint64 settled = waitSettled(process, screen, startNs);
    if (settled < 0)
        return false;
    peer.startMs.push_back(double(settled - startNs) / 1e6);
    while (ScreenWatch::now() < settled + 3000 * kMs)
        QThread::msleep(20);
    peer.residentMb.push_back(residentMb(process.processId()));
    return true;
}

bool runVistrel(const QString& display, ScreenWatch& screen, Peer& peer)
{
    ProgramRun run;
    run.env().insert("DISPLAY", display);
    run.env().remove("QT_QPA_PLATFORM");
    letScreenSettle(screen);
    const qint64 start = ScreenWatch::now();
    if (!run.start())
        return false;
    const bool ok = measure(run.process(), screen, start, peer);
    if (!run.closeAndWait(20000))
        run.stop();
    return ok;
}

bool runPeer(const QString& display, ScreenWatch& screen, Peer& peer)
{
    // The same private world as the program's: folders, runtime folder,
    // sound server and font resolution.
    ProgramRun world;
    world.env().insert("DISPLAY", display);
    world.env().remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(world.env());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    letScreenSettle(screen);
    const qint64 start = ScreenWatch::now();
    process.start(peer.program, {});
    if (!process.waitForStarted(10000))
        return false;
    const bool ok = measure(process, screen, start, peer);
    stop(process);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QProcess server;
    const QString display = startXvfb(server);
    if (display.isEmpty()) {
        std::printf("start-up: no Xvfb, skipped\n");
        return 0;
    }
    ScreenWatch screen;
    if (!screen.open(display)) {
        std::printf("start-up: the X server tells no damage: skipped\n");
        stop(server);
        return 0;
    }
    QProcess windowManager;
    startWindowManager(windowManager, display);

    Peer ours{"Vistrel", QString(), {}, {}, {}};
    Peer xournal{"Xournal++", QStringLiteral("/usr/bin/xournalpp"), {}, {}, {}};
    Peer board{"OpenBoard", QStringLiteral("/usr/bin/OpenBoard"), {}, {}, {}};
    for (Peer* peer : {&xournal, &board})
        if (!peer->present())
            std::printf("%s (%s) missing: skipped (apt-get install %s)\n", peer->name,
                        qPrintable(peer->program), qPrintable(QFileInfo(peer->program).fileName().toLower()));
    // Alternating runs, so a busy moment of the machine weighs on all alike.
    int status = 0;
    for (int i = 0; i < runs && status == 0; ++i) {
        if (!runVistrel(display, screen, ours)) {
            std::fprintf(stderr, "run %d: the window did not come up and settle\n", i + 1);
            status = 1;
        }
        ours.rounds.push_back(i);
        for (Peer* peer : {&xournal, &board}) {
            if (status != 0 || !peer->present())
                continue;
            if (runPeer(display, screen, *peer))
                peer->rounds.push_back(i);
            else
                std::fprintf(stderr, "run %d: %s did not show a settled window\n", i + 1, peer->name);
        }
    }
    stop(windowManager);
    stop(server);
    if (status != 0)
        return status;

    std::printf("start-up to the first window a user can act on, painted and settled, and resident memory "
                "3 s later, median of %d runs\n",
                runs);
    for (const Peer* peer : {&ours, &xournal, &board})
        if (!peer->startMs.empty()) {
            std::printf("  %-10s %6.0f ms  %6.1f MB   runs:", peer->name, median(peer->startMs),
                        median(peer->residentMb));
            for (std::size_t i = 0; i < peer->startMs.size(); ++i)
                std::printf(" %.0f/%.0f", peer->startMs[i], peer->residentMb[i]);
            std::printf(" (ms/MB)\n");
        }
    // The goals hold in every run, not only in the medians: the worst run's
    // ratio to the same run of the peer.
    for (const Peer* peer : {&xournal, &board}) {
        if (peer->startMs.empty())
            continue;
        // Each peer figure against ours of the same round.
        double worst = 0;
        for (std::size_t i = 0; i < peer->startMs.size(); ++i)
            worst = std::max(worst, ours.startMs[std::size_t(peer->rounds[i])] / peer->startMs[i]);
        std::printf("start-up ratio to %s, worst run %.2f\n", peer->name, worst);
    }
    for (const Peer* peer : {&xournal, &board}) {
        if (peer->startMs.empty())
            continue;
        std::printf("start-up ratio to %s %.2f (goal <= 1.0)\n", peer->name,
                    median(ours.startMs) / median(peer->startMs));
        std::printf("resident memory ratio to %s %.2f%s\n", peer->name,
                    median(ours.residentMb) / median(peer->residentMb),
                    peer == &xournal ? " (goal <= 1.0)" : "");
    }
    return 0;
}
