#include "recording/RecordTimeView.h"

#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QAction>
#include <QDebug>

RecordTimeView::RecordTimeView() = default;

RecordTimeView::~RecordTimeView() = default;

void RecordTimeView::setParts(Parts parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

void RecordTimeView::showText(const QString& text)
{
    if (!m_parts.recording)
        return;
    m_parts.recording->showTime(text);
    for (Note_HorizontalWidget* bar : {m_reads->firstBar(), m_reads->secondBar()})
        if (bar)
            bar->SetRecTimeInfo(text);
    if (Note_FloatingWidgetNew* bar = m_reads->floatingBar())
        bar->SetRecTimeInfo(text);
    if (Note_WindowModeFloatingWidgetNew* bar = m_reads->windowModeBar())
        bar->SetRecTimeInfo(text);
    if (QAction* entry = m_reads->trayTime())
        entry->setText(QStringLiteral("\U0001F534 %1").arg(text));
}

void RecordTimeView::tick()
{
    if (!m_parts.recording)
        return;
    RecordingController& rec = *m_parts.recording;
    const RecordingState& s = rec.state();
    Note_WindowModeFloatingWidgetNew* winBar = m_reads->windowModeBar();
    // The time stands still and blinks red while paused.
    const bool shown = s.m_bRecTimeBlink;
    if (!rec.tickClock()) {
        if (winBar) {
            winBar->ShowRecTime(shown);
            winBar->SetRecTimeColor(255, 0, 0);
        }
        return;
    }
    if (winBar)
        winBar->SetRecTimeColor(238, 251, 207);
    showText(s.m_strRecTime);
    if (winBar && (s.isRec || s.isRecSound || s.isRecScreen))
        winBar->ShowRecTime(true);
    const ConfigInfo& c = m_parts.settings->config();
    if (rec.stopWhenDue(c.AutoStop, c.ASHour, c.ASMinute, c.ASSecond))
        qDebug() << "OptRecordStop | at the set time, or the encoder ended on its own";
}

void RecordTimeView::ended()
{
    showText(QStringLiteral("0:00:00"));
    if (Note_WindowModeFloatingWidgetNew* bar = m_reads->windowModeBar())
        bar->ShowRecTime(false);
    qDebug() << "rec time draw end";
}
