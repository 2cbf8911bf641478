// The recording's start and save flows and the camera's window classes: the
// window's steps they ask for by their signals.

#include "mainwindow/wiring/LateWire.h"

#include "camera/DeviceProbe.h"
#include "camera/MicLevelMeter.h"
#include "camera/panels/RecordSettingsPanels.h"
#include "camera/preview/RecordCamPreview.h"
#include "core/records/NoteInfo.h"
#include "recording/RecordSaveFlow.h"
#include "recording/RecordStartFlow.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"

namespace wiring
{
namespace
{

// A row whose step is code of the window: `Step(w, args...)` runs as the
// signal is emitted, as a slot of the window would.
template <auto Step, Qt::ConnectionType Type, class T, class... A>
void connectStep(M& w, T& s, void (T::*signal)(A...))
{
    QObject::connect(&s, signal, &w, [&w](A... args) { Step(w, args...); }, Type);
}
template <class T, auto Signal, auto Step, Qt::ConnectionType Type = Qt::AutoConnection> void step(M& w, T& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, Signal, &w, nullptr);
        return;
    }
    connectStep<Step, Type>(w, s, Signal);
}

// ---- from a record press to the start -------------------------------------------

// The countdown's end is wired afresh at each countdown; each monitor chooser
// of the area recording gets the screen-information rows.
void wireCountDown(M& w, CountDownWidget* countDown)
{
    rewire(w, countDown, kCountDownRows);
}
void wireScreenChooser(M& w, MonitorSelectDlg* chooser)
{
    wire(w, chooser, kScreenInfoRows);
}

using ST = RecordStartFlow;
const LateRow<ST> recordStart[] = {
    on<ST, &ST::popupsClearWanted, &M::Widget_Clear>,
    on<ST, &ST::previewCloseWanted, &M::ClosePreviewCam>,
    on<ST, &ST::stopWanted, &M::OptRecordStop>,
    on<ST, &ST::startWanted, &M::OptRecStart>,
    step<ST, &ST::countDownReady, wireCountDown>,
    step<ST, &ST::screenChooserMade, wireScreenChooser>,
};

// ---- the save of a stopped recording -------------------------------------------

// The page shown again as it was at the stop, and its zoom with its scroll.
void showPage(M& w, const NoteInfo& n)
{
    w.SetInitImage(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert, n.isGrayScaleInvert);
}
void zoomTo(M& w, double scale, int h, int v)
{
    w.ZoomByScale(float(scale), true, h, v, true);
}

// The save task's requests run on the task, as the window's steps did before
// they were signals: the GUI step is handed over and waited for there.
using SF = RecordSaveFlow;
const LateRow<SF> recordSave[] = {
    on<SF, &SF::guiStepWanted, &M::RunOnGuiThread, Qt::DirectConnection>,
    on<SF, &SF::progressShown, &M::OptProgressWidget>,
    on<SF, &SF::progressStatus, qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus),
       Qt::DirectConnection>,
    on<SF, &SF::progressValue, qOverload<int>(&M::Signal_ProgressWidgetValue)>,
    on<SF, &SF::eventsShiftWanted, &M::ShiftEventTimes, Qt::DirectConnection>,
    on<SF, &SF::contentsPackWanted, &M::PackRecordedContents, Qt::DirectConnection>,
    on<SF, &SF::selectionCleared, &M::SelectListClear>,
    on<SF, &SF::redrawWanted, &M::RedrawFromEventData>,
    step<SF, &SF::pageShowWanted, showPage>,
    step<SF, &SF::zoomWanted, zoomTo>,
    on<SF, &SF::naviPlaceWanted, &M::ChangeNaviPosition>,
    on<SF, &SF::pdfPreloadWanted, &M::PdfPreloadStart>,
};

// ---- the camera's window classes ------------------------------------------------

// The lists changed: the settings and the camera button follow, and the
// main menu is placed again at its location.
using DP = DeviceProbe;
void menuFollows(M& w)
{
    w.OptConfig_MenuLocation(w.Config().menu_location, false);
    w.MenuWidgetAdjustForVistrel();
}
const LateRow<DP> deviceProbe[] = {
    on<DP, &DP::devicesChanged, &M::Signal_DevicesChanged>,
    on<DP, &DP::devicesChanged, &M::Signal_ExistCamera>,
    step<DP, &DP::menuFollowWanted, menuFollows>,
};

using ML = MicLevelMeter;
const LateRow<ML> micLevel[] = {
    on<ML, &ML::levelShown, &M::Signal_MicLevel>,
};

using CP = RecordCamPreview;
const LateRow<CP> camPreview[] = {
    on<CP, &CP::useCounted, &M::Slot_FunctionLog_Count>,
};

using RP = RecordSettingsPanels;
const LateRow<RP> recordPanels[] = {
    on<RP, &RP::slideWanted, &M::OptMenuAniWidget>,
};

} // namespace

const LateTable<RecordStartFlow> kRecordStartRows = late("record start", recordStart);
const LateTable<RecordSaveFlow> kRecordSaveRows = late("record save", recordSave);
const LateTable<DeviceProbe> kDeviceProbeRows = late("device probe", deviceProbe);
const LateTable<MicLevelMeter> kMicLevelRows = late("mic level", micLevel);
const LateTable<RecordCamPreview> kCamPreviewRows = late("camera preview", camPreview);
const LateTable<RecordSettingsPanels> kRecordPanelRows = late("record panels", recordPanels);

} // namespace wiring
