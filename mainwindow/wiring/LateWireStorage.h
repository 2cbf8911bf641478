#pragma once

// Rows of the storage roads, the tool bars' places and the popups' openers,
// each applied where the window first makes the object.

#include "mainwindow/wiring/LateWire.h"

class DockedBarPlaces;
class PopupOpeners;
class ProjectFlow;
class WriterBarPopups;

namespace wiring
{

// The project roads: what they ask of the window as they save, open and start anew.
extern const LateTable<ProjectFlow> kProjectFlowRows;
// The bars' popups: the others closed, a popup placed, uses counted.
extern const LateTable<PopupOpeners> kPopupOpenerRows;
// The docked bars' places: the usage log told which bar the location shows.
extern const LateTable<DockedBarPlaces> kDockedBarRows;
// The writer bars' popups: the instance's others closed, the window-mode pen.
extern const LateTable<WriterBarPopups> kWriterPopupRows;

} // namespace wiring
