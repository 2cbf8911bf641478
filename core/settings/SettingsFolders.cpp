#include "core/settings/SettingsFolders.h"

#include "core/brand/Brand.h"
#include "core/log/Log.h"

#include <QDebug>
#include <QDir>

namespace
{

// The documents folder itself may not exist yet on a fresh account.
bool makeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return true;
    qDebug().noquote() << "LoadConfigInfoData | cannot create folder :" << path;
    return false;
}

} // namespace

SettingsFolders PrepareSettingsFolders(const QString& documentsFolder)
{
    SettingsFolders f;
    f.commonDataFolder = brand::settingsBaseFolder();
    f.configFile = brand::settingsFilePath();

    QString error;
    if (!vlog::ensureWorkFolder(&error))
        qWarning().noquote() << "LoadConfigInfoData | work folder :" << error;
    f.tempFolder = vlog::workFolderPath() + QLatin1Char('/');

    if (!documentsFolder.isEmpty()) {
        const brand::BrandInfo& b = brand::current();
        const QString edition = documentsFolder + b.baseFolder;
        if (makeFolder(edition)) {
            makeFolder(edition + b.projectsFolder);
            makeFolder(edition + b.contentsFolder);
            makeFolder(edition + b.savedNotesFolder);
        }
    }
    return f;
}
