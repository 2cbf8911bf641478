// A screen recording made in window mode on a new user's desktop with a
// microphone (a private sound server with a sine source): another program
// holds the focus, F12 brings the area frame, its REC starts the recording,
// F12 stops it. The program stays, asks nothing about closing, shows the
// finished box with the video's path, the video lasts as long as the clock
// ran, and the window-mode drawing made before is still on the screen.

#include "DesktopSession.h"

#include "tests/camera/PulseServer.h"
#include "tests/platform/kestrum/MediaProbe.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace
{
// The window-mode bar: a narrow, tall window.
QString windowModeBar(DesktopSession& desk)
{
    QString bar;
    DesktopSession::waitUntil(
        [&] {
            bar = desk.findWindow(
                [](const QRect& r) { return r.width() > 20 && r.width() < 120 && r.height() > 250; });
            return !bar.isEmpty();
        },
        60000, 300);
    return bar;
}

// Light pixels in an area of a grab of the black desktop.
int inkIn(const QImage& grab, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(grab.pixel(x, y)) > 200)
                ++n;
    return n;
}
} // namespace

class TestDesktopWindowRecord : public QObject
{
    Q_OBJECT

private slots:
    void windowModeRecordingWithAMicrophoneKeepsTheProgram()
    {
        PulseServer pulse;
        VERIFY_KEEPING(pulse.isRunning(), pulse.output().constData());
        QVERIFY(pulse.pactl({"load-module", "module-sine-source", "source_name=vmic", "frequency=440"}));
        QVERIFY(pulse.pactl({"set-default-source", "vmic"}));

        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        // Without the countdown: what of it lands in the video is checked
        // with the countdown's own test, the length here with the clock.
        desk.presetConfig({{QStringLiteral("Option/UseCountDownRecScreen"), false}});
        // The sound server's source is the chosen microphone.
        VERIFY_KEEPING(desk.launchOnSoundServer(pulse.address()), qPrintable(desk.error()));

        QVERIFY(desk.key("ctrl+m"));
        const QString bar = windowModeBar(desk);
        VERIFY_KEEPING(!bar.isEmpty(), qPrintable(desk.keepGrab("no-bar") + "\n" + desk.describeWindows() +
                                                  "\n" + desk.programOutput().right(4000)));
        QVERIFY(desk.waitForIdle());
        const QRect b = desk.windowGeometry(bar);
        // White, then the mouse, then the pen, at their places in the bar.
        for (const int y : {176, 51, 90}) {
            QVERIFY(desk.click(b.topLeft() + QPoint(b.width() / 2, y)));
            QVERIFY(desk.waitForIdle());
        }
        const QRect line(QPoint(300, 700), QPoint(900, 800));
        QVERIFY(desk.drag(line.topLeft(), line.bottomRight()));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return inkIn(desk.grab(), line) > 150; }, 20000, 300),
                       qPrintable(desk.keepGrab("no-ink")));
        const int ink = inkIn(desk.grab(), line);

        // Another program takes the focus.
        QProcess client;
        client.setProcessEnvironment(desk.environment());
        client.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/key_client"), {});
        QVERIFY(client.waitForStarted(20000));
        QString other;
        QVERIFY(desk.xdotool({"search", "--sync", "--name", "^key client$"}, &other));
        other = other.section('\n', 0, 0).trimmed();
        QVERIFY(desk.xdotool({"windowactivate", "--sync", other}));

        QVERIFY(desk.key("F12"));
        // The area frame covers the screen; REC is left of its centre.
        QString frame;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               frame = desk.findWindow(
                                   [&](const QRect& r) { return r.size() == desk.screenSize(); });
                               return !frame.isEmpty();
                           },
                           30000, 300),
                       qPrintable(desk.keepGrab("no-area-frame") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        const QRect f = desk.windowGeometry(frame);
        QVERIFY(desk.click(f.center() + QPoint(-92, 0)));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return desk.programOutput().contains("tempString"); },
                                                 60000, 200),
                       qPrintable(desk.keepGrab("no-recording") + "\n" + desk.programOutput().right(3000)));
        QElapsedTimer running;
        running.start();
        DesktopSession::waitUntil([&] { return running.elapsed() >= 6000; }, 20000, 100);

        QVERIFY(desk.xdotool({"windowactivate", "--sync", other}));
        QVERIFY(desk.key("F12"));
        const QString clock =
            desk.waitForOutput(QRegularExpression(QStringLiteral("m_em\\.MediaPos :\\s*(\\d+)")), 60000);
        VERIFY_KEEPING(!clock.isEmpty(),
                       qPrintable(desk.keepGrab("recording-runs") + "\n" + desk.programOutput().right(3000)));
        const int clockMs = clock.toInt();
        VERIFY_KEEPING(clockMs >= 6000, qPrintable(QString::number(clockMs)));

        // The finished box names the video.
        const QString file = desk.waitForFinishedRecording(60000);
        VERIFY_KEEPING(
            !file.isEmpty() || !desk.programRunning(),
            qPrintable(desk.keepGrab("no-finished-box") + "\n" + desk.programOutput().right(4000)));
        VERIFY_KEEPING(desk.programRunning(), qPrintable(desk.programOutput().right(4000)));
        QVERIFY(desk.waitForIdle());
        VERIFY_KEEPING(file.startsWith(desk.path(QStringLiteral("home/Desktop"))), qPrintable(file));
        // The box says so in the log before the window manager has mapped it.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return !desk.findWindow([](const QRect& r) {
                                               return r.width() > 200 && r.width() < 500 && r.height() < 250;
                                           })
                                           .isEmpty();
                           },
                           20000, 200),
                       qPrintable(desk.keepGrab("finished-box-not-shown")));
        // Nothing asked to close the program.
        VERIFY_KEEPING(!desk.programOutput().contains(QLatin1String("Note_MainDialog::closeEvent")),
                       qPrintable(desk.keepGrab("close-asked") + "\n" + desk.programOutput().right(4000)));
        VERIFY_KEEPING(desk.programRunning(), qPrintable(desk.programOutput().right(4000)));

        const MediaInfo video = probeMedia(file);
        VERIFY_KEEPING(video.ok, qPrintable(file));
        // Nothing of the recording is lost at the stop. The encoder films a
        // moment before the clock starts (its first progress line starts
        // it), which the start's own checks hold to their bound; here that
        // moment only must not grow past a few seconds.
        const double tolerance = qMax(600.0, clockMs * 0.1);
        const double videoMs = video.seconds * 1000;
        qInfo("video %.0f ms, clock %d ms", videoMs, clockMs);
        VERIFY_KEEPING(videoMs >= clockMs - tolerance && videoMs <= clockMs + tolerance + 2500,
                       qPrintable(QStringLiteral("%1 s, clock %2 ms").arg(video.seconds).arg(clockMs)));

        // The box goes with Escape; the drawing is still on the screen.
        QVERIFY(desk.key("Escape"));
        QVERIFY(desk.waitForIdle());
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return inkIn(desk.grab(), line) >= ink * 9 / 10; }, 20000, 300),
            qPrintable(desk.keepGrab("ink-gone")));
        QVERIFY(desk.programRunning());
        client.kill();
        client.waitForFinished(5000);
    }

    // With the file-name prompt on, F12 on the board asks for a name; Enter
    // takes it, and a name typed with leading dots and slashes gives a
    // visible file under that name. Escape on the next prompt records nothing.
    void fileNamePromptTakesEnterAndEscape()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        {
            QDir().mkpath(desk.home() + QStringLiteral("/.config/VISTREL/Vistrel"));
            QSettings config(desk.home() + QStringLiteral("/.config/VISTREL/Vistrel/Config.ini"),
                             QSettings::IniFormat);
            config.setValue(QStringLiteral("Record/Name"), true);
            config.setValue(QStringLiteral("Option/UseCountDownRecScreen"), false);
        }
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("Escape")); // past the login form
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));

        const auto promptShown = [&] {
            return desk.programOutput().count(QLatin1String("Note_FileNameWidget showEvent"));
        };
        QVERIFY(desk.key("F12"));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return promptShown() == 1; }, 30000, 200),
                       qPrintable(desk.keepGrab("no-prompt") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("ctrl+a"));
        QVERIFY(desk.typeText(QStringLiteral("../../Lesson")));
        QVERIFY(desk.key("Return"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return desk.programOutput().contains("tempString"); }, 60000,
                                      200),
            qPrintable(desk.keepGrab("prompt-enter-no-recording") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("F12"));
        const QString shown = desk.waitForFinishedRecording(60000);
        VERIFY_KEEPING(!shown.isEmpty(), qPrintable(desk.keepGrab("prompt-no-finished-box") + "\n" +
                                                    desk.programOutput().right(3000)));
        const QFileInfo file(shown);
        VERIFY_KEEPING(file.fileName().startsWith(QLatin1String("Lesson_")), qPrintable(file.filePath()));
        QCOMPARE(file.absolutePath(),
                 QFileInfo(desk.path(QStringLiteral("home/Desktop"))).absoluteFilePath());
        QVERIFY(file.isFile());
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("Escape")); // the finished box
        QVERIFY(desk.waitForIdle());

        // Escape on the prompt: no recording.
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("F12"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return promptShown() == 2; }, 30000, 200),
            qPrintable(desk.keepGrab("no-second-prompt") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("Escape"));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return desk.programOutput().count(
                                          QLatin1String("Note_FileNameWidget | Cancel")) == 1;
                           },
                           20000, 200),
                       qPrintable(desk.keepGrab("prompt-escape") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        QCOMPARE(desk.programOutput().count(QLatin1String("tempString")) > 0, true);
        QCOMPARE(QDir(desk.path(QStringLiteral("home/Desktop"))).entryList({"*.mp4"}, QDir::Files).size(), 1);
        QVERIFY(desk.programRunning());
    }
};

QTEST_MAIN(TestDesktopWindowRecord)
#include "tst_desktop_window_record.moc"
