// A recording's sequence without a window, on a stand-in engine: the phases
// in order, what is refused, a failed start, and presses made while the
// encoder starts, resumes or closes a paused piece.

#include "recording/control/RecordingController.h"

#include "../FakeEngine.h"
#include "recording/clock/RecordTimes.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

// Drives a RecordingController through start, pause, resume, stop and the end of a save, and
// checks its state, its signals and the calls its engine received. The controller and a FakeEngine
// are built anew before each test row, and tests steer the engine through its fields. What a start
// needs to know comes from a callback that returns the inputs member, so a test changes that
// member before it starts. Many changes arrive only while the event loop turns, hence the waiting
// checks. The tests themselves call recordingEnded, in place of a save.
Q_DECLARE_METATYPE(RecordPhase)
Q_DECLARE_METATYPE(RecordStartStep)

namespace
{
// The phases a controller went through, and the start's steps, as its
// signal told them.
struct Phases {
    // Holds real changes of phase only; a signal that repeats the current phase never lands here.
    QVector<RecordPhase> seen;
    QVector<RecordStartStep> steps;
    explicit Phases(RecordingController& c)
    {
        // The lambda keeps the address of this object, so a Phases must not be copied or moved
        // once it is built.
        QObject::connect(&c, &RecordingController::phaseChanged, &c,
                         [this, &c](RecordPhase now, RecordPhase before) {
                             // The same signal also reports news within a phase, with now equal to
                             // before. If a start step is set then, the news is that step;
                             // otherwise, as when only the kind flags change, it is dropped.
                             if (now != before)
                                 seen.append(now);
                             else if (c.state().m_startStep != RecordStartStep::None)
                                 steps.append(c.state().m_startStep);
                         });
    }
};

using P = RecordPhase;
using S = RecordStartStep;
} // namespace

class TestRecordingController : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Owns the engine too, once setEngine has taken it over.
    std::unique_ptr<RecordingController> c;
    // A borrowed pointer into the controller's engine, valid only from init to cleanup.
    FakeEngine* engine = nullptr;
    // What the stand-in window gives a start: one screen holding the window.
    recconfig::RecordInputs inputs;
    // Counts how often the controller asked for its inputs, so a test can show that a refused
    // start never asked.
    int inputsAsked = 0;

    // The whole start; true once the recording runs.
    bool start(int type)
    {
        // A refused or at once failed start returns here, without waiting.
        if (!c->start(type))
            return false;
        // A failed start leaves Starting as well, but for Idle. Leaving Starting within five
        // seconds is therefore not enough, and the phase must also be Recording.
        return QTest::qWaitFor([this] { return c->phase() != P::Starting; }, 5000) &&
               c->phase() == P::Recording;
    }

private slots:
    void init()
    {
        c = std::make_unique<RecordingController>();
        auto e = std::make_unique<FakeEngine>();
        // The address has to be taken before the move below, which leaves e empty.
        engine = e.get();
        c->setEngine(std::move(e));
        inputs = recconfig::RecordInputs();
        // A fixed start time makes the work file's name predictable: phasesInOrder expects
        // 1700000000000.
        inputs.startMs = 1700000000000;
        inputs.workFolder = dir.path();
        inputs.screens = {QRect(0, 0, 1280, 720)};
        // The centre of the single 1280 by 720 screen, so the window counts as being on it.
        inputs.windowCentre = QPoint(640, 360);
        inputs.chosenArea = QRect(100, 100, 320, 240);
        inputsAsked = 0;
        // The lambda hands out a copy of inputs as it is at the moment of the call, so changes a
        // test makes after init still reach the next start. The kind asked for is ignored.
        c->setStartInputs([this](int) {
            ++inputsAsked;
            return inputs;
        });
    }
    void cleanup()
    {
        c.reset();
        engine = nullptr;
    }

    void phasesInOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("suspendHoldMs");
        QTest::newRow("screen") << 2 << 0;
        // With a hold of 200 ms the paused piece is still closing when pause returns, so the wait
        // on m_bRecSuspending below has something to wait for.
        QTest::newRow("screen, the paused piece closes later") << 2 << 200;
        QTest::newRow("camera") << 0 << 0;
        QTest::newRow("sound") << 1 << 0;
    }
    void phasesInOrder()
    {
        QFETCH(int, type);
        QFETCH(int, suspendHoldMs);
        engine->suspendHoldMs = suspendHoldMs;
        // Must be built before the start, or the first Starting and the steps would be missed.
        Phases phases(*c);
        QSignalSpy stopped(c.get(), &RecordingController::encoderStopped);

        QVERIFY(start(type));
        const RecordingState& s = c->state();
        // The window's steps came while starting, the plan's names and area taken.
        QCOMPARE(phases.steps, QVector<S>({S::Planned, S::EncoderStarted}));
        // The step is set only while its signal goes out during the start. By the time the
        // recording runs it is back to None.
        QCOMPARE(s.m_startStep, S::None);
        QCOMPARE(s.m_rec_file, QStringLiteral("1700000000000"));
        QCOMPARE(engine->config.fileName, s.m_rec_filename);
        QCOMPARE(engine->config.folder, dir.path());
        // For type 2 the whole screen is taken, not the chosen area of 320 by 240 that init also
        // supplies.
        if (type >= 2)
            QCOMPARE(s.m_rtScreenArea, QRect(0, 0, 1280, 720));
        // Types 0 and 1 both set isRec, and type 1 sets isRecSound on top. Types from 2 up set
        // isRecScreen alone.
        QCOMPARE(s.isRecScreen, type >= 2);
        QCOMPARE(s.isRecSound, type == 1);
        QCOMPARE(s.isRec, type < 2);
        QVERIFY(s.isRecActive);
        // The clock starts at the encoder's first position (0.52 s).
        QVERIFY(s.m_recTime.elapsed() >= 520);

        QCOMPARE(c->pause(dir.path() + QLatin1Char('/')), RecordingController::Press::Done);
        QVERIFY(s.isRecPause);
        QCOMPARE(s.m_nPauseCount, 1);
        // Resuming before the piece has closed would give Held, not Done, so the test waits here
        // first.
        QTRY_VERIFY(!s.m_bRecSuspending);
        QCOMPARE(c->resume(), RecordingController::Press::Done);
        // A resume goes through Starting again until the encoder runs, which is why the phase is
        // waited for.
        QTRY_COMPARE(c->phase(), P::Recording);
        QVERIFY(!s.isRecPause);
        QVERIFY(engine->calls.contains(QStringLiteral("ResumeRecording %1 1").arg(type)));

        QCOMPARE(c->stop(), RecordingController::Press::Done);
        // The phase and isRecActive change within the call to stop, while encoderStopped comes
        // later through the event loop.
        QCOMPARE(c->phase(), P::Saving);
        QVERIFY(!s.isRecActive);
        QTRY_COMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first().first().toBool(), true);
        QVERIFY(!s.isRecScreen);
        // Saving lasts until this call. The screen flag is already clear once the encoder has
        // stopped, but the other kind flags are checked only after the save has ended.
        c->recordingEnded();
        QTRY_COMPARE(c->phase(), P::Idle);
        QVERIFY(!s.isRec && !s.isRecSound && !s.isRecScreen);
        // Starting and Recording appear twice, the second time for the resume.
        QCOMPARE(phases.seen,
                 QVector<P>({P::Starting, P::Recording, P::Paused, P::Starting, P::Recording, P::Saving, P::Idle}));
    }

    // One recording at a time: a start is refused from its own start to the
    // end of its save.
    void secondStartRefused()
    {
        // Keeps the controller in Starting long enough for the next two starts to meet it there.
        engine->quietReads = 20;
        QVERIFY(c->start(2));
        // Built after the accepted start, whose steps have all been told by the time start
        // returns. Any step seen from here on would come from a refused start.
        Phases phases(*c);
        QVERIFY(!c->start(2));
        QVERIFY(!c->begin(0));
        QTRY_COMPARE(c->phase(), P::Recording);
        QVERIFY(!c->start(1));
        QCOMPARE(c->pause(), RecordingController::Press::Done);
        QVERIFY(!c->start(2));
        c->stop();
        QCOMPARE(c->phase(), P::Saving);
        QVERIFY(!c->start(2));
        // Once saving, a second stop is refused outright and not held for later, because nothing
        // is left to stop.
        QCOMPARE(c->stop(), RecordingController::Press::Refused);
        // A refused start asks nothing of the window and tells it nothing.
        QCOMPARE(inputsAsked, 1);
        QVERIFY(phases.steps.isEmpty());
        // The refused calls asked for types 0 and 1 as well; neither may overwrite the kind of the
        // running recording.
        QCOMPARE(c->state().m_nRecType, 2);
        c->recordingEnded();
        QTRY_COMPARE(c->phase(), P::Idle);
        // begin is accepted again after Idle, yet it does not reach the engine: the count of
        // StartRecording calls below stays at 1.
        QVERIFY(c->begin(2));
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 2")), 1);
    }

    void failedStartBackToIdle_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QVector<RecordStartStep>>("steps");
        // The plan was made, but the engine's start result of 0 keeps EncoderStarted from being
        // told.
        QTest::newRow("the engine does not start") << "engine" << true << QVector<S>{S::Planned};
        QTest::newRow("the encoder reports a device error")
            << "device" << true << QVector<S>{S::Planned, S::EncoderStarted};
        // The folder is turned down before a plan exists, so no step is told at all.
        QTest::newRow("the work folder is open to others") << "folder" << true << QVector<S>{};
        // Given up, not failed: the window says why itself.
        QTest::newRow("no screen holds the window") << "screen" << false << QVector<S>{S::NoScreen};
    }
    void failedStartBackToIdle()
    {
        QFETCH(QString, cause);
        QFETCH(bool, failed);
        QFETCH(QVector<RecordStartStep>, steps);
        if (cause == QLatin1String("engine"))
            engine->startResult = 0;
        // The engine starts normally here, and the error is found only later in its progress line.
        // That is why this case also has the EncoderStarted step.
        if (cause == QLatin1String("device"))
            engine->progressLine = QStringLiteral("Could not record: no such device");
        const QString open = dir.filePath(QStringLiteral("open"));
        if (cause == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(open));
            // The permissions are set outright because those mkpath leaves depend on the process's
            // umask.
            QVERIFY(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther));
            inputs.workFolder = open;
        }
        // This point lies outside the only screen, 1280 by 720, so no screen holds the window.
        if (cause == QLatin1String("screen"))
            inputs.windowCentre = QPoint(5000, 5000);
        Phases phases(*c);
        const bool started = c->start(2);
        // Only the device error shows up after start has returned true. The other causes make
        // start itself return false.
        QCOMPARE(started, cause == QLatin1String("device"));
        QTRY_COMPARE(c->phase(), P::Idle);
        QCOMPARE(c->state().m_bStartFailed, failed);
        QVERIFY(!c->state().isRec && !c->state().isRecScreen && !c->state().isRecActive);
        // Even a start that fails before the engine is asked passes through Starting, so listeners
        // see the same pair in every case.
        QCOMPARE(phases.seen, QVector<P>({P::Starting, P::Idle}));
        QCOMPARE(phases.steps, steps);
        // The engine is told to record only from a private folder on a screen.
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 2")),
                 cause == QLatin1String("engine") || cause == QLatin1String("device") ? 1 : 0);
        // The left encoder is ended, and the next start goes.
        if (started)
            QVERIFY(engine->calls.contains(QStringLiteral("SetAbnormalRecStop")));
        // Each cause is undone, and the same controller must then start. This shows that a failed
        // start leaves nothing behind that blocks the next one.
        engine->startResult = 1;
        engine->progressLine = QStringLiteral("frame=   10 fps=30 time=00:00:00.52 bitrate= 800kbits/s");
        inputs.workFolder = dir.path();
        inputs.windowCentre = QPoint(640, 360);
        QVERIFY(start(2));
    }

    // A press during a wait is kept and carried out once the recording runs
    // (or once the paused piece is closed).
    void pressesKeptAndCarriedOut_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QVector<RecordPhase>>("after");
        // The after column lists only the phases from the press on. A held stop does not skip
        // Recording: the recording runs first and is then stopped.
        QTest::newRow("stop while starting")
            << "start" << "stop" << QVector<P>{P::Recording, P::Saving};
        QTest::newRow("pause while starting")
            << "start" << "pause" << QVector<P>{P::Recording, P::Paused};
        QTest::newRow("stop while resuming")
            << "resume" << "stop" << QVector<P>{P::Recording, P::Saving};
        QTest::newRow("pause while resuming")
            << "resume" << "pause" << QVector<P>{P::Recording, P::Paused};
        QTest::newRow("resume while the paused piece closes")
            << "suspend" << "resume" << QVector<P>{P::Starting, P::Recording};
    }
    void pressesKeptAndCarriedOut()
    {
        QFETCH(QString, during);
        QFETCH(QString, press);
        QFETCH(QVector<RecordPhase>, after);
        if (during == QLatin1String("start")) {
            // Prolongs Starting, so that the press below falls into the wait.
            engine->quietReads = 30;
            QVERIFY(c->start(2));
        } else {
            QVERIFY(start(2));
            // Set after the start and before the pause, so only the closing of the paused piece is
            // delayed.
            if (during == QLatin1String("suspend"))
                engine->suspendHoldMs = 300;
            QCOMPARE(c->pause(), RecordingController::Press::Done);
            if (during == QLatin1String("resume")) {
                // The hold is still 0 in this case, so the resume is accepted at once, and only
                // the encoder's new start is prolonged.
                engine->quietReads = 30;
                QCOMPARE(c->resume(), RecordingController::Press::Done);
                QCOMPARE(c->phase(), P::Starting);
            } else {
                QVERIFY(c->state().m_bRecSuspending);
            }
        }
        Phases phases(*c);
        const RecordingController::Press p =
            press == QLatin1String("stop") ? c->stop() : press == QLatin1String("pause") ? c->pause() : c->resume();
        QCOMPARE(p, RecordingController::Press::Held);
        // Nothing happened yet: the press waits.
        QVERIFY(phases.seen.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(phases.seen, after, 5000);
        // Gives a press that was wrongly kept a second time the chance to show itself as a further
        // phase.
        QTest::qWait(50);
        QCOMPARE(phases.seen, after);
    }

    // A stop while paused ends the recording at the pause.
    void stopWhilePausedEndsAtThePause()
    {
        QVERIFY(start(2));
        QTest::qWait(100);
        c->pause();
        const int pausedAt = c->state().recPauseTime;
        QTest::qWait(150);
        // The clock would be at least 150 ms past the pause by now. The end must still be the
        // pause time, so the stop may not read the running clock.
        c->stop();
        QCOMPARE(c->state().m_nRecEndTime, pausedAt);
        QCOMPARE(c->state().m_nPauseAt, pausedAt);
    }

    // Each change tells its own aspect once, and only when something changed.
    void signalsPerChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("signal");
        QTest::newRow("camera picture") << "preview" << "camPreviewChanged";
        QTest::newRow("screen area") << "area" << "areaChanged";
        QTest::newRow("video file") << "video" << "outputChanged";
        QTest::newRow("save result") << "save" << "outputChanged";
        QTest::newRow("time shown") << "time" << "clockChanged";
        QTest::newRow("restore list") << "restore" << "restoreChanged";
        // The kind flags have no signal of their own. They use phaseChanged although the phase
        // stays the same, and Phases has to allow for that.
        QTest::newRow("kind flags") << "kind" << "phaseChanged";
    }
    void signalsPerChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, signal);
        // The order matters: the spies are built in this order and found by index, and spies[3]
        // below has to be camPreviewChanged.
        const QStringList names{"phaseChanged", "encoderStopped", "clockChanged", "camPreviewChanged",
                                "areaChanged",  "outputChanged",  "restoreChanged", "engineChanged"};
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QString& n : names) {
            const QMetaObject* mo = c->metaObject();
            int index = -1;
            // Starting at methodOffset leaves out what is inherited from QObject, so only the
            // controller's own methods can match.
            for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
                if (mo->method(i).name() == n.toLatin1())
                    index = i;
            QVERIFY2(index >= 0, qPrintable(n));
            // The leading 2 is what Qt's SIGNAL macro puts before a signature. It lets the spy be
            // built from a name known only at run time.
            spies.push_back(std::make_unique<QSignalSpy>(c.get(), QByteArray("2") + mo->method(index).methodSignature()));
        }
        const std::map<QString, std::function<void()>> changes{
            {"preview", [this] { c->setCamPreviewShown(true); }},
            {"area", [this] { c->setScreenArea(QRect(0, 0, 640, 480)); }},
            {"video", [this] { c->setVideoOutput("/r/a.mp4", "/r", "a.mp4"); }},
            {"save", [this] { c->setSaveResult(false, "full disk"); }},
            {"time", [this] { c->showTime("0:00:03", 3); }},
            {"restore", [this] { c->setRestoreList({"1700000000000.mkv"}); }},
            {"kind", [this] { c->setKindFlags(false, true, false); }},
        };
        changes.at(change)();
        // All eight spies are checked, so a change that also tells another aspect fails just as a
        // missing signal does.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(spies[size_t(i)]->count(), names[i] == signal ? 1 : 0);
        // The picture's flag tells nothing when it stays as it is.
        if (change == QLatin1String("preview")) {
            c->setCamPreviewShown(true);
            QCOMPARE(spies[3]->count(), 1);
            QVERIFY(c->state().is_cam_preview_show);
        }
    }

    // The once-a-second tick: the time follows the clock, blinks while
    // paused, and the recording stops at the set time or when the encoder
    // has ended on its own.
    void tickStopsWhenDue_data()
    {
        QTest::addColumn<int>("autoStop");
        QTest::addColumn<int>("stopAtSecond");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("atSetTime");
        QTest::newRow("no set time, encoder running") << 0 << 0 << "running" << false << false;
        QTest::newRow("set time not reached") << 2 << 30 << "running" << false << false;
        // The set time is 0 h 0 min 1 s. The clock begins at 0.52 s and the test waits 0.6 s, so
        // about 1.12 s have passed and the stop is due.
        QTest::newRow("set time reached") << 2 << 1 << "running" << true << true;
        QTest::newRow("encoder gone") << 0 << 0 << "gone" << true << false;
        QTest::newRow("encoder wrote its closing summary") << 0 << 0 << "summary" << true << false;
    }
    void tickStopsWhenDue()
    {
        QFETCH(int, autoStop);
        QFETCH(int, stopAtSecond);
        QFETCH(QString, encoder);
        QFETCH(bool, stops);
        QFETCH(bool, atSetTime);
        QVERIFY(start(2));
        // The clock starts at the encoder's 0.52 s: a second has passed soon.
        QTest::qWait(600);
        // The tick returns true while the recording runs and false while it is paused.
        QVERIFY(c->tickClock());
        QVERIFY(c->state().m_nRecSeconds >= 1);
        QCOMPARE(c->state().m_strRecTime, rectime::TimeText(c->state().m_nRecSeconds * 1000));
        // Changed only now, because the start above needs a running encoder.
        if (encoder == QLatin1String("gone"))
            engine->running = false;
        // The engine still counts as running here; the closing summary in its progress line is
        // enough to end the recording.
        if (encoder == QLatin1String("summary"))
            engine->progressLine = QStringLiteral("video:1200kB audio:0kB subtitle:0kB");
        QCOMPARE(c->stopWhenDue(autoStop, 0, 0, stopAtSecond), stops);
        QCOMPARE(c->phase(), stops ? P::Saving : P::Recording);
        QCOMPARE(c->state().m_bAutoStopped, atSetTime);
        // A stop counts as abnormal only when it was not the set time that caused it, and only
        // then is the engine told so.
        QCOMPARE(c->state().m_bAbnormalStop, stops && !atSetTime);
        QCOMPARE(engine->calls.contains(QStringLiteral("SetAbnormalRecStop")), stops && !atSetTime);
    }
    void tickBlinksWhilePaused()
    {
        QVERIFY(start(2));
        c->pause();
        const QString shown = c->state().m_strRecTime;
        const bool blink = c->state().m_bRecTimeBlink;
        // Two ticks bring the blink flag back to where it was, and the text shown must not move in
        // between.
        QVERIFY(!c->tickClock());
        QCOMPARE(c->state().m_bRecTimeBlink, !blink);
        QVERIFY(!c->tickClock());
        QCOMPARE(c->state().m_bRecTimeBlink, blink);
        QCOMPARE(c->state().m_strRecTime, shown);
    }

    // The save's own thread ends the recording; the phase comes on the
    // controller's thread.
    void recordingEndedFromTheSaveThread()
    {
        QVERIFY(start(1));
        c->stop();
        // Waits for the stop to finish, so that its own signals cannot reach the connection made
        // below.
        QTRY_VERIFY(!c->state().m_bRecStopping);
        QThread* onThread = nullptr;
        connect(c.get(), &RecordingController::phaseChanged, this,
                [&onThread] { onThread = QThread::currentThread(); });
        std::thread saver([this] { c->recordingEnded(); });
        // Joining blocks this thread without turning its event loop. recordingEnded therefore must
        // not wait for the controller's thread, or neither would go on.
        saver.join();
        QVERIFY(!c->state().isRec);
        QCOMPARE(c->phase(), P::Idle);
        // The state is already Idle after the join, while the signal may arrive only once events
        // are handled, so it is waited for.
        QTRY_VERIFY(onThread);
        QCOMPARE(onThread, thread());
    }
};

QTEST_GUILESS_MAIN(TestRecordingController)
#include "tst_recording_controller.moc"
