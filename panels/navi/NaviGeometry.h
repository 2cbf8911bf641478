#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// The navigator's arithmetic: the thumbnail box of a page, the view
// rectangle inside it, the rectangle a drag puts under the pointer, and
// where the navigator itself may be moved.
namespace NaviGeometry
{

// The navigator's own size at the dpi ratio: it grows with its thumbnail box.
QSize formSize(double dpi);

// Thumbnail size for a page of w x h at the dpi ratio.
QSize thumbnailBox(int w, int h, double dpi);

// The view rectangle for scroll positions (x, y): label size, page image
// size, screen size, zoom. Kept one pixel inside the far edges.
QRect viewRect(int x, int y, QSize label, QSize image, QSize screen, float scale);

// A drag at `pointer` (navigator coordinates) on a navigator of `navi` size:
// the rectangle to draw and the scroll positions to report.
struct Drag {
    QRect drawn;
    QPoint reported; // in page-image pixels
};
Drag dragTo(QPoint pointer, QSize navi, QSize label, QSize rect, QSize image);

// Whether `r` lies inside one of the areas without touching its edges.
bool allowedMove(const QRect& r, const QVector<QRect>& areas);

// The zoom text: 1.5 reads "150%".
int percent(float scale);

} // namespace NaviGeometry
