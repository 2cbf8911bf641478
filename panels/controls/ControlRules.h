#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>
#include <Qt>

// Shapes and choices of the small custom controls, without widgets.
namespace ControlRules
{

// Cursor of a record-area handle by its cell 0..8 on a 3 x 3 grid in
// reading order; false for a type that names no cell.
bool HandleCursor(int type, Qt::CursorShape* shape);

// Corner marks of the camera picture: 30 x 30 in each corner of w x h.
QVector<QRect> CornerMarks(int w, int h);

// The chevrons, grip and page markers drawn over a scroll bar.
struct ScrollMarks {
    QVector<QPoint> chevronStart; // three points each
    QVector<QPoint> chevronEnd;
    QRect grip;
    QVector<QRect> pageMarkers;
};
ScrollMarks ScrollBarMarks(Qt::Orientation orientation, const QRect& slider, const QRect& subPage,
                           const QRect& addPage);

} // namespace ControlRules
