#include "recording/contents/ContentsArchive.h"

#include "recording/contents/ContentsEventFiles.h"
#include "recording/contents/ContentsNoteFiles.h"
#include "recording/contents/ContentsRecords.h"
#include "storage/Archiver.h"
#include "storage/SafeNames.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace contentsarchive
{

namespace
{

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// `path`, or "<stem>_<n><suffix>" with the first n no file has.
QString freePath(const QString& stem, const QString& suffix)
{
    QString path = stem + suffix;
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
    return path;
}

// Moves the flat contents folder to `target`, copying when the two lie on
// different file systems. False when not everything arrived; the source
// then keeps what was not copied.
bool moveFolder(const QString& source, const QString& target)
{
    if (QDir().rename(source, target))
        return true;
    if (!QDir().mkpath(target))
        return false;
    bool all = true;
    const QStringList names = QDir(source).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString from = source + QLatin1Char('/') + name;
        if (QFile::copy(from, target + QLatin1Char('/') + name))
            QFile::remove(from);
        else
            all = false;
    }
    if (all)
        QDir(source).removeRecursively();
    return all;
}

} // namespace

QString stampArchivePath(const QString& recordingsFolder, const QString& stamp)
{
    return freePath(QStringLiteral("%1/%2").arg(recordingsFolder, stamp), QStringLiteral(".qdc"));
}

Result pack(const Job& job, const ContentsProgress& progress)
{
    Result r;
    if (!safenames::isPlainFileName(job.baseName)) {
        qWarning() << "contents folder name refused:" << job.baseName;
        r.error = QStringLiteral("The recording has no usable name: %1").arg(job.baseName);
        return r;
    }
    const QString folder = withSlash(job.workFolder) + job.baseName;
    if (!QDir().mkpath(folder)) {
        r.error = QStringLiteral("The contents folder could not be made: %1").arg(folder);
        return r;
    }
    if (job.storeCurrentPage)
        job.storeCurrentPage();

    contentsnotes::NoteListInput list;
    list.visits = job.visits;
    list.notes = job.notes;
    list.events = &job.events;
    list.viewWidth = job.viewWidth;
    list.viewHeight = job.viewHeight;
    list.boardColor = job.boardColor;
    list.baseName = job.baseName;
    if (!contentsnotes::writeNoteList(folder, list, job.texts.noteList, progress))
        qWarning() << "contents note list missing";

    contentspages::Input pages;
    pages.visits = job.visits;
    pages.notes = job.notes;
    pages.folder = folder;
    pages.baseName = job.baseName;
    pages.viewWidth = job.viewWidth;
    pages.viewHeight = job.viewHeight;
    pages.pageWidth = job.pageWidth;
    pages.pageHeight = job.pageHeight;
    pages.dpiRatio = job.dpiRatio;
    pages.bgFile = job.bgFile;
    pages.whiteBoard = job.whiteBoard;
    pages.stop = job.renderStop;
    const contentspages::Result pdf =
        contentspages::makePagePdf(pages, job.libraries, job.pageSource, job.texts.pages, progress);
    r.pdfOk = pdf.ok;
    r.pdfError = pdf.error;

    contentsnotes::writeStrData(folder, job.strDatas, {}, job.texts.strData, progress);

    const QString media = folder + (job.sound ? QStringLiteral("/audio.mp3") : QStringLiteral("/video.mp4"));
    r.mediaMoved = !job.mediaFile.isEmpty() && QFile::rename(job.mediaFile, media);
    if (!r.mediaMoved)
        qWarning() << "recording not moved into the contents:" << job.mediaFile;

    QElapsedTimer timer;
    timer.start();
    qDebug() << "1. newEventTime start time : " << timer.elapsed();
    ContentsRecordBuilder records(job.events, pdf.noteKeys);
    records.debugLog = job.debugLog;
    records.ObjectRearrange();
    qDebug() << "2. ObjectRearrange() end time : " << timer.elapsed();
    const contentsevents::Written written =
        contentsevents::eventXmlSave(folder, records.m_TOList, records.m_TOFPList, job.pageWidth,
                                     job.pageHeight, job.texts.noteList, progress);
    qDebug() << "3+4. eventXmlSave() end time : " << timer.elapsed();
    for (const QString& file : written.failed)
        qWarning() << "contents event file missing:" << file;
    qDebug() << "save event xml file complete";
    if (!job.strDatas.isEmpty())
        progress.reportValue(100);

    const QString target = job.saveAsPath.isEmpty() ? stampArchivePath(job.recordingsFolder, job.stamp)
                                                    : QFileInfo(job.saveAsPath).absoluteFilePath();
    r.fullPath = target;
    r.folder = QFileInfo(target).absolutePath();
    r.fileName = QFileInfo(target).fileName();

    Archiver archiver;
    if (!job.archiver.isEmpty())
        archiver.setProgram(job.archiver);
    QObject::connect(&archiver, &Archiver::progress,
                     [&progress](int percent) { progress.reportValue(percent); });
    progress.report(job.texts.packing, 0, 100);
    timer.restart();
    qDebug() << "1. zip start Time : " << timer.elapsed();
    Archiver::PackOptions options;
    options.underFolder = true;
    // The folder goes only once the archive is complete and in place.
    options.deleteAdded = false;
    Archiver::Result packed;
    r.packed = archiver.packReplacing(target, withSlash(job.workFolder), job.baseName, options, &packed);
    qDebug() << "2. zip End Time : " << timer.elapsed();

    if (r.packed) {
        QDir(folder).removeRecursively();
        if (!r.mediaMoved)
            r.error = QStringLiteral("The recording itself was missing; the archive holds the pages only.");
        return r;
    }
    if (!packed.started)
        qWarning() << "dialog :: contents save failed";
    const QString keep = freePath(r.folder + QLatin1Char('/') + QFileInfo(target).completeBaseName(),
                                  QStringLiteral("_contents"));
    if (moveFolder(folder, keep))
        r.keptFolder = keep;
    else
        r.keptFolder = folder;
    r.error = QStringLiteral("The recorded contents could not be packed into %1. Its files are kept in %2.")
                  .arg(target, r.keptFolder);
    qWarning().noquote() << r.error;
    return r;
}

} // namespace contentsarchive
