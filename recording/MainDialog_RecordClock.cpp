// The record clock of Note_MainDialog: its readings date the events made while
// recording, and its once-a-second tick shows the time, stops at the set time
// and notices a vanished encoder.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::RecClockStart(double encoderOffsetMs)
{
    Recording().startClock(encoderOffsetMs);
}

int Note_MainDialog::RecClockPause()
{
    return Recording().pauseClock();
}

void Note_MainDialog::RecClockResume(double encoderOffsetMs)
{
    Recording().resumeClock(encoderOffsetMs);
}

int Note_MainDialog::RecClockStop()
{
    return Recording().stopClock();
}

int Note_MainDialog::RecClockElapsed() const
{
    return Rec().m_recTime.elapsed();
}

void Note_MainDialog::MarkRecordStartEvents()
{
    m_recordPhases.markStartEvents();
}

void Note_MainDialog::ShiftEventTimes(int from, int shift)
{
    m_recordPhases.shiftEventTimes(from, shift);
}

void Note_MainDialog::StartRecTimeTask()
{
    m_recordPhases.startTimeTask();
}

void Note_MainDialog::DrawRecTime()
{
    m_recTimeView.tick();
}

void Note_MainDialog::ThreadRecTimeFinished()
{
    m_recTimeView.ended();
}
