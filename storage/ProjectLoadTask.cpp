/*
 * Carries out an open and judges what came of it. The task body picks one of three sources, puts
 * what it read into the job and then draws the page pictures from it. The outcome and the failure
 * message are later worked out from that same job, so they need the task to have ended. Stopping
 * the renders is the exception: it reaches into a running job through its shared stops.
 */
#include "storage/ProjectLoadTask.h"

#include "recording/contents/ContentsOpen.h"
#include "storage/Archiver.h"
#include "storage/ProjectFolder.h"

#include <QDebug>
#include <QDir>

#include <utility>

namespace projectload
{

void run(ProjectLoadJob& job, int lanes)
{
    // A plain pointer is enough for the lambdas, as the job holds the relay while they run. It is
    // used unchecked, so the job must come with one.
    ProjectTaskProgress* relay = job.progress.get();
    Archiver archiver;
    ProjectProgress progress;
    // The text is the same for all pages, so it is sent once, with the first.
    progress.pageFiles = [relay, &job](int i, int) {
        if (i == 0)
            emit relay->text(job.pageFilesText);
    };
    emit relay->text(job.noteListText);
    // A folder wins over the contents flag and the archive. Nothing is unpacked for it, so the
    // flag is set by hand; otherwise the warning below and failureMessage would treat the load as
    // a failed unpacking.
    if (!job.folder.isEmpty()) {
        job.opened.unpacked = true;
        job.opened.loadFolder = job.folder;
        job.opened.loaded = projectfolder::read(job.folder, job.workFolder, job.paperFolder, job.view, progress);
    } else if (job.contents) {
        contentsopen::Options options;
        options.whiteBoardName = job.whiteBoardName;
        contentsopen::Result r = contentsopen::open(archiver, job.archive, job.workFolder, job.paperFolder,
                                                    job.view, options, progress);
        job.opened = std::move(r.opened);
        job.mediaFile = r.mediaFile;
        job.contentsProblems = r.problems;
    } else {
        job.opened =
            projectarchive::open(archiver, job.archive, job.workFolder, job.paperFolder, job.view, progress);
    }
    // This only warns; the drawing below still runs, over whatever notes the job then holds.
    if (!job.opened.unpacked)
        qWarning() << "LoadProject | archive not unpacked:" << job.archive;
    emit relay->text(job.strDataText);

    ProjectSnapshot& p = job.opened.loaded.project;
    PagePictures::Setup setup;
    setup.view = QSize(job.view.viewWidth, job.view.viewHeight);
    setup.barDepth = job.barDepth;
    setup.whiteBoard = job.whiteBoard;
    setup.background = job.background;
    setup.strokes = job.strokes;
    setup.pdf = job.pdf;
    // The draw call takes the stops by reference, so a job that came without any gets its own
    // here.
    if (!job.renderStops)
        job.renderStops = std::make_shared<PagePictures::Stops>(job.pdf);
    PagePictures::draw(p.notes, p.events, p.strDatas, setup, *job.renderStops,
                       lanes > 0 ? lanes : PagePictures::lanesFor(p.notes.size()),
                       [relay, &job](int done, int count) {
                           emit relay->status(projectarchive::progressText(job.redrawText, done, count), done,
                                              count);
                       });
}

void stopRenders(const ProjectLoadJob* job)
{
    if (job && job->renderStops)
        job->renderStops->request();
}

Outcome outcome(const ProjectLoadJob* job)
{
    Outcome o;
    // Without a job the defaults stand: no notes, not saved, and the name is given up.
    if (!job) {
        o.name = Outcome::ClearName;
        return o;
    }
    o.notes = job->opened.loaded.project.notes.size();
    if (o.notes > 0) {
        // Work read back from an autosave is still in no file.
        o.saved = job->folder.isEmpty();
        if (!o.saved)
            o.name = Outcome::RestoreName;
        // What was read is not all the file holds: a save must not put it
        // in the file's place without a new name.
        if (job->opened.damaged()) {
            o.name = Outcome::ClearName;
            o.saved = false;
        }
    } else {
        // The empty board is not that file.
        o.name = Outcome::ClearName;
    }
    // For contents the list of problems decides whether the user is told, and the recording is
    // offered even when no notes were read.
    if (job->contents) {
        o.contentsSaved = o.notes > 0;
        o.tell = !job->contentsProblems.isEmpty() || o.notes == 0;
        o.offerRecording = true;
    } else {
        o.tell = o.notes == 0 || job->opened.damaged();
    }
    return o;
}

QString failureMessage(const ProjectLoadJob& job, int loadedNotes, bool fileExists,
                       const std::function<QString(int)>& text)
{
    const projectarchive::OpenResult& r = job.opened;
    const QString file = QDir::toNativeSeparators(job.folder.isEmpty() ? job.archive : job.folder);
    if (job.contents) {
        QStringList problems = job.contentsProblems;
        // Contents that named no problem still need a reason: 102 when the archive is there, 106
        // when it is gone.
        if (problems.isEmpty())
            problems << text(fileExists ? 102 : 106);
        qWarning() << "TellOpenFailed | contents" << job.archive << problems;
        return file + QStringLiteral("\n\n") + text(285).arg(problems.join(QLatin1Char('\n')));
    }
    QString message;
    if (loadedNotes > 0) {
        QStringList pages;
        for (const int i : r.loaded.unreadNotes)
            pages << QString::number(i + 1);
        // Single pages are named only when the note list is whole: unread indexes 0 and 4 are told
        // as "1, 5". Anything else gets the general message 284.
        message = r.unpacked && !r.loaded.listBroken && !pages.isEmpty()
                      ? text(283).arg(pages.join(QStringLiteral(", ")))
                      : text(284);
        // Recovered notes are indexes and need 1 added; lost pages already count from 1 and need
        // 0.
        auto numbers = [](const QVector<int>& list, int add) {
            QStringList out;
            for (const int i : list)
                out << QString::number(i + add);
            return out.join(QStringLiteral(", "));
        };
        // This replaces the message chosen above, while the lost pages are added after whichever
        // message stands.
        if (r.unpacked && r.loaded.listBroken && !r.loaded.recoveredNotes.isEmpty())
            message = text(276).arg(numbers(r.loaded.recoveredNotes, 1));
        if (r.unpacked && r.loaded.listBroken && !r.loaded.lostPages.isEmpty())
            message += QStringLiteral("\n\n") + text(277).arg(numbers(r.loaded.lostPages, 0));
    } else {
        // Gone, damaged, or readable as an archive but holding no pages.
        int why = r.unpacked ? 102 : 108;
        // fileExists speaks of the archive, so it has no say when a folder was read; for an
        // archive that is gone it overrules the other two reasons.
        if (job.folder.isEmpty() && !fileExists)
            why = 106;
        message = text(why) + QStringLiteral("\n\n") + text(280);
    }
    return file + QStringLiteral("\n\n") + message;
}

} // namespace projectload
