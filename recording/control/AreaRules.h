#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Geometry rules of the record-area frame and the stored record rectangle,
// all in virtual-desktop pixels.
namespace arearules
{

// The frame's drag handles, in the order a press tests them.
enum Handle { TopLeft, TopMid, TopRight, MidLeft, MidRight, BtmLeft, BtmMid, BtmRight, HandleCount };

// The point a handle drags: a corner of `frame`, or the midpoint of an edge
// with halves rounded upward.
QPoint handleReference(const QRect& frame, Handle handle);
// `frame` with the handle's corner or edge moved to `p`; a null rectangle
// when the result would not be wider and taller than `minimum`.
QRect dragHandle(const QRect& frame, Handle handle, const QPoint& p, const QSize& minimum);

// Pushes the frame inside the screen without resizing it; a frame larger
// than the screen ends at its right and bottom edges.
QRect pushInside(QRect frame, const QRect& screen);
// After a handle drag: edges beyond the screen are cut back, then pushed.
QRect cutInside(QRect frame, const QRect& screen);
// Odd sides lose one pixel.
QSize evenSize(const QSize& size);

// The record rectangle as stored: no wider or taller than its screen, its
// top-left corner kept.
QRect clampToScreenSize(QRect rect, const QRect& screen);

// The edge frame's window: the recorded rectangle grown by 4 px each side.
QRect edgeGeometry(const QRect& recorded);

// Where the record-target popup goes: beside the bar `bar`, on the side toward
// the centre of its screen, centred on a button of height `buttonHeight`
// whose top is at `buttonTop`.
QPoint screenPopupPos(const QRect& bar, const QRect& screen, const QSize& popup, int buttonTop, int gap,
                      int buttonHeight);

// The first show of the area tool: half the monitor, halves rounded upward,
// centred on it.
QRect firstAreaRect(const QRect& monitor);

} // namespace arearules
