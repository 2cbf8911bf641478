// The storage classes' parts: the controllers and tasks each is given, and
// what they read of the window; their requests go through their late rows.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "mainwindow/wiring/LateWireStorage.h"
#include "panels/backdrops/Backdrops.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"
#include "storage/ProjectTaskProgress.h"

#include "ui_Note_MainDialog.h"

#include <QListWidget>

namespace
{

// What the project roads read of the window.
class ProjectReads final : public ProjectFlow::Reads
{
public:
    explicit ProjectReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    QString stamp() override { return m_w.GetDateTimeString(); }
    QSize viewSize() const override { return QSize(m_w.ViewWidth(), m_w.ViewHeight()); }
    int barDepth() const override { return m_w.FittedPageBarDepth(); }
    QWidget* dialogCover() const override { return m_w.BgWidget3; }
    // Makes a new relay on each call and wires it before returning it, so no report is sent before
    // the window listens. The relay gets no parent and is not kept here; its lifetime is in the
    // hands of whoever asked.
    ProjectTaskProgress* newProgress() override
    {
        auto* relay = new ProjectTaskProgress;
        wiring::wire(m_w, relay, wiring::kProjectProgressRows);
        return relay;
    }

private:
    Note_MainDialog& m_w;
};

// What the autosave reads of the window.
class AutosaveReads final : public AutosaveFlow::Reads
{
public:
    explicit AutosaveReads(Note_MainDialog& w) : m_w(w) {}
    // Goes through ProjectRoads(), so a snapshot taken before any project work builds and wires
    // the project flow as a side effect, on the thread that asks.
    ProjectSnapshot snapshot() const override { return m_w.ProjectRoads().snapshot(); }
    bool windowBuilt() const override { return m_w.ui != nullptr; }

private:
    Note_MainDialog& m_w;
};

} // namespace

// Builds the project flow on the first call, then returns the stored one, so its rows are wired
// only once per object.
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
    // The autosave flow is given the same save and load tasks, so a task started by one flow is
    // busy for the other as well.
    parts.saveTask = &m_tasks.m_ThreadRecordSave;
    parts.loadTask = &m_tasks.m_ThreadLoad;
    m_projectFlow = std::make_shared<ProjectFlow>(parts, std::make_unique<ProjectReads>(*this));
    wiring::wire(*this, m_projectFlow.get(), wiring::kProjectFlowRows);
    return *m_projectFlow;
}

// Made on first use like the project flow, but without late rows. It shares the board, store,
// project and form with that flow, and reaches the snapshot through its reader.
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
    m_autosaveFlow = std::make_shared<AutosaveFlow>(parts, std::make_unique<AutosaveReads>(*this));
    return *m_autosaveFlow;
}
