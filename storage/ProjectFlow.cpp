#include "storage/ProjectFlow.h"

#include "core/brand/Brand.h"
#include "core/install/InstallLayout.h"
#include "core/language/LanguageTexts.h"
#include "core/util/SignalWait.h"
#include "core/util/iUtil.h"
#include "core/widgets/FileChooser.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "panels/backdrops/Backdrops.h"
#include "settings/SettingsController.h"
#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "storage/ProjectFolder.h"
#include "storage/ProjectLoadTask.h"
#include "storage/ProjectRoadRules.h"
#include "storage/ProjectSession.h"
#include "storage/ProjectStore.h"
#include "storage/ProjectTaskProgress.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <utility>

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

} // namespace

ProjectFlow::ProjectFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

ProjectFlow::~ProjectFlow() = default;

QString ProjectFlow::menuText(int key) const
{
    return m_parts.texts->text(LangGroup::Menu, key);
}

QString ProjectFlow::message(int key) const
{
    return m_parts.texts->text(LangGroup::Messages, key);
}

// Made on the GUI thread, released there too, whichever thread lets go last.
std::shared_ptr<ProjectTaskProgress> ProjectFlow::makeProgress()
{
    ProjectTaskProgress* relay = m_reads->newProgress();
    return std::shared_ptr<ProjectTaskProgress>(relay, [](ProjectTaskProgress* p) { p->deleteLater(); });
}

// The save question of the roads. False when the user cancelled; `saving`
// tells whether a save has been started for `action`.
bool ProjectFlow::askSaveFirst(int action, bool saveAs, bool* saving, bool* answeredNo)
{
    *saving = false;
    if (!m_parts.board->state().is_save_proj)
        return true;
    const int button = QMessageBox::question(m_parts.window, QStringLiteral("Confirm"), message(103),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::NoButton);
    if (button == QMessageBox::Yes) {
        m_parts.form->setAfterSaveAction(action);
        *saving = true;
        save(saveAs);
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
bool ProjectFlow::waitForSave()
{
    QFutureWatcher<void>* task = m_parts.saveTask;
    if (!task->isRunning())
        return true;
    QElapsedTimer t;
    t.start();
    const int limitMs = Archiver::stallTimeoutMs() + 10000;
    // A long save that reports progress is no stalled one.
    const ProjectTaskProgress* relay =
        m_parts.store->state().m_saveJob ? m_parts.store->state().m_saveJob->progress.get() : nullptr;
    if (task->isRunning())
        util::waitForSignal(task, &QFutureWatcherBase::finished, limitMs, QEventLoop::ExcludeUserInputEvents,
                            relay, &ProjectTaskProgress::status, &ProjectTaskProgress::value);
    const bool ended = !task->isRunning();
    qDebug() << "waitForProjectSave | ended :" << ended << "time(msec) = " << t.elapsed();
    if (!ended) {
        qWarning() << "waitForProjectSave | no progress for" << limitMs << "ms, the road does not go on";
        QMessageBox::warning(m_parts.window, menuText(802),
                             message(348).arg(limitMs / 1000).arg(QDir::toNativeSeparators(m_parts.project->projName())));
    }
    return ended;
}

// Whether the save started by the save question has packed the archive,
// once it has ended. Its end may not have been handled yet (its job is still
// there) or already have been (while a dialog ran, or at once when the save
// dialog was cancelled).
bool ProjectFlow::askedSaveSucceeded()
{
    if (!waitForSave())
        return false;
    return m_parts.store->state().m_saveJob ? m_parts.store->state().m_saveJob->result.packed
                                            : m_parts.board->state().m_bProjectSaved;
}

int ProjectFlow::objectCount() const
{
    const EventStore& s = m_reads->draw().store;
    int n = 0;
    for (int p = 0; p < 10; ++p)
        n += s.EMList[p].size();
    return n;
}

void ProjectFlow::storeCurrentPage(bool redraw)
{
    DrawingEngine& e = m_reads->draw();
    if (redraw) {
        e.m_draw_boundary = false;
        emit redrawWanted(true, false);
    }
    BoardController& board = *m_parts.board;
    QVector<NoteInfo> notes = board.state().m_note_datas;
    const int i = projectfolder::storePageImage(notes, board.state().m_curr_note, e.m_curr_image);
    if (i >= 0)
        board.markImageSaved(notes[i].create_data);
    board.setCurrentIndex(i < 0 ? 0 : i);
}

void ProjectFlow::saveAs()
{
    m_parts.project->beginSaveAs();
    m_parts.form->setAfterSaveAction(0);
    save(true);
}

void ProjectFlow::save(bool bSaveAs)
{
    qDebug() << "call OptSaveFile | bSaveAs : " << bSaveAs;
    emit functionUsed(bSaveAs ? 4 : 3);
    emit fileDialogCloseWanted();
    BoardController& board = *m_parts.board;
    ProjectSession& project = *m_parts.project;
    const FormState& form = m_parts.form->state();
    board.setProjectSaved(false);
    // One task at a time uses the work folder.
    if (m_parts.saveTask->isRunning() || m_parts.loadTask->isRunning()) {
        qWarning() << "OptSaveFile | a project task is running, not saved";
        return;
    }
    project.projectFolder = m_parts.settings->config().proj;
    project.afterSave = form.m_nAfterSaveAction;
    const ProjectSession::SavePlan plan =
        project.beginSave(bSaveAs, form.m_bCrashed, form.m_bAutoExit, m_reads->stamp());
    if (!project.hasTarget()) {
        QString name = plan.defaultName;
        if (plan.askName) {
            const DialogCover cover(m_reads->dialogCover());
            const brand::BrandInfo& b = brand::info(brand::kCode);
            name = filechooser::saveFileName(m_parts.window, menuText(bSaveAs ? 803 : 802),
                                             iUtil::FileDialogStart(plan.defaultName, true), b.saveFilter,
                                             b.projectExt);
        }
        if (!project.nameChosen(name)) {
            iUtil::CloseOSK();
            saveFinished();
            return;
        }
    }
    if (!project.targetFolder.isEmpty())
        QDir().mkpath(project.targetFolder);

    emit preloadStopWanted();
    storeCurrentPage(false);
    auto job = std::make_shared<ProjectSaveJob>();
    job->archive = project.projName();
    job->workFolder = m_parts.settings->paths().m_temp_folder;
    job->saveFolder = project.saveFileName;
    job->startText = message(177);
    job->noteListText = message(178);
    job->pageFilesText = message(179);
    job->strDataText = message(180);
    job->project = snapshot();
    job->progress = makeProgress();
    // What is drawn from now on is not in this copy and must stay unsaved.
    job->wasModified = board.state().is_save_proj;
    board.markSaved();
    m_parts.store->startSave(job);

    emit progressOpenWanted(menuText(802));
    emit progressStatus(job->startText, 0, 1);
    if (m_parts.form->state().m_bCrashed) {
        runSaveHere();
        saveFinished();
        return;
    }
    m_parts.saveTask->setFuture(QtConcurrent::run([job] { runSave(*job); }));
}

ProjectSnapshot ProjectFlow::snapshot() const
{
    const BoardState& board = m_parts.board->state();
    const DrawingEngine& e = m_reads->draw();
    const QSize view = m_reads->viewSize();
    ProjectSnapshot p;
    p.notes = board.m_note_datas;
    p.noteIndex = board.m_note_idx;
    p.thumbnailNote = board.m_shown_note_indices.isEmpty() ? -1 : board.m_shown_note_indices.first();
    p.strDatas = e.stringData;
    p.events = toProjectEvents(e.store);
    p.view = projectroads::savedView(m_parts.store->state().m_pagebox, view.width(), view.height());
    return p;
}

bool ProjectFlow::saveLeftUnsaved() const
{
    const ProjectStoreState& s = m_parts.store->state();
    return s.m_saveJob && !m_parts.saveTask->isRunning() && s.m_saveJob->wasModified && !s.m_saveJob->result.packed;
}

void ProjectFlow::runSaveHere()
{
    if (m_parts.store->state().m_saveJob)
        runSave(*m_parts.store->state().m_saveJob);
}

void ProjectFlow::saveFinished()
{
    BoardController& board = *m_parts.board;
    ProjectSession& project = *m_parts.project;
    const std::shared_ptr<ProjectSaveJob> job = m_parts.store->takeSave();
    project.saveDone = job && job->result.packed;
    board.setProjectSaved(project.saveDone);
    // Only an archive that is complete and in place counts as saved.
    if (job && !project.saveDone) {
        qWarning() << "ThreadSaveFileFinished | project not saved:" << job->archive;
        if (job->wasModified)
            board.markChanged();
    }
    iUtil::CloseOSK();
    if (!m_parts.loadTask->isRunning())
        emit progressCloseWanted();
    const FormState& form = m_parts.form->state();
    const bool tell = job && !project.saveDone && !form.m_bCrashed && !form.m_bAutoExit;

    const ProjectSession::AfterSave action = project.finishSave();
    m_parts.form->setAfterSaveAction(0);
    switch (action) {
    case ProjectSession::CloseWindow:
        // The save task has ended (this is its finish): nothing to wait for.
        if (project.saveDone)
            emit windowCloseWanted();
        break;
    case ProjectSession::NewLecture:
        // The board goes only once it is safe in its file: a failed or
        // cancelled save leaves it as it was, unsaved.
        if (!project.saveDone)
            break;
        m_parts.store->setPageBox(PageView());
        // The new board belongs to no file yet: its first save asks for one.
        project.clearProjName();
        project.oldFormat = false;
        emit newBoardWanted(1);
        break;
    case ProjectSession::OpenProject:
    case ProjectSession::Nothing:
        break;
    }
    // Told last, once the board and the session are settled: the box runs
    // an event loop of its own.
    // A window on its way out (closed from outside, at logout) has nobody to
    // answer a box: the failure is in the log, the work kept in the work folder.
    if (tell && m_parts.form->appRunning() && !form.m_bKeepWorkForRecovery && !form.m_bCloseWaitFromOutside)
        tellSaveFailed(*job);
    else if (tell)
        qWarning() << "save failed while the window closes; nobody told:" << job->archive;
    // A project forwarded while the save ran: its turn has come.
    if (!project.forwarded().isEmpty()) {
        const QString path = project.takeForwarded();
        QTimer::singleShot(0, this, [this, path] { openForwarded(path); });
    }
}

void ProjectFlow::open()
{
    qDebug() << "call OptOpenFile()";
    emit functionUsed(2);
    if (m_parts.loadTask->isRunning() || m_parts.saveTask->isRunning())
        return;
    bool saving = false;
    if (!askSaveFirst(ProjectSession::OpenProject, false, &saving))
        return;
    // A save whose dialog was cancelled, or that failed at once: the board
    // stays, with its changes.
    if (saving && !m_parts.store->state().m_saveJob && !m_parts.board->state().m_bProjectSaved)
        return;
    emit panelsCleared(QString(), 0, 0);
    QString path;
    {
        const DialogCover cover(m_reads->dialogCover());
        const brand::BrandInfo& b = brand::info(brand::kCode);
        path = QFileDialog::getOpenFileName(
            m_parts.window, QStringLiteral("Load project file"),
            iUtil::FileDialogStart(m_parts.settings->config().proj),
            projectroads::openFileFilter(b.windowTitle, b.openFilter, b.contentsExt, b.contentsFilter));
    }
    if (path.isEmpty())
        return;
    if (saving && !askedSaveSucceeded()) {
        qWarning() << "OptOpenFile | the board was not saved, not opened:" << path;
        return;
    }
    emit fileDialogCloseWanted();
    m_parts.usage->openChosen(path, objectCount());
    emit newBoardWanted(1);
    m_parts.board->clearNotes();
    openInBackground(path);
    m_parts.project->openChosen(path);
    m_parts.settings->setProjectFolder(m_parts.project->projectFolder);
}

void ProjectFlow::openForwarded(const QString& filename)
{
    qDebug() << "call OpenQDSFile | filename :" << filename;
    emit openShowWanted();
    // A path forwarded while a project loads waits for no one: the board is
    // not replaced under the running load.
    if (m_parts.loadTask->isRunning()) {
        qWarning() << "OpenQDSFile | a project is loading, not opened:" << filename;
        return;
    }
    // Nor under a running save, which packs the board's pictures: the path
    // is opened once the save has ended.
    if (m_parts.saveTask->isRunning() || m_parts.store->state().m_saveJob) {
        QString waiting;
        if (m_parts.project->forwardDuringSave(filename, &waiting)) {
            qWarning() << "OpenQDSFile | a project is being saved, opened afterwards:" << filename;
            return;
        }
        // A second one would replace the first unseen: it is refused, and said.
        qWarning() << "OpenQDSFile | another project waits for the save, refused:" << filename;
        QTimer::singleShot(0, this, [this, waiting, filename] {
            QMessageBox::warning(m_parts.window, menuText(801),
                                 message(346).arg(QDir::toNativeSeparators(waiting),
                                                  QDir::toNativeSeparators(filename)));
        });
        return;
    }
    bool saving = false;
    if (!askSaveFirst(ProjectSession::OpenProject, true, &saving))
        return;
    if (saving && !askedSaveSucceeded()) {
        qWarning() << "OpenQDSFile | the board was not saved, not opened:" << filename;
        return;
    }
    emit newBoardWanted(1);
    m_parts.board->clearNotes();
    openInBackground(filename);
}

void ProjectFlow::openInBackground(const QString& path)
{
    qDebug() << "call OpenFileInThread | path :" << path;
    if (m_parts.loadTask->isRunning() || m_parts.saveTask->isRunning()) {
        qWarning() << "OpenFileInThread | a project task is running, not opened";
        if (m_parts.board->state().m_note_datas.isEmpty())
            emit newBoardWanted(0);
        return;
    }
    auto job = std::make_shared<ProjectLoadJob>();
    job->archive = path;
    job->contents = brand::isContentsType(QFileInfo(path).suffix());
    // Recorded contents are no project file: a save asks for a new name.
    m_parts.project->setProjName(job->contents ? QString() : path);
    m_parts.project->oldFormat = false;
    if (job->contents)
        job->whiteBoardName = iUtil::GetBoardNameFromColor(m_parts.settings->config().color);
    startLoad(job);
}

void ProjectFlow::restoreWork(const QString& folder, const QString& projectPath)
{
    qDebug() << "call RestoreWorkInThread | folder :" << folder << "| project :" << projectPath;
    if (m_parts.loadTask->isRunning() || m_parts.saveTask->isRunning())
        return;
    emit newBoardWanted(1);
    m_parts.board->clearNotes();
    m_parts.project->setProjName(projectPath);
    m_parts.project->oldFormat = false;
    auto job = std::make_shared<ProjectLoadJob>();
    job->folder = folder;
    job->restoreName = projectPath;
    startLoad(job);
}

void ProjectFlow::startLoad(const std::shared_ptr<ProjectLoadJob>& job)
{
    emit preloadStopWanted();
    const QSize view = m_reads->viewSize();
    job->workFolder = m_parts.settings->paths().m_temp_folder;
    job->paperFolder = paperFolder();
    job->view.viewWidth = job->view.RWidth = view.width();
    job->view.viewHeight = job->view.RHeight = view.height();
    job->barDepth = m_reads->barDepth();
    job->whiteBoard = m_parts.board->state().m_whiteboard_color;
    job->background = m_parts.settings->config().bgfile;
    emit drawingSyncWanted();
    job->strokes = m_reads->draw().settings;
    job->pdf = PdfLibraryBinding::process().renderer();
    job->renderStops = std::make_shared<PagePictures::Stops>(job->pdf);
    job->noteListText = message(173);
    job->pageFilesText = message(174);
    job->strDataText = message(175);
    job->redrawText = message(176);
    job->progress = makeProgress();
    m_parts.store->startLoad(job);

    emit progressOpenWanted(menuText(801));
    emit progressStatus(message(172), 0, 1);
    m_parts.loadTask->setFuture(QtConcurrent::run([job] { projectload::run(*job); }));
}

void ProjectFlow::stopLoadRenders()
{
    projectload::stopRenders(m_parts.store->state().m_loadJob.get());
}

void ProjectFlow::runLoadHere()
{
    if (m_parts.store->state().m_loadJob)
        projectload::run(*m_parts.store->state().m_loadJob);
}

void ProjectFlow::loadFinished()
{
    BoardController& board = *m_parts.board;
    ProjectSession& project = *m_parts.project;
    ProjectStore& store = *m_parts.store;
    const std::shared_ptr<ProjectLoadJob> job = store.takeLoad();
    const projectload::Outcome o = projectload::outcome(job.get());
    const ProjectSnapshot* p = job ? &job->opened.loaded.project : nullptr;
    if (o.notes > 0) {
        store.loaded(o.notes, p->view, p->noteIndex);
        DrawingEngine& e = m_reads->draw();
        takeProjectEvents(e.store, p->events);
        e.stringData = p->strDatas;
        board.setNotes(p->notes);
        project.oldFormat = job->opened.loaded.oldFormat;
        m_parts.usage->projectLoaded(objectCount());
        board.setCurrentIndex(ProjectSession::noteIndexAfterLoad(m_parts.settings->config().ProjectOpen,
                                                                 store.state().m_last_note_index_read,
                                                                 board.state().m_note_idx, o.notes));
        qDebug() << "ThreadLoadFileFinished :" << board.state().m_note_idx;
        emit pageShowWanted();
        if (o.saved)
            board.markSaved();
        else
            board.markChanged();
    } else {
        store.loaded(0);
        qWarning() << "ThreadLoadFileFinished | no notes read:" << (job ? job->archive : QString());
        emit newBoardWanted(0);
    }
    if (o.name == projectload::Outcome::RestoreName) {
        project.setProjName(job->restoreName);
    } else if (o.name == projectload::Outcome::ClearName) {
        if (o.notes > 0)
            qWarning() << "ThreadLoadFileFinished | damaged, read what could be:" << job->archive;
        project.clearProjName();
        project.oldFormat = false;
    }
    if (!m_parts.saveTask->isRunning())
        emit progressCloseWanted();
    // An open that ends while the window winds down tells nobody: no
    // question may hold up the end.
    if (!m_parts.form->appRunning())
        return;
    if (o.contentsSaved)
        board.markSaved();
    if (o.tell)
        tellOpenFailed(*job);
    if (o.offerRecording)
        offerContentsRecording(job->mediaFile);
}

// The recording of reopened contents plays in the user's player.
void ProjectFlow::offerContentsRecording(const QString& mediaFile)
{
    if (mediaFile.isEmpty() || !QFileInfo(mediaFile).isFile())
        return;
    const auto answer = QMessageBox::question(m_parts.window, menuText(801),
                                              message(286).arg(QFileInfo(mediaFile).fileName()),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // No program for the file: said, not left as a press that did nothing.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(mediaFile)))
        QMessageBox::warning(m_parts.window, menuText(801),
                             message(287).arg(QDir::toNativeSeparators(mediaFile)));
}

void ProjectFlow::tellSaveFailed(const ProjectSaveJob& job)
{
    QStringList parts = {message(104), QDir::toNativeSeparators(job.archive)};
    const QString why = projectroads::saveFailureText(job.result, Archiver::stallTimeoutMs() / 1000,
                                                      [this](int n) { return message(n); });
    if (!why.isEmpty())
        parts << why;
    parts << message(280);
    QMessageBox::warning(m_parts.window, menuText(802), parts.join(QStringLiteral("\n\n")));
}

void ProjectFlow::tellOpenFailed(const ProjectLoadJob& job)
{
    const QString text = projectload::failureMessage(job, m_parts.store->state().m_loaded_note_count,
                                                     QFileInfo::exists(job.archive),
                                                     [this](int n) { return message(n); });
    QMessageBox::warning(m_parts.window, menuText(801), text);
}

void ProjectFlow::newLecture()
{
    emit preloadStopWanted();
    qDebug() << "call OptNewLecture()";
    emit functionUsed(1);
    bool saving = false;
    bool answeredNo = false;
    if (!askSaveFirst(ProjectSession::NewLecture, false, &saving, &answeredNo))
        return;
    if (!saving) {
        if (!waitForSave())
            return;
        m_parts.store->setPageBox(PageView());
        m_parts.usage->newLecture(objectCount(), m_parts.project->projName());
        qDebug() << (answeredNo ? "OptNewLecture | BBB | m_proj_open_em_diff : "
                                : "OptNewLecture | AAA | m_proj_open_em_diff : ")
                 << m_parts.usage->proj_open_em_diff;
        m_parts.project->clearProjName();
        m_parts.project->oldFormat = false;
        emit newBoardWanted(1);
    }
    emit panelsCleared(QString(), 0, 0);
    emit fileDialogCloseWanted();
}
