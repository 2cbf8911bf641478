/*
 * Carries a recording through its phases, Idle, Starting, Recording, Paused, Saving and back to
 * Idle, and writes the shared RecordingState on the way. start() plans the files, launches the
 * engine and leaves an encoder wait running; finishStart() moves to Recording when that wait ends
 * well. Pause and stop change the phase at once while the engine closes its file later, and
 * presses that come too early are held and replayed. After stopped() the phase stays at Saving
 * until recordingEnded() or saveEnded() is called.
 */
#include "recording/control/RecordingController.h"

#include "core/state/SetAndTell.h"

#include "recording/config/EncoderLines.h"
#include "recording/clock/RecordTimes.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/WorkFolder.h"
#include "recording/restore/RecordingRestore.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

RecordingController::RecordingController(QObject* parent) : QObject(parent) {}

void RecordingController::notify(std::function<void()> emitter)
{
    // On the object's own thread the signal goes out before notify() returns; from another thread
    // it is queued, so listeners run later and may see newer state.
    if (QThread::currentThread() == thread())
        emitter();
    else
        QMetaObject::invokeMethod(this, std::move(emitter), Qt::QueuedConnection);
}

void RecordingController::setPhase(RecordPhase phase)
{
    const RecordPhase before = m_state.phase;
    // The state is written first, so a listener reading the phase sees the new value. Both phases
    // are captured by value because a queued emit may run after a further change.
    m_state.phase = phase;
    notify([this, phase, before] { emit phaseChanged(phase, before); });
}

// ---- the engine ------------------------------------------------------------

void RecordingController::setEngine(std::unique_ptr<kestrum::KestrumEngine> engine)
{
    m_state.m_recEngine = std::move(engine);
    emit engineChanged();
}

std::unique_ptr<kestrum::KestrumEngine> RecordingController::takeEngine()
{
    // The member is empty before the signal goes out, so listeners already find no engine;
    // ownership passes to the caller.
    std::unique_ptr<kestrum::KestrumEngine> engine = std::move(m_state.m_recEngine);
    emit engineChanged();
    return engine;
}

void RecordingController::setEncoderPath(const QString& path)
{
    m_state.m_encoderPath = path;
    emit engineChanged();
}

void RecordingController::setDetachedRunner(Runner runner)
{
    m_state.m_runDetached = std::move(runner);
    emit engineChanged();
}

// Used before a new start, after a failed one and when a stop did not close its file; does nothing
// when no encoder runs.
void RecordingController::endLeftoverEncoder()
{
    kestrum::KestrumEngine* e = engine();
    if (e && e->IsEncoderRunning()) {
        e->SetAbnormalRecStop();
        e->StopRecording();
    }
}

void RecordingController::setStartInputs(InputsSource source)
{
    m_startInputs = std::move(source);
}

// ---- the sequence ----------------------------------------------------------

// The step goes with the phase's signal and is gone once told, so a later
// signal of the same phase does not repeat it.
void RecordingController::tellStartStep(RecordStartStep step)
{
    m_state.m_startStep = step;
    // Emitted directly and not through notify(): the step is reset on the next line, so a queued
    // emit would show None.
    emit phaseChanged(m_state.phase, m_state.phase);
    m_state.m_startStep = RecordStartStep::None;
}

// Runs begin(), the plan, the names, the window's step and the engine in that order. True means
// only that the encoder was launched; finishStart() decides later whether the recording runs.
bool RecordingController::start(int type)
{
    // The window prepares on the phase: popups, the start marks, the bars.
    if (!begin(type))
        return false;
    // Only the encoder this program started: the engine knows its child.
    endLeftoverEncoder();
    recconfig::RecordInputs in;
    if (m_startInputs)
        in = m_startInputs(type);
    // Set after the source ran, so the type asked for wins over what the source filled in.
    in.type = type;
    // The work folder is private to this user; never record into another's.
    QString folderError;
    if (!workfolder::isPrivate(in.workFolder, &folderError)) {
        qWarning() << "OptRecStart | work folder refused :" << folderError;
        endStart(true);
        return false;
    }
    m_state.m_startPlan = recconfig::buildRecordPlan(in);
    // A reference into the state, not a copy: m_startPlan must stay unchanged until startEngine()
    // has read plan.config.
    const recconfig::RecordPlan& plan = m_state.m_startPlan;
    if (!plan.ok) {
        tellStartStep(RecordStartStep::NoScreen);
        // Passed as not failed because NoScreen has already told the window; stepFor() then takes
        // no further step on the way to Idle.
        endStart(false);
        return false;
    }
    setFileNames(plan.baseName, plan.fileName);
    if (recconfig::isScreenType(type)) {
        // A restore after a crash keeps the name the prompt gave.
        if (!m_state.m_qdc_SaveAs_FileName.isEmpty() &&
            !restore::keepChosenName(in.workFolder, plan.baseName, m_state.m_qdc_SaveAs_FileName))
            qWarning() << "OptRecStart | the chosen name is not kept for a restore";
        setScreenArea(plan.captureArea);
    }
    tellStartStep(RecordStartStep::Planned);
    // The window's step may have waited in an event loop: a stop meanwhile
    // has ended the start.
    if (m_state.phase != RecordPhase::Starting)
        return false;
    qDebug() << "file path" << plan.config.folder << plan.config.fileName;
    if (!startEngine(plan.config)) {
        qWarning() << "=== OptRecStart | Fail ===";
        return false;
    }
    tellStartStep(RecordStartStep::EncoderStarted);
    return true;
}


bool RecordingController::begin(int type)
{
    // The two flags are checked beside the phase because neither endStart() nor saveEnded() clears
    // them on the way to Idle.
    if (m_state.phase != RecordPhase::Idle || m_state.m_bRecStopping || m_state.m_encoderWait.waiting())
        return false;
    m_state.m_nRecType = type;
    m_state.isRec = true;
    m_state.isRecActive = true;
    m_state.m_bStartFailed = false;
    m_state.m_bResumeStart = false;
    setPhase(RecordPhase::Starting);
    return true;
}

bool RecordingController::startEngine(const kestrum::EngineConfig& config)
{
    if (m_state.phase != RecordPhase::Starting || m_state.m_encoderWait.waiting())
        return false;
    kestrum::KestrumEngine* e = engine();
    // Stays 0 without an engine, so a missing engine and a refused start share the failure path
    // below.
    int started = 0;
    if (e) {
        e->ConfigSetting(config);
        started = e->StartRecording(m_state.m_nRecType);
    }
    if (!started) {
        endStart(true);
        return false;
    }
    m_state.m_recTime.start();
    // The engine is fetched again on each poll, since it can be taken or replaced while the wait
    // runs; with none there the wait gets an empty string.
    m_state.m_encoderWait.begin(
        EncoderWait::Kind::Start, [this] { return engine() ? engine()->ReadLineData() : QString(); },
        [this](const EncoderWait::Result& r) { finishStart(r); });
    return true;
}

void RecordingController::endStart(bool failed)
{
    if (m_state.phase != RecordPhase::Starting)
        return;
    m_state.isRec = false;
    m_state.isRecActive = false;
    // Set before setPhase(), so listeners of the Idle signal can tell a failure from a start that
    // merely ended.
    m_state.m_bStartFailed = failed;
    if (failed)
        endLeftoverEncoder();
    setPhase(RecordPhase::Idle);
}

void RecordingController::finishStart(const EncoderWait::Result& r)
{
    if (r.ok)
        qDebug() << "tempString" << r.polls << r.timeText;
    // The clock starts at the encoder's own first time.
    m_state.m_dRecStartOffset = recconfig::encoderOffsetMs(r.timeText);
    // Zeroed because pause() measures the first piece's span from here.
    m_state.recPauseTime = 0;
    m_state.m_recTime.start(m_state.m_dRecStartOffset);
    if (!r.ok) {
        endStart(true);
        return;
    }
    const int type = m_state.m_nRecType;
    // Sorts the kinds apart: a screen recording has isRecScreen alone, a sound recording keeps
    // isRec beside isRecSound, and the remaining kind has isRec alone.
    if (recconfig::isScreenType(type)) {
        m_state.isRec = false;
        m_state.isRecScreen = true;
        m_state.isRecSound = false;
    } else {
        m_state.isRecScreen = false;
        m_state.isRecSound = type == 1;
    }
    setPhase(RecordPhase::Recording);
    carryOut(r.held);
}

// A press kept during a wait runs once the recording it waited for runs.
void RecordingController::carryOut(EncoderWait::Held held)
{
    // Posted through a zero timer, so the press runs from the event loop after the finishing code
    // has returned and is judged by the state at that time.
    if (held == EncoderWait::Held::Stop)
        QTimer::singleShot(0, this, [this] { stop(); });
    else if (held == EncoderWait::Held::Pause)
        QTimer::singleShot(0, this, [this] { pause(); });
}

RecordingController::Press RecordingController::pause(const QString& workFolder)
{
    RecordingState& s = m_state;
    // A stopped recording whose file is still closing has nothing to pause.
    if ((!s.isRec && !s.isRecSound && !s.isRecScreen) || s.m_bRecStopping || s.phase == RecordPhase::Idle ||
        s.phase == RecordPhase::Saving)
        return Press::Refused;
    if (s.m_encoderWait.waiting()) {
        s.m_encoderWait.hold(EncoderWait::Held::Pause);
        return Press::Held;
    }
    if (s.isRecPause)
        return resume();
    const int t = s.m_recTime.elapsed();
    s.m_nPauseAt = t;
    ++s.m_nPauseCount;
    // The length since the last pause, taken before recPauseTime moves: with recPauseTime at 12000
    // and t at 20000 the span is 8000.
    const int span = t - s.recPauseTime;
    s.isRecPause = true;
    s.m_nPauseShift = 0;
    s.m_nPauseShiftFrom = s.recPauseTime;
    s.m_recTime.pause();
    const bool byPieceLength = !recconfig::isScreenType(s.m_nRecType);
    // Screen kinds take the clock's time now; for the others recPauseTime keeps the previous pause
    // until pieceLengthAtPause() adds the piece's length.
    if (!byPieceLength)
        s.recPauseTime = t;
    // The encoder catches up and closes its piece from the event loop; the
    // clock stood still at the press. A camera or sound piece's events take
    // the closed piece's own length once it is known.
    s.m_bRecSuspending = true;
    // The folder is captured by value because this may run after pause() has returned. The length
    // is settled before suspended(), which may post a stop or resume that reads recPauseTime.
    auto closed = [this, workFolder, span, byPieceLength](int result) {
        if (byPieceLength)
            pieceLengthAtPause(workFolder, span);
        suspended(result);
    };
    // Without an engine the piece counts as closed with result 0 at once, so m_bRecSuspending is
    // clear again before the phase turns Paused.
    if (kestrum::KestrumEngine* e = engine())
        e->SuspendRecordingLater(closed);
    else
        closed(0);
    // Last: the window's pause question may wait in a nested event loop.
    setPhase(RecordPhase::Paused);
    return Press::Done;
}

// The closed piece's length from the engine dates its events; without it
// the clock's own stands.
void RecordingController::pieceLengthAtPause(const QString& workFolder, int span)
{
    kestrum::KestrumEngine* e = engine();
    // The folder is passed without its last character; an empty or one-character path asks the
    // engine nothing and leaves the duration empty.
    const QString duration = e && workFolder.size() > 1 ? e->GetDurationTime(workFolder.chopped(1)) : QString();
    qDebug() << "OptRecordPause | duration_time : " << duration;
    const recconfig::Shift shift = recconfig::pauseShift(duration, span);
    // The piece's start, read before recPauseTime moves: a start at 12000 and an engineMs of 7900
    // leave 12000 here and make the new pause time 19900.
    m_state.m_nPauseShiftFrom = m_state.recPauseTime;
    m_state.m_nPauseShift = shift.valid ? shift.shift : 0;
    // engineMs is added with or without a valid shift; validity decides just the event shift and
    // its signal.
    m_state.recPauseTime += shift.engineMs;
    if (shift.valid)
        notify([this] { emit pauseShifted(); });
}

void RecordingController::suspended(int result)
{
    qDebug() << "SuspendRecording :" << result;
    // Cleared first, or a posted resume() would be held again, as would the stop() of a camera or
    // sound recording. A kept stop wins over a kept resume and drops it.
    m_state.m_bRecSuspending = false;
    if (m_state.m_bStopAfterSuspend) {
        m_state.m_bStopAfterSuspend = false;
        m_state.m_bResumeAfterSuspend = false;
        QTimer::singleShot(0, this, [this] { stop(); });
    } else if (m_state.m_bResumeAfterSuspend) {
        m_state.m_bResumeAfterSuspend = false;
        QTimer::singleShot(0, this, [this] { resume(); });
    }
}

RecordingController::Press RecordingController::resume()
{
    RecordingState& s = m_state;
    if ((!s.isRec && !s.isRecSound && !s.isRecScreen) || !s.isRecPause || s.m_encoderWait.waiting() ||
        s.phase != RecordPhase::Paused)
        return Press::Refused;
    // Kept as a flag until suspended() posts the resume, so several presses meanwhile still make
    // one.
    if (s.m_bRecSuspending) {
        s.m_bResumeAfterSuspend = true;
        emit resumeKept();
        return Press::Held;
    }
    kestrum::KestrumEngine* e = engine();
    const int resumed = e ? e->ResumeRecording(s.m_nRecType, s.m_nPauseCount) : 0;
    qDebug() << "ResumeRecording :" << resumed;
    if (s.m_nRecType == 0)
        s.isPreview = true;
    // Set before the phase signals, as stepFor() needs it to tell Resumed from Started.
    s.m_bResumeStart = true;
    // The new piece counts from the encoder's first position in it, so a slow
    // start of the encoder is not missing from the video.
    if (e)
        s.m_encoderWait.begin(
            EncoderWait::Kind::Resume, [this] { return engine() ? engine()->ReadLineData() : QString(); },
            [this](const EncoderWait::Result& r) { finishResume(r); });
    setPhase(RecordPhase::Starting);
    // No wait was begun without an engine, so the resume is finished here, after the Starting
    // signal so that listeners get the phases in order.
    if (!e)
        finishResume(EncoderWait::Result{});
    return Press::Done;
}

void RecordingController::finishResume(const EncoderWait::Result& r)
{
    qDebug() << "tempString" << r.polls << r.timeText;
    if (!r.ok && engine())
        qWarning() << "resume | no position from the encoder; the clock goes on from the pause";
    // A pause at 20000 and an encoder offset of 350 set the clock going at 20350. Unlike
    // finishStart(), a failed wait does not end the recording.
    m_state.m_recTime.resume(m_state.recPauseTime + recconfig::encoderOffsetMs(r.timeText));
    m_state.isRecPause = false;
    setPhase(RecordPhase::Recording);
    carryOut(r.held);
}

RecordingController::Press RecordingController::stop()
{
    RecordingState& s = m_state;
    // Once stopped, a recording is saving or saved: a second stop has nothing to end.
    if (!s.isRecActive || s.phase == RecordPhase::Idle || s.phase == RecordPhase::Saving)
        return Press::Refused;
    // carryOut() replays the stop when the wait ends; after a failed start it is not reached and
    // the held press lapses.
    if (s.m_encoderWait.waiting()) {
        s.m_encoderWait.hold(EncoderWait::Held::Stop);
        return Press::Held;
    }
    // A camera or sound recording ends at its paused piece's length, known
    // once the piece is closed.
    if (s.m_bRecSuspending && !recconfig::isScreenType(s.m_nRecType)) {
        s.m_bStopAfterSuspend = true;
        return Press::Held;
    }
    s.m_nRecSecondsTotal += s.m_nRecSeconds;
    s.m_nRecSeconds = 0;
    // A stop while paused ends at the pause: the paused span is not recorded.
    const int endAt = s.isRecPause ? s.recPauseTime : s.m_recTime.elapsed();
    s.m_bResumeAfterSuspend = false;
    s.isRecActive = false;
    s.isRecPause = false;
    s.m_recTime.stop();
    s.m_nRecEndTime = endAt;
    // The encoder catches up and closes its file meanwhile.
    s.m_bRecStopping = true;
    // The end time and the stopping flag are set by now, so listeners of Saving can read them; the
    // engine is asked only after the signal.
    setPhase(RecordPhase::Saving);
    if (kestrum::KestrumEngine* e = engine())
        e->StopRecordingLater([this](int result) { stopped(result); });
    else
        stopped(0);
    return Press::Done;
}

void RecordingController::stopped(int result)
{
    // A screen recording lasts until its file is closed; the save takes it on.
    m_state.m_bRecStopping = false;
    m_state.isRecScreen = false;
    m_state.m_bRecSaveOk = true;
    m_state.m_strRecSaveError.clear();
    // 0 is the failure value, and also what stop() passes without an engine. The good result set
    // above then gives way to the error.
    if (result == 0) {
        m_state.m_bRecSaveOk = false;
        m_state.m_strRecSaveError = QStringLiteral("the encoder did not close the recording; its file is kept");
        endLeftoverEncoder();
    }
    notify([this, result] { emit encoderStopped(result != 0); });
}

void RecordingController::recordingEnded()
{
    m_state.recPauseTime = 0;
    m_state.isRec = false;
    m_state.isRecSound = false;
    m_state.m_bAbnormalStop = false;
    // The phase test lets this and saveEnded() come in either order: the first moves Saving to
    // Idle, the second leaves the phase alone.
    if (m_state.phase == RecordPhase::Saving)
        setPhase(RecordPhase::Idle);
}

void RecordingController::saveEnded()
{
    m_state.isRecScreen = false;
    // resume() hands this count to the engine, so a leftover would carry over into the next
    // recording.
    m_state.m_nPauseCount = 0;
    if (m_state.phase == RecordPhase::Saving)
        setPhase(RecordPhase::Idle);
}

void RecordingController::finishWaitNow()
{
    m_state.m_encoderWait.finishNow();
}

void RecordingController::endForClose()
{
    m_state.m_bRecEngineRunning = false;
    m_state.isRecPause = false;
    m_state.isRecScreen = false;
    // The phase is sent as its own predecessor to make listeners read the flags again.
    // setKindFlags(), setPaused() and setActive() do the same.
    notify([this] { emit phaseChanged(m_state.phase, m_state.phase); });
}

void RecordingController::markAbnormalStop(bool stopped)
{
    m_state.m_bAbnormalStop = stopped;
    emit clockChanged();
}

void RecordingController::countRecordedSeconds(int seconds)
{
    m_state.m_nRecSecondsTotal += seconds;
    emit clockChanged();
}

void RecordingController::markAutoStopped(bool stopped)
{
    m_state.m_bAutoStopped = stopped;
    emit clockChanged();
}

void RecordingController::setKindFlags(bool rec, bool screen, bool sound)
{
    m_state.isRec = rec;
    m_state.isRecScreen = screen;
    m_state.isRecSound = sound;
    notify([this] { emit phaseChanged(m_state.phase, m_state.phase); });
}

void RecordingController::setPaused(bool paused)
{
    m_state.isRecPause = paused;
    notify([this] { emit phaseChanged(m_state.phase, m_state.phase); });
}

void RecordingController::setActive(bool active)
{
    m_state.isRecActive = active;
    notify([this] { emit phaseChanged(m_state.phase, m_state.phase); });
}

void RecordingController::setPauseDialogOpen(bool open)
{
    m_state.m_bPauseDialogOpen = open;
}

// ---- the record clock -------------------------------------------------------

void RecordingController::startClock(double atMs)
{
    m_state.recPauseTime = 0;
    m_state.m_recTime.start(atMs);
    emit clockChanged();
}

int RecordingController::pauseClock()
{
    const int at = m_state.m_recTime.pause();
    emit clockChanged();
    return at;
}

void RecordingController::resumeClock(double encoderOffsetMs)
{
    // Goes on from recPauseTime, which pauseClock() does not set: 5000 with an offset of 200 gives
    // 5200.
    m_state.m_recTime.resume(m_state.recPauseTime + encoderOffsetMs);
    emit clockChanged();
}

int RecordingController::stopClock()
{
    const int at = m_state.m_recTime.stop();
    emit clockChanged();
    return at;
}

// ---- the clock the bars show -----------------------------------------------

bool RecordingController::tickClock()
{
    // While paused a tick blinks instead of moving the time, and false tells the caller that no
    // time was shown.
    if (m_state.isRecPause) {
        toggleBlink();
        return false;
    }
    const int ms = m_state.m_recTime.elapsed();
    // A negative clock counts as 0 seconds; 61999 ms gives 61, since the division drops the rest.
    showTime(rectime::TimeText(ms), qMax(0, ms) / 1000);
    return true;
}

bool RecordingController::stopWhenDue(int autoStopMode, int hour, int minute, int second)
{
    // Compares with m_nRecSeconds, which tickClock() refreshes, so a tick has to come first for
    // the current second to count.
    if (rectime::AutoStopDue(autoStopMode, hour, minute, second, m_state.m_nRecSeconds)) {
        markAutoStopped(true);
        stop();
        return true;
    }
    // The engine knows whether the encoder it started still runs; its closing
    // summary means it has ended on its own.
    kestrum::KestrumEngine* e = engine();
    // The isRecActive test keeps an ended encoder from being reported again once stop() has gone
    // through and cleared the flag.
    if (m_state.isRecActive &&
        (!e || !e->IsEncoderRunning() || e->ReadLineData().contains(QLatin1String("video:")))) {
        if (e)
            e->SetAbnormalRecStop();
        markAbnormalStop();
        stop();
        return true;
    }
    return false;
}

void RecordingController::showTime(const QString& text, int seconds)
{
    // Stored before the text overload emits, so one signal covers both values.
    m_state.m_nRecSeconds = seconds;
    showTime(text);
}

void RecordingController::showTime(const QString& text)
{
    m_state.m_strRecTime = text;
    emit clockChanged();
}

bool RecordingController::toggleBlink()
{
    m_state.m_bRecTimeBlink = !m_state.m_bRecTimeBlink;
    emit clockChanged();
    return m_state.m_bRecTimeBlink;
}

// ---- camera picture ----------------------------------------------------------

void RecordingController::setCamPreviewShown(bool shown)
{
    if (setAndTell(m_state.is_cam_preview_show, shown))
        emit camPreviewChanged(shown);
}

void RecordingController::setPreview(bool preview)
{
    m_state.isPreview = preview;
}

void RecordingController::setEncoderPreviewWindow(quintptr window)
{
    m_state.m_hEncoderPreviewWnd = window;
}

// ---- names, area and outputs -------------------------------------------------

void RecordingController::setFileNames(const QString& baseName, const QString& fileName)
{
    m_state.m_rec_file = baseName;
    m_state.m_rec_filename = fileName;
    notify([this] { emit outputChanged(); });
}

void RecordingController::setSaveAs(const QString& path, const QString& folder, const QString& fileName)
{
    m_state.m_qdc_SaveAs_PathName = path;
    m_state.m_qdc_SaveAs_Folder = folder;
    m_state.m_qdc_SaveAs_FileName = fileName;
    notify([this] { emit outputChanged(); });
}

// The area setters emit in the caller's thread, while the file name and output path setters go
// through notify() and reach this object's thread.
void RecordingController::setScreenArea(const QRect& area)
{
    m_state.m_rtScreenArea = area;
    emit areaChanged();
}

void RecordingController::setRecordMonitor(int index)
{
    m_state.m_RecordMonitorIdx = index;
    emit areaChanged();
}

void RecordingController::setAreaShown()
{
    m_state.m_bRecordAreaFirstShow = false;
    emit areaChanged();
}

void RecordingController::setAreaWidget(RecordAreaWidget* widget)
{
    m_state.m_RecordAreaWidgetRec = widget;
    emit areaChanged();
}

void RecordingController::addScreenInfoDlg(MonitorSelectDlg* dlg)
{
    m_state.m_ScreenInfoDlgs.push_back(dlg);
    emit areaChanged();
}

void RecordingController::clearScreenInfoDlgs()
{
    // Only the stored pointers go; the dialogs are not deleted here, so whoever owns them must see
    // to that.
    m_state.m_ScreenInfoDlgs.clear();
    emit areaChanged();
}

void RecordingController::setVideoOutput(const QString& full, const QString& folder, const QString& name)
{
    m_state.m_strMp4_fullpath = full;
    m_state.m_strMp4_filepath = folder;
    m_state.m_strMp4_filename = name;
    notify([this] { emit outputChanged(); });
}

void RecordingController::setContentsOutput(const QString& full, const QString& folder, const QString& name)
{
    m_state.m_strQDC_fullpath = full;
    m_state.m_strQDC_filepath = folder;
    m_state.m_strQDC_filename = name;
    notify([this] { emit outputChanged(); });
}

void RecordingController::setSaveResult(bool ok, const QString& error)
{
    // stopped() writes the same two fields, so a result set here afterwards replaces the
    // encoder's.
    m_state.m_bRecSaveOk = ok;
    m_state.m_strRecSaveError = error;
    notify([this] { emit outputChanged(); });
}

void RecordingController::setPdfResult(bool ok, const QString& error)
{
    m_state.m_pdfOk = ok;
    m_state.m_pdfError = error;
    notify([this] { emit outputChanged(); });
}

void RecordingController::setSelectDialog(SelectDlg* dlg)
{
    m_state.m_pSelectDlg = dlg;
    emit outputChanged();
}

void RecordingController::setBusyLabel(QObject* label)
{
    m_state.m_recBusyLabel = label;
}

void RecordingController::setViewSnapshot(const RecordingState::RecViewSnapshot& snapshot)
{
    m_state.m_recSnapshot = snapshot;
}

void RecordingController::dropViewSnapshot()
{
    // Assigning a default snapshot lets go of what the old one held and puts its fields back to
    // their defaults.
    m_state.m_recSnapshot = RecordingState::RecViewSnapshot();
}

// ---- restore of cut recordings -------------------------------------------------

void RecordingController::setRestoreList(const QVector<QString>& files)
{
    m_state.m_RestoreFileList = files;
    emit restoreChanged();
}

void RecordingController::setRestoreJob(std::shared_ptr<RecordRestoreJob> job)
{
    // Replacing the shared pointer drops this object's hold; the old job lives on while another
    // holder keeps it.
    m_state.m_restoreJob = std::move(job);
    emit restoreChanged();
}

void RecordingController::setRestoreChecked(bool checked)
{
    m_state.m_bRestoreChecked = checked;
    emit restoreChanged();
}
