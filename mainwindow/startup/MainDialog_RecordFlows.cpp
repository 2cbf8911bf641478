// The recording's window classes, made on first use from the window's parts.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/SelectTool.h"
#include "recording/RecordSaveFlow.h"
#include "recording/RecordStartFlow.h"

namespace
{

// What the start flow reads of the window.
class StartFlowReads final : public RecordStartFlow::Reads
{
public:
    // Holds a reference to the window, not a copy of its state, so each answer is what the window
    // has at the moment of asking. The window must outlive this object.
    explicit StartFlowReads(Note_MainDialog& w) : w(w) {}
    QVector<BoardToolBar*> menuBars() const override { return w.MenuBars(); }
    // Null while the window has no ui, so the caller has to test the answer before using the
    // button.
    QWidget* olderRecordButton() const override { return w.ui ? w.ui->Btn_Rec : nullptr; }

private:
    Note_MainDialog& w;
};

// What the save flow reads of the window.
class SaveFlowReads final : public RecordSaveFlow::Reads
{
public:
    explicit SaveFlowReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    QString stamp() override { return w.GetDateTimeString(); }
    QPoint scroll() const override
    {
        // With the bars at 40 and 120 this gives QPoint(40, 120). Without a ui it gives (0, 0),
        // which a caller cannot tell from an unscrolled page.
        return w.ui ? QPoint(w.ui->horizontalScrollBar->value(), w.ui->verticalScrollBar->value()) : QPoint();
    }
    bool hasSelection() const override { return !w.Select().sel.isEmpty(); }

private:
    Note_MainDialog& w;
};

} // namespace

// The first call builds the flow and stores it in m_startFlow; later calls return that same object
// as long as the member is set. The caller gets a reference and owns nothing.
RecordStartFlow& Note_MainDialog::StartFlow()
{
    if (m_startFlow)
        return *m_startFlow;
    RecordStartFlow::Parts parts;
    parts.window = this;
    parts.recording = &m_recording;
    parts.settings = &m_settings;
    parts.devices = &m_devices;
    parts.windowMode = &m_windowMode;
    parts.road = &m_recordRoad;
    parts.choosers = &m_monitorChoosers;
    parts.area = &m_areaChoice;
    parts.tasks = &m_tasks;
    parts.store = &m_store;
    parts.texts = this;
    parts.dpiRatio = &dpiRatio;
    parts.metrics = &m_metrics;
    // Addresses of the window's members are handed over here, so a value that changes after the
    // flow is built is still seen through the pointer.
    parts.countDown = &m_CountDownWidget;
    parts.edgeFrame = &m_RecordAreaWidget2;
    parts.olderPopup = &RecordSelectWidget;
    parts.popup = &RecordSelectWidgetNew;
    parts.camPreview = &CamPreviewWidget;
    parts.fileName = &FileNameWidget;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    parts.windowModeOverlay = &WindowModeDialog;
    m_startFlow = std::make_shared<RecordStartFlow>(parts, std::make_unique<StartFlowReads>(*this));
    // Comes after the member is set, so the wiring has a finished object to work on. The early
    // return above keeps a later call from wiring the same flow twice.
    wiring::wire(*this, m_startFlow.get(), wiring::kRecordStartRows);
    return *m_startFlow;
}

RecordSaveFlow& Note_MainDialog::SaveFlow()
{
    // Made on the GUI thread: the stop shows "Saving ..." before the save task starts.
    if (m_saveFlow)
        return *m_saveFlow;
    RecordSaveFlow::Parts parts;
    parts.window = this;
    parts.recording = &m_recording;
    parts.settings = &m_settings;
    parts.windowMode = &m_windowMode;
    parts.form = &m_form;
    parts.marks = &m_cueMarks;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.texts = this;
    parts.dpiRatio = &dpiRatio;
    parts.backdrop = &BgWidget2;
    parts.progress = &ProgressWidget2;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    m_saveFlow = std::make_shared<RecordSaveFlow>(parts, std::make_unique<SaveFlowReads>(*this));
    wiring::wire(*this, m_saveFlow.get(), wiring::kRecordSaveRows);
    return *m_saveFlow;
}
