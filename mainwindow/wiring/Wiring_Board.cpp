// The board's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "pages/gestures/GestureWindow.h"

namespace wiring
{
namespace
{

using TG = GestureWindow;
const LateRow<TG> touchGestures[] = {
    on<TG, &TG::zoomWanted, &M::ZoomByScale>,
    on<TG, &TG::naviPlaceWanted, &M::ChangeNaviPosition>,
    on<TG, &TG::selectionClears, &M::SelectListClear>,
    on<TG, &TG::redrawWanted, &M::RedrawFromEventData>,
    on<TG, &TG::selectionFrameWanted, &M::DrawSelectObjectArea>,
    on<TG, &TG::releaseAt, &M::MouseReleaseOpt>,
};

} // namespace

const LateTable<GestureWindow> kTouchGestureRows = late("touch gestures", touchGestures);

} // namespace wiring
