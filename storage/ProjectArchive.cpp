#include "storage/ProjectArchive.h"

#include "core/util/iUtil.h"
#include "storage/SafeNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace projectarchive
{

namespace
{

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A name beside the target that no file has yet; 7-Zip would add to an
// existing archive instead of writing a new one.
QString temporaryBeside(const QString& target)
{
    const QFileInfo fi(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return QString();
}

} // namespace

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

QString loadFolderFor(const QString& archivePath, const QString& workFolder)
{
    QString path = archivePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QFileInfo(path).completeBaseName();
    if (!safenames::isPlainFileName(base))
        return QString();
    return withSlash(workFolder) + base;
}

SaveResult save(Archiver& archiver, const QString& archivePath, const QString& workFolder,
                const QString& saveFolderName, const ProjectSnapshot& project,
                const ProjectProgress& progress)
{
    SaveResult result;
    if (!safenames::isPlainFileName(saveFolderName)) {
        qWarning() << "save folder name refused:" << saveFolderName;
        return result;
    }
    const QString folder = withSlash(workFolder) + saveFolderName;
    result.written = projectfolder::write(folder, project, progress);

    const QString target = QFileInfo(archivePath).absoluteFilePath();
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = temporaryBeside(target);
    if (temp.isEmpty()) {
        qWarning() << "proj save failed | no temporary name beside" << target;
        return result;
    }
    const Archiver::Result packed = archiver.pack(temp, withSlash(workFolder), saveFolderName);
    result.started = packed.started;
    if (!packed.started)
        qWarning() << "proj save failed";
    if (packed.ok() && QFileInfo(temp).isFile()) {
        // rename() replaces the target in one step: there is always either
        // the old archive or the complete new one.
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0)
            result.packed = true;
        else
            qWarning() << "proj save failed | archive not moved into place:" << target;
    }
    if (!result.packed)
        QFile::remove(temp);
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
    if (QFileInfo(out.loadFolder).isSymLink())
        QFile::remove(out.loadFolder);
    if (QFileInfo(out.loadFolder).isDir())
        iUtil::RemoveDir(out.loadFolder, out.loadFolder);
    QDir().mkpath(out.loadFolder);

    const Archiver::Result r = archiver.unpack(archivePath, out.loadFolder);
    out.unpacked = r.ok();
    // What could be unpacked is read even after an error: a damaged archive
    // may still give some of its notes.
    out.loaded = projectfolder::read(out.loadFolder, workFolder, paperFolder, view, progress);
    return out;
}

} // namespace projectarchive

namespace projectarchive
{

QString progressText(const QString& text, int index, int total)
{
    return QStringLiteral("%3 (%1/%2)").arg(index).arg(total).arg(text);
}

ProjectProgress progressWithTexts(const QString& noteListText, const QString& pageFilesText,
                                  const QString& strDataText, const StatusFn& status)
{
    auto pass = [status](const QString& text) -> ProgressFn {
        return [status, text](int i, int total) { status(progressText(text, i, total), i + 1, total); };
    };
    ProjectProgress p;
    p.noteList = pass(noteListText);
    p.pageFiles = pass(pageFilesText);
    p.strData = pass(strDataText);
    return p;
}

} // namespace projectarchive
