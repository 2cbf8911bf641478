// What a screen recording films of the program itself, as a viewer meets it:
// on a new user's desktop with a microphone and an idle output for the PC
// sound, a board-mode recording starts with its countdown, is paused (the
// board dims under the pause box) and resumed, and stops. The video is
// decoded with ffmpeg: the countdown asks for the recording half a second
// before it hides, so no frame after 0.7 s shows its panel, and the dimmed
// board is gone within 0.2 s of the resume. A frame lasts until the next one.

#include "DesktopSession.h"

#include "tests/camera/PulseServer.h"
#include "tests/platform/kestrum/AvSync.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace
{
// A strip of the countdown's left panel on a 1920x1080 screen at 96 dpi (the
// panel from x = W/2 - 469, y = H/4, 298 x 398), left of its logo and digit.
const QRect kPanel(497, 280, 60, 370);

// The average brightness of that area in each frame of the video.
QList<avsync::Level> panelLevels(const QString& file)
{
    // The video may be scaled from the screen's size.
    return avsync::levels(file, false,
                          QStringLiteral("crop=iw*%1/1920:ih*%2/1080:iw*%3/1920:ih*%4/1080,signalstats,"
                                         "metadata=print:key=lavfi.signalstats.YAVG")
                              .arg(kPanel.width())
                              .arg(kPanel.height())
                              .arg(kPanel.x())
                              .arg(kPanel.y()),
                          "lavfi.signalstats.YAVG");
}

double averageLuma(const QImage& grab, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(grab.pixel(x, y));
    return sum / (area.width() * area.height());
}
} // namespace

class TestDesktopRecordFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFileInfo(QStringLiteral("/usr/bin/ffmpeg")).isExecutable())
            QSKIP("ffmpeg is not installed");
    }

    void neitherCountdownNorPausedBoardIsFilmed()
    {
        PulseServer pulse;
        VERIFY_KEEPING(pulse.isRunning(), pulse.output().constData());
        // A microphone that delivers as it is read, and an output nobody plays on.
        QVERIFY(pulse.pactl({"load-module", "module-null-sink", "sink_name=vtone"}));
        QVERIFY(
            pulse.pactl({"load-module", "module-remap-source", "master=vtone.monitor", "source_name=vmic"}));
        QVERIFY(pulse.pactl({"load-module", "module-null-sink", "sink_name=vpc"}));
        QVERIFY(pulse.pactl({"set-default-source", "vmic"}));
        QVERIFY(pulse.pactl({"set-default-sink", "vpc"}));

        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        desk.presetConfig({{QStringLiteral("Option/UseCountDownRecScreen"), true},
                           {QStringLiteral("Record/ScreenFrameRate"), 5}, // 30 frames a second
                           {QStringLiteral("Record/PCSoundRecord"), true}});
        VERIFY_KEEPING(desk.launchOnSoundServer(pulse.address()), qPrintable(desk.error()));
        // The board behind the countdown's panel, as the recording should show it.
        const double board = averageLuma(desk.grab(), kPanel);
        VERIFY_KEEPING(board > 30, qPrintable(desk.keepGrab("frames-dark-board")));

        const auto started = [&] { return desk.programOutput().count(QLatin1String("tempString")); };
        QVERIFY(desk.key("F12"));
        // The countdown's panel covers the strip looked at.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return averageLuma(desk.grab(), kPanel) < 0.5 * board; }, 20000, 100),
                       qPrintable(desk.keepGrab("frames-no-panel")));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return desk.programOutput().contains(QLatin1String("CountDownWidget is Hide")); },
                60000, 100),
            qPrintable(desk.keepGrab("frames-no-countdown") + "\n" + desk.programOutput().right(3000)));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return started() == 1; }, 60000, 100),
            qPrintable(desk.keepGrab("frames-not-started") + "\n" + desk.programOutput().right(3000)));
        {
            QElapsedTimer running;
            running.start();
            DesktopSession::waitUntil([&] { return running.elapsed() >= 2000; }, 5000, 50);
        }
        QVERIFY(desk.key("shift+F12"));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return desk.programOutput().contains(QLatin1String("SuspendRecording :")); },
                           30000, 100),
                       qPrintable(desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        // Paused long enough that a filmed paused board would show.
        VERIFY_KEEPING(averageLuma(desk.grab(), kPanel) < 0.85 * board,
                       qPrintable(desk.keepGrab("frames-not-dimmed")));
        QVERIFY(desk.key("Return")); // the pause box's continue
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return started() == 2; }, 60000, 100),
            qPrintable(desk.keepGrab("frames-not-resumed") + "\n" + desk.programOutput().right(3000)));
        {
            QElapsedTimer running;
            running.start();
            DesktopSession::waitUntil([&] { return running.elapsed() >= 2000; }, 5000, 50);
        }
        QVERIFY(desk.key("F12"));
        const QString file = desk.waitForFinishedRecording(120000);
        VERIFY_KEEPING(!file.isEmpty(), qPrintable(desk.keepGrab("frames-no-finished-box") + "\n" +
                                                   desk.programOutput().right(4000)));
        VERIFY_KEEPING(QFileInfo(file).isFile(), qPrintable(file));
        QVERIFY(desk.programRunning());

        // Frames darker than the board in the panel's area: the countdown's
        // panel (a fifth of the board's light) or the paused board (two
        // thirds). The board is what most frames show; video light starts at 16.
        const QList<avsync::Level> frames = panelLevels(file);
        VERIFY_KEEPING(frames.size() > 60, qPrintable(QString::number(frames.size())));
        QList<double> sorted;
        for (const avsync::Level& f : frames)
            sorted << f.value;
        std::sort(sorted.begin(), sorted.end());
        const double filmed = sorted[sorted.size() / 2] - 16;
        const double first = frames.first().at;
        double lastCountdown = -1;
        double runStart = -1, longestRun = 0;
        QString dark;
        for (int i = 0; i < frames.size(); ++i) {
            const double t = frames[i].at - first;
            // An unchanged screen is encoded as one frame shown until the
            // next: a countdown frozen on the screen is a single long frame.
            const double end = i + 1 < frames.size() ? frames[i + 1].at - first : t;
            const bool dim = frames[i].value - 16 < 0.85 * filmed;
            if (dim)
                dark += QStringLiteral(" %1-%2:%3")
                            .arg(t, 0, 'f', 2)
                            .arg(end, 0, 'f', 2)
                            .arg(frames[i].value, 0, 'f', 0);
            if (frames[i].value - 16 < 0.5 * filmed)
                lastCountdown = qMax(lastCountdown, end);
            if (t <= 0.7)
                continue;
            if (dim && runStart < 0)
                runStart = t;
            if (runStart >= 0) {
                if (!dim || i + 1 == frames.size()) {
                    longestRun = qMax(longestRun, (dim ? end : t) - runStart);
                    runStart = -1;
                }
            }
        }
        qInfo("dark frames (s:light), board %.0f:%s", filmed + 16, qPrintable(dark));
        // The countdown hides 0.5 s after it asks for the recording: the
        // picture after it comes by 0.7 s and a frame.
        VERIFY_KEEPING(lastCountdown <= 0.7 + 1.0 / 30 + 0.001, qPrintable(dark));
        // What the resume leaves of the paused board: at most 0.2 s and a frame.
        VERIFY_KEEPING(longestRun <= 0.2 + 1.0 / 30 + 0.001, qPrintable(dark));
    }
};

QTEST_MAIN(TestDesktopRecordFrames)
#include "tst_desktop_record_frames.moc"
