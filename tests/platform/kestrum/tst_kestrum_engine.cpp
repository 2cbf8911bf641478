// The engine over the real ffmpeg, recording its lavfi test sources: pieces
// at pauses, stops that leave playable files, the merge, the lengths, and
// the refusals of inputs that cannot be recorded.

#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/FfmpegEngine.h"
#include "platform/kestrum/Kestrum.h"
#include "platform/kestrum/SoundWarmup.h"
#include "recording/config/RecordConfig.h"
#include "recording/save/RecordSaveJob.h"
#include "tests/platform/kestrum/EngineRun.h"
#include "tests/platform/kestrum/MediaProbe.h"

#include <QImage>
#include <QtTest>

using namespace kestrum;

namespace
{

// A camera's encoder on a busy machine: its time runs at three quarters of
// the wall clock. On "q" it writes the milliseconds it reached to `reached`
// and ends, after half a second when `slowClose`.
QByteArray laggingEncoder(const QString& reached, bool slowClose)
{
    QString script = QStringLiteral("#!/bin/bash\necho 'Press [q] to stop, [?] for help' >&2\n"
                                    "start=$(date +%s%N)\nwhile true; do\n"
                                    "  cs=$(( ($(date +%s%N) - start) * 3 / 40000000 ))\n"
                                    "  printf 'frame=1 time=00:00:%02d.%02d bitrate=N/A\\r' $((cs / 100)) "
                                    "$((cs % 100)) >&2\n"
                                    // "read -t" can drop the key when its timer fires mid-read
                                    // on a loaded machine: poll, then read what is there.
                                    "  sleep 0.05\n"
                                    "  if read -r -t 0 && read -r -n 1 key && [ \"$key\" = q ]; then\n    ");
    if (slowClose)
        script += QStringLiteral("sleep 0.5; ");
    script += QStringLiteral("echo $((cs * 10)) > '%1'; exit 0\n  fi\ndone\n").arg(reached);
    return script.toUtf8();
}

} // namespace

class TestKestrumEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ffmpeg = QStringLiteral("/usr/bin/ffmpeg");

    EngineConfig config(int type, const QString& name, const QRect& area = QRect(0, 0, 641, 361))
    {
        EngineConfig c;
        c.brandCode = QStringLiteral("VISTREL");
        c.folder = m_dir.path();
        c.fileName = name;
        c.microphone = QStringLiteral("Test microphone");
        c.frameRateIndex = 2; // 15 fps
        c.audioBitRateIndex = 1;
        c.videoBitRate = 500;
        c.preset = 2;
        if (type == 0)
            c.resolution = QStringLiteral("320x240");
        if (type == 2 || type == 3)
            c.captureRect = recconfig::insetCaptureRect(area);
        return c;
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(m_ffmpeg).isExecutable())
            QSKIP("ffmpeg is not installed");
        qputenv(kInputProfileEnv, "test");
    }

    // The warm-up and the encoder open the same sources for the same choice.
    void soundSourcesOfTheChoice_data()
    {
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<bool>("pcSound");
        QTest::addColumn<QString>("pcSoundDevice");
        QTest::addColumn<QString>("micName");
        QTest::addColumn<QString>("pcName");
        const QString pc = QString::fromLatin1(devices::kPcSoundName);
        QTest::newRow("mic and pc by the stored name") << "Desk mic" << true << pc << "alsa_input.desk"
                                                       << "out.monitor";
        QTest::newRow("pc by the monitor's description") << "Desk mic" << true << "Monitor of Out"
                                                         << "alsa_input.desk"
                                                         << "out.monitor";
        QTest::newRow("pc off") << "Desk mic" << false << pc << "alsa_input.desk"
                                << "";
        QTest::newRow("no microphone") << "none" << true << pc << ""
                                       << "out.monitor";
        QTest::newRow("unplugged microphone") << "USB mic" << false << pc << ""
                                              << "";
        QTest::newRow("another pc source") << "" << true << "Line in"
                                           << ""
                                           << "";
    }
    void soundSourcesOfTheChoice()
    {
        QFETCH(QString, microphone);
        QFETCH(bool, pcSound);
        QFETCH(QString, pcSoundDevice);
        devices::AudioSources audio;
        audio.ok = true;
        audio.inputs = QStringList{"Desk mic", "Monitor of Out"};
        audio.inputNames = QStringList{"alsa_input.desk", "out.monitor"};
        audio.monitor = QStringLiteral("Monitor of Out");
        audio.monitorName = QStringLiteral("out.monitor");
        const kestrum::SoundSourceNames names =
            kestrum::soundSourceNames(audio, microphone, pcSound, pcSoundDevice);
        QTEST(names.microphone, "micName");
        QTEST(names.pcSound, "pcName");
    }

    void capturedAreaIsEvenAndKeepsItsEdges()
    {
        // The area 641x361 at (10, 20), inset by one pixel for the engine.
        const QRect area = captureAreaOf(recconfig::insetCaptureRect(QRect(10, 20, 641, 361)));
        QCOMPARE(area, QRect(10, 20, 640, 360));
        QCOMPARE(captureAreaOf(recconfig::insetCaptureRect(QRect(0, 0, 1920, 1080))),
                 QRect(0, 0, 1920, 1080));
        QCOMPARE(durationText(5430010), QStringLiteral("01:30:30.01"));
        QCOMPARE(recconfig::pauseShift(durationText(60900), 60000).engineMs, 60900);
    }

    void pausedScreenRecordingMergesIntoOnePlayableFile()
    {
        auto engine = makeEngine(m_ffmpeg);
        engine->ConfigSetting(config(2, QStringLiteral("1000.mp4")));
        QVERIFY(engine->StartRecording(2) != 0);
        QVERIFY(engine->IsEncoderRunning());
        QCOMPARE(waitForProgress(*engine).kind, recconfig::EncoderLine::Progress);
        recordFor(2000);
        // Where each piece was told to end, as the window's clock reads it.
        const double firstEnd = recconfig::encoderOffsetMs(waitForProgress(*engine).timeText);
        QCOMPARE(engine->SuspendRecording(), 1);
        QVERIFY(!engine->IsEncoderRunning());
        const QString firstLength = engine->GetDurationTime(m_dir.path());
        int firstMs = 0;
        QVERIFY2(recconfig::durationMs(firstLength, &firstMs), qPrintable(firstLength));
        QVERIFY2(firstMs > 1000 && firstMs < 8000, qPrintable(firstLength));

        recordFor(1000); // paused: none of this is recorded
        QCOMPARE(engine->ResumeRecording(2, 1), 1);
        QString text;
        QElapsedTimer t;
        t.start();
        while (!recconfig::parseResumeLine(engine->ReadLineData(), &text) && t.elapsed() < 20000)
            QThread::msleep(10);
        QVERIFY(t.elapsed() < 20000);
        recordFor(2000);
        const double secondEnd = recconfig::encoderOffsetMs(waitForProgress(*engine).timeText);
        QCOMPARE(engine->StopRecording(), 1); // closed and playable on return
        QVERIFY(!engine->IsEncoderRunning());

        engine->SetMergeParam(m_dir.path(), QStringLiteral("1000.mp4"));
        engine->MergeRecording(1);
        QVERIFY(recconfig::mergeDone(engine->ReadLineMergeDataKeyword(QStringLiteral("global headers:"))));

        const MediaInfo a = probeMedia(m_dir.filePath(QStringLiteral("1000.mp4")));
        const MediaInfo b = probeMedia(m_dir.filePath(QStringLiteral("1000_1.mp4")));
        const MediaInfo merged = probeMedia(m_dir.filePath(QStringLiteral("1000_merge.mp4")));
        QVERIFY(a.ok && b.ok && merged.ok);
        QCOMPARE(merged.width, 640);
        QCOMPARE(merged.height, 360);
        QCOMPARE(merged.frameRate, QStringLiteral("15/1"));
        QVERIFY(merged.hasAudio);
        // The pieces up to where they were told to end, and nothing of the
        // pause, within a frame or two: what the encoder grabbed until it
        // read its stop is cut.
        const double told = (firstEnd + secondEnd) / 1000.0;
        qInfo("merged %.3f s, pieces %.3f + %.3f s, told to end after %.3f s", merged.seconds, a.seconds,
              b.seconds, told);
        QVERIFY2(qAbs(merged.seconds - told) < 0.2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(merged.seconds).arg(told)));
        QVERIFY(merged.seconds <= a.seconds + b.seconds + 0.1);
        QVERIFY(merged.seconds > 3.0 && merged.seconds < 16.0);
    }

    void soundAndFlvRecordings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pcSound");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("watermark");
        QTest::newRow("sound mp3") << 1 << "2000.mp3" << false << "mp3" << false;
        QTest::newRow("sound with pc sound") << 1 << "2001.mp3" << true << "mp3" << false;
        QTest::newRow("area flv with pc sound") << 3 << "2002.flv" << true << "flv" << false;
        QTest::newRow("camera mp4") << 0 << "2003.mp4" << false << "mov,mp4,m4a,3gp,3g2,mj2" << false;
        QTest::newRow("area mp4 with watermark")
            << 3 << "2004.mp4" << false << "mov,mp4,m4a,3gp,3g2,mj2" << true;
    }
    void soundAndFlvRecordings()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, pcSound);
        QFETCH(bool, watermark);
        auto engine = makeEngine(m_ffmpeg);
        EngineConfig c = config(type, name, QRect(100, 100, 320, 240));
        c.pcSound = pcSound;
        c.watermark = watermark;
        if (watermark) {
            QImage mark(64, 32, QImage::Format_ARGB32);
            mark.fill(QColor(255, 255, 255, 128));
            QVERIFY(mark.save(m_dir.filePath(watermarkFileName(c.brandCode))));
        }
        c.pcSoundDevice = QStringLiteral("virtual-audio-capturer");
        engine->ConfigSetting(c);
        QVERIFY(engine->StartRecording(type) != 0);
        QCOMPARE(waitForProgress(*engine).kind, recconfig::EncoderLine::Progress);
        recordFor(1500);
        QCOMPARE(engine->StopRecording(), 1);
        const MediaInfo info = probeMedia(m_dir.filePath(name));
        QVERIFY(info.ok);
        QTEST(info.format, "format");
        QVERIFY(info.hasAudio);
        if (type == 3)
            QCOMPARE(QSize(info.width, info.height), QSize(320, 240));
        if (type == 0)
            QCOMPARE(QSize(info.width, info.height), QSize(320, 240));
    }

    void inputsThatCannotBeRecordedAreRefused()
    {
        qunsetenv(kInputProfileEnv);
        auto cleanup = qScopeGuard([] { qputenv(kInputProfileEnv, "test"); });

        // A camera name nobody listed never becomes a device path.
        auto engine = makeEngine(m_ffmpeg);
        EngineConfig c = config(0, QStringLiteral("3000.mp4"));
        c.camera = QStringLiteral("/dev/video0; rm -rf ~");
        engine->ConfigSetting(c);
        QCOMPARE(engine->StartRecording(0), 0);
        QVERIFY(engine->ReadLineData().contains(QStringLiteral("Could not")));

        // No encoder at all.
        auto none = makeEngine(QStringLiteral("ffmpeg"));
        none->ConfigSetting(config(1, QStringLiteral("3001.mp3")));
        QCOMPARE(none->StartRecording(1), 0);

        // The encoder starts but cannot open the display: reported as a
        // device error, not as progress.
        qputenv("DISPLAY", ":9876");
        engine->ConfigSetting([&] {
            EngineConfig s = config(2, QStringLiteral("3002.mp4"));
            s.microphone = QStringLiteral("none");
            return s;
        }());
        QVERIFY(engine->StartRecording(2) != 0);
        QCOMPARE(waitForProgress(*engine).kind, recconfig::EncoderLine::DeviceError);
        QVERIFY(!engine->IsEncoderRunning());
        QCOMPARE(engine->StopRecording(), 0);
    }

    void stopEndsAnEncoderThatIgnoresIt()
    {
        // An encoder that reports progress but never closes on "q" nor on
        // SIGTERM: the stop ends it by its pid within its bounds and reports
        // the failure.
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("stubborn-encoder"));
        QVERIFY(writeProgram(fake, "#!/bin/bash\ntrap '' TERM INT\nstart=$(date +%s%N)\nwhile true; do\n"
                                   "  cs=$(( ($(date +%s%N) - start) / 10000000 ))\n"
                                   "  printf 'frame=1 time=00:00:%02d.%02d bitrate=N/A\\r' $((cs / 100)) "
                                   "$((cs % 100))\n"
                                   "  sleep 0.1\ndone\n"));

        FfmpegEngine engine(fake);
        engine.ConfigSetting(config(1, QStringLiteral("5000.mp3")));
        QVERIFY(engine.StartRecording(1) != 0);
        QCOMPARE(waitForProgress(engine).kind, recconfig::EncoderLine::Progress);
        const qint64 pid = engine.encoderPid();
        QVERIFY(pid > 0);
        engine.SetAbnormalRecStop();
        QElapsedTimer t;
        t.start();
        QCOMPARE(engine.StopRecording(), 0); // nothing playable was written
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!engine.IsEncoderRunning());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)));
    }

    void stopLetsALaggingEncoderCatchUp()
    {
        // A camera's encoder on a busy machine: its time runs at three quarters
        // of the wall clock. On "q" it keeps what it reached; the stop must wait for
        // it to reach what the clock showed.
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("slow-encoder"));
        const QString reached = bin.filePath(QStringLiteral("reached"));
        QVERIFY(writeProgram(fake, laggingEncoder(reached, false)));

        FfmpegEngine engine(fake);
        engine.ConfigSetting(config(0, QStringLiteral("5001.mp4")));
        QVERIFY(engine.StartRecording(0) != 0);
        QCOMPARE(waitForProgress(engine).kind, recconfig::EncoderLine::Progress);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000) {
            QCoreApplication::processEvents();
            engine.ReadLineData();
            QThread::msleep(20);
        }
        const qint64 stoppedAt = clock.elapsed();
        engine.StopRecording();
        QFile result(reached);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const int reachedMs = result.readAll().trimmed().toInt();
        QVERIFY2(reachedMs >= stoppedAt - 400,
                 qPrintable(QStringLiteral("reached %1 ms of %2").arg(reachedMs).arg(stoppedAt)));
    }

    void stopWithoutBlockingLeavesTheEventLoopRunning()
    {
        // The same lagging encoder, stopped the way the window stops: while
        // it catches up and closes, timers keep firing, and the result comes
        // once the file is closed.
        QTemporaryDir bin;
        const QString fake = bin.filePath(QStringLiteral("slow-encoder"));
        const QString reached = bin.filePath(QStringLiteral("reached"));
        QVERIFY(writeProgram(fake, laggingEncoder(reached, true)));

        FfmpegEngine engine(fake);
        engine.ConfigSetting(config(0, QStringLiteral("5002.mp4")));
        QVERIFY(engine.StartRecording(0) != 0);
        QCOMPARE(waitForProgress(engine).kind, recconfig::EncoderLine::Progress);
        QElapsedTimer clock;
        clock.start();
        recordFor(2000);

        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
        tick.start(10);
        sinceTick.start();
        const qint64 stoppedAt = clock.elapsed();
        int result = -1;
        engine.StopRecordingLater([&](int r) { result = r; });
        const qint64 returnedAfter = clock.elapsed() - stoppedAt;
        QElapsedTimer waited;
        waited.start();
        while (result < 0 && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 stopMs = clock.elapsed() - stoppedAt;
        tick.stop();
        QVERIFY2(result >= 0, "the stop never reported");
        QVERIFY(!engine.IsEncoderRunning());
        QFile file(reached);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const int reachedMs = file.readAll().trimmed().toInt();
        QVERIFY2(reachedMs >= stoppedAt - 400,
                 qPrintable(QStringLiteral("reached %1 ms of %2").arg(reachedMs).arg(stoppedAt)));
        // The catch-up and the close took a while; none of it held the loop.
        QVERIFY2(stopMs >= 600, qPrintable(QString::number(stopMs)));
        QVERIFY2(returnedAfter < 100 && longestGap < 100,
                 qPrintable(QStringLiteral("returned after %1 ms, longest gap %2 ms of a %3 ms stop")
                                .arg(returnedAfter)
                                .arg(longestGap)
                                .arg(stopMs)));
    }

    void saveJobMergesRealPieces()
    {
        auto engine = makeEngine(m_ffmpeg);
        QTemporaryDir work;
        EngineConfig c = config(2, QStringLiteral("4000.flv"));
        c.folder = work.path();
        engine->ConfigSetting(c);
        for (int piece = 0; piece < 3; ++piece) {
            QVERIFY(piece == 0 ? engine->StartRecording(2) != 0 : engine->ResumeRecording(2, piece) != 0);
            QCOMPARE(waitForProgress(*engine).kind, recconfig::EncoderLine::Progress);
            recordFor(800);
            QCOMPARE(piece < 2 ? engine->SuspendRecording() : engine->StopRecording(), 1);
        }
        recsave::SaveRequest r;
        r.recordType = 2;
        r.workFolder = work.path() + QLatin1Char('/');
        r.baseName = QStringLiteral("4000");
        r.pauseCount = 2;
        r.recExtension = 1;
        r.recordingsFolder = m_dir.filePath(QStringLiteral("Recordings"));
        r.stamp = QStringLiteral("2026-12-17_060000");
        const recsave::SaveOutcome out = recsave::RecordSaveJob(*engine, r, {}).run();
        QVERIFY2(out.ok, qPrintable(out.error));
        const MediaInfo info = probeMedia(out.fullPath);
        QVERIFY(info.ok);
        QCOMPARE(info.format, QStringLiteral("flv"));
        QVERIFY(info.seconds > 1.5);
        QCOMPARE(QDir(work.path()).entryList({QStringLiteral("4000*.flv")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestKestrumEngine)
#include "tst_kestrum_engine.moc"
