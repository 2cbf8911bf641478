// Run: build/bench/bench_camera_level
#include "camera/audio/AudioInfo.h"

#include <QElapsedTimer>
#include <QtMath>

#include <cstdio>

// Feeds the level meter one minute of a 440 Hz tone, 3000 writes of 20 ms each, and prints the
// time taken as a share of those 60 seconds.
int main()
{
    AudioInfo meter(AudioInfo::meterFormat());
    meter.open(QIODevice::WriteOnly);
    // 20 ms blocks, as an audio input delivers them.
    const int samples = 960;
    QByteArray block(samples * 2, 0);
    auto* s = reinterpret_cast<qint16*>(block.data());
    for (int i = 0; i < samples; ++i)
        s[i] = qint16(12000 * qSin(2 * M_PI * 440 * i / 48000.0));
    const int blocks = 60 * 50; // one minute
    QElapsedTimer t;
    t.start();
    double sum = 0;
    for (int i = 0; i < blocks; ++i) {
        meter.write(block);
        // Reading the level after each block puts its cost in the timing too; the sum gives the
        // printed mean.
        sum += meter.level();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf(
        "level meter: %.2f ms for 60 s of 48 kHz mono, %.4f %% of one core (goal: < 1 %%), mean %.2f\n", ms,
        ms / 60000.0 * 100.0, sum / blocks);
    return 0;
}
