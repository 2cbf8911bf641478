// The page folder's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "pages/PageViewWindow.h"
#include "pages/capture/CaptureWindow.h"
#include "pages/multiwrite/MultiWriteWindow.h"
#include "pages/view/ZoomWindow.h"
#include "popups/capture/Note_CaptureAreaWidget.h"

#include <QPropertyAnimation>

namespace wiring
{
namespace
{

using C = CaptureWindow;

// An overlay made by a capture gets the rows of its kind.
void captureOverlay(M& w, C& c, Op op)
{
    // A lambda connection cannot be named again by its function, so the null slot removes every
    // connection from this signal to the window. Any other row joining the same pair would be cut
    // here too.
    if (op == Op::Break) {
        QObject::disconnect(&c, &C::overlayMade, &w, nullptr);
        return;
    }
    // The window is the context object, so Qt drops the connection when it is destroyed and the
    // captured reference is not used after that. Making the row twice without a break between
    // would wire each overlay twice.
    QObject::connect(&c, &C::overlayMade, &w, [&w](Note_CaptureAreaWidget* overlay, bool page) {
        // The flag sent with the overlay picks its table: true gives the page capture rows, false
        // the screen capture rows.
        wire(w, overlay, page ? kPageCaptureRows : kScreenCaptureRows);
    });
}

const LateRow<C> capture[] = {
    on<C, &C::useCounted, &M::CountUse>,
    on<C, &C::boardPageWanted, &M::ClickNoteBtn>,
    on<C, &C::pictureFileWanted, &M::OptLoadImageFile>,
    on<C, &C::pictureImportWanted, &M::CreateImageFile>,
    on<C, &C::zoomWanted, &M::ClickZoomBtn>,
    on<C, &C::panelsCleared, &M::Widget_Clear>,
    on<C, &C::selectToolWanted, &M::SelectToolOnActiveBars>,
    on<C, &C::windowModeBarsWanted, &M::ShowWinModeWidget>,
    on<C, &C::barsPlaceWanted, &M::MenuWidgetAdjustForVistrel>,
    on<C, &C::wholeCountChanged, &M::Signal_AllCaptureCounter>,
    on<C, &C::areaCountChanged, &M::Signal_AreaCaptureCounter>,
    captureOverlay,
};

using Z = ZoomWindow;

// The rectangle's growing picture gets its rows as it is made.
void zoomRectAnimation(M& w, Z& z, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&z, &Z::rectAnimationMade, &w, nullptr);
        return;
    }
    // The animation does not exist when the zoom window is wired, so its rows can only be joined
    // once the signal hands it over.
    QObject::connect(&z, &Z::rectAnimationMade, &w,
                     [&w](QPropertyAnimation* animation) { wire(w, animation, kZoomRectRows); });
}

// Two rows share barsFollowWanted. Qt calls a signal's slots in the order they were connected, so
// swapping these rows can change which bar step runs first.
const LateRow<Z> zoom[] = {
    on<Z, &Z::modeWanted, &M::OptSetMode>,
    on<Z, &Z::redrawWanted, &M::RedrawFromEventData>,
    on<Z, &Z::selectionCleared, &M::SelectListClear>,
    on<Z, &Z::barsFollowWanted, &M::MenuMoveAdjust>,
    on<Z, &Z::barsFollowWanted, &M::MenuWidgetAdjustForVistrel>,
    on<Z, &Z::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<Z, &Z::pinchFinishWanted, &M::processPinchZoomFinish>,
    on<Z, &Z::pageLoadWanted, &M::SetInitImage>,
    zoomRectAnimation,
};

const LateRow<PageViewWindow> pageView[] = {
    on<PageViewWindow, &PageViewWindow::redrawWanted, &M::RedrawFromEventData>,
};

using MW = MultiWriteWindow;
const LateRow<MW> multiWrite[] = {
    on<MW, &MW::panelsCleared, &M::Widget_Clear>,
    on<MW, &MW::zoomWanted, &M::ClickZoomBtn>,
    on<MW, &MW::naviPlaceWanted, &M::ChangeNaviPosition>,
    on<MW, &MW::cursorWanted, &M::OptSetCursor>,
};

} // namespace

// The row arrays are local to this file; other code reaches them through these named tables.
const LateTable<MultiWriteWindow> kMultiWriteRows = late("multi-write", multiWrite);
const LateTable<PageViewWindow> kPageViewRows = late("page view", pageView);
const LateTable<CaptureWindow> kCaptureRows = late("capture", capture);
const LateTable<ZoomWindow> kZoomRows = late("zoom", zoom);

} // namespace wiring
