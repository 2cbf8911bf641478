// The storage classes' parts: the controllers and tasks each is given, and
// the window's board, page view and progress popup behind their hooks.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "panels/backdrops/Backdrops.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"

#include "ui_Note_MainDialog.h"

#include <QListWidget>

ProjectFlow& Note_MainDialog::ProjectRoads()
{
    if (m_projectFlow)
        return *m_projectFlow;
    ProjectFlow::Parts parts;
    parts.window = this;
    parts.texts = this;
    parts.board = &m_board;
    parts.store = &m_store;
    parts.project = &m_project;
    parts.usage = &m_projUsage;
    parts.form = &m_form;
    parts.settings = &m_settings;
    parts.saveTask = &m_tasks.m_ThreadRecordSave;
    parts.loadTask = &m_tasks.m_ThreadLoad;
    ProjectFlow::WindowHooks h;
    h.draw = [this]() -> DrawingEngine& { return Draw(); };
    h.closeFileDialog = [this] { CloseFileEnvForProject(); };
    h.preloadStop = [this] { PdfPreloadStop(); };
    h.redraw = [this] { RedrawFromEventData(true, false); };
    h.stamp = [this] { return GetDateTimeString(); };
    h.viewSize = [this] { return QSize(m_view_width, m_view_height); };
    h.barDepth = [this] { return FittedPageBarDepth(); };
    h.syncViewToDrawing = [this] { SyncViewToDrawing(); };
    h.newBoard = [this](int kind) { InitNewBoardNote(kind); };
    h.showPage = [this] { ShowNotePage(); };
    h.clearPopups = [this] { Widget_Clear(QString()); };
    h.showForOpen = [this] {
        if (isMinimized())
            showMaximized();
        if (ui)
            ui->listWidget_logwindow->addItem(
                QStringLiteral("is_save_prj=%1").arg(m_board.state().is_save_proj ? 1 : 0));
    };
    h.dialogCover = [this]() -> QWidget* { return BgWidget3; };
    h.progressOpen = [this](const QString& title) { OptProgressWidget(title, geometry(), 2); };
    h.progressStatus = [this](const QString& text, int value, int total) {
        emit Signal_ProgressWidgetStatus(text, value, total);
    };
    h.progressClose = [this] { OptProgressWidgetClose(); };
    h.wireProgress = [this](ProjectTaskProgress* relay) { wiring::wire(*this, relay, wiring::kProjectProgressRows); };
    m_projectFlow = std::make_shared<ProjectFlow>(parts, std::move(h));
    return *m_projectFlow;
}

AutosaveFlow& Note_MainDialog::Autosaves()
{
    if (m_autosaveFlow)
        return *m_autosaveFlow;
    AutosaveFlow::Parts parts;
    parts.window = this;
    parts.texts = this;
    parts.board = &m_board;
    parts.store = &m_store;
    parts.project = &m_project;
    parts.form = &m_form;
    parts.settings = &m_settings;
    parts.saveTask = &m_tasks.m_ThreadRecordSave;
    parts.loadTask = &m_tasks.m_ThreadLoad;
    parts.snapshot = [this] { return ProjectRoads().snapshot(); };
    parts.windowBuilt = [this] { return ui != nullptr; };
    m_autosaveFlow = std::make_shared<AutosaveFlow>(std::move(parts));
    return *m_autosaveFlow;
}
