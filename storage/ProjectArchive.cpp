/*
 * Moves a project between a single archive and a plain folder under the work folder. Saving writes
 * the folder first and packs it over the target only if that worked; opening empties the load
 * folder, unpacks into it and reads the notes from there. Both take the folder's name through the
 * plain-file-name check before touching the disk, because both delete that folder recursively.
 * When a save fails, the cause comes from the archiver's own error if it has one, else from
 * probing the folders.
 */
#include "storage/ProjectArchive.h"

#include "core/util/iUtil.h"
#include "storage/PageEventFile.h"
#include "storage/SafeNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace projectarchive
{

namespace
{

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Cuts at the first ".qds", so "/a/b.qds" with suffix ".x" gives "/a/b_new.x"; a path without it
// is kept whole and extended.
QString newFormatPath(const QString& oldPath, const QString& suffix)
{
    const int at = oldPath.indexOf(QLatin1String(".qds"));
    const QString stem = at < 0 ? oldPath : oldPath.left(at);
    return stem + QStringLiteral("_new") + suffix;
}

QString defaultSaveName(const QString& lastSaveFolder, const QString& projectFolder, const QString& stamp,
                        const QString& suffix)
{
    const QString folder = lastSaveFolder.isEmpty() ? projectFolder : lastSaveFolder;
    return folder + QLatin1Char('/') + stamp + suffix;
}

// Returns an empty string when the name can't serve as a folder, which open() takes as the sign to
// stop. Only the last suffix is dropped: "C:\p\my.plan.qds" gives "my.plan" under the work folder.
QString loadFolderFor(const QString& archivePath, const QString& workFolder)
{
    QString path = archivePath;
    // QFileInfo splits at '/' here, so without this a Windows path would count as one long file
    // name.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QFileInfo(path).completeBaseName();
    if (!safenames::isPlainFileName(base))
        return QString();
    return withSlash(workFolder) + base;
}

// The first folder with a visible cause wins, and `which` names it. If none shows one, the first
// folder is named, or an empty string for an empty list.
SaveFailure failureIn(const QStringList& folders, QString* which)
{
    for (const QString& folder : folders) {
        const QByteArray path = QFile::encodeName(folder);
        if (which)
            *which = folder;
        struct statvfs fs;
        // Widened before multiplying, so the byte count can't overflow where the block count is 32
        // bits. If statvfs fails, the access check below decides.
        if (::statvfs(path.constData(), &fs) == 0 && quint64(fs.f_bavail) * fs.f_frsize < kFullBelowBytes)
            return SaveFailure::DiskFull;
        if (::access(path.constData(), W_OK) != 0)
            return SaveFailure::NotWritable;
    }
    if (which)
        *which = folders.value(0);
    return SaveFailure::NotWritten;
}

SaveFailure failureOfError(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota is reported like a full disk.
    case EDQUOT:
        return SaveFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return SaveFailure::NotWritable;
    default:
        return SaveFailure::NotWritten;
    }
}

SaveResult save(Archiver& archiver, const QString& archivePath, const QString& workFolder,
                const QString& saveFolderName, const ProjectSnapshot& project,
                const ProjectProgress& progress)
{
    SaveResult result;
    if (!safenames::isPlainFileName(saveFolderName)) {
        qWarning() << "save folder name refused:" << saveFolderName;
        result.failure = SaveFailure::NotWritten;
        return result;
    }
    const QString folder = withSlash(workFolder) + saveFolderName;
    result.written = projectfolder::write(folder, project, progress);
    if (!result.written) {
        // Half a project must not take the place of the whole one.
        qWarning() << "proj save failed | save folder not written:" << folder;
        // Probed before the half-written folder is removed, since removing it frees the very room
        // whose lack may have caused the failure.
        result.failure = failureIn({workFolder}, &result.failedFolder);
        QDir(folder).removeRecursively();
        return result;
    }

    Archiver::Result packed;
    result.packed = archiver.packReplacing(archivePath, withSlash(workFolder), saveFolderName,
                                           Archiver::PackOptions(), &packed);
    result.started = packed.started;
    if (!packed.started) {
        qWarning() << "proj save failed";
        result.failure = SaveFailure::NoArchiver;
    } else if (!result.packed) {
        qWarning() << "proj save failed | archive not complete:" << archivePath;
        // The archiver and the rename write beside the target only. Their own
        // error tells the cause: the free room measured now, after the
        // partial file is gone, would not.
        result.error = packed.error;
        // Tested before the error number, so a stall is reported as such even if an error came
        // with it.
        if (packed.stalled) {
            result.failure = SaveFailure::Stalled;
            result.failedFolder = QFileInfo(archivePath).absolutePath();
        } else if (packed.error != 0) {
            result.failure = failureOfError(packed.error);
            result.failedFolder = QFileInfo(archivePath).absolutePath();
        } else {
            // No error number to go by, so the folders are probed, the archive's first: it is the
            // one named if neither shows a cause.
            result.failure =
                failureIn({QFileInfo(archivePath).absolutePath(), workFolder}, &result.failedFolder);
        }
    }
    // Also reached when the archiver did not start. After a successful save the folder stays.
    if (!result.packed)
        QDir(folder).removeRecursively();
    return result;
}

OpenResult open(Archiver& archiver, const QString& archivePath, const QString& workFolder,
                const QString& paperFolder, const PageView& view, const ProjectProgress& progress)
{
    OpenResult out;
    out.loadFolder = loadFolderFor(archivePath, workFolder);
    qDebug() << "file_name :" << archivePath << "S_path :" << out.loadFolder;
    if (out.loadFolder.isEmpty()) {
        qWarning() << "project name gives no load folder:" << archivePath;
        out.loaded.project.view = view;
        return out;
    }
    // Must come before the isDir() test, which follows links: the recursive removal would
    // otherwise be started on a link to some other folder. QFile::remove takes away just the link.
    if (QFileInfo(out.loadFolder).isSymLink())
        QFile::remove(out.loadFolder);
    // Files left by an earlier open of the same name would otherwise be read as part of this
    // project.
    if (QFileInfo(out.loadFolder).isDir())
        iUtil::RemoveDir(out.loadFolder, out.loadFolder);
    QDir().mkpath(out.loadFolder);

    // The page files are parsed as the archiver writes them.
    pageevents::Prefetch prefetch(out.loadFolder, view);
    const Archiver::Result r = archiver.unpack(archivePath, out.loadFolder);
    out.unpacked = r.ok();
    // Told how the unpacking ended before the read below takes over what was parsed.
    prefetch.finish(out.unpacked);
    // What could be unpacked is read even after an error: a damaged archive
    // may still give some of its notes.
    out.loaded = projectfolder::read(out.loadFolder, workFolder, paperFolder, view, progress, &prefetch);
    return out;
}

} // namespace projectarchive

namespace projectarchive
{

QString progressText(const QString& text, int index, int total)
{
    // The text goes in last, so a "%1" inside it is not taken for a place marker. "Notes", 2 and 5
    // give "Notes (2/5)".
    return QStringLiteral("%3 (%1/%2)").arg(index).arg(total).arg(text);
}

ProjectProgress progressWithTexts(const QString& noteListText, const QString& pageFilesText,
                                  const QString& strDataText, const StatusFn& status)
{
    auto pass = [status](const QString& text) -> ProgressFn {
        // Captured by value: the returned functions outlive this call and its arguments.
        return [status, text](int i, int total) { status(progressText(text, i, total), i + 1, total); };
    };
    ProjectProgress p;
    p.noteList = pass(noteListText);
    p.pageFiles = pass(pageFilesText);
    p.strData = pass(strDataText);
    return p;
}

} // namespace projectarchive
