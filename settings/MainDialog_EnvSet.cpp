// The settings window in the main window: opened from the bars and the
// tray, closed, and the settings it hands back. The settings flow does the
// work.

#include "mainwindow/Note_MainDialog.h"

#include "settings/flow/SettingsFlow.h"

void Note_MainDialog::Slot_Env()
{
    m_settingsFlow->open();
}

void Note_MainDialog::Slot_EnvClose()
{
    m_settingsFlow->close();
}

void Note_MainDialog::Slot_Show_EnvSet()
{
    m_settingsFlow->bringForward();
}

void Note_MainDialog::Slot_EnvCoverEscape()
{
    m_settingsFlow->coverEscape();
}

void Note_MainDialog::OptConfig_LaserShowTime(int value)
{
    m_settingsFlow->setLaserShowTime(value);
}

void Note_MainDialog::OptConfig_UseEnv(int value)
{
    m_settings.setBoardOption(&ConfigInfo::useenv, value);
}
