#include "panels/navi/NaviGeometry.h"

#include <cmath>

namespace NaviGeometry
{

QSize formSize(double dpi)
{
    return QSize(int(211 * dpi), int(139 * dpi));
}

QSize thumbnailBox(int w, int h, double dpi)
{
    double bw, bh;
    if (w > h) {
        bw = 160;
        bh = int(h / (w / 160.0));
    } else {
        // Divided by h / 120 + 1: a 1080 x 1920 page gets 63 x 120.
        bh = 120;
        bw = int(w / (h / 120.0 + 1));
    }
    return QSize(int(bw * dpi), int(bh * dpi));
}

QRect viewRect(int x, int y, QSize label, QSize image, QSize screen, float s)
{
    const float LW = label.width(), LH = label.height();
    const float IW = image.width(), IH = image.height();
    const float SW = screen.width(), SH = screen.height();
    if (IW <= 0 || IH <= 0 || s <= 0 || SW <= 0 || SH <= 0)
        return QRect();
    int rw, rh, rx, ry;
    rx = int((LW * x) / (IW / s) / (IW / SW));
    if (label.width() > label.height()) {
        rw = int(LW / s);
        rh = int(LH / s);
        ry = int((LH * y) / (IH / s) / (IH / SH));
    } else {
        rw = int(LW / s);
        rh = int(LH / (IH / SH));
        const int q = label.height() > 0 ? image.height() / label.height() : 0;
        ry = q > 0 ? y / q : 0;
    }
    if (rx + rw >= label.width())
        rx = label.width() - rw - 1;
    if (ry + rh >= label.height())
        ry = label.height() - rh - 1;
    return QRect(rx, ry, rw, rh);
}

Drag dragTo(QPoint pointer, QSize navi, QSize label, QSize rect, QSize image)
{
    const int LW = label.width(), LH = label.height();
    const int px = pointer.x() - (navi.width() - LW) / 2 - rect.width() / 2;
    const int py = pointer.y() - (navi.height() - LH) / 2 - rect.height() / 2;
    // The far edge is drawn one pixel inside but reported at the edge.
    auto axis = [](int v, int size, int r, int& drawn) {
        if (v <= 0) {
            drawn = 0;
            return 0;
        }
        if (v + r >= size) {
            drawn = size - r - 1;
            return size - r;
        }
        drawn = v;
        return v;
    };
    Drag d;
    int dx = 0, dy = 0;
    const int rx = axis(px, LW, rect.width(), dx);
    const int ry = axis(py, LH, rect.height(), dy);
    d.drawn = QRect(dx, dy, rect.width(), rect.height());
    d.reported = QPoint(LW > 0 ? image.width() * rx / LW : 0, LH > 0 ? ry * image.height() / LH : 0);
    return d;
}

bool allowedMove(const QRect& r, const QVector<QRect>& areas)
{
    for (const QRect& a : areas)
        if (r.left() > a.left() && r.top() > a.top() && r.right() < a.right() && r.bottom() < a.bottom())
            return true;
    return false;
}

int percent(float scale)
{
    return int(std::lround(scale * 100.0f));
}

} // namespace NaviGeometry
