#pragma once

// Rows for the panel classes the window makes on first use: what each asks
// of the window. Applied where the window makes them.

#include "mainwindow/wiring/LateWire.h"

class ClipartPlacement;
class ConfigPanels;
class OptionPanel;
class PageListOpener;
class ProgressPopups;
class SidePanelSlide;

namespace wiring
{

// The progress popups: an import whose last page a cancel stopped.
extern const LateTable<ProgressPopups> kProgressPopupRows;
// The side panels' slide: popups, the usage count, panels hidden, settings stored.
extern const LateTable<SidePanelSlide> kSidePanelSlideRows;
// The options panel: its slide and the page's cursor.
extern const LateTable<OptionPanel> kOptionPanelRows;
// The clip-art placement: popups, the zoom, the select tool, the page drawn again.
extern const LateTable<ClipartPlacement> kClipartPlacementRows;
// The page list's opening: the usage count, the zoom, popups, the page stored.
extern const LateTable<PageListOpener> kPageListOpenerRows;
// The configuration hub's panels: their slide, popups, settings stored.
extern const LateTable<ConfigPanels> kConfigPanelRows;

} // namespace wiring
