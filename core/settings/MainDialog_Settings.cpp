// Settings methods of the main window: read, write and show "Config.ini".
// The work is done by ConfigFile and friends; these methods only move values
// between them and the window's members.

#include "mainwindow/Note_MainDialog.h"

#include "core/settings/ConfigFile.h"
#include "core/settings/SettingsFolders.h"

#include <QDebug>
#include <QGuiApplication>
#include <QStandardPaths>

namespace
{

// Index of Config key 428 (the "no microphone" entry) in m_lang_config.
constexpr int kNoMicTextIndex = 117;

} // namespace

void Note_MainDialog::LoadConfigInfoData(bool bInit, bool bKeepOnline)
{
    const SettingsFolders folders =
        PrepareSettingsFolders(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    m_common_data_folder = folders.commonDataFolder;
    m_temp_folder = folders.tempFolder;
    m_config_file = folders.configFile;

    const ConfigLoadResult result =
        LoadConfigInfo(config_info, ConfigEnvironment::current(), m_config_file, bInit, bKeepOnline);

    m_project_folder = config_info.proj;
    m_note_folder = config_info.savenote;
    if (!bInit)
        m_init_config_mic_device = result.initMicDevice;
}

void Note_MainDialog::SaveConfigData()
{
    config_info.MonitorCount = QGuiApplication::screens().size();
    qDebug() << "==> call SaveConfigData()";
    config_info.toolpos = 0;

    ConfigFile::SaveOptions options;
    options.noMicText = m_lang_config.value(kNoMicTextIndex);
    ConfigFile(m_config_file).save(config_info, options);
}

void Note_MainDialog::SetConfigData()
{
    qDebug() << "==>call Note_MainDialog::SetConfigData()";
}
