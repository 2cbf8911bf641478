// Saving and opening projects and starting a new lecture: the roads of the
// main window over the storage library. A save or load task gets a job made
// on the GUI thread, works on it alone and hands it back when its watcher
// reports; only the GUI thread touches the board and the widgets.

#include "mainwindow/Note_MainDialog.h"

#include "core/install/InstallLayout.h"
#include "core/records/EventKind.h"
#include "core/util/SignalWait.h"
#include "core/util/iUtil.h"
#include "core/widgets/FileChooser.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "panels/backdrops/Backdrops.h"
#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "storage/ProjectLoadTask.h"
#include "storage/ProjectTaskProgress.h"
#include "ui_Note_MainDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <cstring>
#include <utility>

namespace
{

// Made on the GUI thread, released there too, whichever thread lets go last.
std::shared_ptr<ProjectTaskProgress> makeTaskProgress(Note_MainDialog* w)
{
    auto* relay = new ProjectTaskProgress;
    wiring::wire(*w, relay, wiring::kProjectProgressRows);
    return std::shared_ptr<ProjectTaskProgress>(relay, [](ProjectTaskProgress* p) { p->deleteLater(); });
}

} // namespace

struct ProjectSaveJob {
    std::shared_ptr<ProjectTaskProgress> progress;
    QString archive;
    QString workFolder;
    QString saveFolder; // name of the save folder inside the work folder
    ProjectSnapshot project;
    QString startText;
    bool wasModified = false; // the board had changes not saved when the copy was taken
    QString noteListText, pageFilesText, strDataText;
    projectarchive::SaveResult result;
};

namespace
{

QString paperFolder()
{
    return installlayout::dataFolder(QStringLiteral("Paper"));
}

ProjectEvents toProjectEvents(const EventStore& s)
{
    ProjectEvents ev;
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        ev.EMList[p] = s.EMList[p];
        ev.EDList[p] = s.EDList[p];
        ev.FPList_New[p] = s.FPList_New[p];
        ev.eventId[p] = s.m_event_id[p];
    }
    ev.fpMap = s.m_fpp_map;
    return ev;
}

void takeProjectEvents(EventStore& s, const ProjectEvents& ev)
{
    s.clear();
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        s.EMList[p] = ev.EMList[p];
        s.EDList[p] = ev.EDList[p];
        s.FPList_New[p] = ev.FPList_New[p];
        s.m_event_id[p] = ev.eventId[p];
    }
    s.m_fpp_map = ev.fpMap;
}

// The save question of the roads. False when the user cancelled; `saving`
// tells whether a save has been started for `action`.
bool askSaveFirst(Note_MainDialog& w, int action, bool saveAs, bool* saving, bool* answeredNo = nullptr)
{
    *saving = false;
    if (!w.Board().state().is_save_proj)
        return true;
    const int button = QMessageBox::question(&w, QStringLiteral("Confirm"), w.text(LangGroup::Messages, 103),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::NoButton);
    if (button == QMessageBox::Yes) {
        w.Form().setAfterSaveAction(action);
        *saving = true;
        w.OptSaveFile(saveAs);
        return true;
    }
    if (button == QMessageBox::No) {
        if (answeredNo)
            *answeredNo = true;
        return true;
    }
    return false;
}

// A board may be replaced only once the save reading from the work folder
// has ended: the new board empties that folder's pictures. The window goes on
// painting meanwhile (the progress popup shows), and a save that reports no
// progress for longer than the archiver's stall limit is left running: false,
// the road does not go on, and the user is told.
bool waitForProjectSave(Note_MainDialog& w)
{
    if (!w.Tasks().m_ThreadRecordSave.isRunning())
        return true;
    QElapsedTimer t;
    t.start();
    const int limitMs = Archiver::stallTimeoutMs() + 10000;
    // A long save that reports progress is no stalled one.
    const ProjectTaskProgress* relay =
        w.Store().state().m_saveJob ? w.Store().state().m_saveJob->progress.get() : nullptr;
    if (w.Tasks().m_ThreadRecordSave.isRunning())
        util::waitForSignal(&w.Tasks().m_ThreadRecordSave, &QFutureWatcherBase::finished, limitMs,
                            QEventLoop::ExcludeUserInputEvents, relay, &ProjectTaskProgress::status,
                            &ProjectTaskProgress::value);
    const bool ended = !w.Tasks().m_ThreadRecordSave.isRunning();
    qDebug() << "waitForProjectSave | ended :" << ended << "time(msec) = " << t.elapsed();
    if (!ended) {
        qWarning() << "waitForProjectSave | no progress for" << limitMs << "ms, the road does not go on";
        QMessageBox::warning(&w, w.text(LangGroup::Menu, 802),
                             w.text(LangGroup::Messages, 348)
                                 .arg(limitMs / 1000)
                                 .arg(QDir::toNativeSeparators(w.Project().projName())));
    }
    return ended;
}

// Whether the save started by the save question has packed the archive,
// once it has ended. Its end may not have been handled yet (its job is still
// there) or already have been (while a dialog ran, or at once when the save
// dialog was cancelled).
bool askedSaveSucceeded(Note_MainDialog& w)
{
    if (!waitForProjectSave(w))
        return false;
    return w.Store().state().m_saveJob ? w.Store().state().m_saveJob->result.packed : w.Board().state().m_bProjectSaved;
}

// The save task: writes the save folder and packs it.
void runSave(ProjectSaveJob& job)
{
    ProjectTaskProgress* relay = job.progress.get();
    Archiver archiver;
    relay->follow(archiver);
    const ProjectProgress progress = projectarchive::progressWithTexts(
        job.noteListText, job.pageFilesText, job.strDataText,
        [relay](const QString& t, int value, int total) { emit relay->status(t, value, total); });
    emit relay->status(job.startText, 0, 100);
    job.result =
        projectarchive::save(archiver, job.archive, job.workFolder, job.saveFolder, job.project, progress);
    if (!job.result.started)
        qWarning() << "proj save failed";
}

// The reason of a failed save with the folder it lies in: the user frees
// room, or changes rights, on the disk that failed, not on the project's.
QString saveFailureText(Note_MainDialog& w, const projectarchive::SaveResult& r)
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(r.failedFolder));
    switch (r.failure) {
    case projectarchive::SaveFailure::DiskFull:
        return w.text(LangGroup::Messages, 340).arg(folder);
    case projectarchive::SaveFailure::NotWritable:
        return w.text(LangGroup::Messages, 281).arg(folder);
    case projectarchive::SaveFailure::NoArchiver:
        return w.text(LangGroup::Messages, 282);
    case projectarchive::SaveFailure::Stalled:
        return w.text(LangGroup::Messages, 345).arg(Archiver::stallTimeoutMs() / 1000).arg(folder);
    case projectarchive::SaveFailure::NotWritten:
        if (r.failedFolder.isEmpty())
            return QString();
        return w.text(LangGroup::Messages, 341).arg(folder) +
               (r.error != 0 ? QStringLiteral("\n(%1)").arg(QString::fromLocal8Bit(std::strerror(r.error)))
                             : QString());
    case projectarchive::SaveFailure::None:
        break;
    }
    return QString();
}

} // namespace

int Note_MainDialog::GetTotalObjectCount()
{
    const EventStore& s = Draw().store;
    int n = 0;
    for (int p = 0; p < 10; ++p)
        n += s.EMList[p].size();
    return n;
}

void Note_MainDialog::SaveCurrentPageImage(bool redraw)
{
    DrawingEngine& e = Draw();
    if (redraw) {
        e.m_draw_boundary = false;
        RedrawFromEventData(true, false);
    }
    QVector<NoteInfo> notes = m_board.state().m_note_datas;
    const int i = projectfolder::storePageImage(notes, m_board.state().m_curr_note, e.m_curr_image);
    if (i >= 0)
        m_board.markImageSaved(notes[i].create_data);
    m_board.setCurrentIndex(i < 0 ? 0 : i);
}

void Note_MainDialog::Optsaveproj()
{
    m_board.markChanged();
}

void Note_MainDialog::OptFileName(QString name)
{
    if (!name.isEmpty())
        m_store.nameNextRecording(name);
}

void Note_MainDialog::OptSaveAsFile()
{
    m_project.beginSaveAs();
    m_form.setAfterSaveAction(0);
    OptSaveFile(true);
}

void Note_MainDialog::OptSaveFile(bool bSaveAs)
{
    qDebug() << "call OptSaveFile | bSaveAs : " << bSaveAs;
    Slot_FunctionLog_Count(bSaveAs ? 4 : 3);
    CloseFileEnvForProject();
    Board().setProjectSaved(false);
    // One task at a time uses the work folder.
    if (m_tasks.m_ThreadRecordSave.isRunning() || m_tasks.m_ThreadLoad.isRunning()) {
        qWarning() << "OptSaveFile | a project task is running, not saved";
        return;
    }
    m_project.projectFolder = Config().proj;
    m_project.afterSave = Form().state().m_nAfterSaveAction;
    const ProjectSession::SavePlan plan =
        m_project.beginSave(bSaveAs, Form().state().m_bCrashed, Form().state().m_bAutoExit, GetDateTimeString());
    if (!m_project.hasTarget()) {
        QString name = plan.defaultName;
        if (plan.askName) {
            const DialogCover cover(BgWidget3);
            const brand::BrandInfo& b = brand::info(brand::kCode);
            name = filechooser::saveFileName(this, text(LangGroup::Menu, bSaveAs ? 803 : 802),
                                             iUtil::FileDialogStart(plan.defaultName, true), b.saveFilter,
                                             b.projectExt);
        }
        if (!m_project.nameChosen(name)) {
            iUtil::CloseOSK();
            ThreadSaveFileFinished();
            return;
        }
    }
    if (!m_project.targetFolder.isEmpty())
        QDir().mkpath(m_project.targetFolder);

    PdfPreloadStop();
    SaveCurrentPageImage(false);
    auto job = std::make_shared<ProjectSaveJob>();
    job->archive = m_project.projName();
    job->workFolder = m_settings.paths().m_temp_folder;
    job->saveFolder = m_project.saveFileName;
    job->startText = text(LangGroup::Messages, 177);
    job->noteListText = text(LangGroup::Messages, 178);
    job->pageFilesText = text(LangGroup::Messages, 179);
    job->strDataText = text(LangGroup::Messages, 180);
    job->project = BoardSnapshot();
    job->progress = makeTaskProgress(this);
    // What is drawn from now on is not in this copy and must stay unsaved.
    job->wasModified = m_board.state().is_save_proj;
    m_board.markSaved();
    m_store.startSave(job);

    OptProgressWidget(text(LangGroup::Menu, 802), geometry(), 2);
    emit Signal_ProgressWidgetStatus(job->startText, 0, 1);
    if (Form().state().m_bCrashed) {
        SaveProjectFile();
        ThreadSaveFileFinished();
        return;
    }
    m_tasks.m_ThreadRecordSave.setFuture(QtConcurrent::run([job] { runSave(*job); }));
}

ProjectSnapshot Note_MainDialog::BoardSnapshot()
{
    ProjectSnapshot p;
    p.notes = Board().state().m_note_datas;
    p.noteIndex = Board().state().m_note_idx;
    p.thumbnailNote = Board().state().m_shown_note_indices.isEmpty() ? -1 : Board().state().m_shown_note_indices.first();
    p.strDatas = Draw().stringData;
    p.events = toProjectEvents(Draw().store);
    p.view = m_store.state().m_pagebox;
    p.view.viewWidth = m_view_width;
    p.view.viewHeight = m_view_height;
    if (p.view.RWidth <= 0 || p.view.RHeight <= 0) {
        // A new board: its content is the view itself.
        p.view = PageView();
        p.view.viewWidth = p.view.RWidth = m_view_width;
        p.view.viewHeight = p.view.RHeight = m_view_height;
    }
    return p;
}

bool Note_MainDialog::SaveTaskLeftUnsaved() const
{
    return m_store.state().m_saveJob && !m_tasks.m_ThreadRecordSave.isRunning() && m_store.state().m_saveJob->wasModified &&
           !m_store.state().m_saveJob->result.packed;
}

void Note_MainDialog::SaveProjectFile()
{
    if (m_store.state().m_saveJob)
        runSave(*m_store.state().m_saveJob);
}

void Note_MainDialog::ThreadSaveFileFinished()
{
    const std::shared_ptr<ProjectSaveJob> job = m_store.takeSave();
    m_project.saveDone = job && job->result.packed;
    Board().setProjectSaved(m_project.saveDone);
    // Only an archive that is complete and in place counts as saved.
    if (job && !m_project.saveDone) {
        qWarning() << "ThreadSaveFileFinished | project not saved:" << job->archive;
        if (job->wasModified)
            m_board.markChanged();
    }
    iUtil::CloseOSK();
    if (!m_tasks.m_ThreadLoad.isRunning())
        OptProgressWidgetClose();
    const bool tell = job && !m_project.saveDone && !Form().state().m_bCrashed && !Form().state().m_bAutoExit;

    const ProjectSession::AfterSave action = m_project.finishSave();
    m_form.setAfterSaveAction(0);
    switch (action) {
    case ProjectSession::CloseWindow:
        // The save task has ended (this is its finish): nothing to wait for.
        if (m_project.saveDone)
            close();
        break;
    case ProjectSession::NewLecture:
        // The board goes only once it is safe in its file: a failed or
        // cancelled save leaves it as it was, unsaved.
        if (!m_project.saveDone)
            break;
        m_store.setPageBox(PageView());
        // The new board belongs to no file yet: its first save asks for one.
        m_project.clearProjName();
        m_project.oldFormat = false;
        InitNewBoardNote(1);
        break;
    case ProjectSession::OpenProject:
    case ProjectSession::Nothing:
        break;
    }
    // Told last, once the board and the session are settled: the box runs
    // an event loop of its own.
    // A window on its way out (closed from outside, at logout) has nobody to
    // answer a box: the failure is in the log, the work kept in the work folder.
    if (tell && Form().appRunning() && !Form().state().m_bKeepWorkForRecovery && !Form().state().m_bCloseWaitFromOutside)
        TellSaveFailed(*job);
    else if (tell)
        qWarning() << "save failed while the window closes; nobody told:" << job->archive;
    // A project forwarded while the save ran: its turn has come.
    if (!m_project.forwarded().isEmpty()) {
        const QString path = m_project.takeForwarded();
        QTimer::singleShot(0, this, [this, path] { OpenQDSFile(path); });
    }
}

// Projects, and the recorded contents that open as boards.
QString Note_MainDialog::OpenFileFilter()
{
    const brand::BrandInfo& b = brand::info(brand::kCode);
    const int open = b.openFilter.indexOf(QLatin1Char('('));
    const QString patterns =
        b.openFilter.mid(open + 1, b.openFilter.lastIndexOf(QLatin1Char(')')) - open - 1);
    const QString all = QStringLiteral("%1 (%2 *%3)").arg(b.windowTitle.trimmed(), patterns, b.contentsExt);
    return QStringList{all, b.openFilter, b.contentsFilter}.join(QStringLiteral(";;"));
}

void Note_MainDialog::OptOpenFile()
{
    qDebug() << "call OptOpenFile()";
    Slot_FunctionLog_Count(2);
    if (m_tasks.m_ThreadLoad.isRunning() || m_tasks.m_ThreadRecordSave.isRunning())
        return;
    bool saving = false;
    if (!askSaveFirst(*this, ProjectSession::OpenProject, false, &saving))
        return;
    // A save whose dialog was cancelled, or that failed at once: the board
    // stays, with its changes.
    if (saving && !m_store.state().m_saveJob && !Board().state().m_bProjectSaved)
        return;
    Widget_Clear(QString());
    QString path;
    {
        const DialogCover cover(BgWidget3);
        path = QFileDialog::getOpenFileName(this, QStringLiteral("Load project file"),
                                            iUtil::FileDialogStart(Config().proj),
                                            OpenFileFilter());
    }
    if (path.isEmpty())
        return;
    if (saving && !askedSaveSucceeded(*this)) {
        qWarning() << "OptOpenFile | the board was not saved, not opened:" << path;
        return;
    }
    CloseFileEnvForProject();
    m_projUsage.openChosen(path, GetTotalObjectCount());
    InitNewBoardNote(1);
    m_board.clearNotes();
    OpenFileInThread(path);
    m_project.openChosen(path);
    m_settings.setProjectFolder(m_project.projectFolder);
}

void Note_MainDialog::OpenQDSFile(QString filename)
{
    qDebug() << "call OpenQDSFile | filename :" << filename;
    if (isMinimized())
        showMaximized();
    if (ui)
        ui->listWidget_logwindow->addItem(
            QStringLiteral("is_save_prj=%1").arg(m_board.state().is_save_proj ? 1 : 0));
    // A path forwarded while a project loads waits for no one: the board is
    // not replaced under the running load.
    if (m_tasks.m_ThreadLoad.isRunning()) {
        qWarning() << "OpenQDSFile | a project is loading, not opened:" << filename;
        return;
    }
    // Nor under a running save, which packs the board's pictures: the path
    // is opened once the save has ended.
    if (m_tasks.m_ThreadRecordSave.isRunning() || m_store.state().m_saveJob) {
        QString waiting;
        if (m_project.forwardDuringSave(filename, &waiting)) {
            qWarning() << "OpenQDSFile | a project is being saved, opened afterwards:" << filename;
            return;
        }
        // A second one would replace the first unseen: it is refused, and said.
        qWarning() << "OpenQDSFile | another project waits for the save, refused:" << filename;
        QTimer::singleShot(0, this, [this, waiting, filename] {
            QMessageBox::warning(
                this, text(LangGroup::Menu, 801),
                text(LangGroup::Messages, 346)
                    .arg(QDir::toNativeSeparators(waiting), QDir::toNativeSeparators(filename)));
        });
        return;
    }
    bool saving = false;
    if (!askSaveFirst(*this, ProjectSession::OpenProject, true, &saving))
        return;
    if (saving && !askedSaveSucceeded(*this)) {
        qWarning() << "OpenQDSFile | the board was not saved, not opened:" << filename;
        return;
    }
    InitNewBoardNote(1);
    m_board.clearNotes();
    OpenFileInThread(filename);
}

void Note_MainDialog::OpenFileInThread(QString path)
{
    qDebug() << "call OpenFileInThread | path :" << path;
    if (m_tasks.m_ThreadLoad.isRunning() || m_tasks.m_ThreadRecordSave.isRunning()) {
        qWarning() << "OpenFileInThread | a project task is running, not opened";
        if (Board().state().m_note_datas.isEmpty())
            InitNewBoardNote(0);
        return;
    }
    auto job = std::make_shared<ProjectLoadJob>();
    job->archive = path;
    job->contents = brand::isContentsType(QFileInfo(path).suffix());
    // Recorded contents are no project file: a save asks for a new name.
    m_project.setProjName(job->contents ? QString() : path);
    m_project.oldFormat = false;
    if (job->contents)
        job->whiteBoardName = iUtil::GetBoardNameFromColor(Config().color);
    StartLoadTask(job);
}

void Note_MainDialog::RestoreWorkInThread(const QString& folder, const QString& projectPath)
{
    qDebug() << "call RestoreWorkInThread | folder :" << folder << "| project :" << projectPath;
    if (m_tasks.m_ThreadLoad.isRunning() || m_tasks.m_ThreadRecordSave.isRunning())
        return;
    InitNewBoardNote(1);
    m_board.clearNotes();
    m_project.setProjName(projectPath);
    m_project.oldFormat = false;
    auto job = std::make_shared<ProjectLoadJob>();
    job->folder = folder;
    job->restoreName = projectPath;
    StartLoadTask(job);
}

void Note_MainDialog::StartLoadTask(const std::shared_ptr<ProjectLoadJob>& job)
{
    PdfPreloadStop();
    job->workFolder = m_settings.paths().m_temp_folder;
    job->paperFolder = paperFolder();
    job->view.viewWidth = job->view.RWidth = m_view_width;
    job->view.viewHeight = job->view.RHeight = m_view_height;
    job->barDepth = FittedPageBarDepth();
    job->whiteBoard = Board().state().m_whiteboard_color;
    job->background = Config().bgfile;
    SyncViewToDrawing();
    job->strokes = Draw().settings;
    job->pdf = PdfLibraryBinding::process().renderer();
    job->renderStops = std::make_shared<PagePictures::Stops>(job->pdf);
    job->noteListText = text(LangGroup::Messages, 173);
    job->pageFilesText = text(LangGroup::Messages, 174);
    job->strDataText = text(LangGroup::Messages, 175);
    job->redrawText = text(LangGroup::Messages, 176);
    job->progress = makeTaskProgress(this);
    m_store.startLoad(job);

    OptProgressWidget(text(LangGroup::Menu, 801), geometry(), 2);
    emit Signal_ProgressWidgetStatus(text(LangGroup::Messages, 172), 0, 1);
    m_tasks.m_ThreadLoad.setFuture(QtConcurrent::run([job] { projectload::run(*job); }));
}

void Note_MainDialog::StopLoadRenders()
{
    projectload::stopRenders(m_store.state().m_loadJob.get());
}

void Note_MainDialog::LoadProject()
{
    if (m_store.state().m_loadJob)
        projectload::run(*m_store.state().m_loadJob);
}

void Note_MainDialog::ThreadLoadFileFinished()
{
    const std::shared_ptr<ProjectLoadJob> job = m_store.takeLoad();
    const projectload::Outcome o = projectload::outcome(job.get());
    const ProjectSnapshot* p = job ? &job->opened.loaded.project : nullptr;
    if (o.notes > 0) {
        m_store.loaded(o.notes, p->view, p->noteIndex);
        DrawingEngine& e = Draw();
        takeProjectEvents(e.store, p->events);
        e.stringData = p->strDatas;
        m_board.setNotes(p->notes);
        m_project.oldFormat = job->opened.loaded.oldFormat;
        m_projUsage.projectLoaded(GetTotalObjectCount());
        m_board.setCurrentIndex(ProjectSession::noteIndexAfterLoad(Config().ProjectOpen, m_store.state().m_last_note_index_read,
                                                                   m_board.state().m_note_idx, o.notes));
        qDebug() << "ThreadLoadFileFinished :" << Board().state().m_note_idx;
        ShowNotePage();
        if (o.saved)
            m_board.markSaved();
        else
            m_board.markChanged();
    } else {
        m_store.loaded(0);
        qWarning() << "ThreadLoadFileFinished | no notes read:" << (job ? job->archive : QString());
        InitNewBoardNote(0);
    }
    if (o.name == projectload::Outcome::RestoreName) {
        m_project.setProjName(job->restoreName);
    } else if (o.name == projectload::Outcome::ClearName) {
        if (o.notes > 0)
            qWarning() << "ThreadLoadFileFinished | damaged, read what could be:" << job->archive;
        m_project.clearProjName();
        m_project.oldFormat = false;
    }
    if (!m_tasks.m_ThreadRecordSave.isRunning())
        OptProgressWidgetClose();
    // An open that ends while the window winds down tells nobody: no
    // question may hold up the end.
    if (!Form().appRunning())
        return;
    if (o.contentsSaved)
        m_board.markSaved();
    if (o.tell)
        TellOpenFailed(*job);
    if (o.offerRecording)
        OfferContentsRecording(job->mediaFile);
}

// The recording of reopened contents plays in the user's player.
void Note_MainDialog::OfferContentsRecording(const QString& mediaFile)
{
    if (mediaFile.isEmpty() || !QFileInfo(mediaFile).isFile())
        return;
    const auto answer = QMessageBox::question(
        this, text(LangGroup::Menu, 801), text(LangGroup::Messages, 286).arg(QFileInfo(mediaFile).fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // No program for the file: said, not left as a press that did nothing.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(mediaFile)))
        QMessageBox::warning(this, text(LangGroup::Menu, 801),
                             text(LangGroup::Messages, 287).arg(QDir::toNativeSeparators(mediaFile)));
}

void Note_MainDialog::TellSaveFailed(const ProjectSaveJob& job)
{
    QStringList parts = {text(LangGroup::Messages, 104), QDir::toNativeSeparators(job.archive)};
    const QString why = saveFailureText(*this, job.result);
    if (!why.isEmpty())
        parts << why;
    parts << text(LangGroup::Messages, 280);
    QMessageBox::warning(this, text(LangGroup::Menu, 802), parts.join(QStringLiteral("\n\n")));
}

void Note_MainDialog::TellOpenFailed(const ProjectLoadJob& job)
{
    const QString message = projectload::failureMessage(job, m_store.state().m_loaded_note_count,
                                                        QFileInfo::exists(job.archive),
                                                        [this](int n) { return text(LangGroup::Messages, n); });
    QMessageBox::warning(this, text(LangGroup::Menu, 801), message);
}

void Note_MainDialog::OptNewLecture()
{
    PdfPreloadStop();
    qDebug() << "call OptNewLecture()";
    Slot_FunctionLog_Count(1);
    bool saving = false;
    bool answeredNo = false;
    if (!askSaveFirst(*this, ProjectSession::NewLecture, false, &saving, &answeredNo))
        return;
    if (!saving) {
        if (!waitForProjectSave(*this))
            return;
        m_store.setPageBox(PageView());
        m_projUsage.newLecture(GetTotalObjectCount(), m_project.projName());
        qDebug() << (answeredNo ? "OptNewLecture | BBB | m_proj_open_em_diff : "
                                : "OptNewLecture | AAA | m_proj_open_em_diff : ")
                 << m_projUsage.proj_open_em_diff;
        m_project.clearProjName();
        m_project.oldFormat = false;
        InitNewBoardNote(1);
    }
    Widget_Clear(QString());
    CloseFileEnvForProject();
}
