#pragma once
// Which source a window event comes from, and which sources shut the others
// out: the touch screen and the tablet pen exclude each other, and the mouse
// events a finger makes are dropped while the fingers are on.

#include <QEvent>

namespace inputsources
{

enum class Source { Tablet, Touch, Mouse, Other };

Source sourceOf(QEvent::Type t);

// True when the event is dropped: it comes from one source while another holds the window.
bool excluded(QEvent::Type t, bool touchOn, bool tabletOn);

} // namespace inputsources
