/*
 * Maps settings, phases and recording state to what the window does, without keeping anything
 * itself. stepFor() reads a phase change, and the press rules work on the PressFacts copy that
 * factsOf() takes from the state.
 */
#include "recording/control/RecordWindowRules.h"

namespace recwindow
{

Bars recordBars(int menuLocation)
{
    Bars b;
    if (menuLocation < 5)
        b.first = true;
    else if (menuLocation == 5)
        b.floating = true;
    else if (menuLocation == 6)
        b.first = b.second = true;
    return b;
}

Step stepFor(RecordPhase phase, RecordPhase before, bool startFailed, bool resumeStart)
{
    // Must come before the equality test: a start's own steps are told as Starting to Starting,
    // which would otherwise read as no change.
    if (phase == RecordPhase::Starting && before == RecordPhase::Starting)
        return Step::StartStep;
    if (phase == before)
        return Step::None;
    if (before == RecordPhase::Idle && phase == RecordPhase::Starting)
        return Step::Prepare;
    if (before == RecordPhase::Starting && phase == RecordPhase::Idle)
        return startFailed ? Step::StartFailed : Step::None;
    if (before == RecordPhase::Starting && phase == RecordPhase::Recording)
        return resumeStart ? Step::Resumed : Step::Started;
    if (before == RecordPhase::Paused && phase == RecordPhase::Starting)
        return Step::Resuming;
    if (phase == RecordPhase::Paused)
        return Step::Paused;
    if (phase == RecordPhase::Saving)
        return Step::Stopped;
    return Step::None;
}

bool busyWhileEncoderStarts(int type, bool countdownOnScreenRecord)
{
    return type == 0 || type == 1 || (type == 2 && !countdownOnScreenRecord);
}

PressFacts factsOf(const RecordingState& s)
{
    PressFacts f;
    // isRec alone is not enough: a running screen recording has it cleared and isRecScreen set.
    f.running = s.isRec || s.isRecSound || s.isRecScreen;
    f.paused = s.isRecPause;
    f.encoderWaiting = s.m_encoderWait.waiting();
    f.stopping = s.m_bRecStopping;
    f.resumeAfterSuspend = s.m_bResumeAfterSuspend;
    f.stopAfterSuspend = s.m_bStopAfterSuspend;
    return f;
}

bool pausePressResumes(const PressFacts& f)
{
    return f.paused && !f.encoderWaiting && !f.stopping;
}

bool resumeAllowed(const PressFacts& f)
{
    return f.running && f.paused && !f.encoderWaiting;
}

bool pauseAnswerStands(const PressFacts& f)
{
    // A kept resume or stop counts here too, since the recording still reads as paused until that
    // press is carried out.
    return f.paused && !f.encoderWaiting && !f.resumeAfterSuspend && !f.stopAfterSuspend;
}

} // namespace recwindow
