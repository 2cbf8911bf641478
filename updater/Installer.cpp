/*
 * Replaces the files of an installation with those of a zip archive so that the change can be
 * undone, even after the process was killed. backupFiles() sorts the archive's entries into
 * replaced and added ones and saves what would be lost, unzipUpdate() unpacks into a separate
 * folder, and beginChanges() marks the journal before copyNewFiles() and deleteListedFiles() touch
 * the installation. Then finish() drops the journal, or rollbackUpdate() undoes the work from the
 * same lists. After a kill, recoverInterrupted() reloads those lists from the journal.
 */
#include "updater/Installer.h"

#include "updater/ArchiveCheck.h"
#include "updater/VersionFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace renewel
{

// Entries under this folder are kept apart from the ordinary ones and lose the prefix before their
// name is compared, so the trailing slash matters to both the match and the cut.
const QString Installer::kSelfFolder = QStringLiteral("_Renewel_/");
const QString Installer::kSelfName = QStringLiteral("Renewel");
const QString Installer::kSelfOldName = QStringLiteral("Renewel-old");

namespace
{

constexpr qint64 kChunk = 64 * 1024;

// Backups and restores keep the file's modification time, so a rolled-back
// installation looks as it did.
void copyFileTimes(const QString& from, const QString& to)
{
    struct stat st;
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0);
}

// exists() follows a link and is false for a dangling one, although the name is still taken.
bool existsOrLink(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

QJsonArray toJson(const QStringList& list)
{
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

QStringList fromJson(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out.append(e.toString());
    return out;
}

} // namespace

// A folder entry only creates the folder, not its contents, and a source that is neither file nor
// folder is skipped without counting as a failure. With stopOnError the first failure ends the run
// and is named in failedEntry; without it the copy goes on, collects the names in failures and
// leaves failedEntry empty.
bool copyEntries(const QStringList& entries, const QString& source, const QString& target, bool stopOnError,
                 QString& failedEntry, QStringList* failures)
{
    failedEntry.clear();
    bool allOk = true;
    for (const QString& entry : entries) {
        const QString src = source + QLatin1Char('/') + entry;
        const QString dst = target + QLatin1Char('/') + entry;
        const QFileInfo si(src);
        bool ok = true;
        if (si.isDir()) {
            ok = QDir().mkpath(dst);
        } else if (si.isFile()) {
            // QFile::copy() refuses an existing target. Removing it first also replaces a link
            // itself and not the file it points to.
            if (existsOrLink(dst))
                ok = QFile::remove(dst);
            const int slash = dst.lastIndexOf(QLatin1Char('/'));
            if (ok && slash > 0 && !QFileInfo(dst.left(slash)).isDir())
                ok = QDir().mkpath(dst.left(slash));
            if (ok)
                ok = QFile::copy(src, dst);
            if (ok)
                copyFileTimes(src, dst);
        } else {
            continue;
        }
        if (!ok) {
            allOk = false;
            if (failures)
                failures->append(entry);
            if (stopOnError) {
                failedEntry = entry;
                return false;
            }
        }
    }
    return allOk;
}

Installer::Installer(const QString& installDir, const QString& archivePath, const QString& journalPath)
    : m_installDir(installDir), m_archivePath(archivePath), m_journalPath(journalPath)
{
}

// Entries that isSafeListEntry() refuses are dropped without notice. Call this before
// backupFiles(), which saves only what these lists name; a deletion added later could not be
// undone.
void Installer::setDeleteLists(const QStringList& files, const QStringList& folders)
{
    m_deleteFiles.clear();
    m_deleteFolders.clear();
    for (const QString& f : files) {
        if (isSafeListEntry(f))
            m_deleteFiles.append(f);
    }
    for (const QString& f : folders) {
        if (isSafeListEntry(f))
            m_deleteFolders.append(f);
    }
}

// The names in selfFiles keep their prefix, and the bare folder entry goes into neither list. An
// entry whose details cannot be read is passed over here, but makes unzipUpdate() fail.
bool Installer::listZipEntries(QStringList& files, QStringList& selfFiles) const
{
    QuaZip zip(m_archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            continue;
        if (info.name.startsWith(kSelfFolder)) {
            if (info.name != kSelfFolder)
                selfFiles.append(info.name);
        } else {
            files.append(info.name);
        }
    }
    return true;
}

bool Installer::backupFiles(const QString& backupDir)
{
    m_backupDir = backupDir;
    m_replacedEntries.clear();
    m_addedEntries.clear();
    m_deletedFolderBackups.clear();
    m_deletedFileBackups.clear();
    if (!QDir().mkpath(backupDir))
        return false;
    QStringList files, selfFiles;
    if (!listZipEntries(files, selfFiles))
        return false;

    // Folders an entry needs that are not there yet are created by the copy;
    // they count as added, so that a rollback takes them away again.
    QSet<QString> implied;
    for (const QString& entry : files) {
        const QStringList parts = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString prefix;
        // For "a/b/c.txt" this yields "a/" and "a/b/"; the last part is the entry itself. A folder
        // that the archive lists by name is skipped, as it gets its own turn in the outer loop.
        for (int i = 0; i + 1 < parts.size(); ++i) {
            prefix += parts.at(i) + QLatin1Char('/');
            if (implied.contains(prefix) || files.contains(prefix))
                continue;
            if (!QFileInfo(m_installDir + QLatin1Char('/') + prefix).isDir()) {
                implied.insert(prefix);
                m_addedEntries.append(prefix);
            }
        }
        if (existsOrLink(m_installDir + QLatin1Char('/') + entry))
            m_replacedEntries.append(entry);
        else
            m_addedEntries.append(entry);
    }
    // Only names present now are recorded. Rollback treats each recorded name without a backup as
    // a failure.
    for (const QString& folder : m_deleteFolders) {
        if (QFileInfo(m_installDir + QLatin1Char('/') + folder + QLatin1Char('/')).isDir())
            m_deletedFolderBackups.append(folder);
    }
    for (const QString& file : m_deleteFiles) {
        if (existsOrLink(m_installDir + QLatin1Char('/') + file))
            m_deletedFileBackups.append(file);
    }
    // Written before the first copy, so a kill during the backup leaves a record of the folder to
    // clean up. The phase "backup" states that the installation is still unchanged.
    if (!writeJournal(QStringLiteral("backup")))
        return false;

    QString failed;
    return copyEntries(m_replacedEntries, m_installDir, backupDir, true, failed) &&
           copyEntries(m_deletedFolderBackups, m_installDir, backupDir, true, failed) &&
           copyEntries(m_deletedFileBackups, m_installDir, backupDir, true, failed);
}

bool Installer::unzipUpdate(const QString& target)
{
    m_unpackDir = target;
    if (m_hooks.progress)
        m_hooks.progress(0, 0);
    if (!QDir().mkpath(target))
        return false;
    QuaZip zip(m_archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return false;

    // A first pass sums the unpacked sizes for the progress total: entries of 100 and 300 bytes
    // report up to 400 of 400.
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (zip.getCurrentFileInfo(&info))
            total += qint64(info.uncompressedSize);
    }
    if (m_hooks.progress)
        m_hooks.progress(0, total);

    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    qint64 done = 0;
    bool shortWrite = false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        // The name is checked before a path is built from it. copyNewFiles() uses the names of the
        // same archive without checking them again, so it depends on this method having succeeded.
        if (!zip.getCurrentFileInfo(&info) || !isSafeEntryName(info.name))
            return false;
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly))
            return false;
        const QString out = target + QLatin1Char('/') + info.name;
        if (info.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(out))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(out).path()))
            return false;
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (!m_hooks.askRetry || !m_hooks.askRetry(info.name))
                return false;
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                if (m_hooks.reportOpenFailed)
                    m_hooks.reportOpenFailed(info.name);
                return false;
            }
        }
        qint64 written = 0;
        for (;;) {
            const qint64 n = entry.read(buffer.data(), kChunk);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            const qint64 w = file.write(buffer.constData(), n);
            if (w > 0) {
                written += w;
                done += w;
            }
            if (m_hooks.progress)
                m_hooks.progress(done, total);
            // A short write, as on a full disk, shares its flag with a failed flush() and ends the
            // unpacking after this entry.
            if (w != n) {
                shortWrite = true;
                break;
            }
        }
        if (!file.flush())
            shortWrite = true;
        const QDateTime stamp = info.dateTime;
        // setFileTime() needs the file open, and data written after it would move the modification
        // time again, hence the place between flush() and close().
        if (stamp.isValid()) {
            file.setFileTime(stamp, QFileDevice::FileAccessTime);
            file.setFileTime(stamp, QFileDevice::FileModificationTime);
        }
        file.close();
        // The upper 16 bits hold the Unix mode: 0100755 & 0777 = 0755. An archive without one
        // gives 0, and the file then keeps its default permissions instead of losing them all.
        const quint32 unixMode = info.externalAttr >> 16;
        if ((unixMode & 0777) != 0)
            QFile::setPermissions(out, info.getPermissions());
        entry.close();
        // A damaged entry fails its checksum when closed.
        if (entry.getZipError() != UNZ_OK)
            return false;
        if (shortWrite)
            break;
        if (written != qint64(info.uncompressedSize))
            return false;
    }
    return !shortWrite;
}

// Has to succeed after backupFiles() and unzipUpdate() and before the first change. From here on a
// kill is answered with a rollback and not just a cleanup, and the journal now names the unpack
// folder too.
bool Installer::beginChanges()
{
    return writeJournal(QStringLiteral("install"));
}

bool Installer::copyNewFiles(const QString& newDir, QString& failedEntry)
{
    QStringList files, selfFiles;
    if (!listZipEntries(files, selfFiles))
        return false;
    if (!copyEntries(files, newDir, m_installDir, true, failedEntry))
        return false;
    for (QString& s : selfFiles)
        s.remove(0, kSelfFolder.size());
    // Only a sole self entry with exactly this name starts the replacement below. Otherwise the
    // ordinary files are the whole job and the copy has succeeded.
    if (selfFiles.size() != 1 || selfFiles.first() != kSelfName)
        return true;

    failedEntry.clear();
    const QString self = m_installDir + QLatin1Char('/') + kSelfName;
    const QString old = m_installDir + QLatin1Char('/') + kSelfOldName;
    // A leftover old copy must be gone before the flag is set, because rollbackUpdate() takes
    // whatever bears that name for the original. QFile::rename() would not overwrite it either.
    if (existsOrLink(old) && !QFile::remove(old))
        return false;
    m_selfReplaced = true;
    // Recorded before the rename. After a kill in between, the old name does not exist and a
    // rollback leaves the program alone; after a kill past the rename, it finds the old copy and
    // puts it back.
    writeJournal(QStringLiteral("install"));
    // A process running from this file keeps running after the rename, since only the name
    // changes.
    if (!QFile::rename(self, old))
        return false;
    if (existsOrLink(self))
        QFile::remove(self);
    return QFile::copy(newDir + QLatin1Char('/') + kSelfFolder + kSelfName, self);
}

// Files go first so that their folders can become empty. A file or folder that cannot be removed
// is left behind and does not fail the update: the result is true in each case.
bool Installer::deleteListedFiles()
{
    for (const QString& file : m_deleteFiles) {
        const QString path = m_installDir + QLatin1Char('/') + file;
        if (existsOrLink(path) && !QFileInfo(path).isDir())
            QFile::remove(path);
    }
    const QString root = QDir::cleanPath(m_installDir);
    for (const QString& folder : m_deleteFolders) {
        QString path = QDir::cleanPath(m_installDir + QLatin1Char('/') + folder);
        if (!QFileInfo(path).isDir())
            continue;
        // Empty folders go, up the path, but never the installation itself.
        while (path.startsWith(root + QLatin1Char('/')) && path != root) {
            // rmdir() refuses a folder with content, which ends the climb. For "lib/old" under
            // /opt/app it tries /opt/app/lib/old, then /opt/app/lib, and stops at /opt/app.
            if (!QDir().rmdir(path))
                break;
            path = QFileInfo(path).path();
        }
    }
    return true;
}

// Works from the recorded lists and not from what was really done, so it also fits an install that
// stopped halfway: an added entry that never arrived is passed over. It carries on after a failure
// to restore as much as it can, and returns true only when no name was collected.
bool Installer::rollbackUpdate(const QString& backupDir, QStringList* notRestored)
{
    QStringList failures;
    // Deepest first, so that every added folder is empty when its turn
    // comes, whatever order the archive listed its entries in.
    QStringList added = m_addedEntries;
    std::reverse(added.begin(), added.end());
    std::stable_sort(added.begin(), added.end(), [](const QString& a, const QString& b) {
        // The depth is the number of slashes, less one for a folder's trailing slash: "a/b/c.txt"
        // has 2, "a/b/" has 1 and "a/" has 0, so they are removed in that order.
        return a.count(QLatin1Char('/')) - a.endsWith(QLatin1Char('/')) >
               b.count(QLatin1Char('/')) - b.endsWith(QLatin1Char('/'));
    });
    for (const QString& entry : added) {
        const QString path = m_installDir + QLatin1Char('/') + entry;
        const QFileInfo fi(path);
        // A link to a folder is removed like a file. A real folder that holds anything else stays
        // and is reported.
        if (fi.isDir() && !fi.isSymLink()) {
            if (!QDir().rmdir(path))
                failures.append(entry);
        } else if (existsOrLink(path)) {
            if (!QFile::remove(path))
                failures.append(entry);
        }
    }
    // A backup that went missing cannot be put back.
    for (const QStringList* list : {&m_replacedEntries, &m_deletedFolderBackups, &m_deletedFileBackups}) {
        for (const QString& entry : *list) {
            // copyEntries() skips an absent source without an error, so the gap has to be noted
            // here.
            if (!existsOrLink(backupDir + QLatin1Char('/') + entry))
                failures.append(entry);
        }
    }
    QString failed;
    copyEntries(m_replacedEntries, backupDir, m_installDir, false, failed, &failures);
    // mkpath() also brings back the parent folders that deleteListedFiles() removed on its way up.
    copyEntries(m_deletedFolderBackups, backupDir, m_installDir, false, failed, &failures);
    copyEntries(m_deletedFileBackups, backupDir, m_installDir, false, failed, &failures);

    const QString self = m_installDir + QLatin1Char('/') + kSelfName;
    const QString old = m_installDir + QLatin1Char('/') + kSelfOldName;
    // The flag alone is not enough: without the old copy the rename never took place, and the file
    // under the current name is still the original.
    if (m_selfReplaced && existsOrLink(old)) {
        // The new copy (or what is left of it) makes way for the old one.
        if (existsOrLink(self))
            QFile::remove(self);
        if (!QFile::rename(old, self))
            failures.append(kSelfName);
    }
    if (notRestored)
        *notRestored = failures;
    return failures.isEmpty();
}

// Belongs at the very end. As long as a journal in the "install" phase exists,
// recoverInterrupted() undoes the installation.
void Installer::finish()
{
    if (!m_journalPath.isEmpty())
        QFile::remove(m_journalPath);
}

// A missing path counts as success, so a cleanup can be repeated. Links are removed and not
// followed, which spares the files they point to. The first failure stops the removal and leaves
// the rest.
bool Installer::removeDir(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return true;
    if (fi.isSymLink() || !fi.isDir())
        return QFile::remove(path);
    QDir dir(path);
    // Hidden and system entries must be listed as well, or rmdir() would fail on a folder that
    // only looks empty.
    const QFileInfoList children =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children) {
        const bool ok = child.isDir() && !child.isSymLink() ? removeDir(child.absoluteFilePath())
                                                            : QFile::remove(child.absoluteFilePath());
        if (!ok)
            return false;
    }
    return QDir().rmdir(path);
}

// Answers from the lists that backupFiles() or readJournal() filled, so it is false before either
// has run. Cleaning both sides makes "./bin/tool" match "bin/tool"; folder entries and the self
// entry do not count.
bool Installer::comesFromArchive(const QString& entry) const
{
    const QString want = QDir::cleanPath(entry);
    for (const QStringList* list : {&m_replacedEntries, &m_addedEntries}) {
        for (const QString& e : *list) {
            if (!e.endsWith(QLatin1Char('/')) && QDir::cleanPath(e) == want)
                return true;
        }
    }
    return false;
}

bool Installer::writeJournal(const QString& phase)
{
    // An empty path switches the journal off and counts as success, at the price that an
    // interrupted run cannot be recovered.
    if (m_journalPath.isEmpty())
        return true;
    QJsonObject o;
    o[QStringLiteral("phase")] = phase;
    o[QStringLiteral("install")] = m_installDir;
    o[QStringLiteral("backup")] = m_backupDir;
    o[QStringLiteral("unpack")] = m_unpackDir;
    o[QStringLiteral("replaced")] = toJson(m_replacedEntries);
    o[QStringLiteral("added")] = toJson(m_addedEntries);
    o[QStringLiteral("deletedFolders")] = toJson(m_deletedFolderBackups);
    o[QStringLiteral("deletedFiles")] = toJson(m_deletedFileBackups);
    o[QStringLiteral("selfReplaced")] = m_selfReplaced;
    if (!QDir().mkpath(QFileInfo(m_journalPath).path()))
        return false;
    // The swap on commit() means a kill during the write leaves the previous journal readable.
    QSaveFile file(m_journalPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = QJsonDocument(o).toJson();
    return file.write(data) == data.size() && file.commit();
}

bool Installer::readJournal(const QString& path, QString* phase)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    *phase = o.value(QStringLiteral("phase")).toString();
    m_installDir = o.value(QStringLiteral("install")).toString();
    m_backupDir = o.value(QStringLiteral("backup")).toString();
    m_unpackDir = o.value(QStringLiteral("unpack")).toString();
    m_replacedEntries = fromJson(o.value(QStringLiteral("replaced")));
    m_addedEntries = fromJson(o.value(QStringLiteral("added")));
    m_deletedFolderBackups = fromJson(o.value(QStringLiteral("deletedFolders")));
    m_deletedFileBackups = fromJson(o.value(QStringLiteral("deletedFiles")));
    m_selfReplaced = o.value(QStringLiteral("selfReplaced")).toBool();
    // With an empty installation folder, m_installDir + "/" + entry would name a place at the root
    // of the file system.
    if (m_installDir.isEmpty() || m_backupDir.isEmpty())
        return false;
    // The journal is ours, but its entries still only name places inside the
    // installation and the backup.
    for (const QStringList* list :
         {&m_replacedEntries, &m_addedEntries, &m_deletedFolderBackups, &m_deletedFileBackups}) {
        for (const QString& e : *list) {
            if (!isSafeListEntry(e))
                return false;
        }
    }
    return true;
}

// Has to run before backupFiles() writes to the same path, as a new journal would replace the
// lists of the interrupted run. On Failed the journal and the backup stay where they are, and
// notRestored names what is wrong: the entries, or the journal itself when it cannot be read.
Installer::Recovery Installer::recoverInterrupted(const QString& journalPath, QStringList* notRestored)
{
    if (journalPath.isEmpty() || !QFileInfo::exists(journalPath))
        return Recovery::Nothing;
    Installer inst(QString(), QString(), journalPath);
    QString phase;
    if (!inst.readJournal(journalPath, &phase)) {
        if (notRestored)
            *notRestored = QStringList{journalPath};
        return Recovery::Failed;
    }
    if (phase != QLatin1String("install")) {
        // Killed while backing up: the installation was not touched yet.
        removeDir(inst.m_backupDir);
        if (!inst.m_unpackDir.isEmpty())
            removeDir(inst.m_unpackDir);
        // The journal goes last, so a kill during this cleanup leaves it in place and the next
        // start repeats the removal.
        inst.finish();
        return Recovery::Cleaned;
    }
    if (!inst.rollbackUpdate(inst.m_backupDir, notRestored))
        return Recovery::Failed;
    removeDir(inst.m_backupDir);
    if (!inst.m_unpackDir.isEmpty())
        removeDir(inst.m_unpackDir);
    inst.finish();
    return Recovery::RolledBack;
}

} // namespace renewel
