// The record clock, its texts and tick, and the media positions it gives the
// event records.

#include "drawing/DrawingEngine.h"
#include "recording/clock/EventTimes.h"
#include "recording/clock/RecordClock.h"
#include "recording/clock/RecordTimes.h"
#include "tests/drawing/EngineClock.h"

#include <QtTest>

// Time in these tests is the number m_now, moved by hand, so each expected position can be worked
// out exactly. The first test follows the clock itself, the next ones check the text and tick
// functions around it, and the last ones check how event records are marked, shifted and dated.
class TestRecordClock : public QObject
{
    Q_OBJECT

    qint64 m_now = 0;
    // The clock reads m_now anew through the lambda, so adding to m_now moves a clock that already
    // exists. The value stays from one test to the next, so a test that uses it sets it first.
    RecordClock makeClock()
    {
        return RecordClock([this] { return m_now; });
    }

private slots:
    void clockFollowsStartPauseResumeStop()
    {
        m_now = 50'000;
        RecordClock c = makeClock();
        QCOMPARE(c.elapsed(), -1); // no recording: events carry -1
        // The fraction is dropped, not rounded: 1520.7 gives 1520.
        c.start(1520.7);           // the encoder had 1.52 s when its first line came
        QCOMPARE(c.elapsed(), 1520);
        // Brings the position to 1520 + 58,480 = 60,000, which pause() returns.
        m_now += 58'480;
        QCOMPARE(c.pause(), 60'000);
        QVERIFY(c.isPaused());
        m_now += 5'000; // the clock runs on while paused
        QCOMPARE(c.elapsed(), 65'000);
        // The position passed in replaces the clock's own 65,000, so the 5,000 ms of the pause do
        // not count. From 60,930 the next 70 ms lead to the 61,000 that stop() returns.
        c.resume(60'900 + 30.0);
        QVERIFY(!c.isPaused());
        QCOMPARE(c.elapsed(), 60'930);
        m_now += 70;
        QCOMPARE(c.stop(), 61'000);
        QVERIFY(!c.isRunning());
        QCOMPARE(c.elapsed(), -1);
        // After the stop, pause() answers -1 and leaves the paused state unset.
        QCOMPARE(c.pause(), -1);
        QVERIFY(!c.isPaused());
    }

    void timeText_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "0:00:00";
        // Milliseconds are cut off: one short of a full minute still shows 59 seconds.
        QTest::newRow("59 s") << 59'999 << "0:00:59";
        QTest::newRow("5 min 7 s") << 307'000 << "0:05:07";
        QTest::newRow("1 h 2 min 5 s") << 3'725'000 << "1:02:05";
        // 36,061 s are ten hours and 61 seconds. Hours take as many digits as they need, while
        // minutes and seconds keep two.
        QTest::newRow("past 10 h") << 36'061'000 << "10:01:01";
    }
    void timeText()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(rectime::TimeText(ms), text);
    }

    void autoStop_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<bool>("due");
        // The elapsed time is in seconds, so 0:30:00 is due at 30 * 60 = 1800 and not at 1799.
        QTest::newRow("half an hour, at it") << 2 << 0 << 30 << 0 << 1800 << true;
        QTest::newRow("half an hour, a second before") << 2 << 0 << 30 << 0 << 1799 << false;
        // The limit is 630 s. The tick for that second was skipped, and 631 must still count as
        // due.
        QTest::newRow("0:10:30, missed tick") << 2 << 0 << 10 << 30 << 631 << true;
        // A missed tick at 0:10:59 stops at 0:11:00, not a minute later.
        QTest::newRow("0:10:59, missed tick") << 2 << 0 << 10 << 59 << 660 << true;
        // A limit of 0:00:00 means no limit; a plain comparison would stop the recording at once.
        QTest::newRow("zero never stops") << 2 << 0 << 0 << 0 << 100'000 << false;
        // The 5 seconds are long past at 100, so the mode alone keeps this from being due.
        QTest::newRow("other mode") << 1 << 0 << 0 << 5 << 100 << false;
    }
    void autoStop()
    {
        QFETCH(int, mode);
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, elapsed);
        QFETCH(bool, due);
        QCOMPARE(rectime::AutoStopDue(mode, h, m, s, elapsed), due);
    }

    void encoderTexts()
    {
        // Two time fields in one line: the last one counts, 1.52 and not 0.40.
        const QString line =
            "frame=   12 fps=0.0 q=0.0 size=0kB time=00:00:00.40 x time=00:00:01.52 bitrate=N/A";
        QCOMPARE(rectime::EncoderTimeText(line), QString("00:00:01.52"));
        QCOMPARE(rectime::EncoderOffsetMs("00:00:01.52"), 1520.0);
        // A line without a time gives an empty text, which the next check turns into an offset of
        // 0.
        QCOMPARE(rectime::EncoderTimeText("Could not open device"), QString());
        QCOMPARE(rectime::EncoderOffsetMs(QString()), 0.0);
        QCOMPARE(rectime::DurationMs("00:01:00.90"), 60'900);
        QCOMPARE(rectime::DurationMs("1:00:00"), 3'600'000);
        // A text without colons gives -1, so an unreadable length can be told from a length of
        // zero. EncoderOffsetMs differs here: it answers 0 for an empty text.
        QCOMPARE(rectime::DurationMs("60.9"), -1);
    }

    // The sleep hook only adds to slept, which serves as the time, so the test takes no real
    // seconds. The run ends at 3050 ms, past the third full second and well before the fourth.
    void clockTaskTicksOncePerSecond()
    {
        int slept = 0;
        QVector<int> ticks;
        rectime::RunClockTask([&] { return slept < 3050; }, [&] { ticks << slept; },
                              [&](int ms) { slept += ms; });
        QCOMPARE(ticks, (QVector<int>{1000, 2000, 3000}));
        // Already stopped: no tick at all.
        ticks.clear();
        rectime::RunClockTask([] { return false; }, [&] { ticks << 0; }, [](int) {});
        QVERIFY(ticks.isEmpty());
    }

    void recordStartMarksExistingEvents()
    {
        // Fills two separate pages with two events each, of which only the second has BD set. The
        // marking has to reach both pages and treat the two events differently.
        EventStore store;
        UndoList undo;
        for (int p : {0, 3}) {
            for (quint16 ei : {1, 2}) {
                EventMaster em;
                em.EI = ei;
                em.MP = 1234;
                store.EMList[p].append(em);
                EventDetail ed;
                ed.EI = ei;
                // The factors make the events differ: for the second one MX is 20 and CY is 42,
                // the values expected later in ContSX and ContEY.
                ed.MX = 10 * ei, ed.MY = 11, ed.CX = 20, ed.CY = 21 * ei;
                ed.B = QRect(1, 2, 3, ei);
                ed.AG = 45;
                ed.BD = ei == 2;
                // Set beforehand so that the later checks for 0 prove a reset; BD has to keep its
                // value.
                ed.Erased = ed.Modified = 1;
                store.EDList[p].append(ed);
                FP fp;
                fp.EI = ei;
                fp.MP = 77;
                fp.MX = 5, fp.MY = 6;
                store.FPList_New[p].append(fp);
            }
            // One entry in each list, so that finding them empty afterwards means something.
            undo.EPList[p].append(ErasePoint());
            undo.MPList[p].append(ModifyPoint());
        }
        eventtimes::MarkRecordStart(store, undo);
        for (int p : {0, 3}) {
            QCOMPARE(store.EMList[p][0].MP, -1);
            QCOMPARE(store.EMList[p][1].MP, -2); // deleted before the recording
            QCOMPARE(store.FPList_New[p][0].MP, -1);
            QCOMPARE(store.FPList_New[p][1].MP, -2);
            QCOMPARE(store.FPList_New[p][1].SX, 5.0);
            QCOMPARE(store.FPList_New[p][1].SY, 6.0);
            const EventDetail& ed = store.EDList[p][1];
            QCOMPARE(ed.ContSX, 20.0);
            QCOMPARE(ed.ContEY, 42.0);
            QCOMPARE(ed.ContO, QRect(1, 2, 3, 2));
            QCOMPARE(ed.ContAG, 45.f);
            QCOMPARE(int(ed.Erased), 0);
            QCOMPARE(int(ed.Modified), 0);
            QCOMPARE(int(ed.BD), 1);
            QVERIFY(undo.EPList[p].isEmpty());
            QVERIFY(undo.MPList[p].isEmpty());
        }
    }

    // A recording's mark takes the board instance's next id and moves the
    // counter on; with every id in use nothing is stored.
    void recordMarkTakesTheNextId()
    {
        EventStore store;
        EventMaster first;
        first.EI = 7;
        store.EMList[0].append(first);
        // Tells the store that 7 is taken, so the next mark gets 8 and the one after it 9. The
        // mark itself is given no id here.
        store.raiseEventId(0, 7);
        EventMaster mark;
        mark.KD = 38;
        mark.MP = 1500;
        mark.SD = 65535;
        mark.NoteName = QStringLiteral("note-1");
        QVERIFY(eventtimes::AppendMark(store, mark));
        QCOMPARE(store.EMList[0].size(), 2);
        QCOMPARE(int(store.EMList[0][1].EI), 8);
        QCOMPARE(store.EMList[0][1].KD, 38);
        QCOMPARE(store.EMList[0][1].MP, 1500);
        QCOMPARE(store.EMList[0][1].NoteName, QStringLiteral("note-1"));
        QVERIFY(eventtimes::AppendMark(store, mark));
        QCOMPARE(int(store.EMList[0][2].EI), 9);
        QVERIFY(store.EMList[1].isEmpty());

        EventStore full;
        // The ids have 16 bits, so 0 to 65535 are 65,536 values. The loop counter has to be an
        // int: a quint16 would wrap to 0 and the loop would not end.
        for (int id = 0; id <= 65535; ++id) {
            EventMaster em;
            em.EI = quint16(id);
            full.EMList[0].append(em);
        }
        full.raiseEventId(0, 65535);
        QVERIFY(!eventtimes::AppendMark(full, mark));
        // The refused mark must not be in the list either; its size stays that of the filled
        // store.
        QCOMPARE(full.EMList[0].size(), 65536);
    }

    void shiftMovesOnlyThePiece()
    {
        EventStore store;
        UndoList undo;
        // Covers both sides of the limit and the limit itself. The four lists use the indexes 2,
        // 10, 0 and 5, so a shift that handled only the first page would fail.
        for (int mp : {-2, -1, 0, 30'000, 45'000}) {
            EventMaster em;
            em.MP = mp;
            store.EMList[2].append(em);
            FP fp;
            fp.MP = mp;
            store.FPList_New[10].append(fp);
            ErasePoint ep;
            ep.MP = mp;
            undo.EPList[0].append(ep);
            ModifyPoint me;
            me.MP = mp;
            undo.MPList[5].append(me);
        }
        QStringList access{"0", "30000", "45000"};
        // Moves what lies after 30,000 by 1100: 45,000 becomes 46,100. The limit itself stays, and
        // so do 0 and the marks -1 and -2. The access times are texts but follow the same rule.
        eventtimes::ShiftEventTimes(store, undo, 30'000, 1100, access);
        const QVector<int> expected{-2, -1, 0, 30'000, 46'100};
        for (int k = 0; k < expected.size(); ++k) {
            QCOMPARE(store.EMList[2][k].MP, expected[k]);
            QCOMPARE(store.FPList_New[10][k].MP, expected[k]);
            QCOMPARE(undo.EPList[0][k].MP, expected[k]);
            QCOMPARE(undo.MPList[5][k].MP, expected[k]);
        }
        QCOMPARE(access, (QStringList{"0", "30000", "46100"}));
    }

    void strokeDrawnWhileRecordingCarriesTheClock()
    {
        DrawingEngine e;
        m_now = 1000;
        RecordClock clock = makeClock();
        QImage base(200, 200, QImage::Format_RGB32);
        base.fill(Qt::white);
        e.setBaseImage(base);
        e.view.viewWidth = e.view.viewHeight = 200;
        e.view.windowSize = QSize(200, 200);
        // The engine and the record clock read the same m_now, so a step in a stroke moves both.
        e.hooks.now = [this] { return m_now; };
        readClock(e, [&clock] { return clock.elapsed(); });
        const int idx[3] = {10, 2, 6};
        e.tools.init(5, 5, 5, idx);
        e.tools.setDisplayData(-1);
        e.tools.clickDraw(QStringLiteral("ekFree"), 0);

        // Four moves of 30 pixels and 10 ms each, from x 20 to the release at 140, so a stroke
        // takes 40 ms.
        auto stroke = [&](int y) {
            e.MousePressOpt(0, 20, y);
            for (int k = 1; k <= 4; ++k) {
                m_now += 10;
                e.MouseMoveOpt(0, 20 + 30 * k, y);
            }
            e.MouseReleaseOpt(0, 140, y);
        };
        // Drawn before the start, when the clock gives -1; the event has to carry that value.
        stroke(50);
        QCOMPARE(e.store.EMList[0].size(), 1);
        QCOMPARE(e.store.EMList[0][0].MP, -1);

        clock.start(0);
        // The stroke begins at 2500 and ends 40 ms later, which gives the range 2500 to 2540
        // checked below.
        m_now += 2500;
        stroke(120);
        QCOMPARE(e.store.EMList[0].size(), 2);
        const EventMaster& em = e.store.EMList[0][1];
        QVERIFY2(em.MP >= 2500 && em.MP <= 2540, qPrintable(QString::number(em.MP)));
        // Counts the points that belong to the second stroke. Without it the loop would pass even
        // if it found none.
        int dated = 0;
        for (const FP& fp : e.store.FPList_New[0]) {
            if (fp.EI != em.EI)
                continue;
            QVERIFY(fp.MP >= 2500 && fp.MP <= 2540);
            ++dated;
        }
        QVERIFY(dated > 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordClock)
#include "tst_record_clock.moc"
