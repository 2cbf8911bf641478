#pragma once

// Applies an update archive to an installation folder: backup of what will
// change into "old", unpacking into "new", copying into the installation,
// deletion of the listed files and folders, and the way back.
//
// A journal beside Renewel's data records an install in progress. Once the
// installation is about to change it says so, and a run that finds it (the
// last one was killed midway) rolls back from "old" before anything else.

#include <QString>
#include <QStringList>

#include <functional>

namespace renewel
{

// Copies each entry from source to target (folders are created empty, files
// replaced). With stopOnError the first failure ends the walk and names the
// entry; without it the walk goes on and every failing entry is appended to
// failures when given.
bool copyEntries(const QStringList& entries, const QString& source, const QString& target, bool stopOnError,
                 QString& failedEntry, QStringList* failures = nullptr);

class Installer
{
public:
    struct Hooks {
        std::function<void(qint64 done, qint64 total)> progress;
        // An unpacked file cannot be created; true tries once more.
        std::function<bool(const QString& entry)> askRetry;
        // The second attempt failed as well.
        std::function<void(const QString& entry)> reportOpenFailed;
    };

    enum class Recovery { Nothing, Cleaned, RolledBack, Failed };

    // Renewel's own files travel in this archive folder.
    static const QString kSelfFolder;
    // The running program and its previous copy, kept until the next start.
    static const QString kSelfName;
    static const QString kSelfOldName;

    Installer(const QString& installDir, const QString& archivePath, const QString& journalPath);

    void setDeleteLists(const QStringList& files, const QStringList& folders);
    void setHooks(const Hooks& hooks) { m_hooks = hooks; }

    bool backupFiles(const QString& backupDir);
    bool listZipEntries(QStringList& files, QStringList& selfFiles) const;
    bool unzipUpdate(const QString& target);
    // Records in the journal that the installation is about to change.
    bool beginChanges();
    bool copyNewFiles(const QString& newDir, QString& failedEntry);
    bool deleteListedFiles();
    // Puts the installation back as it was. notRestored lists what could not
    // be put back; the journal and the backup then stay for the next run.
    bool rollbackUpdate(const QString& backupDir, QStringList* notRestored = nullptr);
    // The install is over (done or rolled back): the journal goes.
    void finish();

    static bool removeDir(const QString& path);
    // Handles the journal of a run that did not end.
    static Recovery recoverInterrupted(const QString& journalPath, QStringList* notRestored = nullptr);

    const QStringList& replacedEntries() const { return m_replacedEntries; }
    const QStringList& addedEntries() const { return m_addedEntries; }
    const QStringList& deletedFolderBackups() const { return m_deletedFolderBackups; }
    const QStringList& deletedFileBackups() const { return m_deletedFileBackups; }
    // Every file the verified archive brings, by its place in the installation.
    bool comesFromArchive(const QString& entry) const;

private:
    bool writeJournal(const QString& phase);
    bool readJournal(const QString& path, QString* phase);

    QString m_installDir;
    QString m_archivePath;
    QString m_journalPath;
    QString m_backupDir;
    QString m_unpackDir;
    QStringList m_deleteFiles;
    QStringList m_deleteFolders;
    Hooks m_hooks;
    bool m_selfReplaced = false;

    QStringList m_replacedEntries;
    QStringList m_addedEntries;
    QStringList m_deletedFolderBackups;
    QStringList m_deletedFileBackups;
};

} // namespace renewel
