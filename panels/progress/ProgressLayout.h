#pragma once

#include <QRect>

// Where the progress popup and its parts go.
namespace ProgressLayout
{

// The popup's geometry in an area for type 1 or 3 (area x added) or 2 (area
// x ignored); any other type keeps `current`.
QRect popupGeometry(QRect area, int type, double dpi, QRect current);

struct Parts {
    QRect title, percent, bar, cancel, status;
    bool cancelShown = false; // type 1; types 2 and 3 show the status line
};
Parts parts(int popupWidth, int type, double dpi);

// Percentage of value in total, truncated; 0 for a total that is not positive.
int percent(int value, int total);

} // namespace ProgressLayout
