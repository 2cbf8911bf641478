/*
 * Holds the arithmetic behind zooming and scrolling the page view and keeps no state between
 * calls. A command's kind goes through decide, which answers with a factor, a step or a refusal
 * and leaves the zooming itself to the caller. For a dragged rectangle, zoomRect checks the factor
 * and gives the place its picture grows to, and rectScroll turns the same rectangle into scroll
 * values. Every size check goes through fitsMemory, so commands and rectangles obey one limit.
 */
#include "pages/view/ZoomRules.h"

#include "drawing/EventStore.h"

#include "core/records/EventKind.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ZoomRules
{

// The need grows with the square of s: 1000 x 800 at 2 takes 2000 x 1600 x 3 = 9,600,000 bytes.
// The sides become float before they are multiplied, so a large view cannot overflow an int.
bool fitsMemory(int w, int h, float s)
{
    const float bytes = (float(w) * s) * (float(h) * s) * 3.0f;
    return bytes <= float(kMemoryLimit);
}

// None means there is nothing to zoom. Zooming in past a limit ends that way in silence, while a
// fixed factor too large for memory comes back as Refused, which the caller can report.
Decision decide(int kind, double scale, double fit, int viewW, int viewH)
{
    Decision d;
    auto fixed = [&](int k) {
        d.kind = fitsMemory(viewW, viewH, float(k)) ? Decision::Fixed : Decision::Refused;
        d.value = k;
    };
    switch (kind) {
    case ekZoomFix1:
        fixed(1);
        break;
    case ekZoomFix2:
        fixed(2);
        break;
    case ekZoomFix3:
        fixed(3);
        break;
    case ekZoomFix4:
        fixed(4);
        break;
    case ekZoomRect:
        d.kind = Decision::RectTool;
        break;
    case ekZoomIn: {
        const float s = float(scale + kStepIn);
        if (fit * scale + kStepIn <= kCeiling && fitsMemory(viewW, viewH, s)) {
            d.kind = Decision::Step;
            d.value = kStepIn;
        }
        break;
    }
    case ekZoomOut:
        if (scale > 1.0) {
            // From 1.2 a step down would give 0.85, below the floor, so it becomes the fixed
            // factor 1. From 1.5 it gives 1.15 and the step stands, returned as a negative value
            // to be added to the scale.
            const float s = float(scale - kStepOut);
            if (s < kFloorOut) {
                fixed(1);
            } else {
                d.kind = Decision::Step;
                d.value = -kStepOut;
            }
        }
        break;
    default:
        break;
    }
    return d;
}

RectZoom zoomRect(int x1, int y1, int x2, int y2, double scale, double fit, int viewW, int viewH, QSize curr)
{
    RectZoom z;
    // A click without a drag has zero sides; raising them to 1 keeps the divisions below valid.
    const int w = std::max(1, std::abs(x1 - x2));
    const int h = std::max(1, std::abs(y1 - y2));
    z.rect = QRect(std::min(x1, x2), std::min(y1, y2), w, h);
    z.sw = float(viewW / (w / scale));
    z.sh = float(viewH / (h / scale));
    const double s = std::min(z.sw, z.sh);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    z.s2 = std::strtof(text, nullptr);
    z.ok = z.s2 * fit <= kCeiling && fitsMemory(viewW, viewH, z.s2);
    const int cx = z.rect.left() + w / 2, cy = z.rect.top() + h / 2;
    // The side with the smaller factor fills the view and the other keeps the proportions. In a
    // picture 1000 wide, a 200 x 100 rectangle centred at y = 400 ends 1000 x 500 with its top at
    // 400 - 250 = 150.
    if (z.sh >= z.sw) {
        const int W = curr.width();
        z.end = QRect(0, cy - W * h / (2 * w), W, W * h / w);
    } else {
        const int H = curr.height();
        z.end = QRect(cx - H * w / (2 * h), 0, H * w / h, H);
    }
    return z;
}

Bars zoomBars(double s, QSize page, QSize view, bool byWidth, QSizeF fitted, double fit, bool keep, QPoint at)
{
    const int W = view.width(), H = view.height();
    // Nothing beyond the composed page can be shown.
    const int hMax = std::max(0, page.width() - W);
    const int vMax = std::max(0, page.height() - H);
    Bars b;
    if (byWidth) {
        const double pw = fitted.width(), ph = fitted.height();
        const int h = std::min(hMax, int(s * pw * fit - fit * pw));
        const int v = std::min(vMax, int(s * ph * fit - H));
        const int hv = keep ? at.x() : int((W * s - W) * 0.5);
        const int vv = keep ? at.y() : int((s * ph * fit - ph) * 0.5);
        b.v = {int(ph), v, s <= 1.0 ? 0 : vv, v > 0};
        b.h = {int(pw), h, s <= 1.0 ? 0 : hv, s > 1.0 && h > 0};
    } else if (s <= 1.0) {
        b.h = {W, 0, 0, false};
        b.v = {H, 0, 0, false};
    } else {
        // A view 1000 wide at s = 2 on a page 2000 wide scrolls over 1000 and centres at 500. On a
        // page 1800 wide the range is cut to 800. A kept position is passed on without being held
        // to the range.
        const int hr = std::min(hMax, int(W * s - W));
        const int vr = std::min(vMax, int(H * s - H));
        b.h = {W, hr, keep ? at.x() : int((W * s - W) * 0.5), true};
        b.v = {H, vr, keep ? at.y() : int((H * s - H) * 0.5), true};
    }
    return b;
}

// The rectangle's corner is taken back to zoom 1.0, then out to s, and half the spare room is
// subtracted to centre it. For a 200 x 100 rectangle at (100, 200) in a 1000 x 800 view,
// unscrolled, going from 1 to 5: x = 500, y = 1000 - (800 - 500) / 2 = 850.
QPoint rectScroll(const QRect& r, double scale, double s, int hv, int vv, int viewW, int viewH)
{
    const double sw = viewW / (r.width() / scale), sh = viewH / (r.height() / scale);
    if (sh >= sw) {
        const double off = (viewH - r.height() * double(viewW) / r.width()) / 2;
        return QPoint(int((hv + r.x()) / scale * s), int((vv + r.y()) / scale * s - off));
    }
    const double off = (viewW - r.width() * double(viewH) / r.height()) / 2;
    return QPoint(int((hv + r.x()) / scale * s - off), int((vv + r.y()) / scale * s));
}

int snapDrag(int d, double scale)
{
    if (scale <= 1.0)
        return d;
    // Rounding works on the absolute value, so both directions snap alike: at scale 2 a drag of 7
    // becomes int(3.5 + 0.5) = 4 page units, thus 8 pixels, and -7 becomes -8.
    const int sign = d < 0 ? -1 : (d > 0 ? 1 : 0);
    return int(sign * int(std::abs(d) / scale + 0.5) * scale);
}

QSize fitSizeAligned(int boxW, int boxH, int srcW, int srcH, QPoint* offset, int align)
{
    int w, h;
    if (srcW > srcH) {
        w = std::min(boxW, srcW);
        h = boxH < srcH ? boxW * srcH / srcW : srcH;
    } else {
        w = boxW < srcW ? boxH * srcW / srcH : srcW;
        h = std::min(boxH, srcH);
    }
    if (offset) {
        switch (align) {
        case 0:
            offset->setX(boxW / 2 - w / 2);
            break;
        case 1:
            offset->setX(0);
            break;
        case 2:
            offset->setX(boxW - w);
            break;
        default:
            offset->setX(boxH);
            break;
        }
        offset->setY(boxH / 2 - h / 2);
    }
    return QSize(w, h);
}

int kindOf(const QString& name)
{
    return EventKinds::fromName(name);
}

int objectsOn(const EventStore& store, const QString& note)
{
    int n = 0;
    for (int i = 0; i < EventStore::kPens; ++i)
        for (const EventMaster& em : store.EMList[i])
            n += em.NoteName == note ? 1 : 0;
    return n;
}

} // namespace ZoomRules
