#include "core/settings/SettingsFolders.h"

#include "core/brand/Brand.h"
#include "core/log/Log.h"

#include <QDebug>
#include <QDir>

namespace
{

void makeOneLevel(const QString& path)
{
    QDir dir;
    if (!dir.exists(path) && !dir.mkdir(path))
        qDebug().noquote() << "LoadConfigInfoData | cannot create folder :" << path;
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
        makeOneLevel(edition);
        makeOneLevel(edition + b.projectsFolder);
        makeOneLevel(edition + b.contentsFolder);
        makeOneLevel(edition + b.savedNotesFolder);
    }
    return f;
}
