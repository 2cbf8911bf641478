// A recording in the real main window on a fake engine: every record, pause
// and screen control reaches its slot; start, pause, resume, stop and save run
// through; the area choice decides what is captured; failures are told.

#include "mainwindow/Note_MainDialog.h"
#include "tests/recording/StartRecording.h"

#include "drawing/DrawingEngine.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/RecordSaveFlow.h"
#include "recording/clock/RecordTimes.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/controls/SelectDlg.h"
#include "recording/widgets/CountDownWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/recording/FakeEngine.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

// Whether anything listens to a signal, asked the way a QObject asks itself.
struct ConnectionProbe : QObject {
    static bool connected(const QObject* sender, const QMetaMethod& signal)
    {
        const auto ask = &ConnectionProbe::isSignalConnected;
        return (sender->*ask)(signal);
    }
};

// The longest gap between the 10 ms ticks of a timer of the window's thread
// since it was made. The checks allow under half the
// stand-in's own wait: a loaded machine holds the loop for a while of its
// own, a wait on the GUI thread for the whole of it.
struct TickGaps {
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer tick;
    explicit TickGaps(QObject* owner)
    {
        QObject::connect(&tick, &QTimer::timeout, owner,
                         [this] { longest = qMax(longest, since.restart()); });
        tick.start(10);
        since.start();
    }
};

class TestRecordingFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    FakeEngine* engine = nullptr;
    QTemporaryDir recordings;
    QStringList detached;

    void newEngine()
    {
        auto fake = std::make_unique<FakeEngine>();
        engine = fake.get();
        w->SetRecordingEngine(std::move(fake));
    }
    // The modal dialogs no test answers are rejected by the test window's guard.
    void pauseGuard(bool paused)
    {
        for (QTimer* t : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            paused ? t->stop() : t->start(50);
    }
    void waitForSave()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRec && !w->Rec().isRecScreen, 20000);
        QTest::qWait(100);
    }
    QVector<int> markKinds() const
    {
        QVector<int> kinds;
        for (const EventMaster& em : w->Draw().store.EMList[0])
            kinds.append(em.KD);
        return kinds;
    }
    const EventMaster* lastMark(int kind) const
    {
        const auto& list = w->Draw().store.EMList[0];
        for (int i = list.size() - 1; i >= 0; --i)
            if (list[i].KD == kind)
                return &list[i];
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The stand-in engine's clip is made by ffmpeg once; made here, its
        // wait falls on no test's timing.
        QVERIFY(!FakeEngine::clip().isEmpty());
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
        w->SetDetachedRunner([this](const QString& program, const QStringList& args) {
            detached << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return true;
        });
    }
    void cleanupTestCase() { w.reset(); }

    void everyControlIsConnected_data()
    {
        QTest::addColumn<QObject*>("sender");
        QTest::addColumn<QByteArray>("signal");
        const auto row = [](const char* name, QObject* sender, const char* signal) {
            QTest::newRow(name) << sender << QByteArray(signal);
        };
        // Made in initTestCase, which runs before the data function.
        Note_MainDialog* m = w.get();
        const std::pair<const char*, QObject*> bars[] = {{"first docked bar", m->HorizontalWidget},
                                                         {"second docked bar", m->HorizontalWidget2},
                                                         {"floating bar", m->FloatingWidgetNew}};
        for (const auto& [name, bar] : bars) {
            const QByteArray n = name;
            row(n + " record", bar, "Signal_Record(int,int)");
            row(n + " pause", bar, "Signal_RecordPause()");
            row(n + " preview", bar, "Signal_PreviewSH(bool)");
        }
        row("win bar record screen", m->WindowModeFloatingWidgetNew, "Signal_WinModeRecordScreen()");
        row("win bar pause", m->WindowModeFloatingWidgetNew, "Signal_Pause()");
        row("win bar screen", m->WindowModeFloatingWidgetNew, "Signal_Screen(QPoint)");
        row("win bar area", m->WindowModeFloatingWidgetNew, "Signal_ActivateAreaWidget()");
        row("kind popup start", m->RecordSelectWidgetNew, "Signal_RecStart(int)");
        row("kind popup countdown", m->RecordSelectWidgetNew, "Signal_RecStartWithCountDown(int)");
        row("source popup monitor", m->ScreenSelectWidgetNew, "Signal_SelectScreen()");
        row("source popup area", m->ScreenSelectWidgetNew, "Signal_SelectRecordArea()");
        row("area tool rect", m->m_RecordAreaWidget, "Signal_RecordAreaRectChanged(QRect)");
        row("area tool bar", m->m_RecordAreaWidget, "Signal_ActivateWinModeFloating()");
        row("pause overlay", m->PauseWidget, "Signal_Resume()");
        row("prompt", m->FileNameWidget, "Signal_FileName(QString)");
        row("countdown start", m->m_CountDownWidget, "Signal_RunOptRecStart(int)");
        row("countdown cancel", m->m_CountDownWidget, "Signal_ScreenInfoCancel()");
        row("save watcher", &m->Tasks().m_ThreadSave, "finished()");
    }
    void everyControlIsConnected()
    {
        QFETCH(QObject*, sender);
        QFETCH(QByteArray, signal);
        QVERIFY(sender);
        const int index = sender->metaObject()->indexOfSignal(signal.constData());
        QVERIFY2(index >= 0, signal.constData());
        QVERIFY(ConnectionProbe::connected(sender, sender->metaObject()->method(index)));
    }

    void areaChoiceDecidesTheCapture()
    {
        newEngine();
        const QRect monitor = QGuiApplication::primaryScreen()->geometry();
        // The area button's first show: half the monitor, centred.
        w->SlotSelectRecordArea();
        QVERIFY(w->m_RecordAreaWidget->isVisible());
        const QRect half(monitor.x() + monitor.width() / 4, monitor.y() + monitor.height() / 4,
                         monitor.width() / 2, monitor.height() / 2);
        QCOMPARE(w->m_RecordAreaWidget->geometry(), half);
        QCOMPARE(w->Rec().m_rtScreenArea, half);
        w->SlotSelectRecordArea();
        QVERIFY(!w->m_RecordAreaWidget->isVisible());

        const QRect chosen(monitor.x() + 40, monitor.y() + 30, 320, 240);
        w->Slot_RecordAreaRectChanged(chosen);
        QCOMPARE(w->Config().ScreenRecordMonitorRT,
                 QStringLiteral("%1/%2/320/240").arg(chosen.x()).arg(chosen.y()));
        QVERIFY(startRecording(*w, 3));
        QVERIFY(w->Rec().isRecScreen);
        QCOMPARE(engine->config.captureRect, QRect(chosen.x() + 1, chosen.y() + 1, 319, 239));
        QCOMPARE(engine->config.resolution,
                 QStringLiteral("%1x%2").arg(monitor.width()).arg(monitor.height()));
        // The red edge lies just outside what is recorded.
        QVERIFY(w->m_RecordAreaWidget2->isVisible());
        QCOMPARE(w->m_RecordAreaWidget2->geometry(), chosen.adjusted(-4, -4, 4, 4));
        w->OptRecordStop();
        QVERIFY(!w->m_RecordAreaWidget2->isVisible());
        waitForSave();

        // A monitor recording takes the monitor under the window.
        QVERIFY(startRecording(*w, 2));
        QCOMPARE(engine->config.captureRect, monitor.adjusted(1, 1, 0, 0));
        w->OptRecordStop();
        waitForSave();
    }

    // Following the pen, the highlight takes the window-mode bar's checked
    // colour, whatever the board bar's colour slots hold.
    void highlightFollowsTheWindowModeBarColour()
    {
        newEngine();
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        QVERIFY(bar && w->m_HighlightWidget);
        const bool hook = is_hook_set;
        is_hook_set = true;
        w->Settings().setRecordOption(&ConfigInfo::use_cursorhighlight, true);
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_pen_check, true);
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_color_tran, 90);
        w->Settings().setToolChoice(&ConfigInfo::PenColor1Index, 1);
        w->Settings().setToolChoice(&ConfigInfo::PenColor2Index, 2);
        bar->OptColorBtnTemp(5, 9);
        for (const int checked : {1, 2}) {
            bar->SetColorBtnChecked(checked);
            QVERIFY(startRecording(*w, 2));
            QVERIFY(w->Rec().isRecScreen);
            QColor expected = bar->m_penColors[checked == 1 ? 5 : 9];
            expected.setAlpha(90);
            QCOMPARE(w->m_HighlightWidget->Color(), expected);
            w->OptRecordStop();
            waitForSave();
        }
        w->Settings().setRecordOption(&ConfigInfo::use_cursorhighlight, false);
        is_hook_set = hook;
    }

    void startPauseResumeStopSave()
    {
        newEngine();
        w->Draw().store.EMList[0].clear();
        const QDir out(recordings.path());
        const int before = out.entryList({"*.mp4"}, QDir::Files).size();

        // The docked bar's record button offers the kinds; the screen starts
        // a monitor recording.
        w->HorizontalWidget->OptRecord();
        QVERIFY(w->RecordSelectWidgetNew->isVisible());
        w->RecordSelectWidgetNew->button(2)->click();
        QTRY_VERIFY(w->Rec().isRecScreen);
        QVERIFY(engine->calls.contains(QStringLiteral("StartRecording 2")));
        QVERIFY(w->Rec().isRecActive);
        QVERIFY(!w->Rec().isRec);
        // The clock was set to the encoder's 0.52 s.
        QVERIFY(w->Rec().m_recTime.elapsed() >= 520);
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().m_strRecTime != QStringLiteral("0:00:00"), 5000);

        // Pause from the floating bar's pause signal; the overlay's resume
        // button answers the pause dialog.
        pauseGuard(true);
        bool pausedBoardShown = false;
        QTimer::singleShot(300, this, [this, &pausedBoardShown] {
            pausedBoardShown = w->PauseWidget->isVisible();
            w->PauseWidget->resumeButton()->click();
        });
        emit w->FloatingWidgetNew->Signal_RecordPause();
        pauseGuard(false);
        QVERIFY(pausedBoardShown);
        // The paused board is gone before the encoder's next piece films.
        QVERIFY(!w->PauseWidget->isVisible());
        QTRY_VERIFY(!w->Rec().isRecPause);
        const int clockAtResume = w->Rec().m_recTime.elapsed();
        QCOMPARE(w->Rec().m_nPauseCount, 1);
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecording")));
        QVERIFY(engine->calls.contains(QStringLiteral("ResumeRecording 2 1")));
        const EventMaster* pauseMark = lastMark(38);
        QVERIFY(pauseMark);
        const int pauseAt = pauseMark->MP;
        // The resumed piece counts from the encoder's 0.52 s in it.
        QVERIFY2(clockAtResume >= pauseAt + 520 && clockAtResume < pauseAt + 520 + 2000,
                 qPrintable(QStringLiteral("pause %1, resumed clock %2").arg(pauseAt).arg(clockAtResume)));
        QTest::qWait(300);
        // A second press of the record button stops; its seconds join the
        // run's total that the usage report sends.
        const int totalBefore = w->Rec().m_nRecSecondsTotal;
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().m_nRecSeconds >= 1, 5000);
        const int shown = w->Rec().m_nRecSeconds;
        w->HorizontalWidget->OptRecord();
        QVERIFY(!w->Rec().isRecActive);
        QCOMPARE(w->Rec().m_nRecSecondsTotal, totalBefore + shown);
        QCOMPARE(w->Rec().m_nRecSeconds, 0);
        waitForSave();
        QCOMPARE(markKinds(), QVector<int>({34, 38, 35}));
        QVERIFY(lastMark(35)->MP > pauseAt);

        QVERIFY(engine->calls.contains(QStringLiteral("MergeRecording 1")));
        const QStringList videos = out.entryList({"Vistrel_*.mp4"}, QDir::Files);
        QCOMPARE(videos.size(), before + 1);
        QVERIFY(!w->Rec().m_strMp4_fullpath.isEmpty());
        QVERIFY(QFile::exists(w->Rec().m_strMp4_fullpath));
        // The pieces are gone from the work folder once the video is safe.
        QVERIFY(!QFile::exists(engine->piece(0)));
        QVERIFY(!QFile::exists(engine->piece(1)));
        QVERIFY(w->Rec().m_bRecSaveOk);
        QCOMPARE(w->HorizontalWidget->isEnabled(), true);
    }

    // The start waits for the encoder's first position from the event loop:
    // the busy picture shows, the window's timers run, and a stop pressed
    // meanwhile is kept and done once the recording runs.
    void startWaitsForTheEncoderWithoutHoldingTheWindow()
    {
        newEngine();
        engine->quietReads = 100; // about a second of "encoder starting"
        TickGaps gaps(this);
        w->OptRecStart(2);
        QVERIFY(w->RecordStarting());
        QVERIFY(!w->Rec().isRecScreen);
        auto* busy = w->findChild<QLabel*>(QStringLiteral("RecBusyLabel"));
        QVERIFY(busy && busy->isVisible() && busy->movie() && !w->isEnabled());
        // The bars say it is on its way.
        QCOMPARE(w->Rec().m_strRecTime, rectime::StartingText());
        w->OptRecStart(2); // a second start is refused
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 2")), 1);
        QTRY_VERIFY(!w->RecordStarting());
        QVERIFY(w->Rec().isRecScreen);
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("RecBusyLabel")));
        QVERIFY(w->isEnabled());
        QVERIFY2(gaps.longest < 400, qPrintable(QString::number(gaps.longest)));
        w->OptRecordStop();
        waitForSave();

        // A stop pressed while the encoder starts: the recording starts and stops.
        newEngine();
        w->Draw().store.EMList[0].clear();
        engine->quietReads = 30;
        w->OptRecStart(2);
        QVERIFY(w->RecordStarting());
        w->OptRecordStop();
        QVERIFY(w->Rec().isRecActive);
        QVERIFY(!engine->calls.contains(QStringLiteral("StopRecording")));
        waitForSave();
        QCOMPARE(markKinds(), QVector<int>({34, 35}));
        QVERIFY(engine->calls.contains(QStringLiteral("StopRecording")));
    }

    // The level meter's input is found and opened while a recording starts:
    // a sound server slow to answer holds neither the start nor the window.
    void slowSoundServerDoesNotHoldTheStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sound") << 1;
        QTest::newRow("screen") << 2;
    }
    void slowSoundServerDoesNotHoldTheStart()
    {
        QFETCH(int, kind);
        newEngine();
        auto asked = std::make_shared<std::atomic<int>>(0);
        auto onGuiThread = std::make_shared<std::atomic<bool>>(false);
        QThread* gui = QThread::currentThread();
        w->Devices().setInputFinder([asked, onGuiThread, gui](const QString&, const QString&) {
            if (QThread::currentThread() == gui)
                *onGuiThread = true;
            QThread::msleep(1500);
            ++*asked;
            return QAudioDeviceInfo();
        });
        const QString mic = w->Devices().state().m_strMicDevice;
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
        struct Restore {
            Note_MainDialog* w;
            QString mic;
            ~Restore()
            {
                w->Devices().chooseMicrophone(mic);
                w->Devices().setInputFinder(&LevelMeter::findInput);
            }
        } restore{w.get(), mic};
        TickGaps gaps(this);
        QVERIFY(startRecording(*w, kind));
        QVERIFY(w->Rec().isRecActive);
        QTRY_VERIFY_WITH_TIMEOUT(asked->load() > 0, 5000);
        QVERIFY(!onGuiThread->load());
        QVERIFY2(gaps.longest < 750, qPrintable(QString::number(gaps.longest)));
        w->OptRecordStop();
        waitForSave();
    }

    // Before the hardware check has an answer a recording encodes in
    // software at once, rather than wait for the trial encodes.
    void startDoesNotWaitForTheHardwareCheck()
    {
        newEngine();
        engine->hardwareReady = false;
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        QVERIFY(!engine->calls.contains(QStringLiteral("GPUHardwareCheck")));
        QCOMPARE(w->Devices().state().m_nGpuOption, 0);
        w->OptRecordStop();
        waitForSave();
        engine->hardwareReady = true;
        QVERIFY(startRecording(*w, 2));
        QVERIFY(engine->calls.contains(QStringLiteral("GPUHardwareCheck")));
        w->OptRecordStop();
        waitForSave();
    }

    // A pause's encoder catches up and closes its piece from the event loop;
    // a resume pressed meanwhile starts the next piece once it is closed.
    void pauseClosesThePieceWithoutHoldingTheWindow()
    {
        newEngine();
        w->Draw().store.EMList[0].clear();
        w->WindowMode().setActive(true); // no pause dialog
        QVERIFY(startRecording(*w, 2));
        QTest::qWait(200);
        engine->suspendHoldMs = 800;
        TickGaps gaps(this);
        w->OptRecordPause();
        QVERIFY(w->Rec().isRecPause);
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecordingLater")));
        w->OptRecordPause(); // the resume, while the piece closes
        QVERIFY(!engine->calls.contains(QStringLiteral("ResumeRecording 2 1")));
        QVERIFY(w->Rec().isRecPause);
        QTRY_VERIFY_WITH_TIMEOUT(engine->calls.contains(QStringLiteral("ResumeRecording 2 1")), 5000);
        QTRY_VERIFY(!w->Rec().isRecPause);
        QVERIFY2(gaps.longest < 400, qPrintable(QString::number(gaps.longest)));
        engine->suspendHoldMs = 0;
        w->WindowMode().setActive(false);
        w->OptRecordStop();
        waitForSave();
        QCOMPARE(markKinds(), QVector<int>({34, 38, 35}));
    }

    // Camera and sound pauses alike: the piece closes from the event loop,
    // then its events take the closed piece's length; a resume or a stop
    // pressed meanwhile follows once it is closed.
    void pieceLengthPauseWithoutHoldingTheWindow_data()
    {
        QTest::addColumn<bool>("stopMeanwhile");
        QTest::newRow("resume meanwhile") << false;
        QTest::newRow("stop meanwhile") << true;
    }
    void pieceLengthPauseWithoutHoldingTheWindow()
    {
        QFETCH(bool, stopMeanwhile);
        newEngine();
        w->Draw().store.EMList[0].clear();
        w->WindowMode().setActive(true);                 // no pause dialog
        engine->duration = QStringLiteral("0:00:03.00"); // the piece the encoder closed
        QVERIFY(startRecording(*w, 1));
        QVERIFY(w->Rec().isRecSound);
        QTest::qWait(200);
        engine->suspendHoldMs = 800;
        TickGaps gaps(this);
        w->OptRecordPause();
        QVERIFY(w->Rec().isRecPause);
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecordingLater")));
        const int pauseAt = lastMark(38)->MP;
        QVERIFY(pauseAt < 2000);
        if (stopMeanwhile) {
            w->OptRecordStop();
            QVERIFY(w->Rec().isRecActive);
            QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 5000);
        } else {
            w->OptRecordPause(); // the resume
            QVERIFY(!engine->calls.contains(QStringLiteral("ResumeRecording 1 1")));
            QTRY_VERIFY_WITH_TIMEOUT(engine->calls.contains(QStringLiteral("ResumeRecording 1 1")), 5000);
            QTRY_VERIFY(!w->Rec().isRecPause);
        }
        QVERIFY2(gaps.longest < 400, qPrintable(QString::number(gaps.longest)));
        // The piece's events moved to its 3 s (and the 200 ms the shift adds).
        QCOMPARE(lastMark(38)->MP, 3200);
        engine->suspendHoldMs = 0;
        w->WindowMode().setActive(false);
        if (!stopMeanwhile) {
            // The next piece counts on from the closed piece's length.
            QVERIFY(w->Rec().m_recTime.elapsed() >= 3000);
            w->OptRecordStop();
        }
        waitForSave();
        QCOMPARE(markKinds(), QVector<int>({34, 38, 35}));
        if (stopMeanwhile)
            QCOMPARE(w->Rec().m_nRecEndTime, 3000);
        engine->duration = QStringLiteral("0:00:01.00");
    }

    void windowAnswersWhileTheEncoderCloses()
    {
        // The encoder takes 1.5 s to catch up and close: meanwhile the window
        // paints and its timers fire, "Saving ..." is shown and no new
        // recording starts; the save follows the close.
        newEngine();
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        QTest::qWait(300);
        engine->stopHoldMs = 1500;
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        bool savingShown = false;
        int paints = 0;
        struct PaintCount : QObject {
            int* n;
            explicit PaintCount(int* count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                return false;
            }
        } counter(&paints);
        w->installEventFilter(&counter);
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            longestGap = qMax(longestGap, sinceTick.restart());
            savingShown = savingShown || (w->ProgressWidget2 && w->ProgressWidget2->isVisible());
        });
        tick.start(10);
        sinceTick.start();
        QElapsedTimer stop;
        stop.start();
        w->OptRecordStop();
        const qint64 returnedAfter = stop.elapsed();
        QVERIFY(w->Rec().m_bRecStopping);
        QVERIFY(startRecording(*w, 2)); // refused while the file is closing
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 2")), 1);
        QTest::qWait(200);
        w->update();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().m_bRecStopping, 10000);
        const qint64 closedAfter = stop.elapsed();
        tick.stop();
        w->removeEventFilter(&counter);
        waitForSave();
        QVERIFY2(returnedAfter < 100 && longestGap < 100,
                 qPrintable(QStringLiteral("stop returned after %1 ms, longest gap %2 ms")
                                .arg(returnedAfter)
                                .arg(longestGap)));
        QVERIFY(closedAfter >= 1400);
        QVERIFY(paints > 0);
        QVERIFY(savingShown);
        QVERIFY(w->Rec().m_bRecSaveOk);
        QVERIFY(QFile::exists(w->Rec().m_strMp4_fullpath));
        engine->stopHoldMs = 0;
    }

    void viewAsAtTheStopComesBack()
    {
        const QString key = w->Board().state().m_curr_note.create_data;
        w->ZoomByScale(2.0f, true, 40, 30, false);
        QCOMPARE(w->View().state().m_scale, 2.0);
        w->SaveFlow().takeViewSnapshot();
        // What a packing does meanwhile: other zoom, other place.
        w->ZoomByScale(1.0f, false, 0, 0, false);
        NoteInfo elsewhere = w->Board().state().m_curr_note;
        elsewhere.create_data = QStringLiteral("elsewhere");
        w->Board().setCurrentNote(elsewhere);
        w->SaveFlow().restoreViewSnapshot();
        QCOMPARE(w->View().state().m_scale, 2.0);
        QCOMPARE(w->Board().state().m_curr_note.create_data, key);
        QCOMPARE(w->findChild<QScrollBar*>(QStringLiteral("horizontalScrollBar"))->value(), 40);
        QCOMPARE(w->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"))->value(), 30);
        w->ZoomByScale(1.0f, false, 0, 0, false);
    }

    void stopWhilePausedEndsAtThePause()
    {
        newEngine();
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        QTest::qWait(200);
        // The guard rejects the pause dialog: that is its stop button.
        w->OptRecordPause();
        waitForSave();
        QVERIFY(engine->calls.contains(QStringLiteral("SetAbnormalRecStop")));
        QCOMPARE(lastMark(35)->MP, lastMark(38)->MP);
        QCOMPARE(w->Rec().m_nRecEndTime, lastMark(38)->MP);
    }

    // A video that went without its sound says so in the finished dialog,
    // in the language file's text; one with all its sound says nothing.
    void soundlessVideoIsToldWhenFinished_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("sound missing") << QStringList{QStringLiteral("Could not find the PC sound source")};
        QTest::newRow("all sound there") << QStringList();
    }
    void soundlessVideoIsToldWhenFinished()
    {
        QFETCH(QStringList, missing);
        newEngine();
        engine->missingSound = missing;
        QString notice = QStringLiteral("(no dialog)");
        pauseGuard(true);
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (w->Rec().m_pSelectDlg && w->Rec().m_pSelectDlg->isVisible()) {
                notice = w->Rec().m_pSelectDlg->Notice();
                w->Rec().m_pSelectDlg->slot_btn_close();
            }
        });
        poll.start(20);
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        QTest::qWait(200);
        w->OptRecordStop();
        waitForSave();
        QTRY_VERIFY_WITH_TIMEOUT(notice != QStringLiteral("(no dialog)"), 20000);
        poll.stop();
        pauseGuard(false);
        QCOMPARE(notice, missing.isEmpty() ? QString() : w->text(LangGroup::Messages, 290));
        QCOMPARE(notice.isEmpty(), missing.isEmpty());
    }

    void failedStopIsToldAndTheFileKept()
    {
        newEngine();
        engine->stopResult = 0;
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        const QString media = engine->piece(0);
        w->OptRecordStop();
        waitForSave();
        QVERIFY(!w->Rec().m_bRecSaveOk);
        QVERIFY(!w->Rec().m_strRecSaveError.isEmpty());
        QVERIFY(QFile::exists(media));
        QVERIFY(w->Rec().m_strMp4_fullpath.isEmpty());
        QFile::remove(media);
    }

    void refusedStartLeavesTheWindowIdle()
    {
        newEngine();
        engine->startResult = 0;
        QVERIFY(startRecording(*w, 2));
        QVERIFY(!w->Rec().isRec && !w->Rec().isRecScreen && !w->Rec().isRecActive);

        newEngine();
        engine->progressLine = QStringLiteral("Could not open display");
        QVERIFY(startRecording(*w, 2));
        QVERIFY(!w->Rec().isRec && !w->Rec().isRecScreen && !w->Rec().isRecActive);
        QVERIFY(!engine->running);

        // An encoder that never reports is given up after its bounded wait.
        newEngine();
        engine->quietReads = 1 << 30;
        QVERIFY(startRecording(*w, 2));
        QVERIFY(!w->Rec().isRec && !w->Rec().isRecScreen && !w->Rec().isRecActive);
        QVERIFY(!engine->running);
    }

    void promptNameReplacesTheOldFileOnlyOnSuccess()
    {
        newEngine();
        const QString named = QDir(recordings.path()).filePath(QStringLiteral("lesson.mp4"));
        QFile old(named);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old lesson");
        old.close();
        w->Settings().setRecordOption(&ConfigInfo::Name, true);
        pauseGuard(true);
        QTimer::singleShot(200, this, [this] {
            w->FileNameWidget->nameEdit()->setText(QStringLiteral("lesson"));
            emit w->FileNameWidget->Signal_FileName(QStringLiteral("lesson"));
            w->FileNameWidget->hide();
        });
        QVERIFY(w->SetCheck_PreRecStart(2));
        pauseGuard(false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        QCOMPARE(w->Rec().m_qdc_SaveAs_PathName, named);
        QVERIFY(QFile::exists(named)); // still the old one

        // A failed stop keeps the old file.
        engine->stopResult = 0;
        QVERIFY(startRecording(*w, 2));
        w->OptRecordStop();
        waitForSave();
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old lesson"));
        old.close();
    }

    void automaticStopRunsTheChosenAction()
    {
        newEngine();
        w->Settings().setRecordOption(&ConfigInfo::AutoStop, 2);
        w->Settings().setRecordOption(&ConfigInfo::ASHour, 0);
        w->Settings().setRecordOption(&ConfigInfo::ASMinute, 0);
        w->Settings().setRecordOption(&ConfigInfo::ASSecond, 1);
        w->Settings().setRecordOption(&ConfigInfo::ASNextAction, 3);
        detached.clear();
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 10000);
        waitForSave();
        QCOMPARE(detached, QStringList({QStringLiteral("systemctl suspend")}));
        QVERIFY(w->isVisible()); // suspending leaves the program open
        w->Settings().setRecordOption(&ConfigInfo::AutoStop, 0);
    }

    void boardShortcutsRecordAndPause()
    {
        newEngine();
        w->Settings().setShortcut(1, true, w->Config().ShortKeyValue(1));
        w->Settings().setShortcut(1, w->Config().ShortKeyUse(1), QStringLiteral("F12"));
        w->Settings().setShortcut(2, true, w->Config().ShortKeyValue(2));
        w->Settings().setShortcut(2, w->Config().ShortKeyUse(2), QStringLiteral("Shift+F12"));
        w->ShortCutKeyQuenda(false, false, false, QStringLiteral("F12"));
        QTRY_VERIFY(w->Rec().isRecScreen);
        // The pause dialog is rejected by the guard: its stop.
        w->ShortCutKeyQuenda(false, true, false, QStringLiteral("F12"));
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecording")));
        QVERIFY(!w->Rec().isRecActive);
        waitForSave();

        newEngine();
        w->ShortCutKeyQuenda(false, false, false, QStringLiteral("F12"));
        QTRY_VERIFY(w->Rec().isRecScreen);
        w->ShortCutKeyQuenda(false, false, false, QStringLiteral("F12"));
        QVERIFY(!w->Rec().isRecActive);
        QVERIFY(engine->calls.contains(QStringLiteral("StopRecording")));
        waitForSave();
    }

    // The floating bar of menu location 5 during a board-mode recording: its
    // level meter is fed, a device refresh keeps its recording items, and a
    // pause leaves the hidden window-mode bar alone.
    void floatingBarRecording()
    {
        newEngine();
        w->OptConfig_MenuLocation(5, false);
        Note_FloatingWidgetNew* bar = w->FloatingWidgetNew;
        QSignalSpy windowBarUses(w->WindowModeFloatingWidgetNew,
                                 &Note_WindowModeFloatingWidgetNew::Signal_FunctionLog_Count);
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        const auto recordItemsShown = [bar] {
            for (const char* name : {"Btn_RecPause", "label_RectimeInfo", "progressBar_Mic"}) {
                auto* item = bar->findChild<QWidget*>(QLatin1String(name));
                if (!item || !item->isVisible())
                    return false;
            }
            return true;
        };
        QVERIFY(recordItemsShown());
        w->ShowMicLevel(42);
        QCOMPARE(bar->findChild<QProgressBar*>(QStringLiteral("progressBar_Mic"))->value(), 42);

        // Without the engine the device lists count as changed.
        std::unique_ptr<kestrum::KestrumEngine> held = w->Recording().takeEngine();
        w->CheckUSBDevice();
        w->SetRecordingEngine(std::move(held));
        QVERIFY(recordItemsShown());

        // The pause dialog is rejected by the guard: its stop.
        w->OptRecordPause();
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecording")));
        QCOMPARE(windowBarUses.size(), 0);
        waitForSave();
        w->OptConfig_MenuLocation(1, false);
    }

    void vanishedEncoderEndsTheRecording()
    {
        newEngine();
        QVERIFY(startRecording(*w, 2));
        QVERIFY(w->Rec().isRecScreen);
        engine->running = false;
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 10000);
        QVERIFY(engine->calls.contains(QStringLiteral("SetAbnormalRecStop")));
        waitForSave();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestRecordingFlow)
#include "tst_recording_flow.moc"
