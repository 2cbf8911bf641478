// The window-free rules of the recording controls: the area frame's geometry,
// the prompt's names, the start configuration, the encoder waits and where a
// finished recording's files go.

#include "core/settings/ConfigInfo.h"
#include "recording/control/AreaRules.h"
#include "recording/control/FileNameRules.h"
#include "recording/control/RecordFlow.h"
#include "recording/control/SavedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace arearules;

class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    void frameReleaseKeepsItOnItsMonitor_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect s(0, 0, 1920, 1080);
        QTest::newRow("move half off to the right")
            << true << QRect(1800, 100, 400, 300) << s << QRect(1520, 100, 400, 300);
        QTest::newRow("move wider than the monitor")
            << true << QRect(-50, 0, 2000, 300) << s << QRect(-80, 0, 2000, 300);
        QTest::newRow("corner past left and top")
            << false << QRect(-30, -20, 400, 300) << s << QRect(0, 0, 370, 280);
        // A monitor across negative and positive x: the width reaches its right edge.
        QTest::newRow("corner past the right edge")
            << false << QRect(-200, 0, 500, 300) << QRect(-960, 0, 1200, 800) << QRect(-200, 0, 440, 300);
    }
    void frameReleaseKeepsItOnItsMonitor()
    {
        QFETCH(bool, move);
        QFETCH(QRect, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(move ? pushInside(frame, screen) : cutInside(frame, screen), expected);
    }

    void frameDragAndSize()
    {
        const QRect f(100, 100, 300, 200);
        const QSize minimum(150, 100);
        // Exactly the minimum is refused, one more is taken.
        QVERIFY(dragHandle(f, MidRight, QPoint(249, 150), minimum).isNull());
        QCOMPARE(dragHandle(f, MidRight, QPoint(250, 150), minimum), QRect(100, 100, 151, 200));
        QVERIFY(dragHandle(f, TopMid, QPoint(200, 200), minimum).isNull());
        QCOMPARE(dragHandle(f, TopLeft, QPoint(50, 60), minimum), QRect(50, 60, 350, 240));
        QCOMPARE(handleReference(f, TopMid), QPoint(250, 100));  // (100 + 399) / 2 rounds up
        QCOMPARE(handleReference(f, MidLeft), QPoint(100, 200)); // (100 + 299) / 2 rounds up
        QCOMPARE(evenSize(QSize(301, 201)), QSize(300, 200));
        QCOMPARE(evenSize(QSize(300, 200)), QSize(300, 200));
        QCOMPARE(edgeGeometry(QRect(100, 100, 1280, 720)), QRect(96, 96, 1288, 728));
        QCOMPARE(firstAreaRect(QRect(0, 0, 1920, 1080)), QRect(480, 270, 960, 540));
        QCOMPARE(clampToScreenSize(QRect(10, 20, 3000, 900), QRect(0, 0, 1920, 1080)),
                 QRect(10, 20, 1920, 900));
        QCOMPARE(screenIndexAt({QRect(0, 0, 100, 100), QRect(100, 0, 100, 100)}, QPoint(150, 50)), 1);
        QCOMPARE(screenIndexAt({QRect(0, 0, 100, 100)}, QPoint(150, 50)), -1);
    }

    void screenPopupGoesTowardTheScreenCentre()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QSize popup(90, 50);
        QCOMPARE(screenPopupPos(QRect(1700, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(1600, 395));
        QCOMPARE(screenPopupPos(QRect(100, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(170, 395));
    }

    void promptNames()
    {
        QCOMPARE(filenamerules::stamp(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))),
                 QStringLiteral("2024-03-07_090503"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("a:b?c")), QStringLiteral("abc"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("\\/:*?\"<>|")), QString());
        QCOMPARE(filenamerules::composedName(QStringLiteral("Vistrel"), QStringLiteral("2024-03-07_090503")),
                 QStringLiteral("Vistrel_2024-03-07_090503"));
        QCOMPARE(filenamerules::composedName(QString(), QStringLiteral("S")), QStringLiteral("S"));
        QCOMPARE(filenamerules::previewText(QStringLiteral("File:"), QString(), QStringLiteral("S")),
                 QStringLiteral("File: S.xxx"));
    }

    void engineConfigByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("kbps");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("resolution");
        const QRect monitor(0, 0, 1920, 1080);
        QTest::newRow("1280 wide") << 3 << QRect(0, 0, 1280, 720) << 0 << 1000 << 2 << "1920x1080";
        QTest::newRow("1281 wide") << 3 << QRect(0, 0, 1281, 720) << 0 << 5000 << 0 << "1920x1080";
        QTest::newRow("641 wide") << 3 << QRect(0, 0, 641, 480) << 0 << 1000 << 2 << "1920x1080";
        QTest::newRow("640 wide, quality 1") << 3 << QRect(0, 0, 640, 480) << 1 << 350 << 2 << "1920x1080";
        QTest::newRow("monitor, quality 2") << 2 << monitor << 2 << 2000 << 0 << "1920x1080";
        QTest::newRow("camera ratio 7, quality 2") << 0 << QRect() << 2 << 2000 << 0 << "1920x1080";
        QTest::newRow("sound") << 1 << QRect() << 0 << 0 << 0 << "";
    }
    void engineConfigByType()
    {
        QFETCH(int, type);
        QFETCH(QRect, area);
        QFETCH(int, quality);
        QFETCH(int, kbps);
        QFETCH(int, preset);
        QFETCH(QString, resolution);
        ConfigInfo c;
        c.rec_videoratio = 7;
        c.VideoQuality = quality;
        c.ScreenQuality = quality;
        c.rec_pcsound = true;
        recflow::StartInput in;
        in.type = type;
        in.msSinceEpoch = 1700000000123;
        in.workFolder = QStringLiteral("/w/");
        in.area = area;
        in.monitor = QRect(0, 0, 1920, 1080);
        in.config = &c;
        in.camera = QStringLiteral("cam");
        in.cameras = QStringList{QStringLiteral("cam"), QStringLiteral("other"), QStringLiteral("cam")};
        const kestrum::EngineConfig e = recflow::engineConfig(in);
        QCOMPARE(e.videoBitRate, kbps);
        QCOMPARE(e.preset, preset);
        QCOMPARE(e.resolution, resolution);
        QCOMPARE(e.folder, QStringLiteral("/w"));
        QCOMPARE(e.fileName, QStringLiteral("1700000000123.") + recflow::extensionFor(type, 0));
        QCOMPARE(e.microphone, QStringLiteral("none"));
        QCOMPARE(e.cameraIndex, 2); // the later of two cameras of that name
        QVERIFY(!e.pcSound);        // PC sound on, but no device found
        QCOMPARE(e.captureRect, type >= 2
                                    ? QRect(area.x() + 1, area.y() + 1, area.width() - 1, area.height() - 1)
                                    : QRect(0, 0, 0, 0));
    }

    void noMicrophone()
    {
        for (const QString& n : {QString(), QStringLiteral("NONE"), QStringLiteral("(none)")})
            QVERIFY(recflow::isNoMicrophone(n, QStringLiteral("(none)")));
        QVERIFY(!recflow::isNoMicrophone(QStringLiteral("Mic"), QStringLiteral("(none)")));
    }

    void encoderWaits()
    {
        recflow::EncoderWait wait;
        QCOMPARE(wait.feed(QStringLiteral("Input #0")), recflow::EncoderWait::Waiting);
        QCOMPARE(wait.feed(QStringLiteral("frame= 3 time=00:00:00.10 x time=00:00:01.52 bitrate=1")),
                 recflow::EncoderWait::Started);
        QCOMPARE(wait.timeText(), QStringLiteral("00:00:01.52"));
        QCOMPARE(recflow::offsetMs(wait.timeText()), 1520.0);
        QCOMPARE(recflow::offsetMs(QString()), 0.0);

        recflow::EncoderWait device;
        QCOMPARE(device.feed(QStringLiteral("Could not open video device")),
                 recflow::EncoderWait::DeviceError);
        recflow::EncoderWait silent;
        int steps = 0;
        while (silent.feed(QString()) == recflow::EncoderWait::Waiting)
            ++steps;
        QCOMPARE(steps, 999); // bounded: 1000 polls of 10 ms

        recflow::EncoderWait resume;
        QVERIFY(!resume.feedResume(QStringLiteral("time=00:00:01.00"))); // "time=" must follow something
        QVERIFY(!resume.feedResume(QStringLiteral("x time=-577014:32:22.77")));
        QVERIFY(resume.feedResume(QStringLiteral("x time=00:00:00.40 bitrate")));
    }

    void pauseAndStopPositions()
    {
        const recflow::PauseShift s = recflow::pauseShift(QStringLiteral("0:01:0.90"));
        QVERIFY(s.valid);
        QCOMPARE(s.engineMs, 60900.0);
        const recflow::PauseShift bad = recflow::pauseShift(QStringLiteral("12.5"));
        QVERIFY(!bad.valid);
        QCOMPARE(bad.parts, 1);
        QCOMPARE(recflow::stopPosition(90000, false, 30000), 90000);
        QCOMPARE(recflow::stopPosition(90000, true, 30000), 30000);
    }

    void workFolderMustBePrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.path();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0700) == 0);
        QString why;
        QVERIFY(recflow::isPrivateFolder(path, &why));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        QVERIFY(!recflow::isPrivateFolder(path, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!recflow::isPrivateFolder(path + QStringLiteral("/missing"), &why));
    }

    void savedFilesPlaceAndName()
    {
        QTemporaryDir dir;
        const QString d = dir.path();
        const auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        QCOMPARE(savedfiles::uniquePath(d, QStringLiteral("V"), QStringLiteral(".mp4")), d + "/V.mp4");
        write(d + "/V.mp4", "old");
        QCOMPARE(savedfiles::uniquePath(d, QStringLiteral("V"), QStringLiteral(".mp4")), d + "/V_1.mp4");

        // A missing recording never costs the older file of that name.
        QString why;
        QVERIFY(!savedfiles::placeFile(d + "/missing.mp4", d + "/V.mp4", &why));
        QVERIFY(!why.isEmpty());
        QFile old(d + "/V.mp4");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();

        write(d + "/rec.mp4", "new");
        QVERIFY(savedfiles::placeFile(d + "/rec.mp4", d + "/V.mp4", &why));
        QVERIFY(!QFile::exists(d + "/rec.mp4"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new"));

        QCOMPARE(savedfiles::pieceNames(QStringLiteral("17"), 2, QStringLiteral("flv")),
                 QStringList({"17.flv", "17_1.flv", "17_2.flv"}));
    }

    void cueFile()
    {
        QCOMPARE(savedfiles::cueText({{12345, QStringLiteral("S")}, {70000.4, QStringLiteral("E")}}),
                 QStringLiteral("    12.345\t\tS\n    70.000\t\tE\n"));
        QCOMPARE(savedfiles::cueEndLag(false, 1), 350);
        QCOMPARE(savedfiles::cueEndLag(true, 1920 * 1080), 1150);
        QCOMPARE(savedfiles::cueEndLag(true, 921600), 950);
        QCOMPARE(savedfiles::cueEndLag(true, 921599), 850);
        QCOMPARE(savedfiles::cueEndLag(true, 9000000), 1350);
    }
};

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
