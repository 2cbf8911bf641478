// Times the repair of a recording cut off by a kill: 10 minutes of video and
// sound written as a live recording writes it, cut near its end, copied into
// a closed file.
//   bench_repair [--minutes N]
#include "platform/untrunc/Untrunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

// Makes a test recording with ffmpeg, cuts off its tail, and times how long the repair takes to
// turn the rest into a closed file. Each step feeds the next through files in one temporary
// folder, which is removed when main returns. The exit code is 0 even when ffmpeg is absent or the
// repair fails, so only the printed text tells the outcome.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int minutes = 10;
    const QStringList args = app.arguments();
    // Options are read in pairs, so a last word without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2)
        if (args[i] == "--minutes")
            minutes = args[i + 1].toInt();
    if (untrunc::ffmpegProgram().isEmpty()) {
        std::printf("repair: ffmpeg is not installed\n");
        return 0;
    }
    // Memory-backed storage keeps disk speed out of the timing where it exists.
    const QString root = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir dir(root + "/bench_repair_XXXXXX");
    const QString whole = dir.filePath("whole.mkv");
    QProcess make;
    // Both generated sources are endless; -t alone ends the run, at 600 seconds for 10 minutes.
    make.start(untrunc::ffmpegProgram(), {"-nostdin",
                                          "-v",
                                          "error",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "testsrc=size=640x360:rate=15",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "sine",
                                          "-t",
                                          QString::number(minutes * 60),
                                          "-c:v",
                                          "libx264",
                                          "-preset",
                                          "ultrafast",
                                          "-b:v",
                                          "1500k",
                                          "-c:a",
                                          "aac",
                                          "-f",
                                          "matroska",
                                          "-live",
                                          "1",
                                          "-y",
                                          whole});
    // No time limit: the default of 30 seconds could end the wait while a long recording is still
    // being encoded.
    make.waitForFinished(-1);
    QFile in(whole);
    if (!in.open(QIODevice::ReadOnly)) {
        std::printf("repair: no recording was made\n");
        return 0;
    }
    // Multiplying first matters in whole numbers: 1000 bytes give 990, while 99 / 100 on its own
    // would be 0.
    const QByteArray bytes = in.read(in.size() * 99 / 100);
    QFile cut(dir.filePath("cut.mp4"));
    cut.open(QIODevice::WriteOnly);
    cut.write(bytes);
    // Closing flushes the buffered bytes, so the repair finds the whole cut on disk.
    cut.close();

    QElapsedTimer timer;
    timer.start();
    const untrunc::Repair r = untrunc::repair(cut.fileName(), dir.filePath("fixed.mp4"));
    const qint64 elapsed = timer.elapsed();
    std::printf("repair of a cut %d-minute recording (%.0f MB): %lld ms, %s, %.1f s kept\n", minutes,
                bytes.size() / 1048576.0, static_cast<long long>(elapsed), r.ok ? "playable" : "FAILED",
                r.durationMs / 1000.0);
    std::printf("  goal: under 3000 ms\n");
    return 0;
}
