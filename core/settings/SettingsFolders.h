#pragma once

#include <QString>

// The folders the settings reader prepares at every call: the work folder in
// the temporary location, the settings file's place, and the edition's
// document folders.
struct SettingsFolders {
    QString commonDataFolder; // base of the settings file (the XDG config location)
    QString configFile;       // full path of "Config.ini"
    QString tempFolder;       // the private work folder, ending in '/'
};

// Fills the paths for this build's edition, creates the work folder and,
// under `documentsFolder`, the edition folder with its projects, contents and
// saved-notes folders. A folder that cannot be made is logged, not fatal.
SettingsFolders PrepareSettingsFolders(const QString& documentsFolder);
