#pragma once

#include <QRect>

// Where the progress popup and its parts go.
namespace ProgressLayout
{

// A popup that is a window of its own over the whole area (screen
// coordinates), with the status line and a cancel link: the upload's, whose
// cancel must work while the main window is disabled.
constexpr int kOwnWindowWithCancel = 5;

// The popup's geometry in an area for type 1 or 3 (area x added), 2 (area
// x ignored) or 5 (area x and y added); any other type keeps `current`.
QRect popupGeometry(QRect area, int type, double dpi, QRect current);

struct Parts {
    QRect title, percent, bar, cancel, status;
    bool cancelShown = false; // types 1 and 5
    bool statusShown = false; // types 2, 3 and 5
};
Parts parts(int popupWidth, int type, double dpi);

// Percentage of value in total, truncated; 0 for a total that is not positive.
int percent(int value, int total);

} // namespace ProgressLayout
