/*
 * Connects DevicesController's level input with the bars that display it. choose saves a
 * microphone and calls run, which either has follow start the input or stops it; show works the
 * other way, handing a percentage to the bars and to levelShown. No level is kept here.
 */
#include "camera/MicLevelMeter.h"

#include "camera/devices/DeviceRefresh.h"
#include "camera/devices/DevicesController.h"
#include "mainwindow/startup/LazyPanel.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDebug>

MicLevelMeter::MicLevelMeter(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

MicLevelMeter::~MicLevelMeter() = default;

void MicLevelMeter::show(int percent)
{
    // The bars are looked up through the window's members at each call, since either may be
    // missing or replaced.
    for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
        if (bar)
            bar->SetRecordMicLevel(percent);
    if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
        bar->SetRecordMicLevel(percent);
    if (Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar)
        bar->SetRecordMicLevel(percent);
    emit levelShown(percent);
}

void MicLevelMeter::follow(const QString& strMicName)
{
    qDebug() << "call Note_MainDialog::Mic_deviceChanged() | strMicName : " << strMicName;
    if (strMicName.isEmpty() || strMicName == m_reads->noMicrophone()) {
        qDebug() << "Mic_deviceChanged | strMicName | invalid name~";
        return;
    }
    // The meter opens the input on its own thread: the sound server may be
    // slow to answer and the window goes on meanwhile. It finds the input by
    // its description or its sound-server source.
    qDebug() << "initializeAudio" << strMicName;
    m_parts.devices->startLevel(strMicName);
}

void MicLevelMeter::run(bool on)
{
    qDebug() << "call OptProgressMic | bFlag : " << on;
    if (on) {
        follow(m_parts.devices->state().m_strMicDevice);
        return;
    }
    m_parts.devices->stopLevel();
    // Reset after the stop, so the last reading doesn't remain as the level.
    m_parts.devices->setLevel(0);
}

void MicLevelMeter::choose(const QString& strVal)
{
    qDebug() << "call OptSetMicDevice | strVal : " << strVal;
    m_parts.settings->setCaptureOption(&ConfigInfo::rec_micdevice, strVal);
    m_parts.devices->chooseMicrophone(strVal);
    // Must follow chooseMicrophone, because run takes the name from the devices' state. The "none"
    // entry gives false and stops the meter.
    run(!DeviceRefresh::isNoMicrophone(strVal, m_reads->noMicrophone()));
}
