#include "popups/geometry/CircularShape.h"

#include "popups/geometry/ToolGeometry.h"

#include <algorithm>

using ToolGeometry::rotated;

QRect CircularShape::startRect(const QRect& screen)
{
    return QRect(screen.width() / 2 - 150, screen.height() / 2 - 150, kSize, kSize);
}

QPoint CircularShape::turned(int x, int y, int by) const
{
    return rotated(QPoint(x, y), by, centre());
}

QPoint CircularShape::cornerHandle(Corner corner) const
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    switch (corner) {
    case TopLeft:
        return turned(x, y, angle);
    case TopRight:
        return turned(x + w, y, angle);
    case BottomRight:
        return turned(x + w, y + h, angle);
    case BottomLeft:
        return turned(x, y + h, angle);
    case NoCorner:
        break;
    }
    return centre();
}

QPoint CircularShape::menuHandle() const
{
    return turned(rect.right() - 25, rect.bottom() - 25, angle);
}

QPoint CircularShape::angleHandle() const
{
    return turned(centre().x(), centre().y() - rect.height() / 2 - 20, angle);
}

QPoint CircularShape::spanHandle() const
{
    return turned(centre().x(), centre().y() - rect.height() / 2 - 80, angle + span);
}

QPolygon CircularShape::maskPolygon() const
{
    const QPoint c = centre();
    const int w = rect.width();
    QPolygon mask = ToolGeometry::rotatedRect(rect.adjusted(-15, -15, 15, 15), angle);
    mask = mask.united(QPolygon(QRect(rect.x() + w / 2 - 15, rect.y() - 30, 30, 30)));
    const QRect rotation = ToolGeometry::handleRect(angleHandle(), 24).adjusted(-20, -20, 20, 25);
    mask = mask.united(ToolGeometry::rotatedRect(rotation, angle));
    const QRect spanArea = ToolGeometry::handleRect(spanHandle(), 24).adjusted(-30, -30, 30, 30);
    mask = mask.united(ToolGeometry::rotatedRect(spanArea, angle + span));
    if (angle + span != 0) {
        const QRect arm(QPoint(c.x() - 10, c.y() - w / 2 - 100), QPoint(c.x() + 10, c.y()));
        mask = mask.united(ToolGeometry::rotatedRect(arm, angle + span, c));
    }
    if (rotating)
        mask = mask.united(ToolGeometry::circle(c, w / 2 + 55));
    if (spanning)
        mask = mask.united(ToolGeometry::circle(c, w / 2 + 100));
    return mask;
}

void CircularShape::pointRotation(QPoint pointer)
{
    angle = ToolGeometry::angleTo(centre(), pointer);
}

void CircularShape::pointSpan(QPoint pointer)
{
    span = ToolGeometry::angleTo(centre(), rotated(pointer, -angle, centre()));
}

bool CircularShape::resizeCorner(Corner corner, const QRect& atPress, int dx, int dy)
{
    QRect working = atPress;
    switch (corner) {
    case TopLeft: {
        const int t = std::min(dx, dy);
        working.setLeft(atPress.left() + t);
        working.setTop(atPress.top() + t);
        break;
    }
    case TopRight: {
        const int t = std::min(-dx, dy);
        working.setRight(atPress.right() - t);
        working.setTop(atPress.top() + t);
        break;
    }
    case BottomRight: {
        const int g = std::min(dx, dy);
        working.setRight(atPress.right() + g);
        working.setBottom(atPress.bottom() + g);
        break;
    }
    case BottomLeft: {
        const int g = std::min(-dx, dy);
        working.setLeft(atPress.left() - g);
        working.setBottom(atPress.bottom() + g);
        break;
    }
    case NoCorner:
        return false;
    }
    if (working.width() < minWidth)
        return false;
    working.setHeight(working.width());
    rect = ToolGeometry::resized(atPress, working, angle);
    return true;
}

ProtractorAngle protractorAngle(const CircularShape& shape)
{
    const QRect& r = shape.rect;
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPoint c = shape.centre();
    ProtractorAngle out;
    out.centre = c;
    out.arm1 = rotated(QPoint(c.x(), y), shape.angle, c);
    out.arm2 = rotated(QPoint(c.x(), y), shape.angle + shape.span, c);
    const int left = x + (w / 2) / 2 + (w / 2) / 4 + (w % 2 != 0 ? 1 : 0);
    const int top = y + (h / 2) / 2 + (h / 2) / 4 + (h % 2 != 0 ? 1 : 0);
    out.arcRect = QRect(left, top, (w / 2) / 2, (h / 2) / 2);
    out.start = shape.angle;
    out.end = shape.angle + shape.span;
    return out;
}

int protractorNumberSize(int width, int smallest, int largest)
{
    return std::clamp(width / 30, smallest, largest);
}

CompassArc compassArc(const CircularShape& shape)
{
    return {shape.angle, shape.angle + shape.span};
}

CompassArc compassRemainingArc(const CircularShape& shape)
{
    return {shape.angle + shape.span, shape.angle + 360};
}

int compassRadiusMillimetres(const CircularShape& shape, double logicalDpi)
{
    return int((shape.rect.width() / 2) / ToolGeometry::pixelsPerMillimetre(logicalDpi));
}
