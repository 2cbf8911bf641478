// Figures of the recording engine: start latency (press to the first usable
// progress line) on lavfi and on the X screen, frames delivered against the
// requested rate for a 1920x1080 screen, the program's own CPU while
// recording, the recording's CPU against bare ffmpeg with the same arguments
// (with and without the watermark), and the merge of 2, 5 and 10 one-minute
// pieces; and with a private sound server, the start (press to the first
// progress) and the stop of a screen recording with microphone + PC sound
// from an idle output, against the same command run bare.
//   bench_record [--seconds N]          all figures (screen ones need DISPLAY:
//                                       run under scripts/with-xvfb.sh)
//   bench_record --record-screen N FPS  one screen recording of N s through the engine
//   bench_record --bare-command N FPS   the same recording's ffmpeg command line
//   bench_record --sound                only the start and stop with mic + PC sound
#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/FfmpegEngine.h"
#include "platform/kestrum/Kestrum.h"
#include "recording/config/EncoderLines.h"
#include "recording/config/RecordConfig.h"
#include "recording/widgets/RecordingResources.h"
#include "tests/camera/PulseServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace
{

const QString kFfmpeg = QStringLiteral("/usr/bin/ffmpeg");

// The configuration takes a rate as its place in this list, so 30 gives 5. A rate that is not
// listed falls back to 2, which is 15 frames a second.
int rateIndex(int fps)
{
    const int rates[] = {5, 10, 15, 20, 25, 30};
    for (int i = 0; i < 6; ++i)
        if (rates[i] == fps)
            return i;
    return 2;
}

// The preset and bit rate are those of a 1920 wide screen. Callers that put in a smaller rectangle
// afterwards keep them, and sound is off until a caller names a microphone.
kestrum::EngineConfig screenConfig(const QString& folder, const QString& name, int fps)
{
    kestrum::EngineConfig c;
    c.brandCode = QStringLiteral("VISTREL");
    c.folder = folder;
    c.fileName = name;
    c.microphone = QStringLiteral("none");
    c.frameRateIndex = rateIndex(fps);
    c.audioBitRateIndex = 2;
    const recconfig::RateRow row = recconfig::screenRateRow(1920);
    c.preset = row.preset;
    c.videoBitRate = row.bitRate;
    c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 1920, 1080));
    return c;
}

// User and system time are added up, in seconds. For RUSAGE_CHILDREN the system counts only
// children that have ended and been waited for, so an encoder's share appears once it has stopped,
// not while it runs.
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Polls as the window's start wait does; ms to the first usable line, -1 on failure.
qint64 waitStart(kestrum::KestrumEngine& e, const QElapsedTimer& since)
{
    // Lines that are neither an error nor progress are passed over. Each turn sleeps 10 ms, so the
    // figure can be late by about that much, and 20 seconds without progress counts as a failure.
    while (since.elapsed() < 20000) {
        QCoreApplication::processEvents();
        const recconfig::EncoderLine l = recconfig::parseStartLine(e.ReadLineData());
        if (l.kind == recconfig::EncoderLine::DeviceError)
            return -1;
        if (l.kind == recconfig::EncoderLine::Progress)
            return since.elapsed();
        QThread::msleep(10);
    }
    return -1;
}

// Runs as the window does while recording: events, and the clock's tick
// reading the encoder once a second.
void runFor(kestrum::KestrumEngine& e, int ms, QString* lastLine)
{
    QElapsedTimer t;
    t.start();
    qint64 nextTick = 1000;
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        if (t.elapsed() >= nextTick) {
            *lastLine = e.ReadLineData();
            e.IsEncoderRunning();
            // The next tick is set from the last due time, not from the present one, so a late
            // turn does not push back the ones after it.
            nextTick += 1000;
        }
        QThread::msleep(10);
    }
    *lastLine = e.ReadLineData();
}

// ffmpeg pads its numbers, as in "frame=  300 fps= 15", so the text after the key is trimmed and
// cut at the next space, giving 300. A key that is absent gives 0, which suits counters such as
// dup= that are not on every line.
int field(const QString& line, const char* key)
{
    const int at = line.indexOf(QLatin1String(key));
    return at < 0 ? 0 : line.mid(at + int(qstrlen(key))).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
}

// No runs give -1, which cannot be mistaken for a measured time; an even count gives the upper of
// the middle two.
double median(QVector<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void startLatency(const QString& folder, bool screen)
{
    QVector<double> runs;
    for (int i = 0; i < 3; ++i) {
        // The test input is chosen through the environment, so it is set before the engine is made
        // and stays in force until the recording has stopped.
        if (!screen)
            qputenv(kestrum::kInputProfileEnv, "test");
        auto e = kestrum::makeEngine(kFfmpeg);
        kestrum::EngineConfig c = screenConfig(folder, QStringLiteral("lat%1.mp4").arg(i), 15);
        if (!screen) {
            c.microphone = QStringLiteral("test");
            c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 640, 360));
        }
        e->ConfigSetting(c);
        QElapsedTimer t;
        // The clock starts after the configuration, at the call that stands for the press.
        t.start();
        if (e->StartRecording(3) == 0)
            break;
        const qint64 ms = waitStart(*e, t);
        // The engine is stopped before the result is looked at, so a start that failed or timed
        // out does not leave a recording running.
        e->StopRecording();
        qunsetenv(kestrum::kInputProfileEnv);
        if (ms < 0)
            break;
        runs << double(ms);
    }
    std::printf("start latency %-28s median %6.0f ms over %d runs (goal < 1500 ms)\n",
                screen ? "x11grab 1920x1080 15 fps:" : "lavfi 640x360 with sound:", median(runs),
                int(runs.size()));
}

// Start and stop with the microphone and an idle output's monitor as the PC
// sound: the engine (press to its first progress; StopRecording) against the
// same ffmpeg command run bare (start to its first progress line; "q" to its exit).
void soundStartStop(const QString& folder)
{
    PulseServer pulse;
    // A clocked source stands for the microphone; the null sink plays nothing.
    if (!pulse.isRunning() || !pulse.pactl({"load-module", "module-null-source", "source_name=vmic"})) {
        std::printf("start/stop with sound: no private sound server\n");
        return;
    }
    // The address is set once the private server is up and before the sources are listed, so both
    // the listing and the encoders started below use that server. It is removed at the end so that
    // later figures do not look for a server that is gone.
    qputenv("PULSE_SERVER", pulse.address());
    const devices::AudioSources audio = devices::audioSources();
    const int at = audio.inputNames.indexOf(QStringLiteral("vmic"));
    kestrum::EngineConfig c = screenConfig(folder, QStringLiteral("snd.mp4"), 30);
    // The names and the sources are parallel lists, so the place found in one is used in the
    // other. If the microphone is not listed the name stays empty, the loop below does not run and
    // the function reports that nothing started.
    c.microphone = at >= 0 ? audio.inputs[at] : QString();
    c.pcSound = true;
    c.pcSoundDevice = QString::fromLatin1(devices::kPcSoundName);
    QVector<double> starts, stops, bareStarts, bareStops, firstFrames, bareFirstFrames;
    for (int i = 0; i < 3 && !c.microphone.isEmpty(); ++i) {
        auto e = kestrum::makeEngine(kFfmpeg);
        // The check runs before the clock starts, so its cost is not part of the start.
        e->GPUHardwareCheck(folder, 0);
        e->ConfigSetting(c);
        QElapsedTimer t;
        t.start();
        // The wall clock is read beside the timer because the engine gives its first frame as a
        // wall-clock time, which a timer counting from its own start cannot be compared with.
        const qint64 pressedAt = QDateTime::currentMSecsSinceEpoch();
        if (e->StartRecording(2) == 0)
            break;
        const qint64 started = waitStart(*e, t);
        // Only this kind of engine knows its first frame, and a value of 0 or less means there is
        // none. Such a run adds no entry, so this list can be shorter than the list of starts.
        if (auto* f = dynamic_cast<kestrum::FfmpegEngine*>(e.get()); f && f->firstFrameAtMs() > 0)
            firstFrames << f->firstFrameAtMs() - double(pressedAt);
        QString last;
        runFor(*e, 2000, &last);
        QElapsedTimer s;
        s.start();
        e->StopRecording();
        if (started < 0)
            break;
        starts << double(started);
        stops << double(s.elapsed());

        kestrum::Inputs in;
        in.display = qEnvironmentVariable("DISPLAY");
        in.microphone = QStringLiteral("vmic");
        in.pcSound = audio.monitorName;
        in.originMs = QDateTime::currentMSecsSinceEpoch();
        const kestrum::Command cmd =
            kestrum::encoderCommand(2, c, in, QDir(folder).filePath(QStringLiteral("snd_bare.mp4")));
        QProcess bare;
        // ffmpeg reports its progress on the error channel, so both channels are merged into the
        // one read below.
        bare.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer b;
        b.start();
        const qint64 bareAt = QDateTime::currentMSecsSinceEpoch();
        bare.start(kFfmpeg, cmd.arguments);
        QByteArray out;
        // A real progress time such as time=00:00:00.50 begins with 0, while time=N/A does not
        // match, so the wait ends at the first true progress. It also ends after 20 seconds or
        // when the process exits.
        while (!out.contains("time=0") && b.elapsed() < 20000 && bare.state() != QProcess::NotRunning) {
            bare.waitForReadyRead(10);
            out += bare.readAll();
        }
        bareStarts << double(b.elapsed());
        // The grab's first frame, stamped with the wall clock in its input's start.
        const int input = out.indexOf("Input #0, ");
        const int at = input < 0 ? -1 : out.indexOf("start: ", input);
        if (at >= 0)
            bareFirstFrames << out.mid(at + 7, 20).split(',').first().toDouble() * 1000.0 - double(bareAt);
        QElapsedTimer r;
        r.start();
        // The output is read all through these two seconds, matching the engine's two seconds of
        // recording before its stop is timed.
        while (r.elapsed() < 2000) {
            bare.waitForReadyRead(50);
            bare.readAll();
        }
        QElapsedTimer q;
        q.start();
        // On "q" ffmpeg finishes the file and exits by itself, so the time measured includes
        // completing the recording, which killing it would not.
        bare.write("q");
        bare.waitForFinished(15000);
        bareStops << double(q.elapsed());
    }
    qunsetenv("PULSE_SERVER");
    if (starts.isEmpty()) {
        std::printf("start/stop with sound: the recording did not start\n");
        return;
    }
    const double st = median(starts), bst = median(bareStarts), sp = median(stops), bsp = median(bareStops);
    const double ff = median(firstFrames), bff = median(bareFirstFrames);
    std::printf(
        "first frame with mic + PC sound: median %6.0f ms after the press, bare ffmpeg %6.0f ms, ratio %.2f "
        "(goal <= 1000 ms: the countdown asks 500 ms before it ends, the frame 500 ms after at most)\n",
        ff, bff, bff > 0 ? ff / bff : 0.0);
    std::printf("first progress with mic + PC sound: median %6.0f ms, bare ffmpeg %6.0f ms, ratio %.2f (the "
                "countdown's overlay no longer waits for it)\n",
                st, bst, bst > 0 ? st / bst : 0.0);
    std::printf(
        "stop with mic + PC sound:  median %6.0f ms, bare ffmpeg %6.0f ms, ratio %.2f (goal < 1000 ms)\n", sp,
        bsp, bsp > 0 ? sp / bsp : 0.0);
}

void deliveredRate(const QString& folder, int fps, int seconds)
{
    auto e = kestrum::makeEngine(kFfmpeg);
    const QString name = QStringLiteral("rate%1.mp4").arg(fps);
    e->ConfigSetting(screenConfig(folder, name, fps));
    QElapsedTimer t;
    t.start();
    // If the start is refused the wait is skipped. Both kinds of failure come here, and the engine
    // is stopped either way.
    if (e->StartRecording(2) == 0 || waitStart(*e, t) < 0) {
        std::printf("delivered %2d fps: the screen could not be recorded\n", fps);
        e->StopRecording();
        return;
    }
    // The count begins after the first progress, so the cost of starting is left out. The encoder
    // is a separate process and is not in this figure: 0.4 s of our own time over 20 s prints as
    // 2.0 %.
    const double selfBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    QString last;
    runFor(*e, seconds * 1000, &last);
    const double selfCpu = cpuSeconds(RUSAGE_SELF) - selfBefore;
    const double wallS = wall.elapsed() / 1000.0;
    e->StopRecording();
    const int frames = field(last, "frame=");
    const int dup = field(last, "dup=");
    const int drop = field(last, "drop=");
    // The rate is taken over the recording's own time in its last line, not over the wall clock.
    // Duplicates are frames the encoder repeated, so they are subtracted: 300 frames with 20
    // duplicated over 20 s make 14.0 grabbed frames a second.
    const double media = recconfig::encoderOffsetMs(recconfig::parseStartLine(last).timeText) / 1000.0;
    std::printf("delivered %2d fps over %2d s: %5.1f grabbed fps (%d frames, %d duplicated, %d dropped), "
                "own CPU %4.1f %% of a core (goal < 5 %%)\n",
                fps, seconds, media > 0 ? (frames - dup) / media : 0.0, frames, dup, drop,
                100.0 * selfCpu / wallS);
}

struct CpuRun {
    bool ok = false;
    double cpu = 0; // the encoder's and, for the engine, our own
    double own = 0; // ours alone
};

// One recording through the engine for `wallMs` from its start: its encoder
// and our own reading of it.
CpuRun engineRun(const kestrum::EngineConfig& c, qint64 wallMs)
{
    CpuRun r;
    auto e = kestrum::makeEngine(kFfmpeg);
    // The engine's one-time hardware trial is not the recording's.
    e->GPUHardwareCheck(c.folder, 0);
    const double self0 = cpuSeconds(RUSAGE_SELF);
    const double kids0 = cpuSeconds(RUSAGE_CHILDREN);
    e->ConfigSetting(c);
    QElapsedTimer t;
    t.start();
    if (e->StartRecording(2) == 0 || waitStart(*e, t) < 0) {
        e->StopRecording();
        return r;
    }
    QString last;
    // The wait for the start counts towards wallMs: of 10000 ms with a start of 400, 9600 are
    // left. A start longer than the whole leaves 0 rather than a negative time.
    runFor(*e, int(qMax<qint64>(0, wallMs - t.elapsed())), &last);
    e->StopRecording();
    // The engine is let go before the counters are read, because a child still running would be
    // missing from the children's time.
    e.reset();
    r.own = cpuSeconds(RUSAGE_SELF) - self0;
    r.cpu = r.own + cpuSeconds(RUSAGE_CHILDREN) - kids0;
    r.ok = true;
    return r;
}

// The same encoder command run bare for `wallMs`, its output read as it comes.
CpuRun bareRun(const kestrum::EngineConfig& c, const kestrum::Inputs& in, qint64 wallMs)
{
    CpuRun r;
    const kestrum::Command cmd =
        kestrum::encoderCommand(2, c, in, QDir(c.folder).filePath(QStringLiteral("cpu_bare.mp4")));
    const double kids0 = cpuSeconds(RUSAGE_CHILDREN);
    QProcess bare;
    bare.setProcessChannelMode(QProcess::MergedChannels);
    bare.start(kFfmpeg, cmd.arguments);
    if (!bare.waitForStarted(5000))
        return r;
    QElapsedTimer b;
    // The clock starts once the process is running, so launching it is not taken from its
    // recording time.
    b.start();
    while (b.elapsed() < wallMs) {
        bare.waitForReadyRead(50);
        bare.readAll();
    }
    bare.write("q");
    // Waiting for the exit is also what brings the encoder's time into the children's total, so
    // the difference is taken only after it.
    bare.waitForFinished(15000);
    r.cpu = cpuSeconds(RUSAGE_CHILDREN) - kids0;
    r.ok = true;
    return r;
}

// The engine's recording against the same encoder command run bare, as long
// each, in the order engine, bare, bare, engine: a machine whose load drifts
// during the run weighs on both sides alike.
void cpuAgainstBare(const QString& folder, int seconds, bool watermark)
{
    const bool screen = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!screen)
        qputenv(kestrum::kInputProfileEnv, "test");
    kestrum::EngineConfig c = screenConfig(folder, QStringLiteral("cpu_engine.mp4"), 15);
    if (!screen)
        c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 1280, 720));
    c.watermark = watermark;
    const QString markName = kestrum::watermarkFileName(c.brandCode);
    if (watermark && !PlaceWatermark(folder, markName)) {
        std::printf("cpu: the watermark could not be placed\n");
        return;
    }
    kestrum::Inputs in;
    // The engine learns of the test input from the environment, the bare command from this field.
    // Both must follow the same condition, or the two sides would record different pictures.
    in.test = !screen;
    in.display = qEnvironmentVariable("DISPLAY");
    if (watermark)
        in.watermark = QDir(folder).filePath(markName);

    // Each side records twice, so each gets half the time: 20 seconds become two runs of 10000 ms.
    // If a steady drift made the four runs cost 1, 2, 3 and 4, both sides would add up to 5.
    const int halfMs = seconds * 500;
    const CpuRun engine1 = engineRun(c, halfMs);
    const CpuRun bare1 = bareRun(c, in, halfMs);
    const CpuRun bare2 = bareRun(c, in, halfMs);
    const CpuRun engine2 = engineRun(c, halfMs);
    // One failed run drops the comparison, since the sums would no longer cover equal lengths.
    if (!engine1.ok || !bare1.ok || !bare2.ok || !engine2.ok) {
        std::printf("cpu: the engine or bare ffmpeg could not record\n");
        qunsetenv(kestrum::kInputProfileEnv);
        return;
    }
    const double engineCpu = engine1.cpu + engine2.cpu;
    const double ownCpu = engine1.own + engine2.own;
    const double bareCpu = bare1.cpu + bare2.cpu;
    qunsetenv(kestrum::kInputProfileEnv);
    std::printf(
        "recording CPU %-22s engine %6.2f s (own %.2f s), bare ffmpeg %6.2f s: %.3fx (goal <= 1.1x)\n",
        watermark ? "with the watermark:" : "without the watermark:", engineCpu, ownCpu, bareCpu,
        bareCpu > 0 ? engineCpu / bareCpu : 0.0);
}

void mergePieces(const QString& root)
{
    // One minute of video and sound as the engine writes a piece.
    const QString piece = QDir(root).filePath(QStringLiteral("piece.mp4"));
    const QString folder = QDir(root).filePath(QStringLiteral("merge"));
    QProcess make;
    // A key frame every 30 frames at 15 a second is one every 2 seconds, and with frag_keyframe a
    // new fragment begins at each, so the minute is made of about 30 fragments. The "file:" prefix
    // keeps ffmpeg from reading anything in the path as a protocol.
    make.start(kFfmpeg, {"-nostdin",     "-v",
                         "error",        "-y",
                         "-f",           "lavfi",
                         "-i",           "testsrc=size=1280x720:rate=15",
                         "-f",           "lavfi",
                         "-i",           "sine=frequency=440:sample_rate=48000",
                         "-t",           "60",
                         "-c:v",         "libx264",
                         "-preset",      "ultrafast",
                         "-tune",        "zerolatency",
                         "-pix_fmt",     "yuv420p",
                         "-b:v",         "1000k",
                         "-g",           "30",
                         "-c:a",         "aac",
                         "-b:a",         "128k",
                         "-f",           "mp4",
                         "-movflags",    "+frag_keyframe+empty_moov+default_base_moof",
                         "file:" + piece});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        std::printf("merge: the test piece could not be made\n");
        return;
    }
    for (int count : {2, 5, 10}) {
        // The folder is emptied for each count, so pieces and the merged file of the round before
        // do not count towards this one.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // The same minute is copied under the name of each piece, numbered from 0, so encoding is
        // paid for once.
        for (int i = 0; i < count; ++i)
            QFile::copy(piece, QDir(folder).filePath(recconfig::pieceName(QStringLiteral("900"), i, "mp4")));
        auto e = kestrum::makeEngine(kFfmpeg);
        kestrum::EngineConfig c = screenConfig(folder, QStringLiteral("900.mp4"), 15);
        e->ConfigSetting(c);
        e->SetMergeParam(folder, c.fileName);
        QElapsedTimer t;
        t.start();
        // The merge is given the index of the last piece, not their number: 9 for ten pieces.
        e->MergeRecording(count - 1);
        const qint64 ms = t.elapsed();
        // Success is judged from the merge's own output, read after the time was taken so that
        // reading it is not measured.
        const bool done =
            recconfig::mergeDone(e->ReadLineMergeDataKeyword(QStringLiteral("global headers:")));
        std::printf("merge of %2d one-minute pieces: %5lld ms%s (goal < 2000 ms for 10)\n", count, ms,
                    done ? "" : " FAILED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Without ffmpeg there is nothing to measure, so the bench says so and ends with 0, as skipped
    // rather than failed.
    if (!QFileInfo(kFfmpeg).isExecutable()) {
        std::printf("recording: ffmpeg is not installed\n");
        return 0;
    }
    const QString root = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir dir(root + "/bench_record_XXXXXX");

    if (args.size() >= 4 && (args[1] == "--record-screen" || args[1] == "--bare-command")) {
        const int seconds = args[2].toInt();
        const int fps = args[3].toInt();
        // This form only prints the command for the caller to run, and records nothing itself.
        if (args[1] == "--bare-command") {
            kestrum::Inputs in;
            in.display = qEnvironmentVariable("DISPLAY");
            const kestrum::Command cmd =
                kestrum::encoderCommand(2, screenConfig(QDir::tempPath(), "bare.mp4", fps), in,
                                        QDir::tempPath() + "/bench_record_bare.mp4");
            std::printf("%s -t %d %s\n", qPrintable(kFfmpeg), seconds, qPrintable(cmd.arguments.join(' ')));
            return 0;
        }
        auto e = kestrum::makeEngine(kFfmpeg);
        e->ConfigSetting(screenConfig(dir.path(), "one.mp4", fps));
        QElapsedTimer t;
        t.start();
        if (e->StartRecording(2) == 0)
            return 1;
        QString last;
        runFor(*e, seconds * 1000, &last);
        // The exit status tells a calling script whether the recording was stopped properly; a
        // start that was refused gives 1 above.
        return e->StopRecording() ? 0 : 1;
    }

    if (args.contains(QStringLiteral("--sound"))) {
        soundStartStop(dir.path());
        return 0;
    }
    int seconds = 20;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--seconds")
            seconds = args[i + 1].toInt();
    // The test input needs no screen, so this figure comes out even where there is no DISPLAY.
    startLatency(dir.path(), false);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("screen figures: no DISPLAY (run under scripts/with-xvfb.sh)\n");
    } else {
        startLatency(dir.path(), true);
        soundStartStop(dir.path());
        for (int fps : {5, 15, 30})
            deliveredRate(dir.path(), fps, seconds);
    }
    std::printf("recording CPU on %s for %d s each:\n",
                qEnvironmentVariableIsEmpty("DISPLAY") ? "the encoder's test picture 1280x720" : "the screen",
                seconds);
    // With the default 20 seconds, each turn records 20 s through the engine and 20 s bare, so the
    // two turns take at least 80 s.
    for (bool watermark : {true, false})
        cpuAgainstBare(dir.path(), seconds, watermark);
    mergePieces(dir.path());
    return 0;
}
