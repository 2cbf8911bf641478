// The page folder's window classes and the window's steps they ask for.

#include "mainwindow/wiring/LateWire.h"

#include "pages/PageViewWindow.h"
#include "pages/capture/CaptureWindow.h"
#include "pages/multiwrite/MultiWriteWindow.h"
#include "pages/view/ZoomWindow.h"

namespace wiring
{
namespace
{

using C = CaptureWindow;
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
};

using Z = ZoomWindow;
const LateRow<Z> zoom[] = {
    on<Z, &Z::modeWanted, &M::OptSetMode>,
    on<Z, &Z::redrawWanted, &M::RedrawFromEventData>,
    on<Z, &Z::selectionCleared, &M::SelectListClear>,
    on<Z, &Z::barsFollowWanted, &M::MenuMoveAdjust>,
    on<Z, &Z::barsFollowWanted, &M::MenuWidgetAdjustForVistrel>,
    on<Z, &Z::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<Z, &Z::pinchFinishWanted, &M::processPinchZoomFinish>,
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

const LateTable<MultiWriteWindow> kMultiWriteRows = late("multi-write", multiWrite);
const LateTable<PageViewWindow> kPageViewRows = late("page view", pageView);
const LateTable<CaptureWindow> kCaptureRows = late("capture", capture);
const LateTable<ZoomWindow> kZoomRows = late("zoom", zoom);

} // namespace wiring
