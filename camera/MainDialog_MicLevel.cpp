// The microphone level meter: the selected microphone's input level on the
// tool bars while the microphone panel or the settings dialog's device page
// is open.

#include "mainwindow/Note_MainDialog.h"

#include "camera/devices/DeviceRefresh.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDebug>

// The meter opens the input on its own thread: the sound server may be slow
// to answer and the window goes on meanwhile. An empty name is the default input.
void Note_MainDialog::initializeAudio(const QString& microphone)
{
    qDebug() << "initializeAudio" << microphone;
    m_devices.startLevel(microphone);
}

void Note_MainDialog::ShowMicLevel(int percent)
{
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetRecordMicLevel(percent);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetRecordMicLevel(percent);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetRecordMicLevel(percent);
    emit Signal_MicLevel(percent);
}

void Note_MainDialog::StopMicLevel()
{
    m_devices.stopLevel();
}

void Note_MainDialog::Mic_deviceChanged(const QString& strMicName)
{
    qDebug() << "call Note_MainDialog::Mic_deviceChanged() | strMicName : " << strMicName;
    if (strMicName.isEmpty() || strMicName == text(LangGroup::Config, 428)) {
        qDebug() << "Mic_deviceChanged | strMicName | invalid name~";
        return;
    }
    // The meter finds the input by its description or its sound-server source.
    initializeAudio(strMicName);
}

void Note_MainDialog::OptProgressMic(bool bFlag)
{
    qDebug() << "call OptProgressMic | bFlag : " << bFlag;
    if (bFlag) {
        Mic_deviceChanged(m_devices.state().m_strMicDevice);
        return;
    }
    StopMicLevel();
    m_devices.setLevel(0);
}

void Note_MainDialog::OptSetMicDevice(QString strVal)
{
    qDebug() << "call OptSetMicDevice | strVal : " << strVal;
    m_settings.setCaptureOption(&ConfigInfo::rec_micdevice, strVal);
    m_devices.chooseMicrophone(strVal);
    if (DeviceRefresh::isNoMicrophone(strVal, text(LangGroup::Config, 428))) {
        qDebug() << "call OptSetMicDevice | AAA";
        OptProgressMic(false);
    } else {
        qDebug() << "call OptSetMicDevice | BBB";
        OptProgressMic(true);
    }
}
