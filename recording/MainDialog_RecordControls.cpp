// Wiring of the recording controls into the main window: the record, pause
// and preview buttons of every bar and popup, the area frames, the prompt, the
// pause overlay and the save watcher.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/process/Process.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QPushButton>

void Note_MainDialog::SetRecordingEngine(std::unique_ptr<kestrum::KestrumEngine> engine)
{
    Recording().setEngine(std::move(engine));
}

void Note_MainDialog::SetDetachedRunner(std::function<bool(const QString&, const QStringList&)> runner)
{
    Recording().setDetachedRunner(std::move(runner));
}

void Note_MainDialog::CreateRecordingControls()
{
    Recording().setStartInputs([this](int type) { return RecordStartInputs(type); });
    RecordRestoreFlow::Parts restore;
    restore.window = this;
    restore.recording = &m_recording;
    restore.settings = &m_settings;
    restore.windowMode = &m_windowMode;
    restore.texts = this;
    restore.task = &m_tasks.m_ThreadRecordFileRestore;
    restore.progress = [this] { return ProgressWidget2Top.get(); };
    restore.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* { return WindowModeFloatingWidgetNew; };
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
    time.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* { return WindowModeFloatingWidgetNew; };
    time.trayTime = [this]() -> QAction* { return m_tray.m_trayIcon ? m_tray.m_recTimeAction : nullptr; };
    m_recTimeView.setParts(std::move(time));
    MonitorChooserSet::Parts choosers;
    choosers.settings = &m_settings;
    choosers.texts = this;
    choosers.wireSetting = [this](MonitorSelectDlg2* dlg) { wiring::wire(*this, dlg, wiring::kMonitorChoiceRows); };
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
    area.windowModeBar = [this]() -> Note_WindowModeFloatingWidgetNew* { return WindowModeFloatingWidgetNew; };
    area.hidePopupsForScreenPopup = [this] { Widget_Clear(QStringLiteral("ScreenSelectWidgetNew"), 0, 5); };
    area.wireRecordMonitor = [this](MonitorSelectDlg* dlg) { wiring::wire(*this, dlg, wiring::kRecordMonitorRows); };
    area.wireAreaMonitor = [this](MonitorSelectDlg* dlg) { wiring::wire(*this, dlg, wiring::kAreaMonitorRows); };
    area.wireFlowFrame = [this](RecordAreaWidget* frame) { wiring::wire(*this, frame, wiring::kFlowFrameRows); };
    area.unwireAll = [this](MonitorSelectDlg* dlg) { wiring::unwireAll(*this, dlg); };
    m_areaChoice.setParts(std::move(area));
    if (!Rec().m_runDetached)
        // By absolute path: a program of the same name earlier on PATH or in
        // the working folder must not be the one that powers the machine off.
        Recording().setDetachedRunner([](const QString& program, const QStringList& args) {
            const QString path = process::findProgram(program);
            return !path.isEmpty() && process::startDetached(path, args);
        });
}

