// The record clock of Note_MainDialog: its readings date the events made while
// recording, and its once-a-second tick shows the time, stops at the set time
// and notices a vanished encoder.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "platform/kestrum/KestrumEngine.h"
#include "recording/clock/EventTimes.h"
#include "recording/clock/RecordTimes.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QAction>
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

void Note_MainDialog::ShowRecTimeText(const QString& text)
{
    Recording().showTime(text);
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetRecTimeInfo(text);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetRecTimeInfo(text);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetRecTimeInfo(text);
    if (m_tray.m_trayIcon && m_tray.m_recTimeAction)
        m_tray.m_recTimeAction->setText(QStringLiteral("\U0001F534 %1").arg(text));
}

void Note_MainDialog::DrawRecTime()
{
    Note_WindowModeFloatingWidgetNew* winBar = WindowModeFloatingWidgetNew;
    if (Rec().isRecPause) {
        // The time stands still and blinks red while paused.
        if (winBar) {
            winBar->ShowRecTime(Rec().m_bRecTimeBlink);
            winBar->SetRecTimeColor(255, 0, 0);
        }
        Recording().toggleBlink();
        return;
    }
    if (winBar)
        winBar->SetRecTimeColor(238, 251, 207);

    const int ms = Rec().m_recTime.elapsed();
    Recording().showTime(rectime::TimeText(ms), qMax(0, ms) / 1000);
    ShowRecTimeText(rectime::TimeText(ms));
    if (winBar && (Rec().isRec || Rec().isRecSound || Rec().isRecScreen))
        winBar->ShowRecTime(true);

    if (rectime::AutoStopDue(Config().AutoStop, Config().ASHour, Config().ASMinute,
                             Config().ASSecond, Rec().m_nRecSeconds)) {
        Recording().markAutoStopped(true);
        OptRecordStop();
        return;
    }

    // The engine knows whether the encoder it started still runs; its closing
    // summary means it has ended on its own.
    if (Rec().isRecActive && (!Rec().m_recEngine || !Rec().m_recEngine->IsEncoderRunning() ||
                        Rec().m_recEngine->ReadLineData().contains(QLatin1String("video:")))) {
        if (Rec().m_recEngine)
            Rec().m_recEngine->SetAbnormalRecStop();
        Recording().markAbnormalStop();
        OptRecordStop();
    }
}

void Note_MainDialog::ThreadRecTimeFinished()
{
    ShowRecTimeText(QStringLiteral("0:00:00"));
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->ShowRecTime(false);
    qDebug() << "rec time draw end";
}
