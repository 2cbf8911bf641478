// The record clock of Note_MainDialog: its readings date the events made while
// recording, and its once-a-second tick shows the time, stops at the set time
// and notices a vanished encoder.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "recording/clock/EventTimes.h"
#include "recording/clock/RecordTimes.h"

#include <QDebug>
#include <QThread>
#include <QtConcurrent>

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
    DrawingEngine& e = Draw();
    eventtimes::MarkRecordStart(e.store, e.undo);
}

void Note_MainDialog::ShiftEventTimes(int from, int shift)
{
    DrawingEngine& e = Draw();
    QStringList times = PageLog().state().m_rec_note_times;
    eventtimes::ShiftEventTimes(e.store, e.undo, from, shift, times);
    PageLog().setTimes(times);
}

void Note_MainDialog::StartRecTimeTask()
{
    m_tasks.m_ThreadRecTime.setFuture(QtConcurrent::run([this] {
        rectime::RunClockTask([this] { return Rec().isRecActive.load(); }, [this] { emit Signal_DrawRecTime(); },
                              [](int ms) { QThread::msleep(ulong(ms)); });
    }));
}

void Note_MainDialog::DrawRecTime()
{
    m_recTimeView.tick();
}

void Note_MainDialog::ThreadRecTimeFinished()
{
    m_recTimeView.ended();
}
