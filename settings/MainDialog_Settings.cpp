// Settings methods of the main window: read, write and show "Config.ini".
// The settings controller reads and writes the record; the settings flow
// writes it with what the window knows.

#include "mainwindow/Note_MainDialog.h"

#include "settings/flow/SettingsFlow.h"

#include <QStandardPaths>

void Note_MainDialog::LoadConfigInfoData(bool bInit, bool bKeepOnline)
{
    m_settings.loadForRun(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), bInit, bKeepOnline);
}

void Note_MainDialog::SetPathInfo()
{
    m_settings.useProgramFolders();
}

// The reset of every setting, the recording panels' qualities with it.
void Note_MainDialog::OptInitConfig()
{
    LoadConfigInfoData(true, false);
    OptInitRecCam();
    OptInitRecMic();
    OptInitRecScreen();
    SetConfigData();
}

void Note_MainDialog::SaveConfigData()
{
    m_settingsFlow->save();
}

// The other panels follow the record's signals; the upload panels may hold
// a server or an ID typed but not kept, which the record replaces.
void Note_MainDialog::SetConfigData()
{
    SetUploadPanelsConfigData();
}
