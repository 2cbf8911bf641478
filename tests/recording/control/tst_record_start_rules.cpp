// What a record press leads to before the engine starts.

#include "recording/control/RecordStartRules.h"

#include <QtTest>

using namespace recordstart;

// Checks the plain decision functions behind a record press, one table for each function. A method
// ending in _data fills rows, and QtTest then runs the method of the same name once per row, which
// fetches the columns by name and compares one result. The two metatype declarations let the enums
// be stored in those rows. No test keeps state for another, so their order does not matter.
Q_DECLARE_METATYPE(recordstart::Route)
Q_DECLARE_METATYPE(recordstart::BarPress)

class TestRecordStartRules : public QObject
{
    Q_OBJECT

private slots:
    // Camera and sound start at once; screen kinds count down when set to;
    // window mode's area kind asks for its monitor first; nothing starts while
    // another road is under way.
    void pressTakesItsRoute_data()
    {
        // Values streamed into a row are matched to the columns by position, while QFETCH finds
        // them by name and type. A new column therefore needs a value at the same place in every
        // row below.
        QTest::addColumn<bool>("underWay");
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<Route>("route");
        // The type numbers are 0 camera, 1 sound, 2 monitor and 3 area. A road under way wins over
        // everything else: this row has a countdown set and is still ignored.
        QTest::newRow("under way") << true << false << 2 << true << Route::Ignore;
        QTest::newRow("under way, window mode area") << true << true << 3 << true << Route::Ignore;
        // The countdown flag is set here and has no effect, because it counts only for types 2 and
        // 3.
        QTest::newRow("camera, countdown set") << false << false << 0 << true << Route::Start;
        QTest::newRow("sound, countdown set") << false << false << 1 << true << Route::Start;
        QTest::newRow("monitor, countdown") << false << false << 2 << true << Route::CountDown;
        QTest::newRow("monitor, no countdown") << false << false << 2 << false << Route::Start;
        QTest::newRow("area, countdown") << false << false << 3 << true << Route::CountDown;
        QTest::newRow("area, no countdown") << false << false << 3 << false << Route::Start;
        // Type 3 without a countdown gives Start two rows up; window mode alone turns it into
        // ChooseScreen. Type 2 in window mode keeps its usual route.
        QTest::newRow("window mode area") << false << true << 3 << false << Route::ChooseScreen;
        QTest::newRow("window mode monitor") << false << true << 2 << true << Route::CountDown;
        QTest::newRow("window mode camera") << false << true << 0 << true << Route::Start;
    }
    void pressTakesItsRoute()
    {
        QFETCH(bool, underWay);
        QFETCH(bool, windowMode);
        QFETCH(int, type);
        QFETCH(bool, countdown);
        QFETCH(Route, route);
        // The qualifier is needed: QFETCH has just declared a local variable named route, which
        // hides the function of that name.
        QCOMPARE(recordstart::route(underWay, windowMode, type, countdown), route);
    }

    void barPressStartsOrStops_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<BarPress>("press");
        QTest::newRow("idle") << false << false << false << BarPress::Start;
        // Paused is true although nothing records. The flag must be ignored while idle, so the
        // press still starts.
        QTest::newRow("idle in window mode") << false << true << true << BarPress::Start;
        QTest::newRow("recording") << true << false << false << BarPress::Stop;
        QTest::newRow("paused on the board") << true << false << true << BarPress::Stop;
        QTest::newRow("recording in window mode") << true << true << false << BarPress::Stop;
        // Only recording, window mode and paused together cut the recording short; each of the
        // three rows above lacks one of the last two and gives a plain Stop.
        QTest::newRow("paused in window mode") << true << true << true << BarPress::CutShortStop;
    }
    void barPressStartsOrStops()
    {
        QFETCH(bool, recording);
        QFETCH(bool, windowMode);
        QFETCH(bool, paused);
        QFETCH(BarPress, press);
        QCOMPARE(barPress(recording, windowMode, paused), press);
    }

    void countDownShowsWhatIsUsed_data()
    {
        QTest::addColumn<bool>("micNone");
        QTest::addColumn<bool>("camNone");
        QTest::addColumn<bool>("pcSound");
        QTest::addColumn<int>("autoStop");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<QStringList>("lines");
        // A time of 1:02:03 is given, but autoStop is 0, so the fourth line stays empty.
        QTest::newRow("nothing") << true << true << false << 0 << 1 << 2 << 3
                                 << QStringList{QString(), QString(), QString(), QString()};
        // The list has four fixed places: microphone, camera, computer sound and stop time. An
        // unused place holds an empty string and is not left out, so the later lines keep their
        // index.
        QTest::newRow("devices and pc sound") << false << false << true << 0 << 0 << 0 << 0
                                              << QStringList{QStringLiteral("Mic A"), QStringLiteral("Cam B"),
                                                             QStringLiteral("use_pc_sound"), QString()};
        QTest::newRow("automatic stop padded")
            << true << true << false << 2 << 1 << 2 << 3
            << QStringList{QString(), QString(), QString(), QStringLiteral("01:02:03")};
        QTest::newRow("automatic stop of no time") << true << true << false << 2 << 0 << 0 << 0
                                                   << QStringList{QString(), QString(), QString(), QString()};
        QTest::newRow("other stop kind") << true << true << false << 1 << 0 << 5 << 0
                                         << QStringList{QString(), QString(), QString(), QString()};
        // Hours, minutes and seconds are padded to two digits each, so 12, 0 and 59 give 12:00:59.
        QTest::newRow("long stop") << false << true << false << 2 << 12 << 0 << 59
                                   << QStringList{QStringLiteral("Mic A"), QString(), QString(),
                                                  QStringLiteral("12:00:59")};
    }
    void countDownShowsWhatIsUsed()
    {
        QFETCH(bool, micNone);
        QFETCH(bool, camNone);
        QFETCH(bool, pcSound);
        QFETCH(int, autoStop);
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(QStringList, lines);
        CountDownInputs in;
        // Both device names are filled in even when their None flag is set, so it must be the flag
        // that empties the line.
        in.microphone = QStringLiteral("Mic A");
        in.microphoneNone = micNone;
        in.camera = QStringLiteral("Cam B");
        in.cameraNone = camNone;
        in.pcSound = pcSound;
        in.autoStop = autoStop;
        in.hours = h;
        in.minutes = m;
        in.seconds = s;
        QCOMPARE(countDownLines(in), lines);
    }

    void typedNameGetsItsSuffixOnce_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("recExtension");
        QTest::addColumn<QString>("path");
        // For types 2 and 3 recExtension picks the suffix, 0 for mp4 and 1 for flv.
        QTest::newRow("monitor") << "/r"
                                 << "lesson" << 2 << 0 << "/r/lesson.mp4";
        // The suffix is recognised whatever its case and kept as typed: neither lesson.MP4.mp4 nor
        // lesson.mp4 comes out.
        QTest::newRow("monitor typed with suffix") << "/r"
                                                   << "lesson.MP4" << 2 << 0 << "/r/lesson.MP4";
        QTest::newRow("area as flv") << "/r"
                                     << "lesson" << 3 << 1 << "/r/lesson.flv";
        QTest::newRow("camera packs contents") << "/r"
                                               << "lesson" << 0 << 0 << "/r/lesson.qdc";
        // Type 1 takes the contents suffix although recExtension is 1. The folder's closing slash
        // is not doubled, and the space in the name stays.
        QTest::newRow("sound packs contents") << "/r/"
                                              << "a b" << 1 << 1 << "/r/a b.qdc";
        QTest::newRow("folder cleaned") << "/r/x/.."
                                        << "lesson" << 2 << 0 << "/r/lesson.mp4";
    }
    void typedNameGetsItsSuffixOnce()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, recExtension);
        QFETCH(QString, path);
        QCOMPARE(typedNamePath(folder, name, type, recExtension, QStringLiteral(".qdc")), path);
    }

    void singleMonitorKeepsAStoredAreaOnIt_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("recorded");
        const QRect monitor(0, 0, 1920, 1080);
        QTest::newRow("stored on it") << 0 << QRect(100, 100, 640, 480) << QRect(100, 100, 640, 480);
        // The same area as in the row above, but with -1 stored it is not used and the whole
        // monitor is recorded.
        QTest::newRow("none stored") << -1 << QRect(100, 100, 640, 480) << monitor;
        // The area's right side would lie at 1900 + 640 = 2540, beyond the monitor's 1920. It is
        // replaced by the whole monitor, not clipped or moved.
        QTest::newRow("off the monitor") << 0 << QRect(1900, 100, 640, 480) << monitor;
        QTest::newRow("whole monitor") << 1 << monitor << monitor;
    }
    void singleMonitorKeepsAStoredAreaOnIt()
    {
        QFETCH(int, stored);
        QFETCH(QRect, area);
        QFETCH(QRect, recorded);
        QCOMPARE(singleMonitorArea(QRect(0, 0, 1920, 1080), stored, area), recorded);
    }

    void areaLargerThanItsMonitor_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("exceeds");
        QTest::newRow("smaller") << QRect(500, 500, 640, 480) << false;
        // Only the sizes are compared. This area starts at x 3000, outside the monitor, and still
        // does not exceed it.
        QTest::newRow("same size elsewhere") << QRect(3000, 0, 1920, 1080) << false;
        // One pixel too many on one side is enough: 1921 against 1920, though the height is only
        // 100.
        QTest::newRow("wider") << QRect(0, 0, 1921, 100) << true;
        QTest::newRow("taller") << QRect(0, 0, 100, 1081) << true;
    }
    void areaLargerThanItsMonitor()
    {
        QFETCH(QRect, area);
        QFETCH(bool, exceeds);
        QCOMPARE(exceedsMonitor(area, QRect(0, 0, 1920, 1080)), exceeds);
    }
};

QTEST_GUILESS_MAIN(TestRecordStartRules)
#include "tst_record_start_rules.moc"
