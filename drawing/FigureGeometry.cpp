#include "drawing/FigureGeometry.h"

#include "core/records/EventKind.h"

#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace FigureGeometry
{

namespace
{

QRectF inclusiveRect(QPointF p1, QPointF p2, int m)
{
    int left = int(std::min(p1.x(), p2.x()));
    int right = int(std::max(p1.x(), p2.x()));
    int top = int(std::min(p1.y(), p2.y()));
    int bottom = int(std::max(p1.y(), p2.y()));
    if (m != 0) {
        left -= m;
        top -= m;
        right += m;
        bottom += m;
    }
    return QRectF(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Integer corners of a triangle, moved outwards by the margin.
void triangleCorners(QPointF p1, QPointF p2, int m, int& x1, int& y1, int& x2, int& y2)
{
    x1 = int(p1.x());
    y1 = int(p1.y());
    x2 = int(p2.x());
    y2 = int(p2.y());
    if (m == 0)
        return;
    if (x1 > x2) {
        x1 += m;
        x2 -= m;
    } else {
        x1 -= m;
        x2 += m;
    }
    if (y1 > y2) {
        y2 -= m;
        y1 += m;
    } else {
        y2 += m;
        y1 -= m;
    }
}

double roundHalfUp(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

bool IsFilledKind(int kind)
{
    return kind == ekFillCircle || kind == ekFillRect || kind == ekFillEllipse || kind == ekFillTriangle ||
           kind == ekFillRightTriangle;
}

void GetRectPath(QPainterPath& path, QPointF p1, QPointF p2, int inflate)
{
    path.addRect(inclusiveRect(p1, p2, inflate));
}

void GetEllipsePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate)
{
    path.addEllipse(inclusiveRect(p1, p2, inflate));
}

void GetCirclePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate)
{
    double r = std::sqrt((p1.x() - p2.x()) * (p1.x() - p2.x()) + (p1.y() - p2.y()) * (p1.y() - p2.y()));
    if (inflate != 0)
        r += inflate;
    path.addEllipse(p1, r, r);
}

void GetTrianglePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate)
{
    int x1, y1, x2, y2;
    triangleCorners(p1, p2, inflate, x1, y1, x2, y2);
    QPolygonF poly;
    poly << QPointF(x1 + (x2 - x1) / 2, y1) << QPointF(x2, y2) << QPointF(x1, y2);
    path.addPolygon(poly);
    path.closeSubpath();
}

void GetRightTrianglePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate)
{
    int x1, y1, x2, y2;
    triangleCorners(p1, p2, inflate, x1, y1, x2, y2);
    QPolygonF poly;
    poly << QPointF(x1, y1) << QPointF(x2, y2) << QPointF(x1, y2);
    path.addPolygon(poly);
    path.closeSubpath();
}

void GetArrowHead(QPointF p1, QPointF p2, bool atStart, double scale, QPointF& h1, QPointF& h2)
{
    const double x1 = int(p1.x()), y1 = int(p1.y());
    const double x2 = int(p2.x()), y2 = int(p2.y());
    const int len = int(scale * 20);
    const int half = int(scale * 30) / 2;
    const double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    double theta, bx, by;
    if (!atStart) {
        theta = std::atan2(y2 - y1, x2 - x1);
        bx = x1 + (d - len) * std::cos(theta);
        by = y1 + (d - len) * std::sin(theta);
    } else {
        theta = std::atan2(y1 - y2, x1 - x2);
        bx = x2 + (d - len) * std::cos(theta);
        by = y2 + (d - len) * std::sin(theta);
    }
    const double s = std::sin(theta), c = std::cos(theta);
    h1 = QPointF(roundHalfUp(bx - half * s), roundHalfUp(by + half * c));
    h2 = QPointF(roundHalfUp(bx + half * s), roundHalfUp(by - half * c));
}

void GetArrowPath(QPainterPath& path, QPointF p1, QPointF& p2, bool startHead, double scale)
{
    if (std::fabs(float(p1.y() - p2.y())) <= 10.f)
        p2.setY(p1.y());
    else if (std::fabs(float(p1.x() - p2.x())) <= 10.f)
        p2.setX(p1.x());

    path.moveTo(p1);
    path.lineTo(p2);
    QPointF h1, h2;
    GetArrowHead(p1, p2, false, scale, h1, h2);
    path.moveTo(p2);
    path.lineTo(h1);
    path.moveTo(p2);
    path.lineTo(h2);
    if (startHead) {
        GetArrowHead(p1, p2, true, scale, h1, h2);
        path.moveTo(p1);
        path.lineTo(h1);
        path.moveTo(p1);
        path.lineTo(h2);
    }
}

void BuildFigurePath(int kind, QPointF p1, QPointF p2, QPainterPath& path, int inflate, double scale)
{
    switch (kind) {
    case ekImage:
    case ekRect:
    case ekFillRect:
        GetRectPath(path, p1, p2, inflate);
        break;
    case ekLine:
    case ekDotLine:
        path.moveTo(p1);
        path.lineTo(p2);
        break;
    case ekCircle:
    case ekFillCircle:
        GetCirclePath(path, p1, p2, inflate);
        break;
    case ekEllipse:
    case ekFillEllipse:
        GetEllipsePath(path, p1, p2, inflate);
        break;
    case ekBArrow:
    case ekEArrow: {
        QPointF end = p2;
        GetArrowPath(path, p1, end, kind == ekBArrow, scale);
        break;
    }
    case ekTriangle:
    case ekFillTriangle:
        GetTrianglePath(path, p1, p2, inflate);
        break;
    case ekRightTriangle:
    case ekFillRightTriangle:
        GetRightTrianglePath(path, p1, p2, inflate);
        break;
    default:
        break;
    }
}

Bounds GetPathBounds(const QPainterPath& path)
{
    Bounds b;
    const int n = path.elementCount();
    if (n == 0)
        return b;
    const auto first = path.elementAt(0);
    b.left = b.right = first.x;
    b.top = b.bottom = first.y;
    for (int i = 1; i < n; ++i) {
        const auto e = path.elementAt(i);
        const int x = int(e.x), y = int(e.y);
        b.left = std::min(int(b.left), x);
        b.right = std::max(int(b.right), x);
        b.top = std::min(int(b.top), y);
        b.bottom = std::max(int(b.bottom), y);
    }
    return b;
}

} // namespace FigureGeometry
