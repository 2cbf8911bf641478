/*
 * Keeps the state of one export run and moves it from phase to phase, while the caller does the
 * drawing, writing and merging through callbacks. After a run begins and its start is checked, the
 * caller asks for the next step in a loop, takes and saves pages, merges if told to, then commits
 * and finishes. A failure does not end the run by itself: it is only recorded, and the later steps
 * read it to stop paging and clean up. State is changed before the signal that tells of it.
 */
#include "documents/ExportController.h"

#include "documents/ExportPlan.h"

#include "core/state/SetAndTell.h"

#include <QFile>

namespace
{
// Only forgets the names and deletes nothing on disk. The result tells the caller whether
// filesChanged is due.
bool clearFiles(ExportState& s)
{
    const bool had = !s.m_ExportPdfParts.isEmpty() || !s.m_ExportImages.isEmpty() || !s.m_ExportStaged.isEmpty() ||
                     !s.m_ExportTargets.isEmpty();
    s.m_ExportPdfParts.clear();
    s.m_ExportImages.clear();
    s.m_ExportStaged.clear();
    s.m_ExportTargets.clear();
    return had;
}

// Deletes the files themselves and then empties the list. A file that is already gone or cannot be
// deleted is passed over.
bool removeAll(QStringList& files)
{
    if (files.isEmpty())
        return false;
    for (const QString& f : qAsConst(files))
        QFile::remove(f);
    files.clear();
    return true;
}
} // namespace

void ExportController::setPhase(ExportPhase phase)
{
    const bool idle = phase == ExportPhase::Idle;
    if (m_state.phase == phase && m_state.m_bExportIdle == idle)
        return;
    m_state.phase = phase;
    m_state.m_bExportIdle = idle;
    emit runChanged();
}

bool ExportController::begin(const QString& name, const QString& type, int start, int end, bool sharing,
                             const ExportSavedView& saved)
{
    if (!m_state.m_bExportIdle)
        return false;
    m_state.m_sExportName = name;
    m_state.m_sExportType = type;
    m_state.m_nExportStart = start;
    m_state.m_nExportEnd = end;
    m_state.m_bExportSharing = sharing;
    m_state.m_exportSaved = saved;
    // Phase and idle flag are set together with the request, so a slot on runChanged sees the new
    // run whole. The counter, file lists and result are reset only after that signal.
    m_state.phase = ExportPhase::Running;
    m_state.m_bExportIdle = false;
    emit runChanged();
    if (setAndTell(m_state.m_nExportNext, start))
        emit progressChanged();
    if (clearFiles(m_state))
        emit filesChanged();
    if (!m_state.m_bExportOk || !m_state.m_sExportError.isEmpty()) {
        m_state.m_bExportOk = true;
        m_state.m_sExportError.clear();
        emit resultChanged();
    }
    return true;
}

void ExportController::fail(const QString& error)
{
    // The same error told twice stays quiet, while a different one replaces the earlier text.
    if (!m_state.m_bExportOk && m_state.m_sExportError == error)
        return;
    m_state.m_bExportOk = false;
    m_state.m_sExportError = error;
    emit resultChanged();
}

// Call it after begin, which clears the result and would wipe an error set here.
bool ExportController::checkStart(bool exporterLoaded)
{
    if (!m_state.pdf())
        return true;
    if (!exporterLoaded) {
        fail(QStringLiteral("PDF Exporter module is not loaded."));
        return false;
    }
    const QString target = m_state.m_sExportName + QStringLiteral(".pdf");
    if (!exportplan::replaceable(target)) {
        fail(QStringLiteral("Target file \"%1\" is in use.").arg(target));
        return false;
    }
    return true;
}

// The order of the tests matters. For a PDF of notes [2, 5) it gives Page for 2, 3 and 4, then
// Merge, and Finish once merging has emptied the parts. After a failed page, Merge still comes if
// parts exist, so that they get deleted.
ExportController::Step ExportController::next(bool cancelled) const
{
    if (cancelled)
        return Step::Cancel;
    if (m_state.m_nExportNext < m_state.m_nExportEnd && m_state.m_bExportOk)
        return Step::Page;
    if (m_state.pageCount() > 1 && !m_state.m_ExportPdfParts.isEmpty())
        return Step::Merge;
    return Step::Finish;
}

int ExportController::takePage()
{
    // The counter moves on before the page is made, so a page that must be made again has to be
    // given back with retryPage.
    const int i = m_state.m_nExportNext++;
    emit progressChanged();
    return i;
}

void ExportController::retryPage(int i)
{
    if (setAndTell(m_state.m_nExportNext, i))
        emit progressChanged();
}

bool ExportController::savePage(int i, int k, int n, const QDateTime& now,
                                const std::function<bool(const QString&)>& write)
{
    ExportState& s = m_state;
    const bool pdf = s.pdf();
    const QString file = exportplan::pageFileName(s.m_sExportName, k, n, s.m_sExportType, now);
    // A file the user may already have is written under a staging name and
    // takes its own name only when the whole export succeeded; the parts of
    // a multi-page PDF are merged into one before that.
    const bool direct = pdf && n > 1;
    const QString written = direct ? file : exportplan::stagingName(file);
    // Recorded before the write, so a half-written staged file is still known to commit, which
    // deletes it.
    if (!direct) {
        s.m_ExportStaged.append(written);
        s.m_ExportTargets.append(file);
    }
    const bool ok = write(written);
    // A part that failed half-way is not left in the user's folder.
    if (!ok && direct)
        QFile::remove(written);
    // A single-page PDF also lands in the parts list, under its staging name; next does not merge
    // it because the page count is 1.
    if (ok)
        (pdf ? s.m_ExportPdfParts : s.m_ExportImages).append(written);
    // A failed part has changed no list, so there is nothing to tell.
    if (ok || !direct)
        emit filesChanged();
    // A page that cannot be written is a failure, not a silent gap.
    if (!ok)
        fail((pdf ? QStringLiteral("Fail to save pdf for NoteIndex %1")
                  : QStringLiteral("Fail to save image for NoteIndex %1"))
                 .arg(i));
    return ok;
}

void ExportController::mergeParts(const std::function<int(const QString&, const QStringList&)>& merge)
{
    ExportState& s = m_state;
    bool failed = false;
    // After an earlier failure nothing is joined and only the parts are deleted. Otherwise the
    // staged name is recorded before merging, so commit can remove what a failed merge leaves.
    if (s.m_bExportOk) {
        const QString merged = s.m_sExportName + s.m_sExportType;
        s.m_ExportStaged.append(exportplan::stagingName(merged));
        s.m_ExportTargets.append(merged);
        failed = merge(s.m_ExportStaged.last(), s.m_ExportPdfParts) != 0;
    }
    removeAll(s.m_ExportPdfParts);
    emit filesChanged();
    if (failed)
        fail(QStringLiteral("Fail to merge pdf"));
    setPhase(ExportPhase::Merged);
}

void ExportController::removeParts()
{
    if (removeAll(m_state.m_ExportPdfParts))
        emit filesChanged();
}

void ExportController::commit()
{
    ExportState& s = m_state;
    int failed = -1;
    QString failedTarget;
    if (!s.m_bExportOk) {
        // A failed page leaves no half-written export behind.
        removeAll(s.m_ExportPdfParts);
        for (const QString& staged : qAsConst(s.m_ExportStaged))
            QFile::remove(staged);
    } else {
        // All files take their names, or none: a failure puts back what was
        // replaced.
        failed = exportplan::commitAllStaged(s.m_ExportStaged, s.m_ExportTargets);
        // Copied now because the target list is cleared before the error is told.
        if (failed >= 0)
            failedTarget = s.m_ExportTargets[failed];
    }
    s.m_ExportStaged.clear();
    s.m_ExportTargets.clear();
    s.m_ExportImages.clear();
    emit filesChanged();
    if (failed >= 0)
        fail(QStringLiteral("Target file \"%1\" is in use.").arg(failedTarget));
    // Committed is reached after a failure too; whether files were delivered is told by
    // m_bExportOk, not by the phase.
    setPhase(ExportPhase::Committed);
}

void ExportController::dropFiles()
{
    // The single | is deliberate: with || the images would stay on disk whenever there were parts
    // to remove.
    const bool removed = removeAll(m_state.m_ExportPdfParts) | removeAll(m_state.m_ExportImages);
    if (clearFiles(m_state) || removed)
        emit filesChanged();
}

void ExportController::finish()
{
    setPhase(ExportPhase::Idle);
}
