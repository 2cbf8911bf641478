#pragma once

#include "core/settings/ConfigFile.h"
#include "core/settings/ConfigInfo.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <type_traits>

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

// Keeps the paths, the developer switches and the user settings of the run
// (the record of "Config.ini"); each change says which aspect it touched. The
// record changes only here: the setters of an aspect take that aspect's
// fields and refuse any other, so a change always tells the right signal.
class SettingsController : public QObject
{
    Q_OBJECT

    // The value's type follows the field alone (a literal may convert).
    template <class T>
    using ValueOf = typename std::common_type<T>::type;

public:
    // The parts of the record that are told apart, after the file's groups.
    enum class Aspect {
        UserFolders, // proj, savenote
        Language,    // language
        Board,       // how the board and its pens behave (Normal, Note, the board's Option keys)
        Layout,      // where the bars stand (Position, MenuLocation, toolpos, MonitorCount)
        ToolChoices, // the pens' widths, kinds and colours, spot and blind (the tools' store)
        RecordOptions, // what a recording does and where it goes (Record, the recording Option keys)
        Capture,       // the devices and their quality, the camera preview
        Highlight,     // the cursor highlight
        Account,       // the content server and the user's account
        LastStatus,    // how the last run ended
        Shortcuts
    };

    const SettingsPaths& paths() const { return m_paths; }
    const DeveloperSwitches& switches() const { return m_switches; }
    const ConfigInfo& config() const { return m_config; }
    // The aspect a field belongs to (every field of the record has one).
    static Aspect aspectOf(int ConfigInfo::*field);
    static Aspect aspectOf(bool ConfigInfo::*field);
    static Aspect aspectOf(QString ConfigInfo::*field);

    // The settings file and the work folders.
    void setWorkFolders(const QString& commonData, const QString& temp, const QString& configFile);
    void setTempFolder(const QString& temp);
    void setConfigFile(const QString& configFile);
    // The program's own data folders.
    void setProgramFolders(const QString& app, const QString& paper, const QString& clipart,
                           const QString& language);
    void setFileFilters(const QString& open, const QString& save, const QString& projectExt,
                        const QString& contentsFilter, const QString& contentsExt);

    // The brand's file filters and the program's own data folders (beside
    // the program in a build tree, in the installed data folder otherwise).
    void useProgramFolders();
    // The run's settings: the work folders under the user's documents
    // folder, the program's folders, the defaults and (bInit false:
    // start-up) the settings file over them, whose microphone is then the
    // one the run started with.
    void loadForRun(const QString& documentsFolder, bool bInit, bool bKeepOnline);

    // The whole record taken over (the recording kind of the run starts from
    // its "Type"); each aspect that differs is told once.
    void load(const ConfigInfo& config);
    // The defaults, then (bInit false: start-up) the settings file over them.
    ConfigLoadResult loadFile(const ConfigEnvironment& env, bool bInit, bool bKeepOnline);
    // Writes the record to the settings file. The file keeps the user's
    // camera preview choice `previewKept`, which a run without a camera has
    // turned off in the record.
    bool saveFile(const ConfigFile::SaveOptions& options, bool previewKept) const;
    // That choice: a run without a camera turned the preview off in the
    // record, and the user's choice from before (preference, when known)
    // is what the file keeps.
    static bool previewToKeep(bool recordValue, bool cameraAvailable, const QVariant& preference);

    // The user's folders.
    void setProjectFolder(const QString& folder);
    void setNoteFolder(const QString& folder);
    void setRecordFolder(const QString& folder);
    void resetFolders(const ConfigEnvironment& env);
    void setLanguage(int language);

    // One field of an aspect; a field of another aspect is refused.
    template <class T>
    void setBoardOption(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::Board, field, value); }
    template <class T>
    void setLayoutOption(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::Layout, field, value); }
    template <class T>
    void setToolChoice(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::ToolChoices, field, value); }
    template <class T>
    void setRecordOption(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::RecordOptions, field, value); }
    template <class T>
    void setCaptureOption(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::Capture, field, value); }
    template <class T>
    void setHighlight(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::Highlight, field, value); }
    template <class T>
    void setAccountField(T ConfigInfo::*field, const ValueOf<T>& value) { setIn(Aspect::Account, field, value); }

    // The options panel's values back to their defaults.
    void resetOptions();
    void setFloatingPos(int x, int y);
    // The tools' widths and colour slots, stored by the tools' owner.
    template <class Tools>
    void keepToolChoices(const Tools& tools) { change([&](ConfigInfo& c) { tools.store(c); }); }
    void setSpot(int trans, int size, int type);
    // The screen a recording is made of and its area.
    void setScreenRecordArea(int monitor, const QString& area);
    // The camera's, the microphone's and the screen recording's quality back
    // to their defaults (the camera's ratio is the device's).
    void resetCameraQuality(int ratio);
    void resetMicQuality();
    void resetScreenQuality();
    // The highlight's size or alpha with the slider position it came from.
    void setHighlightSize(int size, int slider);
    void setHighlightAlpha(int alpha, int slider);
    // A signed-in account (the values the server answered; a social login
    // has no site) and signing out.
    void setSignedIn(const QString& id, const QString& nickName, const QString& siteCode, int idx, int grade);
    void setSocialSignedIn(const QString& id, const QString& nickName, int idx, int grade);
    void clearAccount();
    // How this run ends: crashed (with the open note) or cleanly.
    void setLastStatus(bool crashed);
    void setLastStatus(bool crashed, const QString& note);
    // Shortcut pair n (1..ConfigInfo::kShortKeyCount); all pairs at once.
    void setShortcut(int n, bool use, const QString& value);
    struct Shortcut {
        bool use = false;
        QString value;
    };
    void setShortcuts(const QVector<Shortcut>& pairs);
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
    void languageChanged();
    void boardOptionsChanged();
    void layoutChanged();
    void toolChoicesChanged();
    void recordOptionsChanged();
    void captureOptionsChanged();
    void highlightChanged();
    void accountChanged();
    void lastStatusChanged();
    void shortcutsChanged();

private:
    void setSwitch(bool DeveloperSwitches::*field, bool on);
    template <class T>
    void setIn(Aspect aspect, T ConfigInfo::*field, const T& value);
    // An edit of a scratch copy of the record, taken over field by field.
    template <class Edit>
    void change(Edit edit)
    {
        ConfigInfo next;
        copyRecord(next, m_config);
        edit(next);
        adopt(next);
    }
    static void copyRecord(ConfigInfo& to, const ConfigInfo& from);
    void adopt(const ConfigInfo& next);
    void tell(Aspect aspect);

    SettingsPaths m_paths;
    DeveloperSwitches m_switches;
    ConfigInfo m_config;
};
