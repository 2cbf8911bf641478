#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// Sizes, places and reorder reading of the page list, free of widgets.
namespace pagelist
{

// Thumbnail of the screen's aspect inside a square of int(420 * dpi).
QSize thumbSize(double dpi, int screenWidth, int screenHeight);
// The list window: (0, 0, screen width - 20 dpi, 90 dpi + thumb height + 35 dpi).
QRect windowRect(double dpi, int screenWidth, QSize thumb);

// The list opened over the window: 25 dpi in from either side, its height
// `height`, centred on the window's middle.
QRect openedRect(double dpi, const QRect& window, int height);

// x of the four controls centred as a row on width w.
struct ControlsX {
    int selectCount, selectMode, remove, cancel;
};
ControlsX controlsX(double dpi, int w);
// Controls are int(62 dpi) x int(32 dpi) at y int(14 dpi).
QRect controlRect(double dpi, int x);
// The translucent list background below the button strip.
QRect backRect(double dpi, QSize widget);
// The Qt Quick host: centred when the thumbnails are narrower than the widget.
QRect listRect(double dpi, QSize widget, int noteCount, int thumbWidth);

// What a reported visual order means.
struct OrderMove {
    bool found = false; // the order is out of sequence and its positions were found
    bool moved = false; // it reads as one move starting at srcIndex
    int src = -1;
    int dst = -1;
};
// newOrder: every row's page number followed by ","; srcIndex the dragged row's
// index before the drag.
OrderMove readOrder(const QString& newOrder, int srcIndex, int noteCount);

} // namespace pagelist
