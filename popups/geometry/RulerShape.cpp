/*
 * Works out the ruler's handles, lines, mask and scale length from an upright rectangle and an
 * angle. Points are first placed on the unturned bar and then turned about its centre, so rect
 * stays upright at any angle. Nothing is stored in between, so a change of rect or angle shows in
 * the next call.
 */
#include "popups/geometry/RulerShape.h"

#include "popups/geometry/ToolGeometry.h"

using ToolGeometry::rotated;

QRect RulerShape::startRect(const QRect& screen)
{
    // On a 1920 by 1080 screen this gives a corner at (660, 490).
    return QRect(screen.width() / 2 - kWidth / 2, screen.height() / 2 - kHeight / 2, kWidth, kHeight);
}

QPoint RulerShape::turned(int x, int y) const
{
    return rotated(QPoint(x, y), angle, centre());
}

QPoint RulerShape::leftHandle() const
{
    return turned(rect.x(), centre().y());
}

QPoint RulerShape::rightHandle() const
{
    return turned(rect.x() + rect.width(), centre().y());
}

QPoint RulerShape::menuHandle() const
{
    return turned(centre().x() + 50, centre().y() + 15);
}

QPoint RulerShape::angleHandle() const
{
    return turned(centre().x(), centre().y() - 90);
}

QPoint RulerShape::angleTextTopLeft() const
{
    // The last offset is taken off after turning, so it stays the same on the screen at any angle.
    return turned(centre().x() + 10, centre().y() - 60) - QPoint(10, 12);
}

RulerShape::Line RulerShape::lineAt(int y) const
{
    return {turned(rect.x() + 10, y), turned(rect.x() + rect.width() - 12, y)};
}

RulerShape::Line RulerShape::topLine() const
{
    return lineAt(rect.y());
}

RulerShape::Line RulerShape::midLine() const
{
    return lineAt(centre().y());
}

RulerShape::Line RulerShape::bottomLine() const
{
    return lineAt(rect.y() + rect.height() - 1);
}

QPolygon RulerShape::maskPolygon() const
{
    // The end handles are 24 pixels wide and centred on the ends, so they stand out by 12; the
    // margin of 15 keeps them inside the mask.
    const QRect body(rect.x() - 15, rect.y() - 5, rect.width() + 30, rect.height() + 10);
    QPolygon mask = ToolGeometry::rotatedRect(body, angle);
    const QRect handle = ToolGeometry::handleRect(angleHandle(), 24).adjusted(-5, -5, 5, 5);
    mask = mask.united(ToolGeometry::rotatedRect(handle, angle));
    if (rotating)
        mask = mask.united(ToolGeometry::circle(centre(), 90));
    return mask;
}

bool RulerShape::resizeEnd(End end, const QRect& atPress, int dx)
{
    // The length changes in steps of two so that the centre stays whole.
    if ((atPress.width() + dx) % 2 != 0)
        return false;
    // Working from the rectangle at the press means a refused step loses nothing. With a width of
    // 600, dx = 20 gives 620 at the right end but 580 at the left.
    QRect working = atPress;
    if (end == RightEnd)
        working.setRight(atPress.right() + dx);
    else
        working.setLeft(atPress.left() + dx);
    if (working.width() < kMinWidth)
        return false;
    rect = ToolGeometry::resized(atPress, working, angle);
    return true;
}

int RulerShape::scaleMillimetres(double logicalDpi) const
{
    // The 22 is the 10 and 12 pixels that lineAt leaves free at the ends. A width of 600 leaves
    // 578, which at 4 pixels per millimetre is 144.5 and is cut to 144.
    return int((rect.width() - 22) / ToolGeometry::pixelsPerMillimetre(logicalDpi));
}
