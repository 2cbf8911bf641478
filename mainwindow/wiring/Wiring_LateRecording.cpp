// The recording classes' tables. Rows keep each step's thread as the window
// ran it before: the clock's tick and the save may come from a task's thread
// and run there.

#include "mainwindow/wiring/LateWireRecording.h"

#include "mainwindow/Note_MainDialog.h"
#include "recording/MonitorChooserSet.h"
#include "recording/RecordAreaChoice.h"
#include "recording/RecordPhaseView.h"
#include "recording/contents/ContentsPackRun.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/restore/RecordRestoreFlow.h"
#include "recording/restore/RestoreProgressRelay.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"

#include <utility>

namespace
{

using namespace wiring;

// A signal of the object to a step of the window that needs code.
template <auto Signal, class T, class F> void told(M& w, T& s, Op op, F&& step)
{
    if (op == Op::Break)
        QObject::disconnect(&s, Signal, &w, nullptr);
    else
        QObject::connect(&s, Signal, &w, std::forward<F>(step));
}

using RP = RecordPhaseView;
void highlightCentre(M& w, RP& s, Op op)
{
    told<&RP::highlightCentreWanted>(w, s, op, [&w] { w.Highlight().centreOnCursor(); });
}
const LateRow<RP> recordPhases[] = {
    on<RP, &RP::panelsCleared, &M::Widget_Clear>,
    on<RP, &RP::preloadStop, &M::PdfPreloadStop>,
    on<RP, &RP::barsPlaceWanted, &M::MenuWidgetAdjustForVistrel>,
    on<RP, &RP::trayMenuWanted, &M::updateTrayMenu>,
    on<RP, &RP::clockTicked, &M::Signal_DrawRecTime, Qt::DirectConnection>,
    on<RP, &RP::camPreviewWanted, &M::OptPreviewSH>,
    on<RP, &RP::camPreviewCloseWanted, &M::ClosePreviewCam>,
    on<RP, &RP::microphoneChanged, &M::Mic_deviceChanged>,
    on<RP, &RP::micLevelStopWanted, &M::StopMicLevel>,
    highlightCentre,
    on<RP, &RP::cursorBack, &M::OptSetCursor>,
    on<RP, &RP::savingShown, &M::ShowRecordSaving>,
    on<RP, &RP::saveWanted, &M::SaveRecData, Qt::DirectConnection>,
};

// The dialogs and frames the choosers make get their own tables, and lose
// them (or every row to the window) as they close.
using MC = MonitorChooserSet;
using D = MonitorSelectDlg;
using D2 = MonitorSelectDlg2;
void settingChooserMade(M& w, MC& s, Op op)
{
    told<&MC::settingChooserMade>(w, s, op, [&w](D2* dlg) { wire(w, dlg, kMonitorChoiceRows); });
}
void settingChooserClosing(M& w, MC& s, Op op)
{
    told<&MC::settingChooserClosing>(w, s, op, [&w](D2* dlg) { unwire(w, dlg, kMonitorChoiceRows); });
}
void areaChooserClosing(M& w, MC& s, Op op)
{
    told<&MC::areaChooserClosing>(w, s, op, [&w](D* dlg) { unwireAll(w, dlg); });
}
const LateRow<MC> monitorChoosers[] = {settingChooserMade, settingChooserClosing, areaChooserClosing};

using RA = RecordAreaChoice;
void recordMonitorChooserMade(M& w, RA& s, Op op)
{
    told<&RA::recordMonitorChooserMade>(w, s, op, [&w](D* dlg) { wire(w, dlg, kRecordMonitorRows); });
}
void areaMonitorChooserMade(M& w, RA& s, Op op)
{
    told<&RA::areaMonitorChooserMade>(w, s, op, [&w](D* dlg) { wire(w, dlg, kAreaMonitorRows); });
}
void flowFrameMade(M& w, RA& s, Op op)
{
    told<&RA::flowFrameMade>(w, s, op, [&w](RecordAreaWidget* frame) { wire(w, frame, kFlowFrameRows); });
}
void chooserClosing(M& w, RA& s, Op op)
{
    told<&RA::chooserClosing>(w, s, op, [&w](D* dlg) { unwireAll(w, dlg); });
}
const LateRow<RA> recordArea[] = {
    on<RA, &RA::panelsCleared, &M::Widget_Clear>,
    recordMonitorChooserMade,
    areaMonitorChooserMade,
    flowFrameMade,
    chooserClosing,
};

using RF = RecordRestoreFlow;
void progressRelayMade(M& w, RF& s, Op op)
{
    told<&RF::progressRelayMade>(w, s, op,
                                 [&w](RestoreProgressRelay* relay) { wire(w, relay, kRestoreProgressRows); });
}
const LateRow<RF> restoreFlow[] = {progressRelayMade};

// The pack runs on the save task's thread: its step waits there for the GUI
// thread, and its progress is sent from there as it was.
using CP = ContentsPackRun;
const LateRow<CP> contentsPack[] = {
    on<CP, &CP::guiStepWanted, &M::RunOnGuiThread, Qt::DirectConnection>,
    on<CP, &CP::pageImageSaves, &M::SaveCurrentPageImage>,
    on<CP, &CP::progressStatus, qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus),
       Qt::DirectConnection>,
    on<CP, &CP::progressText, qOverload<QString>(&M::Signal_ProgressWidgetStatus), Qt::DirectConnection>,
    on<CP, &CP::progressValue, qOverload<int>(&M::Signal_ProgressWidgetValue), Qt::DirectConnection>,
};

} // namespace

namespace wiring
{

const LateTable<RecordPhaseView> kRecordPhaseRows = late("record phases", recordPhases);
const LateTable<MonitorChooserSet> kMonitorChooserRows = late("monitor choosers", monitorChoosers);
const LateTable<RecordAreaChoice> kRecordAreaRows = late("record area", recordArea);
const LateTable<RecordRestoreFlow> kRestoreFlowRows = late("restore flow", restoreFlow);
const LateTable<ContentsPackRun> kContentsPackRows = late("contents pack", contentsPack);

} // namespace wiring
