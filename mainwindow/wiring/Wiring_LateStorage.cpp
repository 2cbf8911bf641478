// The tables of the storage roads, the tool bars' places and the popups'
// openers. Every request is made on the GUI thread: the rows call at once.

#include "mainwindow/wiring/LateWireStorage.h"

#include "drawing/window/ToolOpeners.h"
#include "online/web/OnlineSession.h"
#include "pages/gestures/GestureController.h"
#include "popups/PopupOpeners.h"
#include "storage/ProjectFlow.h"
#include "toolbar/docked/DockedBarPlaces.h"
#include "toolbar/multiwrite/WriterBarPopups.h"

#include "ui_Note_MainDialog.h"

#include <QListWidget>

namespace
{

using namespace wiring;

using PF = ProjectFlow;

// The window comes back for a project handed over, and the log says whether
// the board it replaces was unsaved.
void openShown(M& w, PF& f, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&f, &PF::openShowWanted, &w, nullptr);
        return;
    }
    QObject::connect(&f, &PF::openShowWanted, &w, [&w] {
        if (w.isMinimized())
            w.showMaximized();
        if (w.ui)
            w.ui->listWidget_logwindow->addItem(
                QStringLiteral("is_save_prj=%1").arg(w.Board().state().is_save_proj ? 1 : 0));
    });
}

// The progress popup opens over the whole window.
void progressOpen(M& w, PF& f, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&f, &PF::progressOpenWanted, &w, nullptr);
        return;
    }
    QObject::connect(&f, &PF::progressOpenWanted, &w,
                     [&w](const QString& title) { w.OptProgressWidget(title, w.geometry(), 2); });
}

const LateRow<PF> projectFlow[] = {
    on<PF, &PF::fileDialogCloseWanted, &M::CloseFileEnvForProject>,
    on<PF, &PF::preloadStopWanted, &M::PdfPreloadStop>,
    on<PF, &PF::redrawWanted, &M::RedrawFromEventData>,
    on<PF, &PF::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<PF, &PF::newBoardWanted, &M::InitNewBoardNote>,
    on<PF, &PF::pageShowWanted, &M::ShowNotePage>,
    on<PF, &PF::panelsCleared, &M::Widget_Clear>,
    openShown,
    progressOpen,
    on<PF, &PF::progressStatus, qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus)>,
    on<PF, &PF::progressCloseWanted, &M::OptProgressWidgetClose>,
};

using PO = PopupOpeners;

// The tool openers place it at the bar's button.
void toolPopupPlaced(M& w, PO& o, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&o, &PO::toolPopupPlaceWanted, &w, nullptr);
        return;
    }
    QObject::connect(&o, &PO::toolPopupPlaceWanted, &w,
                     [&w](QWidget* popup, int px, int py, int minX) { w.Openers().place(popup, px, py, minX); });
}

// A zoom popup opened ends a pinch zoom under way.
void pinchZoomOff(M& w, PO& o, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&o, &PO::pinchZoomOff, &w, nullptr);
        return;
    }
    QObject::connect(&o, &PO::pinchZoomOff, &w, [&w] { w.Gestures().setPinchZooming(false); });
}

// The page kind chosen is applied as a press of the page button.
void noteButton(M& w, PO& o, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&o, &PO::noteButtonWanted, &w, nullptr);
        return;
    }
    QObject::connect(&o, &PO::noteButtonWanted, &w, [&w] { w.OptNoteBtn(true); });
}

const LateRow<PO> popupOpeners[] = {
    on<PO, &PO::panelsCleared, &M::Widget_Clear>,
    toolPopupPlaced,
    on<PO, &PO::useCounted, &M::Slot_FunctionLog_Count>,
    on<PO, &PO::dockedBarsChecked, &M::CheckDockedBars>,
    pinchZoomOff,
    noteButton,
};

using DB = DockedBarPlaces;

// The account session names the bar in the usage log.
void locationLogged(M& w, DB& p, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&p, &DB::locationLogWanted, &w, nullptr);
        return;
    }
    QObject::connect(&p, &DB::locationLogWanted, &w, [&w](int location) { w.Session().nameToolbar(location); });
}

const LateRow<DB> dockedBars[] = {locationLogged};

using WP = WriterBarPopups;
const LateRow<WP> writerPopups[] = {
    on<WP, &WP::panelsCleared, &M::Widget_Clear>,
    on<WP, &WP::windowModePenWanted, &M::SeWindowModePenData>,
};

} // namespace

namespace wiring
{

const LateTable<ProjectFlow> kProjectFlowRows = late("project flow", projectFlow);
const LateTable<PopupOpeners> kPopupOpenerRows = late("popup openers", popupOpeners);
const LateTable<DockedBarPlaces> kDockedBarRows = late("docked bar places", dockedBars);
const LateTable<WriterBarPopups> kWriterPopupRows = late("writer bar popups", writerPopups);

} // namespace wiring
