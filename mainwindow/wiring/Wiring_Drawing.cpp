// The drawing folder's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "drawing/window/WindowInput.h"

#include <QGestureEvent>

namespace wiring
{
namespace
{

// The pointer pipeline's steps take more arguments than the routing gives.
using WI = WindowInput;
template <void (WI::*Signal)(int, int, int), void (*Step)(M&, int, int, int)> void pointerStep(M& w, WI& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, Signal, &w, nullptr);
        return;
    }
    QObject::connect(&s, Signal, &w, [&w](int pen, int x, int y) { Step(w, pen, x, y); });
}
void press(M& w, int pen, int x, int y)
{
    w.MousePressOpt(pen, x, y);
}
void move(M& w, int pen, int x, int y)
{
    w.MouseMoveOpt(pen, x, y);
}
void release(M& w, int pen, int x, int y)
{
    w.MouseReleaseOpt(pen, x, y);
}

const LateRow<WI> windowInput[] = {
    pointerStep<&WI::pressAt, press>,
    pointerStep<&WI::moveAt, move>,
    pointerStep<&WI::releaseAt, release>,
    on<WI, &WI::pressCheck, &M::Widget_Clear_check>,
    on<WI, &WI::subButtonsClose, &M::CloseOpenSubButtons>,
    on<WI, &WI::contextMenuAt, &M::OptRightMenu>,
    on<WI, &WI::doubleTapBegins, &M::DoubleTapBegin>,
    on<WI, &WI::doubleTapAt, &M::SetDoubleTabState>,
    on<WI, &WI::barGlideStops, &M::StopFloatingGlide>,
    on<WI, &WI::barMovesTo, &M::DoubleTabMoveFloatingMenu>,
    on<WI, &WI::scrollBarEvent, &M::ScrollBarEvent>,
    on<WI, &WI::windowChanged, &M::WindowChangeEvent>,
    on<WI, &WI::gesture, &M::RouteGesture>,
    on<WI, &WI::touchesEnd, &M::CommitObjectGestureOnTouchEnd>,
    on<WI, &WI::selectionClears, &M::SelectListClear>,
    on<WI, &WI::heldPressEnds, &M::FinishZoomAfterHeldPress>,
    on<WI, &WI::toolCursorBack, &M::OptSetCursor>,
    on<WI, &WI::countDownCursorBack, &M::RestoreCountDownCursor>,
    on<WI, &WI::progressCancel, &M::OptProgressWidgetCancel>,
};

} // namespace

const LateTable<WindowInput> kWindowInputRows = late("window input", windowInput);

} // namespace wiring
