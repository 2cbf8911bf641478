// Start-up of the real program (offscreen) until its window is built, shown
// and its event loop answers a message, which it does only after the first
// paint has been handled. Prints the figures of several runs.
//   bench/bench_mainwindow_startup [runs]

#include "common/ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        ProgramRun run;
        run.env().insert("QT_QPA_PLATFORM", "offscreen");
        QElapsedTimer t;
        t.start();
        if (!run.start() || !run.waitUntilAnswering(30000)) {
            std::fprintf(stderr, "run %d: the window did not come up\n", i + 1);
            return 1;
        }
        times.push_back(t.elapsed());
        run.closeAndWait(20000);
    }
    std::sort(times.begin(), times.end());
    std::printf("start-up to first painted window (offscreen), %d runs\n", runs);
    std::printf("  min %lld ms, median %lld ms, max %lld ms (goal: under 1500 ms)\n",
                static_cast<long long>(times.front()), static_cast<long long>(times[times.size() / 2]),
                static_cast<long long>(times.back()));
    return 0;
}
