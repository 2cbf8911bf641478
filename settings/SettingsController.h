#pragma once

#include <QObject>
#include <QString>

struct ConfigInfo;

// Where the settings, the work and the program's data live, and what the
// file choosers offer.
struct SettingsPaths {
    // the settings file and the work folders (PrepareSettingsFolders)
    QString m_config_file;
    QString m_common_data_folder;
    QString m_temp_folder;
    // the program's own data
    QString m_app_folder;
    QString m_paper_folder;
    QString m_clipart_folder;
    QString m_language_folder;
    // the user's folders for projects and exported notes, from the settings
    QString m_project_folder;
    QString m_note_folder;
    // the file choosers' filters and extensions (the brand's)
    QString m_open_filter;
    QString m_save_filter;
    QString m_proj_ext;
    QString m_contents_filter;
    QString m_contents_ext;
    // the microphone the settings named at start-up
    QString m_init_config_mic_device;
    int rec_type = 3; // current recording kind; "Type" after loading
};

// Developer switches of the master-mode dialog (mainwindow/diagnostics).
struct DeveloperSwitches {
    bool m_bDebugMode = false;
    bool m_bCollaboPacket = false;
    bool m_bCursorImg = false;
    bool m_bInterpolation = true;
    bool m_bAntialiasing = true;
};

// Keeps the paths and the developer switches; each change says which aspect
// it touched.
class SettingsController : public QObject
{
    Q_OBJECT

public:
    const SettingsPaths& paths() const { return m_paths; }
    const DeveloperSwitches& switches() const { return m_switches; }

    // The settings file and the work folders.
    void setWorkFolders(const QString& commonData, const QString& temp, const QString& configFile);
    void setTempFolder(const QString& temp);
    void setConfigFile(const QString& configFile);
    // The program's own data folders.
    void setProgramFolders(const QString& app, const QString& paper, const QString& clipart,
                           const QString& language);
    void setFileFilters(const QString& open, const QString& save, const QString& projectExt,
                        const QString& contentsFilter, const QString& contentsExt);

    // The user's folders and the recording kind from the settings, and the
    // user's folders back into them.
    void load(const ConfigInfo& config);
    void store(ConfigInfo& config) const;
    void setProjectFolder(const QString& folder);
    void setNoteFolder(const QString& folder);
    void setInitMicDevice(const QString& device);
    void setRecType(int type);

    void setDebugMode(bool on);
    void setCollaboPacket(bool on);
    void setCursorImg(bool on);
    void setInterpolation(bool on);
    void setAntialiasing(bool on);

signals:
    void workFoldersChanged();
    void programFoldersChanged();
    void filtersChanged();
    void userFoldersChanged();
    void recTypeChanged();
    void micDeviceChanged();
    void switchesChanged();

private:
    void setSwitch(bool DeveloperSwitches::*field, bool on);

    SettingsPaths m_paths;
    DeveloperSwitches m_switches;
};
