#include "settings/SettingsController.h"

#include "core/state/SetAndTell.h"

#include "core/settings/ConfigInfo.h"

void SettingsController::setWorkFolders(const QString& commonData, const QString& temp,
                                        const QString& configFile)
{
    SettingsPaths& p = m_paths;
    if (p.m_common_data_folder == commonData && p.m_temp_folder == temp && p.m_config_file == configFile)
        return;
    p.m_common_data_folder = commonData;
    p.m_temp_folder = temp;
    p.m_config_file = configFile;
    emit workFoldersChanged();
}

void SettingsController::setTempFolder(const QString& temp)
{
    if (setAndTell(m_paths.m_temp_folder, temp))
        emit workFoldersChanged();
}

void SettingsController::setConfigFile(const QString& configFile)
{
    if (setAndTell(m_paths.m_config_file, configFile))
        emit workFoldersChanged();
}

void SettingsController::setProgramFolders(const QString& app, const QString& paper, const QString& clipart,
                                           const QString& language)
{
    SettingsPaths& p = m_paths;
    if (p.m_app_folder == app && p.m_paper_folder == paper && p.m_clipart_folder == clipart &&
        p.m_language_folder == language)
        return;
    p.m_app_folder = app;
    p.m_paper_folder = paper;
    p.m_clipart_folder = clipart;
    p.m_language_folder = language;
    emit programFoldersChanged();
}

void SettingsController::setFileFilters(const QString& open, const QString& save, const QString& projectExt,
                                        const QString& contentsFilter, const QString& contentsExt)
{
    SettingsPaths& p = m_paths;
    if (p.m_open_filter == open && p.m_save_filter == save && p.m_proj_ext == projectExt &&
        p.m_contents_filter == contentsFilter && p.m_contents_ext == contentsExt)
        return;
    p.m_open_filter = open;
    p.m_save_filter = save;
    p.m_proj_ext = projectExt;
    p.m_contents_filter = contentsFilter;
    p.m_contents_ext = contentsExt;
    emit filtersChanged();
}

void SettingsController::load(const ConfigInfo& c)
{
    setRecType(c.Type);
    if (m_paths.m_project_folder != c.proj || m_paths.m_note_folder != c.savenote) {
        m_paths.m_project_folder = c.proj;
        m_paths.m_note_folder = c.savenote;
        emit userFoldersChanged();
    }
}

void SettingsController::store(ConfigInfo& c) const
{
    c.proj = m_paths.m_project_folder;
    c.savenote = m_paths.m_note_folder;
}

void SettingsController::setProjectFolder(const QString& folder)
{
    if (setAndTell(m_paths.m_project_folder, folder))
        emit userFoldersChanged();
}

void SettingsController::setNoteFolder(const QString& folder)
{
    if (setAndTell(m_paths.m_note_folder, folder))
        emit userFoldersChanged();
}

void SettingsController::setInitMicDevice(const QString& device)
{
    if (setAndTell(m_paths.m_init_config_mic_device, device))
        emit micDeviceChanged();
}

void SettingsController::setRecType(int type)
{
    if (setAndTell(m_paths.rec_type, type))
        emit recTypeChanged();
}

void SettingsController::setSwitch(bool DeveloperSwitches::*field, bool on)
{
    if (setAndTell(m_switches.*field, on))
        emit switchesChanged();
}

void SettingsController::setDebugMode(bool on)
{
    setSwitch(&DeveloperSwitches::m_bDebugMode, on);
}

void SettingsController::setCollaboPacket(bool on)
{
    setSwitch(&DeveloperSwitches::m_bCollaboPacket, on);
}

void SettingsController::setCursorImg(bool on)
{
    setSwitch(&DeveloperSwitches::m_bCursorImg, on);
}

void SettingsController::setInterpolation(bool on)
{
    setSwitch(&DeveloperSwitches::m_bInterpolation, on);
}

void SettingsController::setAntialiasing(bool on)
{
    setSwitch(&DeveloperSwitches::m_bAntialiasing, on);
}
