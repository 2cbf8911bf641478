#pragma once

#include "core/util/iUtil.h"

#include <QPoint>

// The core's point rotation in the integer form the painters and the undo
// bookkeeping call it with.
namespace Geometry {

inline QPoint RotatePoint(int x, int y, double angle, int cx, int cy)
{
    return iUtil::RotatePoint(QPoint(x, y), angle, QPoint(cx, cy));
}

inline void GetRotatedBoundRect(int& left, int& top, int& right, int& bottom, double angle)
{
    iUtil::GetRotatedBoundRect(&left, &top, &right, &bottom, angle);
}

} // namespace Geometry
