// The drawing folder's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "drawing/window/EraserChoice.h"
#include "drawing/window/OldToolButtons.h"
#include "drawing/window/PageDrop.h"
#include "drawing/window/PointerPipeline.h"
#include "drawing/window/ShortcutKeys.h"
#include "drawing/window/ToolChoice.h"
#include "drawing/window/ToolOpeners.h"
#include "drawing/window/UndoButtons.h"
#include "drawing/window/WindowChanges.h"
#include "drawing/window/WindowInput.h"

#include <QGestureEvent>

namespace wiring
{
namespace
{

// The pointer pipeline's steps take more arguments than the routing gives.
using WI = WindowInput;
// Signal and Step are template arguments, so each pair becomes its own plain function that fits in
// a row array, and the lambda needs to capture only the window. Making the row twice on one object
// would connect two lambdas and run the step twice for each signal.
template <void (WI::*Signal)(int, int, int), void (*Step)(M&, int, int, int)> void pointerStep(M& w, WI& s, Op op)
{
    // A lambda can't be named again later, so the break gives no slot and removes every connection
    // from this signal to the window, including one made elsewhere.
    if (op == Op::Break) {
        QObject::disconnect(&s, Signal, &w, nullptr);
        return;
    }
    // The window is the context object as well as the capture: Qt drops the connection when the
    // window is destroyed, so the reference is not used after that.
    QObject::connect(&s, Signal, &w, [&w](int pen, int x, int y) { Step(w, pen, x, y); });
}
// Calling the method by name lets its default arguments fill in what the signal doesn't carry,
// which a member pointer could not do. A pressAt(1, 40, 60) becomes MousePressOpt(1, 40, 60) plus
// the defaults.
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
// The lambda takes no parameters and supplies the empty name itself, since Qt refuses to connect a
// signal to a slot that needs more arguments than the signal has.
void panelsClose(M& w, WC& s, Op op)
{
    // Break has to return here; falling through would connect again straight after disconnecting.
    if (op == Op::Break) {
        QObject::disconnect(&s, &WC::panelsClose, &w, nullptr);
        return;
    }
    QObject::connect(&s, &WC::panelsClose, &w, [&w] { w.Widget_Clear(QString()); });
}
// Rows made by the on template and handwritten functions mix freely, because both have the same
// type: window, sender and operation.
const LateRow<WC> windowChanges[] = {
    on<WC, &WC::zoomStep, &M::ClickZoomBtn>,
    panelsClose,
    on<WC, &WC::naviPlaced, &M::ChangeNaviPosition>,
};

// The second row of top-bar buttons closes without being shown first.
using TO = ToolOpeners;
// Both flags are fixed to false inside the lambda, so this signal can only hide the row and never
// show it.
void hiddenRowCloses(M& w, TO& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &TO::hiddenRowCloses, &w, nullptr);
        return;
    }
    QObject::connect(&s, &TO::hiddenRowCloses, &w, [&w] { w.OptHiddenBtns_Visible(false, false); });
}
// useCounted and useTakenBack are a pair: one adds to the function log's count and the other takes
// an entry back. Dropping either row alone would leave the counts uneven.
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

// Escape closes every panel, none kept open; the record key's stop is the
// record button's, pressed at no place.
using SK = ShortcutKeys;
// The signal has the same name as those of other classes in this file, but the row is tied to
// ShortcutKeys by its second parameter, so breaking it leaves the other classes' connections
// alone.
void keysPanelsClose(M& w, SK& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &SK::panelsClose, &w, nullptr);
        return;
    }
    QObject::connect(&s, &SK::panelsClose, &w, [&w] { w.Widget_Clear(QString()); });
}
void recordToggles(M& w, SK& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &SK::recordToggles, &w, nullptr);
        return;
    }
    // The two zeros stand in for the place a button press would pass, as a key press has none.
    QObject::connect(&s, &SK::recordToggles, &w, [&w] { w.OptNewRecord(0, 0); });
}
// The tray icon's going and coming are two signals with two slots, whereas recording and window
// mode each use one toggling signal, so the slot has to work out the current state itself.
const LateRow<SK> shortcutKeys[] = {
    on<SK, &SK::loginCloses, &M::OptLoginClose>,
    on<SK, &SK::barsComeBack, &M::ShowHiddenWidget>,
    keysPanelsClose,
    recordToggles,
    on<SK, &SK::recordPauses, &M::OptRecordPause>,
    on<SK, &SK::windowModeToggles, &M::OptWindowMode>,
    on<SK, &SK::clipboardPaste, &M::OptImagePasteFromClipboard>,
    on<SK, &SK::trayIconGoes, &M::RemoveTrayIcon>,
    on<SK, &SK::trayIconComes, &M::createTrayIcon>,
    on<SK, &SK::useCounted, &M::Slot_FunctionLog_Count>,
};

// After an erase-all the board's popup shows the pen it had.
using EC = EraserChoice;
void shownPenChosen(M& w, EC& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &EC::shownPenChosen, &w, nullptr);
        return;
    }
    // Openers() is called when the signal arrives and not when the row is made, so the lambda
    // works with whatever the window returns at that moment.
    QObject::connect(&s, &EC::shownPenChosen, &w, [&w] { w.Openers().chooseShownPen(); });
}
// Here panelsClose binds straight to Widget_Clear, so the name given by the signal is passed on,
// unlike the rows in this file that always pass an empty name.
const LateRow<EC> eraser[] = {
    on<EC, &EC::panelsClose, &M::Widget_Clear>,
    on<EC, &EC::objectsInArea, &M::FindObjectFromArea>,
    on<EC, &EC::selectionClears, &M::SelectListClear>,
    shownPenChosen,
    on<EC, &EC::pageNumberShown, &M::DisplayPageNumber>,
    on<EC, &EC::viewSynced, &M::SyncViewToDrawing>,
    on<EC, &EC::redrawn, &M::RedrawFromEventData>,
};

// A drawing tool ends the lasso of the select tool.
using TC = ToolChoice;
// The signal only ever switches the lasso off; the fixed false means nothing in this table can
// switch it on.
void lassoOff(M& w, TC& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &TC::lassoOff, &w, nullptr);
        return;
    }
    QObject::connect(&s, &TC::lassoOff, &w, [&w] { w.OptLassoToolOnOff(false); });
}
// Two colour rows look alike but reach different slots: colourButtonShown goes to SetColorBtnNew
// and colourValueShown to SetColorBtn. Swapping them may still compile if the argument types
// happen to convert.
const LateRow<TC> toolChoice[] = {
    on<TC, &TC::useCounted, &M::Slot_FunctionLog_Count>,
    on<TC, &TC::useTakenBack, &M::FunctionLog_TakeBack>,
    on<TC, &TC::writerChoiceShown, &M::ShowWriterChoice>,
    on<TC, &TC::selectionClears, &M::SelectListClear>,
    lassoOff,
    on<TC, &TC::redrawn, &M::RedrawFromEventData>,
    on<TC, &TC::colourButtonShown, &M::SetColorBtnNew>,
    on<TC, &TC::colourValueShown, &M::SetColorBtn>,
    on<TC, &TC::edgeColour, &M::Slot_PreviewAssist_SetEdgeColor>,
    on<TC, &TC::colourSlotShown, &M::ShowColorSlot>,
};

// The old row's popups close the others but their own.
using OB = OldToolButtons;
void oldPanelsClose(M& w, OB& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &OB::panelsClose, &w, nullptr);
        return;
    }
    // The name from the signal is passed through to Widget_Clear, so the popup that asked stays
    // open while the others close. An empty name here would close that one too.
    QObject::connect(&s, &OB::panelsClose, &w, [&w](const QString& name) { w.Widget_Clear(name); });
}
const LateRow<OB> oldToolButtons[] = {
    oldPanelsClose,
};

// Undo and redo close every panel, none kept open.
using UB = UndoButtons;
void undoPanelsClose(M& w, UB& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &UB::panelsClose, &w, nullptr);
        return;
    }
    QObject::connect(&s, &UB::panelsClose, &w, [&w] { w.Widget_Clear(QString()); });
}
// These rows listen to the UndoButtons object. The clicks of the form's own undo and redo buttons
// are wired by a different array, also called undoButtons, in Wiring_Late.cpp; the unnamed
// namespaces keep the two apart.
const LateRow<UB> undoButtons[] = {
    on<UB, &UB::useCounted, &M::CountUse>,
    undoPanelsClose,
    on<UB, &UB::viewSynced, &M::SyncViewToDrawing>,
    on<UB, &UB::spentRedoHides, &M::HideSpentRedo>,
};

using PP = PointerPipeline;
// All five signals are bound directly, so panelsClose passes its own name to Widget_Clear and the
// debug rows pass their values unchanged.
const LateRow<PP> pointerPipeline[] = {
    on<PP, &PP::debugPenPos, &M::DebugPenPos>,
    on<PP, &PP::debugLog, &M::AddDebugLog>,
    on<PP, &PP::panelsClose, &M::Widget_Clear>,
    on<PP, &PP::naviUpdates, &M::UpdateNaviImage>,
    on<PP, &PP::selectionFrame, &M::DrawSelectObjectArea>,
};

// A dropped clip-art picture is placed as chosen, under no name of its own.
using PD = PageDrop;
// The signal brings only the path; the lambda adds the fixed second argument and an empty name,
// which is why the slot can't be bound directly.
void pictureDropped(M& w, PD& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &PD::pictureDropped, &w, nullptr);
        return;
    }
    QObject::connect(&s, &PD::pictureDropped, &w,
                     [&w](const QString& path) { w.CreateImageFile(path, 1, QString()); });
}
// A dropped picture and a dropped PDF arrive as separate signals, so the kind of file is already
// decided before the window is asked to do anything.
const LateRow<PD> pageDrop[] = {
    pictureDropped,
    on<PD, &PD::pageNumberShown, &M::DisplayPageNumber>,
    on<PD, &PD::pdfDropped, &M::DirectLoadExternalPDF>,
};

} // namespace

// The text names the table and the array supplies its rows; the element type must match the sender
// class in the template argument, or the line does not compile.
const LateTable<PageDrop> kPageDropRows = late("page drop", pageDrop);
const LateTable<PointerPipeline> kPointerPipelineRows = late("pointer pipeline", pointerPipeline);
// This table takes an UndoButtons object, while kUndoButtonRows takes the window itself.
const LateTable<UndoButtons> kUndoRows = late("undo and redo", undoButtons);
const LateTable<OldToolButtons> kOldToolButtonRows = late("old tool buttons", oldToolButtons);
const LateTable<ToolChoice> kToolChoiceRows = late("tool choice", toolChoice);
const LateTable<EraserChoice> kEraserRows = late("eraser", eraser);
const LateTable<ShortcutKeys> kShortcutKeyRows = late("shortcut keys", shortcutKeys);
const LateTable<ToolOpeners> kToolOpenerRows = late("tool openers", toolOpeners);
// Applying this table twice to one WindowInput without a break between would double the three
// lambda rows, so a single press would reach the pipeline twice.
const LateTable<WindowInput> kWindowInputRows = late("window input", windowInput);
const LateTable<WindowChanges> kWindowChangesRows = late("window changes", windowChanges);

} // namespace wiring
