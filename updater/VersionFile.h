#pragma once

// "UpdateVersion.inf": the version offered, the archive's name and the lists
// of follow-up work (files and folders to delete, programs to run, files to
// register), all relative to the installation folder.

#include <QString>
#include <QStringList>

namespace renewel
{

// A version-file entry that may be used: not empty, relative, no drive
// letter, no ".." segment. Other entries are ignored wherever a list is used.
bool isSafeListEntry(const QString& entry);

struct VersionFile {
    QString m_newVersion;
    QString m_fileName;
    QStringList m_deleteFiles;
    QStringList m_deleteFolders;
    QStringList m_executeFiles;
    QStringList m_executeParams;
    QStringList m_regServerFiles;

    static QString readNewVersion(const QString& path);
    void readDeleteList(const QString& path);
    void readExecuteList(const QString& path);
    void readRegServerList(const QString& path);
    // "FileName" with its rule: the old Windows archive name is stored under
    // a new name on the server and in the work folder.
    void readFileName(const QString& path);
};

} // namespace renewel
