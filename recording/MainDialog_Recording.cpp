// Starting, pausing, resuming and stopping a recording: the window's slots
// hand over to the recording controller's window side
// (recording/RecordPhaseView.h).

#include "mainwindow/Note_MainDialog.h"

#include "recording/config/RecordConfig.h"

// The "no microphone" entry is a translated text, so the name is compared in the current language;
// the recording plan gets the same Config text 428.
bool Note_MainDialog::IsMicrophoneNone(const QString& name) const
{
    return !recconfig::microphoneUsed(recconfig::microphoneValue(name, text(LangGroup::Config, 428)));
}

void Note_MainDialog::OptRecStart(int type)
{
    m_recordPhases.start(type);
}

void Note_MainDialog::RecordPhaseChanged(RecordPhase phase, RecordPhase before)
{
    m_recordPhases.phaseChanged(phase, before);
}

// On a paused recording this resumes instead.
void Note_MainDialog::OptRecordPause()
{
    m_recordPhases.pause();
}

void Note_MainDialog::PauseShiftReported()
{
    m_recordPhases.pauseShifted();
}

void Note_MainDialog::OptRecordResume()
{
    m_recordPhases.resume();
}

// Presses the first docked bar's pause button if that bar exists, then closes a pause question
// still open.
void Note_MainDialog::OptResume()
{
    m_recordPhases.resumeFromOverlay();
}

void Note_MainDialog::OptRecordStop()
{
    m_recordPhases.stop();
}

// The save is requested for a failed stop too.
void Note_MainDialog::RecordStopped(bool ok)
{
    m_recordPhases.encoderStopped(ok);
}
