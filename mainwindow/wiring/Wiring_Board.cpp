// The board's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "pages/gestures/GestureWindow.h"
#include "pages/images/PictureInsertWindow.h"
#include "pages/notes/NotePagesWindow.h"
#include "pages/objects/ContextBarWindow.h"

namespace wiring
{
namespace
{

using TG = GestureWindow;
// Each row ties one signal to one window slot with nothing in between, so the signal has to supply
// every argument the slot takes. Default arguments are lost through a member pointer; a signal
// that carries fewer needs a row function with a lambda, like those in Wiring_Drawing.cpp.
const LateRow<TG> touchGestures[] = {
    on<TG, &TG::zoomWanted, &M::ZoomByScale>,
    on<TG, &TG::naviPlaceWanted, &M::ChangeNaviPosition>,
    on<TG, &TG::selectionClears, &M::SelectListClear>,
    on<TG, &TG::redrawWanted, &M::RedrawFromEventData>,
    on<TG, &TG::selectionFrameWanted, &M::DrawSelectObjectArea>,
    on<TG, &TG::releaseAt, &M::MouseReleaseOpt>,
};

using NP = NotePagesWindow;
// The stop and start rows for preloading are separate, and row order sets no sequence between
// them: a slot runs when its own signal is emitted. StopBackgroundRenders is also the slot run at
// the program's end.
const LateRow<NP> notePages[] = {
    on<NP, &NP::backgroundRendersStop, &M::StopBackgroundRenders>,
    on<NP, &NP::preloadStop, &M::PdfPreloadStop>,
    on<NP, &NP::preloadStart, &M::PdfPreloadStart>,
    on<NP, &NP::undoButtonsWanted, &M::SetUndoRedoBtnState>,
    on<NP, &NP::redrawWanted, &M::RedrawFromEventData>,
    on<NP, &NP::initImageWanted, &M::SetInitImage>,
    on<NP, &NP::pageImageSaves, &M::SaveCurrentPageImage>,
    on<NP, &NP::modeWanted, &M::OptSetMode>,
    on<NP, &NP::colourChosen, &M::ClickColorBtnNew>,
    on<NP, &NP::useCounted, &M::CountUse>,
    on<NP, &NP::panelsCleared, &M::Widget_Clear>,
    on<NP, &NP::displayDataWanted, &M::SetDisplayData>,
    on<NP, &NP::drawingSyncWanted, &M::SyncViewToDrawing>,
};

using CB = ContextBarWindow;
const LateRow<CB> contextBar[] = {
    on<CB, &CB::objectSearchAt, &M::FindObjectFromPoint>,
    on<CB, &CB::panelsCleared, &M::Widget_Clear>,
};

using PI = PictureInsertWindow;
// Three of these slots, the drawing sync, the object search and the panel clearing, also serve
// other tables, so a changed parameter list there breaks several rows at compile time.
const LateRow<PI> pictureInsert[] = {
    on<PI, &PI::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<PI, &PI::objectSearchAt, &M::FindObjectFromPoint>,
    on<PI, &PI::panelsCleared, &M::Widget_Clear>,
    on<PI, &PI::zoomStep, &M::ClickZoomBtn>,
    on<PI, &PI::selectToolShown, &M::SelectToolOnActiveBars>,
    on<PI, &PI::menuSlideWanted, &M::OptMenuAniWidget>,
};

} // namespace

// The table is defined outside the unnamed namespace while its row array stays private to this
// file. A const object has internal linkage unless declared extern beforehand.
const LateTable<PictureInsertWindow> kPictureInsertRows = late("picture insert", pictureInsert);
const LateTable<ContextBarWindow> kContextBarRows = late("context bar", contextBar);
const LateTable<NotePagesWindow> kNotePageRows = late("note pages", notePages);
const LateTable<GestureWindow> kTouchGestureRows = late("touch gestures", touchGestures);

} // namespace wiring
