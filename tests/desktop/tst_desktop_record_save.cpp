// A screen recording stopped and saved on a new user's desktop at 200 %: the
// save shows its progress over the window, the finished box names the video,
// and the video (probed with ffprobe) holds the screen's picture and the
// microphone's sound for about as long as it was recorded.

#include "DesktopSession.h"

#include "tests/camera/PulseServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace
{
// The streams and the length ffprobe finds in a file.
QJsonObject probe(const QString& file)
{
    // An empty object stands for a failed probe. waitForFinished returns false when ffprobe cannot
    // start or runs past 60 s, and output that is not JSON parses to a null document.
    QProcess p;
    // The "file:" prefix makes ffprobe take the name as a local file even if it contains a colon,
    // which could otherwise be read as a protocol.
    p.start(QStringLiteral("/usr/bin/ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-print_format"),
             QStringLiteral("json"), QStringLiteral("-show_streams"), QStringLiteral("-show_format"),
             QStringLiteral("file:") + file});
    if (!p.waitForFinished(60000))
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
} // namespace

class TestDesktopRecordSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the test below too, so a machine without ffprobe reports no
        // failure.
        if (!QFileInfo(QStringLiteral("/usr/bin/ffprobe")).isExecutable())
            QSKIP("ffprobe is not installed");
    }

    void stoppedRecordingIsSavedWithItsProgress()
    {
        // Declared before the desktop session, so it is destroyed after it and outlives the
        // program that records from it.
        PulseServer pulse;
        VERIFY_KEEPING(pulse.isRunning(), pulse.output().constData());
        // The test plays nothing into vtone itself, so the audio check further down asks for a
        // stream, not for its loudness.
        QVERIFY(pulse.pactl({"load-module", "module-null-sink", "sink_name=vtone"}));
        QVERIFY(
            pulse.pactl({"load-module", "module-remap-source", "master=vtone.monitor", "source_name=vmic"}));
        QVERIFY(pulse.pactl({"set-default-source", "vmic"}));

        DesktopSession::Options at200;
        // Twice the usual 96 dpi, which is 200 %.
        at200.dpi = 192;
        DesktopSession desk(at200);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        // With the countdown off, the first F12 leads to the recording without a panel to wait
        // for.
        desk.presetConfig({{QStringLiteral("Option/UseCountDownRecScreen"), false}});
        VERIFY_KEEPING(desk.launchOnSoundServer(pulse.address()), qPrintable(desk.error()));

        const auto started = [&] { return desk.programOutput().count(QLatin1String("tempString")); };
        QVERIFY(desk.key("F12"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return started() >= 1; }, 60000, 100),
            qPrintable(desk.keepGrab("save-not-started") + "\n" + desk.programOutput().right(3000)));
        {
            // The wait's result is ignored: the 10 s limit lies well above the 3 s the recording
            // should run.
            QElapsedTimer running;
            running.start();
            DesktopSession::waitUntil([&] { return running.elapsed() >= 3000; }, 10000, 50);
        }
        // Taken before the key is pressed, so the search covers what the program prints from the
        // stop on and cannot miss an early progress line.
        const int before = desk.programOutput().size();
        QVERIFY(desk.key("F12"));

        // The save's progress over the window, with the window's own text.
        const QRegularExpression progress(
            QStringLiteral("call OptProgressWidget\\(\\) \\| strTemp :\\s+\"([^\"]+)\"\\s+\\| RectTemp :\\s+"
                           "QRect\\((-?\\d+),(-?\\d+) (\\d+)x(\\d+)\\)\\s+\\| nType :\\s+2"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return progress.match(desk.programOutput().mid(before)).hasMatch(); }, 60000, 100),
            qPrintable(desk.programOutput().mid(before).right(4000)));
        // Matched again because the lambda keeps no result. For "QRect(0,0 960x540)" captures 4
        // and 5 are 960 and 540, which pass the limits below.
        const QRegularExpressionMatch shown = progress.match(desk.programOutput().mid(before));
        // The pattern demands one character, which could be a space.
        QVERIFY(!shown.captured(1).trimmed().isEmpty());
        // Over the maximised window (in pixels or, scaled, in half of them).
        VERIFY_KEEPING(shown.captured(4).toInt() > 800 && shown.captured(5).toInt() > 400,
                       qPrintable(shown.captured(0)));

        const QString file = desk.waitForFinishedRecording(120000);
        VERIFY_KEEPING(!file.isEmpty(), qPrintable(desk.keepGrab("save-no-finished-box") + "\n" +
                                                   desk.programOutput().right(4000)));
        VERIFY_KEEPING(QFileInfo(file).isFile(), qPrintable(file));
        QVERIFY(file.endsWith(QLatin1String(".mp4")));
        QVERIFY(desk.programRunning());

        const QJsonObject probed = probe(file);
        const QJsonArray streams = probed.value(QStringLiteral("streams")).toArray();
        bool video = false, audio = false;
        for (const QJsonValue& s : streams) {
            const QJsonObject o = s.toObject();
            // A missing width or height reads as 0, so a video stream without a picture size does
            // not count.
            if (o.value(QStringLiteral("codec_type")).toString() == QLatin1String("video"))
                video = o.value(QStringLiteral("width")).toInt() > 0 &&
                        o.value(QStringLiteral("height")).toInt() > 0;
            if (o.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio"))
                audio = true;
        }
        // A named copy, so that the pointers handed to the checks below stay valid.
        const QByteArray json = QJsonDocument(probed).toJson(QJsonDocument::Compact);
        VERIFY_KEEPING(video, json.constData());
        VERIFY_KEEPING(audio, json.constData());
        // ffprobe writes the duration as a JSON string, such as "3.100000", so it goes through
        // toString. A missing one gives 0 and fails the lower limit.
        const double seconds = probed.value(QStringLiteral("format"))
                                   .toObject()
                                   .value(QStringLiteral("duration"))
                                   .toString()
                                   .toDouble();
        qInfo("%s: %.2f s, progress \"%s\"", qPrintable(QFileInfo(file).fileName()), seconds,
              qPrintable(shown.captured(1)));
        // The recording ran for about 3 s, so 2 s leaves a second for a slow start, and the loose
        // upper limit still catches a wildly wrong length.
        VERIFY_KEEPING(seconds >= 2.0 && seconds < 60.0, json.constData());
    }
};

QTEST_MAIN(TestDesktopRecordSave)
#include "tst_desktop_record_save.moc"
