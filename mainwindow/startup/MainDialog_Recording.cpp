// The recording classes' parts: the panels and controllers each is given,
// and what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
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

void Note_MainDialog::CreateRecordingControls()
{
    Recording().setStartInputs([this](int type) { return m_recordPhases.startInputs(type); });
    RecordRestoreFlow::Parts restore;
    restore.window = this;
    restore.recording = &m_recording;
    restore.settings = &m_settings;
    restore.windowMode = &m_windowMode;
    restore.texts = this;
    restore.task = &m_tasks.m_ThreadRecordFileRestore;
    restore.progress = [this] { return ProgressWidget2Top.get(); };
    restore.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* {
        return WindowModeFloatingWidgetNew;
    };
    restore.dpiRatio = [this] { return dpiRatio; };
    restore.wireProgress = [this](RestoreProgressRelay* relay) {
        wiring::wire(*this, relay, wiring::kRestoreProgressRows);
    };
    m_restoreFlow.setParts(std::move(restore));
    RecordTimeView::Parts time;
    time.recording = &m_recording;
    time.settings = &m_settings;
    time.firstBar = [this]() -> Note_HorizontalWidget* { return HorizontalWidget; };
    time.secondBar = [this]() -> Note_HorizontalWidget* { return HorizontalWidget2; };
    time.floatingBar = [this]() -> Note_FloatingWidgetNew* { return FloatingWidgetNew; };
    time.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* {
        return WindowModeFloatingWidgetNew;
    };
    time.trayTime = [this]() -> QAction* { return m_tray.m_trayIcon ? m_tray.m_recTimeAction : nullptr; };
    m_recTimeView.setParts(std::move(time));
    MonitorChooserSet::Parts choosers;
    choosers.settings = &m_settings;
    choosers.texts = this;
    choosers.wireSetting = [this](MonitorSelectDlg2* dlg) {
        wiring::wire(*this, dlg, wiring::kMonitorChoiceRows);
    };
    choosers.unwireSetting = [this](MonitorSelectDlg2* dlg) {
        wiring::unwire(*this, dlg, wiring::kMonitorChoiceRows);
    };
    choosers.unwireArea = [this](MonitorSelectDlg* dlg) { wiring::unwireAll(*this, dlg); };
    choosers.settingsWindow = [this] { return m_envset_dlg.made(); };
    m_monitorChoosers.setParts(std::move(choosers));
    RecordAreaChoice::Parts area;
    area.window = this;
    area.recording = &m_recording;
    area.settings = &m_settings;
    area.choosers = &m_monitorChoosers;
    area.texts = this;
    area.dpiRatio = [this] { return dpiRatio; };
    area.initDone = [this] { return Form().state().m_bInitDone; };
    area.areaFrame = [this]() -> RecordAreaWidget* { return m_RecordAreaWidget; };
    area.areaFrameMade = [this] { return m_RecordAreaWidget.made(); };
    area.edgeFrame = [this]() -> RecordAreaWidget* { return m_RecordAreaWidget2; };
    area.edgeFrameMade = [this] { return m_RecordAreaWidget2.made(); };
    area.setEdgeFrame = [this](RecordAreaWidget* frame) { m_RecordAreaWidget2 = frame; };
    area.screenPopup = [this]() -> Note_ScreenSelectWidgetNew* { return ScreenSelectWidgetNew; };
    area.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* {
        return WindowModeFloatingWidgetNew;
    };
    area.hidePopupsForScreenPopup = [this] { Widget_Clear(QStringLiteral("ScreenSelectWidgetNew"), 0, 5); };
    area.wireRecordMonitor = [this](MonitorSelectDlg* dlg) {
        wiring::wire(*this, dlg, wiring::kRecordMonitorRows);
    };
    area.wireAreaMonitor = [this](MonitorSelectDlg* dlg) {
        wiring::wire(*this, dlg, wiring::kAreaMonitorRows);
    };
    area.wireFlowFrame = [this](RecordAreaWidget* frame) {
        wiring::wire(*this, frame, wiring::kFlowFrameRows);
    };
    area.unwireAll = [this](MonitorSelectDlg* dlg) { wiring::unwireAll(*this, dlg); };
    m_areaChoice.setParts(std::move(area));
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
    phases.saveTask = &m_tasks.m_ThreadSave;
    phases.timeTask = &m_tasks.m_ThreadRecTime;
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
    phases.edgeFrame = &m_RecordAreaWidget2;
    phases.highlight = &m_HighlightWidget;
    phases.trayIcon = &m_tray.m_trayIcon;
    phases.trayPause = &m_tray.m_recordPauseAction;
    RecordPhaseView::Hooks steps;
    steps.draw = [this]() -> DrawingEngine& { return Draw(); };
    steps.scroll = [this]() -> std::optional<QPoint> {
        if (!ui)
            return std::nullopt;
        return QPoint(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
    };
    steps.clearPopups = [this] { Widget_Clear(QString()); };
    steps.stopPdfPreload = [this] { PdfPreloadStop(); };
    steps.menuFollows = [this] { MenuWidgetAdjustForVistrel(); };
    steps.trayMenu = [this](bool recording) { updateTrayMenu(recording); };
    steps.tick = [this] { emit Signal_DrawRecTime(); };
    steps.showCamPreview = [this] { OptPreviewSH(true); };
    steps.closeCamPreview = [this] { ClosePreviewCam(); };
    steps.microphoneChanged = [this](const QString& microphone) { Mic_deviceChanged(microphone); };
    steps.stopMicLevel = [this] { StopMicLevel(); };
    steps.centerHighlight = [this] { Highlight().centreOnCursor(); };
    steps.highlightColor = [this](const QColor& pen) { return Highlight().colourFor(pen); };
    steps.restoreCursor = [this] { OptSetCursor(); };
    steps.showSaving = [this] { ShowRecordSaving(); };
    steps.saveRecording = [this] { SaveRecData(); };
    steps.trayText = [this](int key, int shortcut) { return TrayEntryText(key, shortcut); };
    steps.pageList = [this] {
        return qobject_cast<PageListQmlWidget*>(Panel(QStringLiteral("PageListQmlWidget")));
    };
    steps.mouseHookSet = [] { return is_hook_set; };
    m_recordPhases.setParts(phases, std::move(steps));
    m_countDownEnd.setParts(
        {this, &m_CountDownWidget, &WindowModeDialog, &WindowModeFloatingWidgetNew, &m_pointer});
    ContentsPackRun::Hooks pack;
    pack.draw = [this]() -> DrawingEngine& { return Draw(); };
    pack.onGuiThread = [this](const std::function<void()>& step) { RunOnGuiThread(step); };
    pack.fittedBarDepth = [this] { return FittedPageBarDepth(); };
    pack.storeCurrentPage = [this] { SaveCurrentPageImage(false); };
    pack.stamp = [this] { return GetDateTimeString(); };
    pack.progress.status = [this](const QString& t, int v, int total) {
        emit Signal_ProgressWidgetStatus(t, v, total);
    };
    pack.progress.text = [this](const QString& t) { emit Signal_ProgressWidgetStatus(t); };
    pack.progress.value = [this](int v) { emit Signal_ProgressWidgetValue(v); };
    m_contentsPack.setParts({this, &m_recording, &m_settings, &m_board, &m_pageLog, &m_store, this,
                             &m_tasks.m_ThreadSave, &m_view_width, &m_view_height, &dpiRatio},
                            std::move(pack));
    if (!Rec().m_runDetached)
        // By absolute path: a program of the same name earlier on PATH or in
        // the working folder must not be the one that powers the machine off.
        Recording().setDetachedRunner([](const QString& program, const QStringList& args) {
            const QString path = process::findProgram(program);
            return !path.isEmpty() && process::startDetached(path, args);
        });
}
