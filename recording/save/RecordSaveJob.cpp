/*
 * Brings a stopped recording from the work folder to its final place. run() merges the pieces if
 * there were pauses, works out the event shift for camera and sound recordings, announces the end
 * of the recording, and then hands over to the screen or the contents path. The SaveOutcome passed
 * along carries the media path from one step to the next and the error text back to the caller.
 * When a merge, a check or a move fails, keepPieces() sets the files aside instead of deleting
 * them. Piece paths are worked out anew from the request at each use, so the base name, pause
 * count and work folder must stay the same during a run.
 */
#include "recording/save/RecordSaveJob.h"

#include "platform/untrunc/Untrunc.h"
#include "recording/config/RecordConfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

namespace recsave
{

namespace
{

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString pathStem(const QString& path, const QString& ext)
{
    return path.endsWith(ext) ? path.left(path.size() - ext.size()) : path;
}

} // namespace

// Milliseconds to add to the clock for the closing cue mark: a flat 350 without PC sound,
// otherwise more for a larger area. The upper two limits exclude their own value and the last
// includes it: 1920x1080 is exactly 2073600 and gives 1150, 1280x720 is exactly 921600 and gives
// 950.
int cueLagMs(bool pcSoundRecord, const QRect& area)
{
    if (!pcSoundRecord)
        return 350;
    // Widened before multiplying, so that a huge area cannot overflow an int.
    const qint64 a = qint64(area.width()) * area.height();
    // The largest row also covers areas beyond 8 294 400 pixels.
    if (a > 2073600)
        return 1350;
    if (a > 1296000)
        return 1150;
    if (a >= 921600)
        return 950;
    return 850;
}

// Seconds with three decimals, padded to ten characters: 12345 ms becomes four spaces and
// "12.345", then two tabs and the text.
QString cueLine(const CueMark& mark)
{
    return QStringLiteral("%1\t\t%2\n").arg(mark.ms / 1000.0, 10, 'f', 3).arg(mark.text);
}

// Tries the plain name first, then counts from 2: "A.mp4", "A_2.mp4", "A_3.mp4". Dangling links
// count as taken. Nothing is created, so the name is free only as of this look.
QString freeResultPath(const QString& folder, const QString& name, const QString& ext)
{
    const QString base = withSlash(folder) + name;
    QString path = base + ext;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = QStringLiteral("%1_%2%3").arg(base).arg(n).arg(ext);
    return path;
}

RecordSaveJob::RecordSaveJob(kestrum::KestrumEngine& engine, SaveRequest request, SaveHooks hooks)
    : m_engine(engine), m_req(std::move(request)), m_hooks(std::move(hooks))
{
    // Other methods append file names straight to this folder, and those that need it without the
    // slash chop one character, so the slash must be there.
    m_req.workFolder = withSlash(m_req.workFolder);
    m_ext = recconfig::extension(m_req.recordType, m_req.recExtension);
    // probe and sleepMs get defaults because they are called unchecked; the other hooks may stay
    // empty and are tested before use.
    if (!m_hooks.probe)
        m_hooks.probe = [](const QString& file) { return untrunc::durationMs(file); };
    if (!m_hooks.sleepMs)
        m_hooks.sleepMs = [](int ms) { QThread::msleep(ulong(ms)); };
}

// Pauses split the recording, so there is one piece more than pauses: a count of 2 gives pieces 0,
// 1 and 2. The paths are computed, not looked up, and a file may be absent.
QStringList RecordSaveJob::piecePaths() const
{
    QStringList pieces;
    for (int i = 0; i <= m_req.pauseCount; ++i)
        pieces << m_req.workFolder + recconfig::pieceName(m_req.baseName, i, m_ext);
    return pieces;
}

QString RecordSaveJob::mergedPath() const
{
    return m_req.workFolder + recconfig::mergedName(m_req.baseName, m_ext);
}

SaveOutcome RecordSaveJob::run()
{
    SaveOutcome out;
    if (m_ext.isEmpty()) {
        out.error = QStringLiteral("Unknown record type %1; nothing saved.").arg(m_req.recordType);
        return out;
    }
    if (m_hooks.status)
        m_hooks.status(m_req.progressText, 0, 1);
    qDebug() << "m_nPauseCount" << m_req.pauseCount << " | m_nRecType : " << m_req.recordType;
    // A recording that failed before the save is neither merged nor moved. The end is still
    // announced, and the outcome lists the pieces present where they lie.
    if (!m_req.failure.isEmpty()) {
        if (m_hooks.recordingEnded)
            m_hooks.recordingEnded();
        out.error = m_req.failure;
        out.keptFolder = m_req.workFolder;
        for (const QString& f : piecePaths())
            if (QFileInfo(f).isFile())
                out.keptFiles << f;
        qWarning().noquote() << out.error;
        return out;
    }

    // Without a pause merge() is not called, and the one piece serves as the media file.
    const bool merged = m_req.pauseCount < 1 || merge(out);
    if (merged)
        out.mediaFile = m_req.pauseCount < 1 ? piecePaths().first() : mergedPath();

    if (merged && (m_req.recordType == recconfig::kCamera || m_req.recordType == recconfig::kSound)) {
        m_hooks.sleepMs(100);
        QString folder = m_req.workFolder;
        folder.chop(1);
        const QString duration = m_engine.GetDurationTime(folder);
        m_hooks.sleepMs(100);
        qDebug() << "SaveRecData | duration time:" << duration;
        // Compares the length the engine reports with the program's own times. The result goes to
        // the events only if it is marked valid.
        out.shift = recconfig::saveShift(duration, m_req.recEndTime, m_req.recPauseTime, m_req.abnormalStop);
        qDebug() << "ffmpeg duration = " << out.shift.engineMs << "quenda5 duration = " << out.shift.programMs
                 << "Addmsec = " << out.shift.addMs;
        if (out.shift.valid && m_req.pauseCount >= 0 && m_hooks.shiftEvents)
            m_hooks.shiftEvents(out.shift.shift);
    }

    // Called whether or not the merge worked, after this job's last call to the engine and before
    // it moves any file.
    if (m_hooks.recordingEnded)
        m_hooks.recordingEnded();

    if (!merged) {
        keepPieces(out, m_req.namePrefix + m_req.stamp);
    } else if (recconfig::isScreenType(m_req.recordType)) {
        saveScreen(out);
    } else {
        saveContents(out);
    }
    // An ok outcome can carry text in error too, a note from packing, so success must be read from
    // ok and not from an empty error.
    if (!out.ok && !out.error.isEmpty())
        qWarning().noquote() << out.error;
    qDebug() << "SaveRecData End";
    return out;
}

bool RecordSaveJob::merge(SaveOutcome& out)
{
    QFile::remove(m_req.workFolder + QStringLiteral("mergereport.log"));
    // A merged file from an earlier attempt would otherwise satisfy the probe at the end even if
    // this merge wrote nothing.
    QFile::remove(mergedPath());
    m_hooks.sleepMs(50);
    QString folder = m_req.workFolder;
    folder.chop(1);
    m_engine.SetMergeParam(folder, recconfig::pieceName(m_req.baseName, 0, m_ext));
    m_engine.MergeRecording(m_req.pauseCount);

    const QString keyword = QString::fromLatin1(recconfig::kMergeKeyword);
    bool done = false;
    // Looks every 50 ms, so a limit of 60000 ms gives 1200 looks; qMax grants one look even for a
    // limit of 0. Time spent inside the engine calls is not counted.
    for (int n = 1; n * 50 <= qMax(50, m_req.mergeTimeoutMs); ++n) {
        done = recconfig::mergeDone(m_engine.ReadLineMergeDataKeyword(keyword));
        if (done)
            break;
        m_hooks.sleepMs(50);
        // An estimate by elapsed time, not by merge progress: it gains one per cent per 100 ms and
        // waits at 99, reached after about 9.9 s, until the keyword appears.
        const int p = qMin(n / 2, 99);
        // The progress text is put in last, as %3, so that a "%1" or "%2" inside it is not taken
        // for a placeholder.
        if (m_hooks.status)
            m_hooks.status(QStringLiteral("%3 (%1/%2)").arg(p).arg(100).arg(m_req.progressText), p, 100);
    }
    if (!done) {
        out.error = QStringLiteral("The pieces of the recording could not be merged in %1 s.")
                        .arg(m_req.mergeTimeoutMs / 1000);
        return false;
    }
    if (m_hooks.status)
        m_hooks.status(QStringLiteral("%3 (%1/%2)").arg(100).arg(100).arg(m_req.progressText), 100, 100);
    // The keyword alone does not count as success; the merged file must also show a length above
    // 0.
    if (m_hooks.probe(mergedPath()) <= 0) {
        out.error = QStringLiteral("The merged recording %1 does not play.").arg(mergedPath());
        return false;
    }
    return true;
}

// Moves source to target and replaces an older file there in steps that can be undone.
// QFile::rename() does not overwrite, so the older file first steps aside, as
// "Lesson.mp4.replaced" for example, and is put back if the move fails. The text in error is set
// on failure only, and the pointer must not be null.
bool RecordSaveJob::placeResult(const QString& source, const QString& target, QString* error)
{
    if (!QFileInfo(target).absoluteDir().exists() && !QDir().mkpath(QFileInfo(target).absolutePath())) {
        *error = QStringLiteral("The folder of %1 cannot be made.").arg(target);
        return false;
    }
    // An older file of the name goes only once the new one is in its place.
    QString backup;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        backup = freeResultPath(QFileInfo(target).absolutePath(), QFileInfo(target).fileName(),
                                QStringLiteral(".replaced"));
        if (!QFile::rename(target, backup)) {
            *error = QStringLiteral("%1 exists and cannot be replaced.").arg(target);
            return false;
        }
    }
    if (!QFile::rename(source, target)) {
        *error = QStringLiteral("The recording cannot be moved to %1.").arg(target);
        if (!backup.isEmpty() && !QFile::rename(backup, target))
            qWarning() << "the older file stays as" << backup;
        return false;
    }
    // The new file is already in place, so a backup that cannot be deleted is logged and the
    // result stays true.
    if (!backup.isEmpty() && !QFile::remove(backup))
        qWarning() << "the replaced file stays as" << backup;
    return true;
}

// Returns the path written, or an empty string when there are no marks or the file could not be
// written in full. It works on a copy of the marks, so the request keeps its own.
QString RecordSaveJob::writeCue(const QString& cuePath)
{
    QVector<CueMark> marks = m_req.cueMarks;
    if (marks.isEmpty())
        return QString();
    // A last mark "S" has no end yet, so an "E" is added at the present time plus the lag: at
    // 10000 ms without PC sound it falls at 10350. Without a clock hook the time counts as 0.
    if (marks.last().text == QLatin1String("S")) {
        const int now = m_hooks.clockMs ? m_hooks.clockMs() : 0;
        marks.append({double(now + cueLagMs(m_req.pcSoundRecord, m_req.recordedArea)), QStringLiteral("E")});
    }
    QFile file(cuePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning() << "cue file cannot be written:" << cuePath;
        return QString();
    }
    QTextStream stream(&file);
    for (const CueMark& m : marks)
        stream << cueLine(m);
    stream.flush();
    // Buffered text may meet a full disk only when it is flushed, so both the stream and the file
    // are checked before the path is reported.
    if (stream.status() != QTextStream::Ok || !file.flush()) {
        qWarning() << "cue file incomplete:" << cuePath;
        return QString();
    }
    return cuePath;
}

void RecordSaveJob::saveScreen(SaveOutcome& out)
{
    const QString folder = m_req.recordingsFolder;
    QDir().mkpath(folder);
    const QString ext = QLatin1Char('.') + m_ext;
    const QString name = m_req.namePrefix + m_req.stamp;

    // The engine has closed the file; give a slow disk a moment all the same.
    for (int look = 0; look < 100 && !QFileInfo::exists(out.mediaFile); ++look)
        m_hooks.sleepMs(50);
    // The wait above ends after 100 looks of 50 ms, about 5 s. A file that is still absent or has
    // no length is treated as a failed save, and what exists is kept.
    if (m_hooks.probe(out.mediaFile) <= 0) {
        out.error = QStringLiteral("The recording %1 is missing or does not play.").arg(out.mediaFile);
        keepPieces(out, name);
        return;
    }

    QString cuePath;
    QString target;
    // A path from the prompt is used as it stands, so placeResult() replaces a file already there;
    // the cue then goes to the recordings folder under the stamped name. Without a prompt a free
    // name is picked and the cue shares its stem: "X_2.mp4" gets "X_2.cue".
    if (!m_req.promptPath.isEmpty()) {
        qDebug() << "1. temp_path:" << m_req.workFolder << "2. m_rec_file:" << m_req.baseName
                 << "3. m_qdc_SaveAs_PathName:" << m_req.promptPath;
        target = m_req.promptPath;
        cuePath = freeResultPath(folder, name, QStringLiteral(".cue"));
    } else {
        target = freeResultPath(folder, name, ext);
        cuePath = pathStem(target, ext) + QStringLiteral(".cue");
    }
    QString error;
    if (!placeResult(out.mediaFile, target, &error)) {
        out.error = error;
        keepPieces(out, QFileInfo(target).completeBaseName());
        return;
    }
    out.ok = true;
    out.fullPath = target;
    out.folder = QFileInfo(target).absolutePath();
    out.fileName = QFileInfo(target).fileName();
    // The file has left this path, so the outcome must not point to it any more.
    out.mediaFile.clear();
    // ok is already set: a cue that cannot be written leaves its path empty but does not fail the
    // save.
    out.cuePath = writeCue(cuePath);
    removePieces();
}

void RecordSaveJob::saveContents(SaveOutcome& out)
{
    const QString name = m_req.namePrefix + m_req.stamp;
    if (m_hooks.probe(out.mediaFile) <= 0) {
        out.error = QStringLiteral("The recording %1 is missing or does not play.").arg(out.mediaFile);
        keepPieces(out, name);
        return;
    }
    if (!m_hooks.pack) {
        // Nobody packs here: the media stays in the work folder for the caller.
        out.ok = true;
        return;
    }
    const PackOutcome packed = m_hooks.pack(out.mediaFile);
    if (!packed.ok) {
        out.error = packed.error.isEmpty() ? QStringLiteral("The recorded contents could not be packed.")
                                           : packed.error;
        // If packing failed and the media file is gone, the packing error is returned as it is and
        // nothing is set aside.
        if (QFileInfo::exists(out.mediaFile))
            keepPieces(out, name);
        return;
    }
    out.ok = true;
    out.fullPath = packed.fullPath;
    out.folder = packed.folder;
    out.fileName = packed.fileName;
    out.error = packed.error; // a note such as a missing page PDF
    removePieces();
}

// Moves the files that exist into a new folder of their own and adds its path to the error. The
// reason must be in out.error before the call, or a general sentence takes its place.
void RecordSaveJob::keepPieces(SaveOutcome& out, const QString& name)
{
    QStringList files = piecePaths();
    if (m_req.pauseCount >= 1)
        files << mergedPath();
    QStringList present;
    for (const QString& f : files)
        if (QFileInfo(f).isFile())
            present << f;
    // With nothing to keep, no folder is made and an earlier error stands unchanged.
    if (present.isEmpty()) {
        if (out.error.isEmpty())
            out.error = QStringLiteral("The recording left no file to save.");
        return;
    }
    // A folder that is free, "<name>_pieces" and then "<name>_pieces_2", so files kept from
    // another recording are not mixed in.
    const QString keep = freeResultPath(m_req.recordingsFolder, name + QStringLiteral("_pieces"), QString());
    // If the folder cannot be made, the files stay in the work folder and are reported from there.
    if (!QDir().mkpath(keep)) {
        out.keptFolder = m_req.workFolder;
        out.keptFiles = present;
    } else {
        out.keptFolder = keep;
        for (const QString& f : present) {
            const QString to = withSlash(keep) + QFileInfo(f).fileName();
            // Files move one by one, so after a partial failure keptFiles can name paths in both
            // folders while keptFolder names the new one.
            if (QFile::rename(f, to)) {
                out.keptFiles << to;
            } else {
                qWarning() << "piece stays in the work folder:" << f;
                out.keptFiles << f;
            }
        }
    }
    // Both texts go into one arg() call, which fills them in a single pass; chained calls would
    // replace a "%2" inside the error text.
    out.error =
        QStringLiteral("%1 The recorded files are kept in %2.")
            .arg(out.error.isEmpty() ? QStringLiteral("The recording could not be saved.") : out.error,
                 out.keptFolder);
}

// Deletes the pieces once a merged file has taken their place. Without a pause the one piece is
// the media file itself, so nothing is deleted here.
void RecordSaveJob::removePieces()
{
    if (m_req.pauseCount < 1)
        return;
    const QStringList pieces = piecePaths();
    for (int i = 0; i < pieces.size(); ++i) {
        qDebug() << i << pieces[i];
        QFile::remove(pieces[i]);
    }
}

} // namespace recsave
