/*
 * Computes gesture thresholds, the pinch preview and its end, and the frame of an object being
 * scaled and turned, from plain numbers and without touching widgets or stored state. A pinch runs
 * through previewFactor and previewSource while it moves and through pinchEnd when it is over, all
 * fed by the same PinchValues. An object gesture uses normalizeAngle before snapAngle, and
 * transformFrame or resizedEdges for the geometry.
 */
#include "pages/gestures/GestureMath.h"

#include "core/records/EventKind.h"

#include <algorithm>
#include <cmath>

namespace GestureMath
{

bool pinchLeavesDeadBand(double s)
{
    return s <= kPinchLow || s >= kPinchHigh;
}

bool panReached(QPointF sum)
{
    return std::fabs(sum.x()) >= kPanMode || std::fabs(sum.y()) >= kPanMode;
}

int swipeDirection(QPointF sum)
{
    if (sum.x() >= kSwipe)
        return -1;
    if (sum.x() <= -kSwipe)
        return 1;
    return 0;
}

QPointF centreStep(QPointF centre, QPointF last, double f)
{
    return f >= 1.0 ? last - centre : centre - last;
}

// With startScale at 6 and factorBase 1, a total of 3 gives 2, not 3.
double previewFactor(const PinchValues& v, double totalScale)
{
    double f = totalScale * v.factorBase;
    // At the largest zoom the preview grows at most twice.
    if (v.startScale == kMaxScale)
        f = std::min(f, 2.0);
    return f;
}

// Finds the source rectangle which, stretched over the window, keeps the shifted dot in place.
// With the dot at x 400, no shift, f 2 and a window 800 wide, the left edge is (800 - 400) / 2 =
// 200 and the width 400, so source x 400 is drawn at (400 - 200) * 2 = 400.
QRect previewSource(QPoint dot, QPointF shift, double f, QSize window)
{
    if (f <= 0)
        return QRect();
    const int px = int(dot.x() + shift.x());
    const int py = int(dot.y() + shift.y());
    return QRect(int((px * f - px) / f), int((py * f - py) / f), int(window.width() / f),
                 int(window.height() / f));
}

namespace
{
int roundHalfAway(double v)
{
    return int(std::round(v));
}
} // namespace

PinchEnd pinchEnd(const PinchValues& v, double totalScale)
{
    PinchEnd e;
    e.scale = std::clamp(totalScale * v.startScale * v.factorBase, 1.0, kMaxScale);
    e.same = e.scale == v.startScale;
    if (e.same || e.scale <= 1.0)
        return e;
    const QPoint p(roundHalfAway(v.centreShift.x()), roundHalfAway(v.centreShift.y()));
    const QPoint q = v.centre + p;
    // X and Y are the page point under the fingers at zoom 1. With scroll 100, finger 200 and
    // start scale 1.5, X is 200; at an end scale of 3 the scroll becomes 600 - 200 = 400.
    const int X = roundHalfAway((v.startScroll.x() + q.x()) / v.startScale);
    const int Y = roundHalfAway((v.startScroll.y() + q.y()) / v.startScale);
    e.scroll = QPoint(roundHalfAway(X * e.scale) - q.x(), roundHalfAway(Y * e.scale) - q.y());
    return e;
}

double normalizeAngle(double a)
{
    if (a < 0)
        a += 360;
    // Exactly 360 stays 360 here and becomes 0 in snapAngle. One turn at most is corrected.
    if (a > 360)
        a = std::fabs(360 - a);
    return a;
}

double snapAngle(double a)
{
    if (a > 85 && a < 95)
        return 90;
    if (a > 175 && a < 185)
        return 180;
    if (a > 265 && a < 275)
        return 270;
    if (a > 355 || a < 5)
        return 0;
    return a;
}

Frame transformFrame(const QRect& w, double m, int hv, int vv, double s)
{
    Frame f;
    const QPoint c = w.center();
    f.centre = QPoint(int(c.x() * m - hv), int(c.y() * m - vv));
    const int L = int(m * w.x() - hv), T = int(m * w.y() - vv);
    const int R = int(m * (w.x() + w.width()) - hv), B = int(m * (w.y() + w.height()) - vv);
    const int W = int(m * w.width()), H = int(m * w.height());
    if (s == 1.0) {
        f.tl = QPoint(L, T);
        f.br = QPoint(R, B);
        return f;
    }
    f.tl = QPoint(int(L + (1 - s) * W / 2), int(T + (1 - s) * H / 2));
    f.br = QPoint(int(R + (s - 1) * W / 2), int(B + (s - 1) * H / 2));
    return f;
}

QRect wipeSquare(QPoint tl, QPoint br)
{
    QRect q(tl, br);
    if (q.width() < q.height()) {
        // Widens the shorter side about its middle: a rectangle at x 10, 40 wide and 100 high,
        // starts at 10 + 20 - 50 = -20 and is 100 wide.
        q.setRect(q.x() + q.width() / 2 - q.height() / 2, q.y(), q.height(), q.height());
    } else {
        q.setRect(q.x(), q.y() + q.height() / 2 - q.width() / 2, q.width(), q.width());
    }
    return q;
}

QRect resizedEdges(const QRect& w, double s)
{
    const int x = w.x(), y = w.y(), wd = w.width(), h = w.height();
    if (s == 1.0)
        return QRect(QPoint(x, y), QPoint(x + wd, y + h));
    // Half of the growth goes to each side: x 100, width 200 and s 1.5 give left 50 and right 350.
    const int left = x + int((1 - s) * wd / 2);
    const int top = y + int((1 - s) * h / 2);
    const int right = x + wd + int((s - 1) * wd / 2);
    const int bottom = y + h + int((s - 1) * h / 2);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

TakeBack takeBack(int kind, int rollbackCount)
{
    if ((kind == ekFree || kind == ekBrush) && rollbackCount >= 1)
        return TakeBack::Stroke;
    const bool figure = (kind >= ekLine && kind <= ekEArrow) || kind == ekDotLine ||
                        (kind >= ekTriangle && kind <= ekFillRightTriangle);
    return figure ? TakeBack::Figure : TakeBack::Nothing;
}

} // namespace GestureMath
