// The recording classes' parts: the panels and controllers each is given,
// and what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "mainwindow/wiring/LateWireRecording.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/process/Process.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QScrollBar>

#include <memory>

namespace
{

// What the recording's phases read of the window.
class RecordPhaseReads final : public RecordPhaseView::Reads
{
public:
    // The reader is handed over in a unique_ptr, so its receiver owns it, but the window behind
    // the reference is not owned and must live longer.
    explicit RecordPhaseReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    std::optional<QPoint> scroll() const override
    {
        // An empty optional keeps "no ui yet" apart from a real position: bars at 0 and 0 give
        // QPoint(0, 0), a missing ui gives nullopt. The save flow's reader answers (0, 0) in both
        // cases.
        if (!w.ui)
            return std::nullopt;
        return QPoint(w.ui->horizontalScrollBar->value(), w.ui->verticalScrollBar->value());
    }
    QColor highlightColor(const QColor& pen) const override { return w.Highlight().colourFor(pen); }
    QString trayText(int key, int shortcut) const override { return w.TrayEntryText(key, shortcut); }
    PageListQmlWidget* pageList() const override
    {
        // The panel is found by its registered name, not through a member, so changing the name on
        // one side only still compiles and shows up here as a failed lookup. The cast gives null
        // for a null pointer or a panel of another class.
        return qobject_cast<PageListQmlWidget*>(w.Panel(QStringLiteral("PageListQmlWidget")));
    }
    bool mouseHookSet() const override { return is_hook_set; }

private:
    Note_MainDialog& w;
};

// The bars and the tray entry the record time is shown on.
class RecordTimeReads final : public RecordTimeView::Reads
{
public:
    explicit RecordTimeReads(Note_MainDialog& w) : w(w) {}
    Note_HorizontalWidget* firstBar() const override { return w.HorizontalWidget; }
    Note_HorizontalWidget* secondBar() const override { return w.HorizontalWidget2; }
    Note_FloatingWidgetNew* floatingBar() const override { return w.FloatingWidgetNew; }
    Note_WindowModeFloatingWidgetNew* windowModeBar() const override { return w.WindowModeFloatingWidgetNew; }
    // The action is handed out only while the tray icon exists. Without an icon the answer is null
    // even if m_recTimeAction is set, so the caller must test it.
    QAction* trayTime() const override { return w.Tray().m_trayIcon ? w.Tray().m_recTimeAction : nullptr; }

private:
    Note_MainDialog& w;
};

// The settings window the monitor choice brings back.
class MonitorChooserReads final : public MonitorChooserSet::Reads
{
public:
    explicit MonitorChooserReads(Note_MainDialog& w) : w(w) {}
    EnvSetDlg* settingsWindow() const override { return w.m_envset_dlg.made(); }

private:
    Note_MainDialog& w;
};

// The area frames, the screen popup and the bar the area choice works with.
class RecordAreaReads final : public RecordAreaChoice::Reads
{
public:
    explicit RecordAreaReads(Note_MainDialog& w) : w(w) {}
    double dpiRatio() const override { return w.DpiRatio(); }
    bool initDone() const override { return w.Form().state().m_bInitDone; }
    // Hands out the LazyPanel holder itself, not the widget in it, so asking for the frame does
    // not yet use the panel; the area choice decides when that happens.
    LazyPanel<RecordAreaWidget>& areaFrame() override { return w.m_RecordAreaWidget; }
    LazyPanel<RecordAreaWidget>& edgeFrame() override { return w.m_RecordAreaWidget2; }
    Note_ScreenSelectWidgetNew* screenPopup() override { return w.ScreenSelectWidgetNew; }
    Note_WindowModeFloatingWidgetNew* windowModeBar() const override { return w.WindowModeFloatingWidgetNew; }

private:
    Note_MainDialog& w;
};

// The restore's progress popup and the window-mode bar it may hide.
class RestoreReads final : public RecordRestoreFlow::Reads
{
public:
    explicit RestoreReads(Note_MainDialog& w) : w(w) {}
    Note_ProgressWidget2* progress() override { return w.ProgressWidget2Top.get(); }
    Note_WindowModeFloatingWidgetNew* windowModeBar() const override { return w.WindowModeFloatingWidgetNew; }
    double dpiRatio() const override { return w.DpiRatio(); }

private:
    Note_MainDialog& w;
};

// What the contents pack reads of the window.
class ContentsPackReads final : public ContentsPackRun::Reads
{
public:
    explicit ContentsPackReads(Note_MainDialog& w) : w(w) {}
    // Returned as const, unlike in the phases' reader, so the pack can look at the engine but
    // cannot change it through this reference.
    const DrawingEngine& draw() override { return w.Draw(); }
    int fittedBarDepth() const override { return w.FittedPageBarDepth(); }
    QString stamp() override { return w.GetDateTimeString(); }

private:
    Note_MainDialog& w;
};

} // namespace

// The objects set up here are members that already exist; this gives them their parts and readers.
// An object whose address is handed to another gets its own parts first: the choosers before the
// area choice, the area choice and the time view before the phases. Keep that order when adding
// one.
void Note_MainDialog::CreateRecordingControls()
{
    // The lambda looks up m_recordPhases only when it is called, yet that object gets its parts
    // further down. The start inputs must therefore not be asked for before this method has run to
    // its end. It also captures the window, which has to outlive the stored function.
    Recording().setStartInputs([this](int type) { return m_recordPhases.startInputs(type); });
    RecordRestoreFlow::Parts restore;
    restore.window = this;
    restore.recording = &m_recording;
    restore.settings = &m_settings;
    restore.windowMode = &m_windowMode;
    restore.texts = this;
    restore.task = &m_tasks.m_ThreadRecordFileRestore;
    m_restoreFlow.setParts(restore, std::make_unique<RestoreReads>(*this));
    // Wired after setParts, as are the other wired objects below, so that a request arriving over
    // these rows meets an object that already has its parts.
    wiring::wire(*this, &m_restoreFlow, wiring::kRestoreFlowRows);
    RecordTimeView::Parts time;
    time.recording = &m_recording;
    time.settings = &m_settings;
    // The time view gets a reader but no rows of its own; the phases drive it through the pointer
    // they receive as timeView.
    m_recTimeView.setParts(time, std::make_unique<RecordTimeReads>(*this));
    MonitorChooserSet::Parts choosers;
    choosers.settings = &m_settings;
    choosers.texts = this;
    m_monitorChoosers.setParts(choosers, std::make_unique<MonitorChooserReads>(*this));
    wiring::wire(*this, &m_monitorChoosers, wiring::kMonitorChooserRows);
    RecordAreaChoice::Parts area;
    area.window = this;
    area.recording = &m_recording;
    area.settings = &m_settings;
    // The area choice works with the window's own set of monitor choosers, the one given its parts
    // just above, not with a second set.
    area.choosers = &m_monitorChoosers;
    area.texts = this;
    m_areaChoice.setParts(area, std::make_unique<RecordAreaReads>(*this));
    wiring::wire(*this, &m_areaChoice, wiring::kRecordAreaRows);
    RecordPhaseView::Parts phases;
    phases.window = this;
    phases.recording = &m_recording;
    phases.settings = &m_settings;
    phases.devices = &m_devices;
    phases.windowMode = &m_windowMode;
    phases.board = &m_board;
    phases.view = &m_view;
    phases.pageLog = &m_pageLog;
    phases.form = &m_form;
    phases.marks = &m_cueMarks;
    phases.areaChoice = &m_areaChoice;
    phases.timeView = &m_recTimeView;
    phases.texts = this;
    // The contents pack below is given this same task object, so anything either of them does to
    // m_ThreadSave is seen by the other. Keep that in mind before changing when one of them starts
    // or waits for it.
    phases.saveTask = &m_tasks.m_ThreadSave;
    phases.timeTask = &m_tasks.m_ThreadRecTime;
    // The bars and popups are passed as addresses of the window's members, not as the widgets they
    // hold now, so a widget put into its member after this call is still found.
    phases.dockedBar = &HorizontalWidget;
    phases.dockedBar2 = &HorizontalWidget2;
    phases.floatingBar = &FloatingWidgetNew;
    phases.windowModeBar = &WindowModeFloatingWidgetNew;
    phases.overlay = &WindowModeDialog;
    phases.camPreview = &CamPreviewWidget;
    phases.menu = &MenuWidget;
    phases.imageSelect = &ImageSelectWidget;
    phases.pauseBoard = &PauseWidget;
    phases.recordSelect = &RecordSelectWidgetNew;
    // The same member is the edge frame in the start flow's parts and in the area choice's reader,
    // so all three act on one frame.
    phases.edgeFrame = &m_RecordAreaWidget2;
    phases.highlight = &m_HighlightWidget;
    phases.trayIcon = &m_tray.m_trayIcon;
    phases.trayPause = &m_tray.m_recordPauseAction;
    m_recordPhases.setParts(phases, std::make_unique<RecordPhaseReads>(*this));
    wiring::wire(*this, &m_recordPhases, wiring::kRecordPhaseRows);
    // Filled by position, so the values must stay in the order in which Parts declares its fields.
    // This object gets neither a reader nor late rows.
    m_countDownEnd.setParts(
        {this, &m_CountDownWidget, &WindowModeDialog, &WindowModeFloatingWidgetNew, &m_pointer});
    // Also filled by position: the window appears twice, as the first and the seventh value, and
    // two neighbours of the same type could change places without a compile error. The view's
    // width and height go in as addresses, so the pack sees later sizes too.
    m_contentsPack.setParts({this, &m_recording, &m_settings, &m_board, &m_pageLog, &m_store, this,
                             &m_tasks.m_ThreadSave, &m_view_width, &m_view_height, &dpiRatio},
                            std::make_unique<ContentsPackReads>(*this));
    wiring::wire(*this, &m_contentsPack, wiring::kContentsPackRows);
    // A runner that is already set is kept, so one installed before this call is not replaced, and
    // calling this method again leaves the first one in place.
    if (!Rec().m_runDetached)
        // By absolute path: a program of the same name earlier on PATH or in
        // the working folder must not be the one that powers the machine off.
        Recording().setDetachedRunner([](const QString& program, const QStringList& args) {
            const QString path = process::findProgram(program);
            // An empty path ends the test at once: nothing is started and the caller gets false.
            // Otherwise the result is that of startDetached.
            return !path.isEmpty() && process::startDetached(path, args);
        });
}
