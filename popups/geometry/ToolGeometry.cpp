/*
 * Pure integer-pixel geometry for the measuring tools, built on one rotation, GetRotatePoint. A
 * drag is read by turning the pointer back into the tool's own frame with unturnedDelta, and
 * resized then turns the new centre forward again. The rest supplies outlines, font sizes and
 * scale ticks; nothing here keeps state.
 */
#include "popups/geometry/ToolGeometry.h"

#include "core/util/iUtil.h"

#include <QPainterPath>
#include <QString>

#include <cmath>

namespace ToolGeometry
{

QPoint GetRotatePoint(int x, int y, double angle, int cx, int cy)
{
    const double a = iUtil::DegreeToRadian(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double rx = c * x - s * y - c * cx + s * cy + cx;
    const double ry = s * x + c * y - s * cx - c * cy + cy;
    // The conversion truncates toward zero instead of rounding. Turning (10, 0) by 90 about the
    // origin gives (0, 10), which is downwards on the screen.
    return QPoint(int(rx), int(ry));
}

QPoint rotated(QPoint p, double angle, QPoint centre)
{
    return GetRotatePoint(p.x(), p.y(), angle, centre.x(), centre.y());
}

int angleTo(QPoint from, QPoint to)
{
    const int a = int(iUtil::GetAngle(from.x(), from.y(), to.x(), to.y()));
    // A full turn folds to 0, so one direction has a single value.
    return a >= 360 ? a - 360 : a;
}

QPolygon rotatedRect(const QRect& r, double angle)
{
    return rotatedRect(r, angle, r.center());
}

QPolygon rotatedRect(const QRect& r, double angle, QPoint about)
{
    QPolygon p;
    // Corners are listed in order round the rectangle; another order would make the outline cross
    // itself.
    for (const QPoint& c : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
        p << rotated(c, angle, about);
    return p;
}

QPolygon circle(QPoint centre, int radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(centre), radius, radius);
    return path.toFillPolygon().toPolygon();
}

QRect handleRect(QPoint centre, int size)
{
    const int half = size / 2;
    return QRect(centre - QPoint(half, half), QSize(size, size));
}

QRect moved(const QRect& atPress, QPoint pressPos, QPoint pos)
{
    QRect r = atPress;
    r.moveCenter(atPress.center() + (pos - pressPos));
    return r;
}

QRect resized(const QRect& atPress, const QRect& working, int angle)
{
    QRect r(QPoint(0, 0), working.size());
    // Keeps the opposite end still on a turned tool. A 101-wide bar centred at (50, 10) and
    // stretched 20 to the right has its working centre at (60, 10); at 90 degrees that becomes
    // (50, 20), and the far end stays at y = -40.
    r.moveCenter(rotated(working.center(), angle, atPress.center()));
    return r;
}

QPoint unturnedDelta(const QRect& atPress, QPoint pressPos, QPoint pos, int angle)
{
    const QPoint c = atPress.center();
    // At 90 degrees a pointer moving 10 pixels down yields (10, 0), a drag along the tool's
    // length.
    return rotated(pos, -angle, c) - rotated(pressPos, -angle, c);
}

FontSizes fontSizes(double ratio)
{
    if (ratio > 1.6)
        return {5, 7, 10, 20, 3};
    return {10, 14, 20, 40, 7};
}

double pixelsPerMillimetre(double logicalDpi)
{
    return logicalDpi / 2.54 / 10;
}

QVector<ScaleTick> millimetreTicks(int n)
{
    QVector<ScaleTick> ticks;
    int k = 0;
    for (int i = 0; i <= n; ++i) {
        if (i % 10 == 0) {
            ticks.append({i, true, 20});
            k = 0;
            continue;
        }
        ticks.append({i, false, 4 + k});
        // k restarts after 16, so ticks 1 to 9 rise to the longest at 5 and then begin again at 4.
        k += 3;
        if (k >= 15)
            k = 0;
    }
    return ticks;
}

QString lengthText(int n)
{
    return QStringLiteral("%1.%2").arg(n / 10).arg(n % 10);
}

} // namespace ToolGeometry
