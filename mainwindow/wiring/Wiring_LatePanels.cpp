// The panel classes' tables: each signal to the window's slot that did the
// step before.

#include "mainwindow/wiring/LateWirePanels.h"

#include "panels/clipart/ClipartPlacement.h"
#include "panels/config/ConfigPanels.h"
#include "panels/menu/SidePanelSlide.h"
#include "panels/options/OptionPanel.h"
#include "panels/pagelist/PageListOpener.h"
#include "panels/progress/ProgressPopups.h"

namespace wiring
{
namespace
{

// The signal's arguments go to the window's method as they are, since no row in these tables adds
// code of its own. A step that needs fixed values takes a function as its row, as zoomFit does for
// the document tables.
const LateRow<ProgressPopups> progressPopups[] = {
    on<ProgressPopups, &ProgressPopups::importFinished, &M::AddFinished>,
};

using SP = SidePanelSlide;
// useCounted goes to Slot_FunctionLog_Count here but to CountUse in the page list's rows, so the
// two rows can't be swapped by their like names.
const LateRow<SP> sidePanelSlide[] = {
    on<SP, &SP::popupsClearWanted, &M::Widget_Clear>,
    on<SP, &SP::useCounted, &M::Slot_FunctionLog_Count>,
    on<SP, &SP::panelHideWanted, &M::HidePanel>,
    on<SP, &SP::settingsStoreWanted, &M::SaveConfigData>,
};

using OP = OptionPanel;
const LateRow<OP> optionPanel[] = {
    on<OP, &OP::menuSlideWanted, &M::OptMenuAniWidget>,
    on<OP, &OP::cursorWanted, &M::OptSetCursor>,
};

using CP = ClipartPlacement;
// Each signal has a single row, so the order of the steps comes from the order of the emits, not
// from the order of the rows.
const LateRow<CP> clipartPlacement[] = {
    on<CP, &CP::popupsClearWanted, &M::Widget_Clear>,
    on<CP, &CP::zoomWanted, &M::ClickZoomBtn>,
    on<CP, &CP::toolButtonChecked, &M::SetBtnChecked>,
    on<CP, &CP::selectToolShown, &M::SelectToolOnActiveBars>,
    on<CP, &CP::pageImageWanted, &M::SetInitImage>,
    on<CP, &CP::redrawWanted, &M::RedrawFromEventData>,
};

using PL = PageListOpener;
const LateRow<PL> pageListOpener[] = {
    on<PL, &PL::useCounted, &M::CountUse>,
    on<PL, &PL::zoomWanted, &M::ClickZoomBtn>,
    on<PL, &PL::popupsClearWanted, &M::Widget_Clear>,
    on<PL, &PL::currentPageStoreWanted, &M::SaveCurrentPageImage>,
    on<PL, &PL::pageNumberWanted, &M::DisplayPageNumber>,
};

using CF = ConfigPanels;
// settingsStoreWanted ends in the same SaveConfigData as the side panel's signal of that name.
const LateRow<CF> configPanels[] = {
    on<CF, &CF::menuSlideWanted, &M::OptMenuAniWidget>,
    on<CF, &CF::popupsClearWanted, &M::Widget_Clear>,
    on<CF, &CF::settingsStoreWanted, &M::SaveConfigData>,
};

} // namespace

// A const at namespace scope stays local to its file unless an extern declaration comes before it,
// so the tables depend on the header above. The array goes in without a count: a row added to it
// needs no change here.
const LateTable<ProgressPopups> kProgressPopupRows = late("progress popups", progressPopups);
const LateTable<SidePanelSlide> kSidePanelSlideRows = late("side panel slide", sidePanelSlide);
const LateTable<OptionPanel> kOptionPanelRows = late("option panel", optionPanel);
const LateTable<ClipartPlacement> kClipartPlacementRows = late("clipart placement", clipartPlacement);
const LateTable<PageListOpener> kPageListOpenerRows = late("page list opener", pageListOpener);
const LateTable<ConfigPanels> kConfigPanelRows = late("config panels", configPanels);

} // namespace wiring
