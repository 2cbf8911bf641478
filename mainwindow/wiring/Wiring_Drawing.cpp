// The drawing folder's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "drawing/window/ToolOpeners.h"
#include "drawing/window/WindowChanges.h"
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
    on<WI, &WI::gesture, &M::RouteGesture>,
    on<WI, &WI::touchesEnd, &M::CommitObjectGestureOnTouchEnd>,
    on<WI, &WI::selectionClears, &M::SelectListClear>,
    on<WI, &WI::heldPressEnds, &M::FinishZoomAfterHeldPress>,
    on<WI, &WI::toolCursorBack, &M::OptSetCursor>,
    on<WI, &WI::countDownCursorBack, &M::RestoreCountDownCursor>,
    on<WI, &WI::progressCancel, &M::OptProgressWidgetCancel>,
    on<WI, &WI::undoAsked, &M::OptUndo>,
};

// A closing of the panels takes no name: none is kept open.
using WC = WindowChanges;
void panelsClose(M& w, WC& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &WC::panelsClose, &w, nullptr);
        return;
    }
    QObject::connect(&s, &WC::panelsClose, &w, [&w] { w.Widget_Clear(QString()); });
}
const LateRow<WC> windowChanges[] = {
    on<WC, &WC::zoomStep, &M::ClickZoomBtn>,
    panelsClose,
    on<WC, &WC::naviPlaced, &M::ChangeNaviPosition>,
};

// The second row of top-bar buttons closes without being shown first.
using TO = ToolOpeners;
void hiddenRowCloses(M& w, TO& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &TO::hiddenRowCloses, &w, nullptr);
        return;
    }
    QObject::connect(&s, &TO::hiddenRowCloses, &w, [&w] { w.OptHiddenBtns_Visible(false, false); });
}
const LateRow<TO> toolOpeners[] = {
    hiddenRowCloses,
    on<TO, &TO::menuPanelsClose, &M::CloseMenuPanels>,
    on<TO, &TO::useCounted, &M::Slot_FunctionLog_Count>,
    on<TO, &TO::useTakenBack, &M::FunctionLog_TakeBack>,
    on<TO, &TO::dockedBarsChecked, &M::CheckDockedBars>,
    on<TO, &TO::drawChosen, &M::ClickDrawBtn>,
    on<TO, &TO::colourChosen, &M::ClickColorBtnNew>,
    on<TO, &TO::colourSlotShown, &M::ShowColorSlot>,
    on<TO, &TO::redoBesideUndo, &M::ShowRedoBesideUndo>,
    on<TO, &TO::undoAsked, &M::OptUndo>,
    on<TO, &TO::spentRedoHides, &M::HideSpentRedo>,
};

} // namespace

const LateTable<ToolOpeners> kToolOpenerRows = late("tool openers", toolOpeners);
const LateTable<WindowInput> kWindowInputRows = late("window input", windowInput);
const LateTable<WindowChanges> kWindowChangesRows = late("window changes", windowChanges);

} // namespace wiring
