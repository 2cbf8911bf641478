// Voice and picture of a screen recording in step, as a viewer meets them: on
// a new user's desktop with a private sound server (the microphone is a null
// sink's monitor, the PC sound another null sink's), a helper maps a
// full-screen white window at the instant its tone starts playing, while the
// program records the screen. The video is decoded with ffmpeg and each
// tone's start is compared with the frames where the picture turns white.
// Tones go through null sinks that keep playing: a source that delivers in
// large blocks (module-sine-source, two seconds) would give false figures.

#include "DesktopSession.h"

#include "tests/camera/PulseServer.h"
#include "tests/platform/kestrum/AvSync.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <csignal>

namespace
{
constexpr int kEvents = 4;

// The time of the last sound packet a recording being written holds so far.
double lastPacketSeconds(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-select_streams"), QStringLiteral("a"),
             QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time"), QStringLiteral("-of"),
             QStringLiteral("csv=p=0"), QStringLiteral("file:") + file});
    if (!p.waitForFinished(30000))
        return -1;
    const QList<QByteArray> times = p.readAllStandardOutput().trimmed().split('\n');
    return times.isEmpty() ? -1 : times.last().trimmed().toDouble();
}
constexpr double kFrameMs = 1000.0 / 30;

struct Case {
    bool pcSound = false;
    bool pause = false;
    bool restore = false;
};
} // namespace

class TestDesktopRecordSync : public QObject
{
    Q_OBJECT

    // The sinks the tones play on and the recording's sources.
    static bool setUpSound(PulseServer& pulse)
    {
        return pulse.pactl({"load-module", "module-null-sink", "sink_name=vtone"}) &&
               pulse.pactl(
                   {"load-module", "module-remap-source", "master=vtone.monitor", "source_name=vmic"}) &&
               pulse.pactl({"load-module", "module-null-sink", "sink_name=vpc"}) &&
               pulse.pactl({"set-default-source", "vmic"}) && pulse.pactl({"set-default-sink", "vpc"});
    }

    static void configure(DesktopSession& desk, const Case& c)
    {
        // The countdown's own check looks at what of it is filmed.
        desk.presetConfig({{QStringLiteral("Option/UseCountDownRecScreen"), false},
                           {QStringLiteral("Record/ScreenFrameRate"), 5}, // 30 frames a second
                           {QStringLiteral("Record/PCSoundRecord"), c.pcSound}});
    }

    // Each tone's distance from the frames where the picture turned white
    // (0 between the last dark and the first white one), and from the first
    // white frame; positive when the sound comes later.
    static void measure(const QString& file, QList<double>* fromChange, QList<double>* fromWhite)
    {
        const QList<avsync::PictureEdge> picture = avsync::brightEdges(file);
        const QList<double> sound = avsync::toneOnsets(file);
        for (double s : sound) {
            const avsync::PictureEdge* near = nullptr;
            for (const avsync::PictureEdge& e : picture)
                if (!near || std::fabs(s - e.firstBright) < std::fabs(s - near->firstBright))
                    near = &e;
            if (!near || std::fabs(s - near->firstBright) > 1.0)
                continue;
            const double ms = s * 1000, dark = near->lastDark * 1000, white = near->firstBright * 1000;
            fromChange->append(ms < dark ? ms - dark : ms > white ? ms - white : 0.0);
            fromWhite->append(ms - white);
        }
        qInfo("%s: %lld picture events, %lld tones", qPrintable(QFileInfo(file).fileName()),
              qint64(picture.size()), qint64(sound.size()));
    }

    void record(const Case& c)
    {
        PulseServer pulse;
        VERIFY_KEEPING(pulse.isRunning(), pulse.output().constData());
        QVERIFY(setUpSound(pulse));

        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        configure(desk, c);
        QProcessEnvironment sound;
        sound.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(pulse.address()));

        // The sinks play from before the recording opens them.
        QProcess flash;
        QProcessEnvironment flashEnv = desk.environment();
        flashEnv.insert(sound);
        flash.setProcessEnvironment(flashEnv);
        flash.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/av_flash"),
                    {c.pcSound ? QStringLiteral("vtone,vpc") : QStringLiteral("vtone"),
                     QString::number(kEvents), QStringLiteral("-1500"), QStringLiteral("1300")});
        QVERIFY(flash.waitForStarted(20000));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               flash.waitForReadyRead(50);
                               return flash.canReadLine();
                           },
                           20000, 10),
                       flash.readAllStandardError().constData());
        QCOMPARE(flash.readLine().trimmed(), QByteArray("feeding"));

        VERIFY_KEEPING(desk.launchOnSoundServer(pulse.address()), qPrintable(desk.error()));

        const auto started = [&] { return desk.programOutput().count(QLatin1String("tempString")); };
        QVERIFY(desk.key("F12"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return started() == 1; }, 60000, 100),
            qPrintable(desk.keepGrab("sync-not-started") + "\n" + desk.programOutput().right(3000)));
        QElapsedTimer sinceStart;
        sinceStart.start();
        if (c.pause) {
            // A second of recording, a pause, and the events after the resume.
            QElapsedTimer running;
            running.start();
            DesktopSession::waitUntil([&] { return running.elapsed() >= 1000; }, 5000, 50);
            QVERIFY(desk.key("shift+F12"));
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] { return desk.programOutput().contains(QLatin1String("SuspendRecording :")); }, 30000,
                    100),
                qPrintable(desk.programOutput().right(3000)));
            QVERIFY(desk.waitForIdle());
            QVERIFY(desk.key("Return")); // the pause box's continue
            VERIFY_KEEPING(
                DesktopSession::waitUntil([&] { return started() == 2; }, 60000, 100),
                qPrintable(desk.keepGrab("sync-not-resumed") + "\n" + desk.programOutput().right(3000)));
        }
        flash.write("go\n");
        QVERIFY(flash.waitForFinished(60000));
        const QList<QByteArray> events = flash.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(events.size(), kEvents);

        // The last tone well inside what the stop or the cut keeps.
        {
            QElapsedTimer after;
            after.start();
            DesktopSession::waitUntil([&] { return after.elapsed() >= 2000; }, 5000, 50);
        }
        QString file;
        if (c.restore) {
            // A loaded encoder runs behind the clock, and a cut keeps only
            // what it wrote: the cut waits until its file holds the last tone.
            const double lastTone = sinceStart.elapsed() / 1000.0;
            const QRegularExpression piece(QStringLiteral("file path \"([^\"]+)\" \"([^\"]+)\""));
            const QRegularExpressionMatch m = piece.match(desk.programOutput());
            VERIFY_KEEPING(m.hasMatch(), qPrintable(desk.programOutput().right(3000)));
            const QString written = m.captured(1) + QLatin1Char('/') + m.captured(2);
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] { return lastPacketSeconds(written) >= lastTone + 1.0; }, 60000, 500),
                           qPrintable(written));
            // Cut off: the program is killed; its next start offers the restore.
            desk.signalProgram(SIGKILL);
            QVERIFY(desk.waitForExit(30000));
            VERIFY_KEEPING(desk.launch({}, sound), qPrintable(desk.error()));
            VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] { return desk.programOutput().contains(QLatin1String("flv backup count :")); }, 60000,
                    200),
                qPrintable(desk.programOutput().right(3000)));
            QVERIFY(desk.waitForIdle());
            QVERIFY(desk.key("Return")); // restore
            file = desk.waitForFinishedRecording(120000);
            VERIFY_KEEPING(!file.isEmpty(), qPrintable(desk.keepGrab("sync-not-restored") + "\n" +
                                                       desk.programOutput().right(4000)));
        } else {
            QVERIFY(desk.key("F12"));
            file = desk.waitForFinishedRecording(120000);
            VERIFY_KEEPING(!file.isEmpty(), qPrintable(desk.keepGrab("sync-no-finished-box") + "\n" +
                                                       desk.programOutput().right(4000)));
        }
        VERIFY_KEEPING(QFileInfo(file).isFile(), qPrintable(file));

        QList<double> fromChange, fromWhite;
        measure(file, &fromChange, &fromWhite);
        QString figures;
        for (int i = 0; i < fromWhite.size(); ++i)
            figures += QStringLiteral(" %1 (%2)").arg(fromWhite[i], 0, 'f', 1).arg(fromChange[i], 0, 'f', 1);
        qInfo("sound after the first white frame, ms (after the change):%s", qPrintable(figures));
        const QRegularExpression encoder(QStringLiteral("encoder: [^\n]*"));
        VERIFY_KEEPING(fromChange.size() == kEvents,
                       qPrintable(encoder.match(desk.programOutput()).captured(0) + "\n" + figures));
        // A tone in step falls between the last dark frame and the first
        // white one: each is within a frame of that change, ahead or behind.
        for (int i = 0; i < fromChange.size(); ++i)
            VERIFY_KEEPING(std::fabs(fromChange[i]) <= kFrameMs, qPrintable(figures));
        QVERIFY(desk.programRunning());
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(QStringLiteral("/usr/bin/ffmpeg")).isExecutable())
            QSKIP("ffmpeg is not installed");
    }

    void microphoneAlone() { record({}); }
    void microphoneAndPcSound() { record({true, false, false}); }
    void afterPauseAndResume() { record({false, true, false}); }
    void restoredRecording() { record({false, false, true}); }
};

QTEST_MAIN(TestDesktopRecordSync)
#include "tst_desktop_record_sync.moc"
