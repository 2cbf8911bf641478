// The engine recording what a real machine offers: the screen of a private
// X server through x11grab, and a private sound server's sources for the
// microphone and the PC sound.

#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/Kestrum.h"
#include "recording/config/RecordConfig.h"
#include "tests/camera/PulseServer.h"
#include "tests/platform/kestrum/EngineRun.h"
#include "tests/platform/kestrum/MediaProbe.h"

#include <QtTest>

#include <cmath>

using namespace kestrum;

class TestKestrumScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ffmpeg = QStringLiteral("/usr/bin/ffmpeg");

    EngineConfig config(const QString& name)
    {
        EngineConfig c;
        c.brandCode = QStringLiteral("VISTREL");
        c.folder = m_dir.path();
        c.fileName = name;
        c.microphone = QStringLiteral("none");
        c.videoBitRate = 1000;
        c.preset = 2;
        c.audioBitRateIndex = 0;
        return c;
    }

    // A private sound server with a microphone that hands on its sound as it
    // comes, like a real one; the engine talks to it while this lives. The
    // null sink behind it keeps playing (silence, 10 ms ahead): left idle it
    // renders two seconds at a time, which no microphone does.
    struct SoundServer {
        PulseServer pulse;
        devices::AudioSources audio;
        QString microphone; // empty: not set up
        QProcess player;
        SoundServer()
        {
            if (!pulse.isRunning() || !pulse.pactl({"load-module", "module-remap-source",
                                                    "master=vnull.monitor", "source_name=vmic"}))
                return;
            qputenv("PULSE_SERVER", pulse.address());
            player.setStandardInputFile(QStringLiteral("/dev/zero"));
            player.start(QStringLiteral("/usr/bin/pacat"),
                         {QStringLiteral("-p"), QStringLiteral("--device=vnull"),
                          QStringLiteral("--latency-msec=10")});
            player.waitForStarted(5000);
            // Until the sink plays at the player's pace, what it rendered
            // before would come at once.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 10000 && sinkLatencyUs() > 100000)
                QThread::msleep(50);
            audio = devices::audioSources();
            const int at = audio.inputNames.indexOf(QStringLiteral("vmic"));
            if (audio.ok && at >= 0)
                microphone = audio.inputs[at];
        }
        qint64 sinkLatencyUs()
        {
            QProcess p;
            p.start(QStringLiteral("/usr/bin/pactl"), {QStringLiteral("list"), QStringLiteral("sinks")});
            p.waitForFinished(5000);
            const QRegularExpression re(QStringLiteral("Latency: (\\d+) usec"));
            const QRegularExpressionMatch m = re.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
            return m.hasMatch() ? m.captured(1).toLongLong() : -1;
        }
        ~SoundServer()
        {
            player.kill();
            player.waitForFinished(3000);
            qunsetenv("PULSE_SERVER");
        }
    };

private slots:
    void initTestCase()
    {
        if (!QFileInfo(m_ffmpeg).isExecutable())
            QSKIP("ffmpeg is not installed");
        qunsetenv("VISTREL_RECORD_INPUT");
        QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    }

    void screenArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("rateIndex");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("rate");
        QTest::newRow("odd area at 15 fps") << QRect(100, 50, 321, 241) << 2 << QSize(320, 240) << "15/1";
        QTest::newRow("whole monitor at 5 fps") << QRect(0, 0, 1920, 1080) << 0 << QSize(1920, 1080) << "5/1";
    }
    void screenArea()
    {
        QFETCH(QRect, area);
        QFETCH(int, rateIndex);
        auto engine = makeEngine(m_ffmpeg);
        EngineConfig c = config(QStringLiteral("%1.mp4").arg(QTest::currentDataTag()[0] == 'o' ? 1 : 2));
        c.frameRateIndex = rateIndex;
        c.captureRect = recconfig::insetCaptureRect(area);
        engine->ConfigSetting(c);
        // The record clock starts at the encoder's own position.
        RecordClock clock;
        QVERIFY(startClocked(*engine, 3, &clock));
        recordFor(3000);
        const double measured = clock.seconds();
        QCOMPARE(engine->StopRecording(), 1);
        const MediaInfo info = probeMedia(m_dir.filePath(c.fileName));
        QVERIFY(info.ok);
        QTEST(QSize(info.width, info.height), "size");
        QTEST(info.frameRate, "rate");
        QVERIFY2(qAbs(info.seconds - measured) < 1.0,
                 qPrintable(QStringLiteral("%1 s recorded, %2 s measured").arg(info.seconds).arg(measured)));
    }

    // No sound server (a plain desktop): the screen is recorded without the
    // chosen microphone; a sound-only recording cannot start.
    void noSoundServer()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/vistrel-kestrum-test");
        auto unset = qScopeGuard([] { qunsetenv("PULSE_SERVER"); });
        auto engine = makeEngine(m_ffmpeg);
        EngineConfig c = config(QStringLiteral("12.mp4"));
        c.microphone = QStringLiteral("Built-in microphone");
        c.pcSoundWanted = true; // asked for, but no source was found for it
        c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 320, 240));
        engine->ConfigSetting(c);
        QVERIFY(engine->StartRecording(3) != 0);
        QCOMPARE(waitForProgress(*engine).kind, recconfig::EncoderLine::Progress);
        recordFor(1500);
        QCOMPARE(engine->StopRecording(), 1);
        const MediaInfo info = probeMedia(m_dir.filePath(c.fileName));
        QVERIFY(info.ok && !info.hasAudio);
        QVERIFY2(info.seconds > 1.0, qPrintable(QString::number(info.seconds)));
        // What went unrecorded is reported for the user, both sources.
        QCOMPARE(engine->MissingSound().size(), 2);
        c.pcSoundWanted = false;

        c.fileName = QStringLiteral("13.mp3");
        engine->ConfigSetting(c);
        QCOMPARE(engine->StartRecording(1), 0);
    }

    void soundFromTheSoundServer()
    {
        SoundServer sound;
        if (!sound.pulse.isRunning())
            QSKIP(sound.pulse.output().constData());
        QVERIFY(!sound.microphone.isEmpty());
        QVERIFY(!sound.audio.monitorName.isEmpty());

        auto engine = makeEngine(m_ffmpeg);
        // A name the sound server does not list never reaches the encoder.
        EngineConfig bad = config(QStringLiteral("10.mp3"));
        bad.microphone = QStringLiteral("vmic -f null x");
        engine->ConfigSetting(bad);
        QCOMPARE(engine->StartRecording(1), 0);

        EngineConfig c = config(QStringLiteral("11.mp3"));
        c.microphone = sound.microphone;
        c.pcSound = true;
        c.pcSoundDevice = QString::fromLatin1(devices::kPcSoundName);
        engine->ConfigSetting(c);
        RecordClock clock;
        QVERIFY(startClocked(*engine, 1, &clock));
        recordFor(2000);
        // The record clock and the sound file agree, however long the second
        // source took to open.
        const double measured = clock.seconds();
        QCOMPARE(engine->StopRecording(), 1);
        const MediaInfo info = probeMedia(m_dir.filePath(c.fileName));
        QVERIFY(info.ok && info.hasAudio);
        qInfo("%.2f s recorded, %.2f s measured", info.seconds, measured);
        QVERIFY2(qAbs(info.seconds - measured) < 0.5,
                 qPrintable(QStringLiteral("%1 s recorded, %2 s measured").arg(info.seconds).arg(measured)));
        QVERIFY(engine->MissingSound().isEmpty());
    }

    // The screen turns white as a tone starts: in the video both come at the
    // same moment, though the sound source opens a second or more after the
    // screen grab.
    void voiceAndPictureStayInStep()
    {
        const QString xsetroot = QStandardPaths::findExecutable(QStringLiteral("xsetroot"));
        const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
        if (xsetroot.isEmpty() || pacat.isEmpty())
            QSKIP("xsetroot or pacat is not installed");
        SoundServer sound;
        if (!sound.pulse.isRunning())
            QSKIP(sound.pulse.output().constData());
        QVERIFY(!sound.microphone.isEmpty());

        QTemporaryFile tone;
        QVERIFY(tone.open());
        QDataStream out(&tone);
        out.setByteOrder(QDataStream::LittleEndian);
        for (int i = 0; i < 44100 * 6 / 10; ++i) {
            const qint16 v = qint16(16000 * std::sin(2 * M_PI * 1000 * i / 44100.0));
            out << v << v;
        }
        tone.close();
        QCOMPARE(QProcess::execute(xsetroot, {QStringLiteral("-solid"), QStringLiteral("black")}), 0);

        auto engine = makeEngine(m_ffmpeg);
        EngineConfig c = config(QStringLiteral("14.mp4"));
        c.microphone = sound.microphone;
        c.frameRateIndex = 5;
        c.captureRect = recconfig::insetCaptureRect(QRect(0, 0, 320, 240));
        engine->ConfigSetting(c);
        RecordClock clock;
        QVERIFY(startClocked(*engine, 3, &clock));
        recordFor(1500);
        // The picture first; the tone follows once its player has started.
        QCOMPARE(QProcess::execute(xsetroot, {QStringLiteral("-solid"), QStringLiteral("white")}), 0);
        QProcess play;
        play.start(pacat,
                   {QStringLiteral("-p"), QStringLiteral("--device=vnull"), QStringLiteral("--format=s16le"),
                    QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                    QStringLiteral("--latency-msec=20"), tone.fileName()});
        QVERIFY(play.waitForFinished(20000));
        recordFor(1000);
        const double measured = clock.seconds();
        QCOMPARE(engine->StopRecording(), 1);
        QProcess::execute(xsetroot, {QStringLiteral("-solid"), QStringLiteral("black")});

        // The video still holds what the clock counted.
        const MediaInfo info = probeMedia(m_dir.filePath(c.fileName));
        qInfo("%.2f s recorded, %.2f s measured", info.seconds, measured);
        QVERIFY2(qAbs(info.seconds - measured) < 1.0,
                 qPrintable(QStringLiteral("%1 s recorded, %2 s measured").arg(info.seconds).arg(measured)));
        // The recorded piece, and the video the merge makes of it.
        engine->SetMergeParam(m_dir.path(), c.fileName);
        engine->MergeRecording(0);
        for (const QString& name : {c.fileName, QStringLiteral("14_merge.mp4")}) {
            const QString file = m_dir.filePath(name);
            const double picture = firstBrightFrameSeconds(file);
            const double sound = firstSoundSeconds(file);
            qInfo("%s: white from %.3f s, the tone from %.3f s", qPrintable(name), picture, sound);
            QVERIFY2(picture > 0 && sound > 0, qPrintable(name));
            // A tone heard before the picture changed is the voice out of step.
            QVERIFY2(sound - picture > -0.15 && sound - picture < 0.8,
                     qPrintable(QStringLiteral("%1: white from %2 s, the tone from %3 s")
                                    .arg(name)
                                    .arg(picture)
                                    .arg(sound)));
        }
    }
};

QTEST_GUILESS_MAIN(TestKestrumScreen)
#include "tst_kestrum_screen.moc"
