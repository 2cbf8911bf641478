// Settings methods of the main window: read, write and show "Config.ini".
// The work is done by ConfigFile and friends; these methods only move values
// between them and the window's members.

#include "mainwindow/Note_MainDialog.h"

#include "camera/devices/DeviceRefresh.h"

#include "core/brand/Brand.h"
#include "core/install/InstallLayout.h"
#include "core/settings/ConfigFile.h"
#include "core/settings/SettingsFolders.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QCoreApplication>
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
    SetPathInfo();

    const ConfigLoadResult result =
        LoadConfigInfo(config_info, ConfigEnvironment::current(), m_config_file, bInit, bKeepOnline);

    rec_type = config_info.Type;
    m_project_folder = config_info.proj;
    m_note_folder = config_info.savenote;
    if (!bInit)
        m_init_config_mic_device = result.initMicDevice;
}

void Note_MainDialog::SetPathInfo()
{
    const brand::BrandInfo& b = brand::current();
    m_open_filter = b.openFilter;
    m_save_filter = b.saveFilter;
    m_proj_ext = b.projectExt;
    m_contents_filter = b.contentsFilter;
    m_contents_ext = b.contentsExt;

    m_app_folder = QCoreApplication::applicationDirPath();
    // Beside the program in a build tree, under share/vistrel when installed.
    m_paper_folder = installlayout::dataFolder(QStringLiteral("Paper"));
    m_clipart_folder = installlayout::dataFolder(QStringLiteral("Clipart"));
    // Beside the program, or in the installed data folder when not there.
    m_language_folder = LanguageTexts::languageFolder();
}

void Note_MainDialog::OptInitConfig()
{
    qDebug() << "==>call Note_MainDialog::OptInitConfig()";
    LoadConfigInfoData(true, false);
    OptInitRecCam();
    OptInitRecMic();
    OptInitRecScreen();
    SetConfigData();
}

void Note_MainDialog::SaveConfigData()
{
    config_info.MonitorCount = QGuiApplication::screens().size();
    qDebug() << "==> call SaveConfigData()";
    config_info.toolpos = 0;
    // The floating bar's place is taken at every write, so it comes back there.
    if (FloatingWidgetNew) {
        config_info.floatingX = FloatingWidgetNew->x();
        config_info.floatingY = FloatingWidgetNew->y();
    }

    // A run without a camera turned the preview off; the file keeps the
    // user's preference.
    const QVariant preview = property(DeviceRefresh::kPreviewPreference);
    const bool previewShown = config_info.use_preview_recScreen;
    if (!Devices().state().cameraAvailable() && preview.isValid())
        config_info.use_preview_recScreen = preview.toBool();
    ConfigFile::SaveOptions options;
    options.noMicText = m_lang_config.value(kNoMicTextIndex);
    ConfigFile(m_config_file).save(config_info, options);
    config_info.use_preview_recScreen = previewShown;
}

void Note_MainDialog::SetConfigData()
{
    qDebug() << "==>call Note_MainDialog::SetConfigData()";
    // The panels that show settings follow the record; those not built yet
    // (usage environment, upload) are skipped.
    SetMenuPanelsConfigData();
    SetOptionWidgetData();
    SetRecordingPanelsConfigData();
    SetUploadPanelsConfigData();
}
