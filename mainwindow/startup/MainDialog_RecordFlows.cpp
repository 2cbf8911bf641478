// The recording's window classes, made on first use from the window's parts.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/SelectTool.h"
#include "recording/RecordSaveFlow.h"
#include "recording/RecordStartFlow.h"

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
    parts.countDown = &m_CountDownWidget;
    parts.edgeFrame = &m_RecordAreaWidget2;
    parts.olderPopup = &RecordSelectWidget;
    parts.popup = &RecordSelectWidgetNew;
    parts.camPreview = &CamPreviewWidget;
    parts.fileName = &FileNameWidget;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    parts.windowModeOverlay = &WindowModeDialog;
    RecordStartFlow::Hooks hooks;
    hooks.clearPopupsBut = [this](const QString& popup) { Widget_Clear(popup); };
    hooks.menuBars = [this] { return MenuBars(); };
    hooks.olderRecordButton = [this]() -> QWidget* { return ui ? ui->Btn_Rec : nullptr; };
    hooks.closePreviewCam = [this] { ClosePreviewCam(); };
    hooks.stopRecording = [this] { OptRecordStop(); };
    hooks.startRecording = [this](int type) { OptRecStart(type); };
    hooks.wireCountDown = [this](CountDownWidget* w) { wiring::rewire(*this, w, wiring::kCountDownRows); };
    hooks.wireScreenChooser = [this](MonitorSelectDlg* dlg) {
        wiring::wire(*this, dlg, wiring::kScreenInfoRows);
    };
    m_startFlow = std::make_shared<RecordStartFlow>(parts, std::move(hooks));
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
    RecordSaveFlow::Hooks hooks;
    hooks.runOnGuiThread = [this](const std::function<void()>& step) { RunOnGuiThread(step); };
    hooks.draw = [this]() -> DrawingEngine& { return Draw(); };
    hooks.showProgress = [this](const QString& text, const QRect& area, int type) {
        OptProgressWidget(text, area, type);
    };
    hooks.progressStatus = [this](const QString& status, int value, int total) {
        emit Signal_ProgressWidgetStatus(status, value, total);
    };
    hooks.progressValue = [this](int value) { emit Signal_ProgressWidgetValue(value); };
    hooks.shiftEvents = [this](int from, int shift) { ShiftEventTimes(from, shift); };
    hooks.packContents = [this](const QString& media) { PackRecordedContents(media); };
    hooks.stamp = [this] { return GetDateTimeString(); };
    hooks.scroll = [this] {
        return ui ? QPoint(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value()) : QPoint();
    };
    hooks.dropSelection = [this] {
        if (Select().sel.isEmpty())
            return;
        SelectListClear();
        RedrawFromEventData(true, false);
    };
    hooks.showPage = [this](const NoteInfo& n) {
        SetInitImage(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert,
                     n.isGrayScaleInvert);
    };
    hooks.zoomTo = [this](double scale, int h, int v) { ZoomByScale(float(scale), true, h, v, true); };
    hooks.moveNavigator = [this] { ChangeNaviPosition(); };
    hooks.preloadPdf = [this] { PdfPreloadStart(); };
    m_saveFlow = std::make_shared<RecordSaveFlow>(parts, std::move(hooks));
    return *m_saveFlow;
}
