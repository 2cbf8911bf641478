// The hardware-encoder check against a stand-in ffmpeg that lists chosen
// encoders and lets chosen ones encode: the first working encoder is taken,
// a failed trial falls through, and a recording uses the choice only when
// hardware encoding is on.

#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/FfmpegEngine.h"
#include "recording/config/RecordConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrum;

// Steers a shell script through small text files in one temporary folder and judges the encoder
// choice by the log the script leaves. encoders.txt holds what the script lists, working.txt names
// the encoders whose trials succeed, and calls.log gains a line per run, so its length tells how
// many trials took place. Folder and script are shared by all the tests, so each test writes both
// lists and deletes the log before it counts. The tests move from the bare lookup, through answers
// kept in a cache file, to an engine that starts a recording.
class TestKestrumHardware : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    // Replaces the whole file, so nothing from an earlier test stays in it. The file is closed
    // when the helper returns, which puts the text on disk before the script reads it. A failing
    // QVERIFY marks the test as failed but leaves only this helper, not the caller.
    void write(const char* name, const QByteArray& text)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // One entry per run of the script, oldest first. A log that does not exist yet reads as no
    // calls, which is why tests can delete it to start again from zero.
    QStringList calls() const
    {
        QFile f(path("calls.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }

private slots:
    // The script logs its arguments before it looks at them, so failed trials are counted too. A
    // call that neither lists encoders nor writes to the null format, such as a recording, just
    // exits with 0.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Lists encoders.txt; a trial encode succeeds for the names in working.txt.
        write("ffmpeg", "#!/bin/sh\n"
                        "here=$(dirname \"$0\")\n"
                        "echo \"$*\" >> \"$here/calls.log\"\n"
                        "case \"$*\" in\n"
                        "*-encoders*) cat \"$here/encoders.txt\"; exit 0 ;;\n"
                        "*'-f null'*)\n"
                        "  for e in $(cat \"$here/working.txt\"); do\n"
                        "    case \"$*\" in *\"-c:v $e \"*) exit 0 ;; esac\n"
                        "  done\n"
                        "  exit 1 ;;\n"
                        "esac\n"
                        "exit 0\n");
        // Without the execute permission the script could not be started as a program.
        QVERIFY(
            QFile::setPermissions(path("ffmpeg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The folder exists but stays empty, so the lookup finds no render node until a test puts
        // one there.
        QVERIFY(QDir().mkpath(path("dri")));
    }

    void firstWorkingEncoderIsTaken_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("working");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("trials");
        QTest::newRow("nvenc listed and works") << "h264_nvenc"
                                                << "h264_nvenc"
                                                << "h264_nvenc" << 1;
        // Two trials: nvenc is tried and fails, then qsv is tried and taken.
        QTest::newRow("nvenc fails, qsv works") << "h264_nvenc h264_qsv"
                                                << "h264_qsv"
                                                << "h264_qsv" << 2;
        // Each listed encoder gets its one trial, and an empty name is the answer when all of them
        // fail.
        QTest::newRow("listed but none works") << "h264_nvenc h264_qsv"
                                               << ""
                                               << "" << 2;
        // nvenc would pass a trial here, but an encoder that is not listed is not tried.
        QTest::newRow("none listed") << ""
                                     << "h264_nvenc"
                                     << "" << 0;
        // vaapi is listed and would work, yet the count of 1 shows it is passed over without a
        // trial when there is no node to run it on.
        QTest::newRow("vaapi without a render node") << "h264_vaapi h264_nvenc"
                                                     << "h264_vaapi h264_nvenc"
                                                     << "h264_nvenc" << 1;
    }
    void firstWorkingEncoderIsTaken()
    {
        QFETCH(QString, listed);
        QFETCH(QString, working);
        QFETCH(QString, chosen);
        QFETCH(int, trials);
        // The software encoder and the v4l2m2m wrapper are in every listing. The row with no
        // trials shows that neither counts as a candidate.
        QByteArray listing = "Encoders:\n V..... = Video\n ------\n"
                             " V....D libx264              libx264 H.264 / AVC / MPEG-4 AVC\n"
                             " V....D h264_v4l2m2m         V4L2 mem2mem H.264 encoder wrapper\n";
        for (const QString& name : listed.split(' ', Qt::SkipEmptyParts))
            listing += " V....D " + name.toUtf8() + "           hardware H.264 encoder\n";
        write("encoders.txt", listing);
        write("working.txt", working.toUtf8());
        QFile::remove(path("calls.log"));

        const HardwareEncoder e = findHardwareEncoder(path("ffmpeg"), path("dri"));
        QCOMPARE(e.name, chosen);
        const QStringList seen = calls();
        // One call for the listing plus one per trial: when nvenc fails and qsv works, the log
        // holds 3 lines.
        QCOMPARE(seen.size(), 1 + trials);
        QVERIFY(seen.first().contains("-encoders"));
    }

    void vaapiEncodesOnTheFirstRenderNode()
    {
        QDir dri(path("dri"));
        // Made with the higher number first and with a card node beside them, so the expected
        // answer depends on name and number, not on the order of creation. Plain empty files are
        // enough for the lookup.
        for (const char* node : {"renderD129", "renderD128", "card0"})
            QFile(dri.filePath(node)).open(QIODevice::WriteOnly);
        QCOMPARE(firstRenderNode(dri.path()), dri.filePath("renderD128"));
        write("encoders.txt", " V....D h264_vaapi           H.264/AVC (VAAPI)\n");
        write("working.txt", "h264_vaapi");
        QFile::remove(path("calls.log"));
        const HardwareEncoder e = findHardwareEncoder(path("ffmpeg"), dri.path());
        QCOMPARE(e.name, QStringLiteral("h264_vaapi"));
        QCOMPARE(e.renderNode, dri.filePath("renderD128"));
        // The listing is logged first, so the last line is the trial encode. It must name the
        // device ahead of its other work.
        QVERIFY(calls().last().startsWith("-hide_banner -nostdin -v error -vaapi_device " + e.renderNode));

        // A recording: the device before the inputs, the upload after the watermark.
        EngineConfig c;
        c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 640, 360));
        Inputs in;
        in.display = QStringLiteral(":5");
        in.watermark = QStringLiteral("/w/mark.png");
        in.hardware = e;
        const QStringList a = encoderCommand(2, c, in, QStringLiteral("/w/out.mp4")).arguments;
        QVERIFY(a.indexOf("-vaapi_device") < a.indexOf("-i"));
        // The filter graph is the argument right after its option. Frames are turned into nv12 and
        // then uploaded, because the vaapi encoder takes GPU surfaces rather than frames in main
        // memory.
        QVERIFY(a.at(a.indexOf("-filter_complex") + 1).endsWith("format=nv12,hwupload[vout]"));
        QCOMPARE(a.at(a.indexOf("-c:v") + 1), QStringLiteral("h264_vaapi"));
        QVERIFY(!a.contains("libx264"));
        // Leaves the folder as empty as initTestCase made it.
        for (const char* node : {"renderD129", "renderD128", "card0"})
            QFile::remove(dri.filePath(node));
    }

    // The check runs when a recording first asks, not when the engine is
    // made; its answer is kept for the ffmpeg build and asked anew for
    // another build.
    void answerIsKeptPerFfmpegBuild()
    {
        write("encoders.txt", " V....D h264_nvenc           NVIDIA NVENC H.264 encoder\n");
        write("working.txt", "h264_nvenc");
        const QString cache = path("cache/probe.ini");
        QFile::remove(cache);
        QFile::remove(path("calls.log"));
        {
            FfmpegEngine engine(path("ffmpeg"), cache);
            QVERIFY(calls().isEmpty());
            QVERIFY(engine.GPUHardwareCheck(m_dir.path(), 0));
            // The listing and a single trial. The second check below must leave the count at 2.
            QCOMPARE(calls().size(), 2);
            QVERIFY(engine.GPUHardwareCheck(m_dir.path(), 0));
            QCOMPARE(calls().size(), 2);
        }
        // The next run takes the kept answer, even once the encoder no longer works.
        write("working.txt", "");
        const HardwareEncoder kept = cachedHardwareEncoder(path("ffmpeg"), cache);
        QCOMPARE(kept.name, QStringLiteral("h264_nvenc"));
        QCOMPARE(calls().size(), 2);
        // Another build of ffmpeg at the same path is asked again.
        QFile script(path("ffmpeg"));
        // The added shell comment changes the file but not what the script does, so only the
        // changed build can cause a new check.
        QVERIFY(script.open(QIODevice::Append));
        script.write("# another build\n");
        script.close();
        const HardwareEncoder asked = cachedHardwareEncoder(path("ffmpeg"), cache);
        QVERIFY(asked.isEmpty());
        // Two earlier calls plus a new listing and a new trial. working.txt is empty by now, so
        // this trial fails and the answer turns from nvenc to none.
        QCOMPARE(calls().size(), 4);
        // Finding no encoder is an answer that is kept as well: asking again adds no calls.
        QVERIFY(cachedHardwareEncoder(path("ffmpeg"), cache).isEmpty());
        QCOMPARE(calls().size(), 4);
    }

    // A recording asks whether the check can answer without waiting: with no
    // kept answer the trials start in the background and a later ask answers;
    // a kept answer is there at once, without a trial.
    void readinessNeverWaitsForTrials()
    {
        write("encoders.txt", " V....D h264_nvenc           NVIDIA NVENC H.264 encoder\n");
        write("working.txt", "h264_nvenc");
        const QString cache = path("cache/ready.ini");
        QFile::remove(cache);
        QFile::remove(path("calls.log"));
        {
            FfmpegEngine engine(path("ffmpeg"), cache);
            QVERIFY(!engine.HardwareCheckReady());
            // Asks repeatedly while the event loop runs, for up to 20 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(engine.HardwareCheckReady(), 20000);
            QVERIFY(engine.GPUHardwareCheck(m_dir.path(), 0));
            // Still one listing and one trial, so the repeated asking did not start further
            // checks.
            QCOMPARE(calls().size(), 2);
        }
        // A second engine with the same cache file must be ready at the first ask, with the log
        // still at 2 calls.
        FfmpegEngine again(path("ffmpeg"), cache);
        QVERIFY(again.HardwareCheckReady());
        QVERIFY(again.GPUHardwareCheck(m_dir.path(), 0));
        QCOMPARE(calls().size(), 2);
    }

    void recordingUsesTheChoiceWhenHardwareEncodingIsOn_data()
    {
        QTest::addColumn<int>("hardwareEncoding");
        QTest::addColumn<QString>("codec");
        QTest::newRow("on") << 1 << "h264_nvenc";
        QTest::newRow("off") << 0 << "libx264";
    }
    void recordingUsesTheChoiceWhenHardwareEncodingIsOn()
    {
        QFETCH(int, hardwareEncoding);
        QFETCH(QString, codec);
        write("encoders.txt", " V....D h264_nvenc           NVIDIA NVENC H.264 encoder\n");
        write("working.txt", "h264_nvenc");
        FfmpegEngine engine(path("ffmpeg"));
        // The check succeeds in both rows, so in the "off" row libx264 can only come from the
        // setting.
        QVERIFY(engine.GPUHardwareCheck(m_dir.path(), 0));
        // Drops the lines of the check, so that what is logged from here on belongs to the
        // recording.
        QFile::remove(path("calls.log"));
        qputenv(kInputProfileEnv, "test");
        EngineConfig c;
        c.folder = m_dir.path();
        c.fileName = QStringLiteral("100.mp4");
        c.microphone = QStringLiteral("none");
        c.hardwareEncoding = hardwareEncoding;
        c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 640, 360));
        engine.ConfigSetting(c);
        QVERIFY(engine.StartRecording(2) != 0);
        engine.StopRecording();
        qunsetenv(kInputProfileEnv);
        const QStringList seen = calls();
        // A single line means the recording started ffmpeg once and did not repeat the check.
        QCOMPARE(seen.size(), 1);
        // The space after the codec makes the whole name match, not just the start of a longer
        // one.
        QVERIFY2(seen.first().contains("-c:v " + codec + " "), qPrintable(seen.first()));
    }
};

// Runs with a core application only, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestKestrumHardware)
#include "tst_kestrum_hardware.moc"
