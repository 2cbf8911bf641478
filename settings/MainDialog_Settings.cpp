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
    m_settings.setWorkFolders(folders.commonDataFolder, folders.tempFolder, folders.configFile);
    SetPathInfo();

    const ConfigLoadResult result = m_settings.loadFile(ConfigEnvironment::current(), bInit, bKeepOnline);
    if (!bInit)
        m_settings.setInitMicDevice(result.initMicDevice);
}

void Note_MainDialog::SetPathInfo()
{
    const brand::BrandInfo& b = brand::current();
    m_settings.setFileFilters(b.openFilter, b.saveFilter, b.projectExt, b.contentsFilter, b.contentsExt);
    // Paper and clip art beside the program in a build tree, under
    // share/vistrel when installed; the languages beside the program, or in
    // the installed data folder when not there.
    m_settings.setProgramFolders(
        QCoreApplication::applicationDirPath(), installlayout::dataFolder(QStringLiteral("Paper")),
        installlayout::dataFolder(QStringLiteral("Clipart")), LanguageTexts::languageFolder());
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
    m_settings.setLayoutOption(&ConfigInfo::MonitorCount, QGuiApplication::screens().size());
    qDebug() << "==> call SaveConfigData()";
    m_settings.setLayoutOption(&ConfigInfo::toolpos, 0);
    // The floating bar's place is taken at every write, so it comes back there.
    if (FloatingWidgetNew)
        m_settings.setFloatingPos(FloatingWidgetNew->x(), FloatingWidgetNew->y());

    // A run without a camera turned the preview off; the file keeps the
    // user's preference.
    const QVariant preview = property(DeviceRefresh::kPreviewPreference);
    bool previewKept = Config().use_preview_recScreen;
    if (!Devices().state().cameraAvailable() && preview.isValid())
        previewKept = preview.toBool();
    ConfigFile::SaveOptions options;
    options.noMicText = m_lang_config.value(kNoMicTextIndex);
    m_settings.saveFile(options, previewKept);
}

void Note_MainDialog::SetConfigData()
{
    qDebug() << "==>call Note_MainDialog::SetConfigData()";
    // The other panels follow the record's signals; the upload panels may
    // hold a server or an ID typed but not kept, which the record replaces.
    SetUploadPanelsConfigData();
}
