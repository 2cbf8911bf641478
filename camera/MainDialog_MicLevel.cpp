// The microphone level meter's slots; the meter is MicLevelMeter's.

#include "mainwindow/Note_MainDialog.h"

#include "camera/MicLevelMeter.h"

// An empty name is the default input.
void Note_MainDialog::initializeAudio(const QString& microphone)
{
    m_devices.startLevel(microphone);
}

void Note_MainDialog::ShowMicLevel(int percent)
{
    MicLevel().show(percent);
}

void Note_MainDialog::StopMicLevel()
{
    m_devices.stopLevel();
}

void Note_MainDialog::Mic_deviceChanged(const QString& strMicName)
{
    MicLevel().follow(strMicName);
}

void Note_MainDialog::OptProgressMic(bool bFlag)
{
    MicLevel().run(bFlag);
}

void Note_MainDialog::OptSetMicDevice(QString strVal)
{
    MicLevel().choose(strVal);
}
