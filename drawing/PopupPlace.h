#pragma once
// Where a tool popup opens beside the bar button that opened it: under or
// over a top or bottom bar, beside a side bar, and from the floating bar or a
// bar in the middle towards the middle of the window.

#include <QPoint>
#include <QSize>

namespace popupplace
{

struct Bar {
    int location = 0;     // the menu location: 1 top, 2 bottom, 3 left, 4 right, 5 floating, 6 middle
    QPoint button;        // the button's top left, window pixels
    int buttonSize = 40;  // the bar button's side
    int gap = 10;         // between the button and the popup
    int windowWidth = 0;
    int floatingCentre = 0; // the floating bar's middle, for location 5
};

// The popup's top left; its left edge is kept at minX or right of it.
QPoint place(const Bar& bar, QSize popup, int minX);

} // namespace popupplace
