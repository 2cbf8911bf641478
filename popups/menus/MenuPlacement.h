#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window puts the redo button and the page background popup
// beside the bar button that was pressed. B is the bar button size, G the gap
// the window keeps between a bar and its popups.
namespace MenuPlacement
{

// Beside the floating bar's undo button at (px, py): left of it when the bar
// stands in the right half of the window, else right of it; vertically
// centred on the button; never left of x = 0.
QPoint redoBesideUndo(int px, int py, bool barInRightHalf, int B, int G, QSize redo);

// With two docked bars a visible redo button follows the undo button that was
// pressed to the other side of the window; otherwise it stays at `current`.
QPoint redoForDockedPair(QPoint current, int px, int py, int halfWidth, int B, int G, QSize redo);

struct PagePopup {
    QRect geometry;
    bool mouseScroll = false; // the row is cut and scrolls by mouse drag
};

// The page background popup at an add-page button: centred on the button,
// below a top bar (location 1) or above the others. It keeps the width it
// first had; when that does not fit inside the window with a 20 x ratio margin
// it takes the window width less both margins and scrolls. `centred` puts it
// in the middle of the window instead, with the same width rule; there it
// keeps clear of `bar`, the bar that opened it, going below it where the
// window has room and above it otherwise.
PagePopup pagePopup(int location, int px, int py, int B, int G, QSize current, int firstWidth, QSize window,
                    double ratio, bool centred, const QRect& bar = QRect());

} // namespace MenuPlacement
