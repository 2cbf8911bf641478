/*
 * Checks how device lists and camera capabilities pass through log lines, and what a refresh then
 * makes of the lists. DeviceLogParser turns lines into names, nodes, sizes and rates; its input is
 * log files from the test data folder, lines built in place, or the device layer's own output,
 * which ties writer and reader to one format. The DeviceRefresh functions get plain lists and
 * names, so no real device takes part.
 */
#include "camera/devices/DeviceLogParser.h"
#include "camera/devices/DeviceRefresh.h"
#include "platform/devices/DeviceLog.h"

#include <QtTest>

namespace P = DeviceLogParser;

class TestCameraDevices : public QObject
{
    Q_OBJECT

    static QStringList fixture(const char* name)
    {
        bool exists = false;
        const QStringList lines = P::readLines(QStringLiteral(VISTREL_TEST_DATA "/") + name, &exists);
        // QVERIFY2 leaves its function with a bare return, which a function returning a list
        // cannot contain. Inside the lambda it records the failure and leaves only the lambda, so
        // the caller still gets the lines and runs on.
        [&] { QVERIFY2(exists, name); }();
        return lines;
    }

private slots:
    void listingSkipsScreenSourceAndMixes()
    {
        QVector<QPair<QString, int>> asked;
        const P::Listing l = P::parseDeviceInfo(fixture("deviceinfo.log"), [&](const QString& name, int i) {
            asked.append({name, i});
        });
        QCOMPARE(l.cameras, QStringList({"Document Camera", "HD Webcam"}));
        // The number handed to the callback counts only the cameras kept, so it is also the
        // camera's place in l.cameras.
        QCOMPARE(asked, (QVector<QPair<QString, int>>{{"Document Camera", 0}, {"HD Webcam", 1}}));
        QCOMPARE(l.microphones, QStringList({"Headset Microphone"}));
        // The PC sound source is reported on its own and must not turn up among the microphones.
        QCOMPARE(l.pcSound, QStringLiteral("virtual-audio-capturer"));
        // What opens each device stays beside its name; the screen source's
        // line is no camera's.
        QCOMPARE(l.altNames.value("Document Camera"), QStringLiteral("/dev/video0"));
        QCOMPARE(l.altNames.value("HD Webcam"), QStringLiteral("/dev/video2"));
        QCOMPARE(l.altNames.value("virtual-audio-capturer"), QStringLiteral("sink.monitor"));
        QCOMPARE(l.altNames.value("Headset Microphone"), QStringLiteral("alsa_input.usb-headset"));
        QVERIFY(!l.altNames.contains("Stereo Mix (Realtek Audio)"));
    }

    void listingOfOddShapes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("cameras");
        QTest::addColumn<QStringList>("mics");
        // The two headings open the camera and the microphone section, and the last line closes
        // the listing.
        const QString v = "x DirectShow video devices", a = "x DirectShow audio devices",
                      end = "dummy: Immediate exit requested";
        QTest::newRow("empty") << QStringList() << QStringList() << QStringList();
        // The notice about missing audio devices has no quotes. By the rule of the next row an
        // unquoted line is a name as a whole, so the notice has to be recognised or it would be
        // listed as a microphone.
        QTest::newRow("no audio") << QStringList{v, "x \"Cam\"", a,
                                                 "x Could not enumerate audio only devices (or none found).",
                                                 end}
                                  << QStringList{"Cam"} << QStringList();
        QTest::newRow("unquoted line is the whole name")
            << QStringList{v, "Bare Cam", a, end} << QStringList{"Bare Cam"} << QStringList();
        // Nothing after the end of the listing counts.
        QTest::newRow("after the end") << QStringList{v, "x \"Cam\"", a, "x \"Mic\"", end, "x \"Late\""}
                                       << QStringList{"Cam"} << QStringList{"Mic"};
    }

    void listingOfOddShapes()
    {
        QFETCH(QStringList, lines);
        const P::Listing l = P::parseDeviceInfo(lines);
        QTEST(l.cameras, "cameras");
        QTEST(l.microphones, "mics");
    }

    void capabilitiesFollowTheirRules()
    {
        const CamDeviceInfo c = P::parseCapabilities(fixture("devicesetting_0.log"));
        QCOMPARE(c.codec, QStringLiteral("mjpeg"));
        struct Expect {
            int size;
            bool on;
            float lo, hi;
        };
        // One row for each size place. A size that is off must also keep both rates at 0.
        const Expect table[] = {
            {0, true, 0, 60},  // a lowest rate above 30 is dropped, the highest stays
            {1, true, 20, 20}, // a first lowest rate below 1 takes the highest
            {2, false, 0, 0},  {3, false, 0, 0},
            {4, true, 10, 15},                      // merged raw lines, then overwritten by the MJPEG line
            {5, false, 0, 0},  {6, true, 7.5f, 24}, // fractional rates
            {7, false, 0, 0},                       // raw lines after a codec line no longer count
        };
        for (const Expect& e : table) {
            QVERIFY2(c.supported[e.size] == e.on, qPrintable(QString::number(e.size)));
            // QCOMPARE allows floats a relative difference, which is nothing at 0, so the zero
            // rates have to match exactly.
            QCOMPARE(c.frameRate[e.size][0], e.lo);
            QCOMPARE(c.frameRate[e.size][1], e.hi);
        }
    }

    void codecChoice_data()
    {
        QTest::addColumn<QStringList>("codecs");
        QTest::addColumn<QString>("codec");
        QTest::newRow("h264 only") << QStringList{"h264", "h264"} << "h264";
        // mjpeg is taken although h264 comes first, so the choice is not simply the first codec
        // seen.
        QTest::newRow("both") << QStringList{"h264", "mjpeg"} << "mjpeg";
        QTest::newRow("other") << QStringList{"vp8"} << "";
    }

    void codecChoice()
    {
        QFETCH(QStringList, codecs);
        // Stands ahead of the codec lines and must not alter the choice.
        QStringList lines{"header"};
        for (const QString& c : codecs)
            lines << QStringLiteral("x   vcodec=%1  min s=640x480 fps=5 max s=640x480 fps=30").arg(c);
        QTEST(P::parseCapabilities(lines).codec, "codec");
    }

    // What the device layer writes is what the reader takes: names made
    // unique, nodes kept, every rate of the test camera found.
    void writtenLogsReadBack()
    {
        devices::Listing listing;
        // altNames is keyed by name, so two cameras of the same name could keep only one node
        // between them. The suffix on the second keeps both.
        const QStringList names = devices::uniqueNames({"USB Camera", "USB Camera", "Mic"});
        QCOMPARE(names, QStringList({"USB Camera", "USB Camera #2", "Mic"}));
        listing.cameras = {{names[0], "/dev/video0"}, {names[1], "/dev/video4"}};
        // Quotes mark off a name in a log line, so those inside the name come back as apostrophes.
        // Anything that matches on the name must expect the changed form.
        listing.microphones = {{"Mic \"quoted\"", "alsa_input.mic"}};
        listing.pcSoundSource = "vnull.monitor";
        const P::Listing l = P::parseDeviceInfo(devices::deviceInfoLines(listing));
        QCOMPARE(l.cameras, QStringList({"USB Camera", "USB Camera #2"}));
        QCOMPARE(l.altNames.value("USB Camera #2"), QStringLiteral("/dev/video4"));
        QCOMPARE(l.microphones, QStringList({"Mic 'quoted'"}));
        // The source is listed under the fixed kPcSoundName instead of its own name; its node is
        // then found through altNames.
        QCOMPARE(l.pcSound, QString::fromLatin1(devices::kPcSoundName));
        QCOMPARE(l.altNames.value(l.pcSound), QStringLiteral("vnull.monitor"));

        QVector<devices::FormatCaps> formats(1);
        formats[0].name = "yuyv422";
        // 640x480 has place 4 in the record, and 7.5 shows that a fractional rate survives being
        // written as text.
        formats[0].sizes = {{640, 480, {7.5, 30}}, {800, 600, {5, 30}}};
        const CamDeviceInfo raw = P::parseCapabilities(devices::capabilityLines(formats));
        QVERIFY(raw.supported[4]);
        QCOMPARE(raw.frameRate[4][0], 7.5f);
        QCOMPARE(raw.codec, QString());

        const CamDeviceInfo test =
            P::parseCapabilities(devices::capabilityLines(devices::testCameraFormats()));
        QCOMPARE(test.codec, QStringLiteral("mjpeg"));
        // The loop runs to kSizeCount, so a size added to the record fails here until the test
        // camera offers it and the parser reads it.
        for (int i = 0; i < CamDeviceInfo::kSizeCount; ++i) {
            QVERIFY(test.supported[i]);
            QCOMPARE(test.frameRate[i][0], 5.0f);
            QCOMPARE(test.frameRate[i][1], 30.0f);
        }
    }

    void refreshComparesListsNotCounts()
    {
        // A camera swapped for another within one delay keeps the counts.
        QVERIFY(DeviceRefresh::listsChanged({"A"}, {"M"}, {"B"}, {"M"}));
        // The arguments are the cameras and microphones of one state, then those of the other. A
        // change in either pair is enough.
        QVERIFY(DeviceRefresh::listsChanged({"A"}, {"M"}, {"A"}, {}));
        QVERIFY(!DeviceRefresh::listsChanged({"A", "B"}, {"M"}, {"A", "B"}, {"M"}));
    }

    void refreshChoices()
    {
        using namespace DeviceRefresh;
        // The second argument is taken while it is in the list. Otherwise a third argument that is
        // not empty is kept, listed or not; if it is empty the first camera is taken, and with no
        // camera the result is empty.
        QCOMPARE(chooseCamera({"A", "B"}, "B", "A"), QStringLiteral("B"));
        QCOMPARE(chooseCamera({"B"}, "A", "A"), QStringLiteral("A")); // unplugged: the old choice stays
        QCOMPARE(chooseCamera({"B"}, "A", ""), QStringLiteral("B"));
        QCOMPARE(chooseCamera({}, "A", ""), QString());
        const QString none = "(none)";
        QCOMPARE(chooseMicrophone({"M1", "M2"}, "M2", none), QStringLiteral("M2"));
        // Unlike a camera, a microphone that is gone gives way to the first one listed.
        QCOMPARE(chooseMicrophone({"M1", "M2"}, "Gone", none), QStringLiteral("M1"));
        // With nothing plugged in the result is empty, not NONE. Passed in as the choice, however,
        // an empty name counts as switched off, as the loop below shows.
        QCOMPARE(chooseMicrophone({}, "Gone", none), QString());
        // Switched off stays off, whatever is plugged in.
        for (const QString& off : {QString("NONE"), QString(), none})
            QCOMPARE(chooseMicrophone({"M1"}, off, none), QStringLiteral("NONE"));
        // The fixed word NONE and the label passed in both mean no microphone.
        QVERIFY(isNoMicrophone("NONE", none) && isNoMicrophone(none, none) && !isNoMicrophone("M1", none));
    }

    void burstOfNoticesIsOneRefresh()
    {
        int counter = 0;
        int fired = 0;
        for (int step = 0; step < 12; ++step)
            fired += DeviceRefresh::tick(counter) ? 1 : 0;
        // Steps of 100 ms: the fifth and the tenth fire.
        QCOMPARE(fired, 2);
        // Firing sets the counter back to 0, so the two steps after the tenth leave 2 * 100.
        QCOMPARE(counter, 200);
    }
};

QTEST_GUILESS_MAIN(TestCameraDevices)
#include "tst_camera_devices.moc"
