/*
 * Works out sizes, places and outlines for the camera preview from plain numbers, touching no
 * widget and keeping no state between calls. A frame size goes through adjustPreviewSize to the
 * size on screen and through initialRect to a place, while shapeFor makes an outline that maskFor
 * turns into a region. As a rubber band is pulled, moveBand yields the band, and endBand turns it
 * into the final rectangle; both need the same top-left and margin.
 */
#include "camera/preview/PreviewGeometry.h"

#include <QtMath>

#include <cmath>

namespace PreviewGeometry
{

QSize frameSize(int ratio)
{
    return CamDeviceInfo::standardSize(ratio);
}

QSize largestSupported(const CamDeviceInfo* caps)
{
    if (!caps)
        return QSize();
    // Index 7 is left out because the callers below use it to ask for this search.
    for (int i = 6; i >= 0; --i)
        if (caps->supported[i])
            return frameSize(i);
    return QSize();
}

QSize screenRecordCameraSize(int ratio, const CamDeviceInfo* caps)
{
    const QSize s = ratio == 7 ? largestSupported(caps) : frameSize(ratio);
    return s.isValid() ? s : QSize(320, 240);
}

QSize readyCameraSize(int ratio, const CamDeviceInfo* caps)
{
    const QSize s = ratio == 7 ? largestSupported(caps) : frameSize(ratio);
    return s.isValid() ? s : QSize(0, 0);
}

int framesPerSecond(int index, int current)
{
    return index >= 0 && index <= 5 ? 5 * (index + 1) : current;
}

// For a 640x480 camera and an area 768 high, h is 153.6; rounding down gives 204x153, and dropping
// the odd pixel gives 204x152. A camera height of 0 returns early, before it would become a
// divisor.
QSize adjustPreviewSize(QSize camera, const QRect& area)
{
    if (camera.height() <= 0)
        return QSize(0, 0);
    const float h = float(0.2 * area.height());
    const float ratio = h / float(camera.height());
    int w = int(std::floor(float(camera.width()) * ratio));
    int hh = int(std::floor(h));
    w -= w % 2;
    hh -= hh % 2;
    return QSize(w, hh);
}

QPoint defaultTopLeft(const QRect& screen, QSize size)
{
    return screen.bottomRight() - QPoint(size.width() + 50, size.height() + 50);
}

// Only the top-left corner is tested, so a stored rectangle may hang over the right or bottom
// edge. A size of 0x0 counts as nothing stored; one non-zero side is enough.
QRect initialRect(const QRect& stored, const QRect& screen, QSize size)
{
    const bool usable = (stored.width() != 0 || stored.height() != 0) && stored.x() >= screen.left() &&
                        stored.x() <= screen.right() && stored.y() >= screen.top() &&
                        stored.y() <= screen.bottom();
    return usable ? stored : QRect(defaultTopLeft(screen, size), size);
}

QSize maxPreviewSize(QSize camera, const QRect* screen)
{
    if (!screen || camera.height() <= 0)
        return QSize(16777215, 16777215);
    const float h = 0.3f * float(screen->height());
    const float w = float(camera.width()) / float(camera.height()) * h;
    return QSize(int(w), int(h));
}

// Angles grow counter-clockwise in Qt, so each sweep of -90 runs clockwise, beginning at the left
// end of the top-left corner. arcTo joins the corners with straight lines, and closeSubpath adds
// the left side.
QPainterPath roundRect(const QRectF& rect, double r)
{
    const double d = 2 * r;
    QPainterPath path;
    path.arcMoveTo(rect.x(), rect.y(), d, d, 180);
    path.arcTo(rect.x(), rect.y(), d, d, 180, -90);
    path.arcTo(rect.right() - d, rect.y(), d, d, 90, -90);
    path.arcTo(rect.right() - d, rect.bottom() - d, d, d, 0, -90);
    path.arcTo(rect.x(), rect.bottom() - d, d, d, 270, -90);
    path.closeSubpath();
    return path;
}

Shape shapeFor(int shape, QSize camera, int w, int h, double dpiRatio, int gap)
{
    Shape out;
    const float a = camera.height() > 0 ? float(camera.width()) / float(camera.height()) : 4.0f / 3.0f;
    const double r = 10 * dpiRatio;
    // Here the width leads and the height follows: w 400 with gap 0 gives a 400x300 window and a
    // strip about 225 high that starts some 37 pixels down.
    if (camera == QSize(640, 480) && shape == 3) {
        const float W = float(w + gap);
        const float H = W / a;
        out.window = QSize(int(W), int(H));
        const float bandH = W / 1.777f;
        out.visible = roundRect(QRectF(0, (H - bandH) / 2, W, bandH), r);
        return out;
    }
    out.window = QSize(int(float(h) * a), h);
    if (shape < 1 || shape > 6)
        return out;
    const QPointF c(out.window.width() / 2.0, h / 2.0);
    QSizeF part;
    switch (shape) {
    case 1:
    case 2:
        part = QSizeF(qMax(h, 100), qMax(h, 100));
        break;
    case 3:
        part = QSizeF(h * 1.777f, h);
        // The minimum can exceed the window: with h 90 the width of 159.9 is below 176, so the
        // part becomes 176x100 and sticks out by 5 above and below. maskFor cuts that off.
        if (part.width() < 176)
            part = QSizeF(176, 100);
        break;
    case 4:
        part = QSizeF(h * 1.333f, h);
        if (part.width() < 134)
            part = QSizeF(134, 100);
        break;
    case 5:
        part = QSizeF(h * 0.5625f, h);
        if (part.width() < 100)
            part = QSizeF(100, 176);
        break;
    // Just shape 6 gets here, since the range test above returned for the indexes outside 1 to 6.
    default:
        part = QSizeF(h * 0.75f, h);
        if (part.width() < 74)
            part = QSizeF(74, 100);
        break;
    }
    const QRectF rect(c.x() - part.width() / 2, c.y() - part.height() / 2, part.width(), part.height());
    if (shape == 1)
        out.visible.addEllipse(rect);
    else
        out.visible = roundRect(rect, r);
    return out;
}

QRegion maskFor(const Shape& s)
{
    const QRegion window(QRect(QPoint(0, 0), s.window));
    if (s.visible.isEmpty())
        return window;
    return QRegion(s.visible.toFillPolygon().toPolygon()).intersected(window);
}

namespace
{
// Aspect and smallest size of the shapes 1 to 6.
struct BandShape {
    QSize aspect;
    QSize minimum;
};
// Indexed by shape - 1. The minimums repeat the limits in shapeFor, so a change to one has to be
// made in the other too.
const BandShape kBandShapes[6] = {{{1, 1}, {100, 100}}, {{1, 1}, {100, 100}},  {{16, 9}, {176, 100}},
                                  {{4, 3}, {134, 100}}, {{9, 16}, {100, 176}}, {{3, 4}, {74, 100}}};
} // namespace

QSize bandAspect(int shape)
{
    return shape >= 1 && shape <= 6 ? kBandShapes[shape - 1].aspect : QSize(-1, -1);
}

QSize bandMinimum(int shape, QSize current)
{
    return shape >= 1 && shape <= 6 ? kBandShapes[shape - 1].minimum : current;
}

// The band is invalid while the pointer is not right of the corner or the grown rectangle is too
// small. Corner 100,100, pointer 499,399, margin 10 and shape 3 with minimum 176x100 give 420x320
// at 90,90, cut to 420x236 to hold 16:9; endBand then reports 400x216 at 100,100.
Band moveBand(QPoint topLeft, QPoint pointer, int margin, int shape, QSize minimum)
{
    Band out;
    if (pointer.x() <= topLeft.x())
        return out;
    const QRect r = QRect(topLeft, pointer).adjusted(-margin, -margin, margin, margin);
    if (!(r.width() > minimum.width() && r.height() >= minimum.height()))
        return out;
    const QSize aspect = bandAspect(shape);
    const QSize size = aspect.isValid() ? aspect.scaled(r.size(), Qt::KeepAspectRatio)
                                        : QSize(qMin(r.width(), r.height()), qMin(r.width(), r.height()));
    out.valid = true;
    out.rect = QRect(r.topLeft(), size);
    return out;
}

QRect endBand(const Band& band, QPoint topLeft, int margin, QSize minimum)
{
    const QRect f = band.rect.adjusted(margin, margin, -margin, -margin);
    // Taking the margin off can bring the size down to the minimum or below, so a band that was
    // valid while pulled may still end as an invalid rectangle.
    if (band.valid && f.topLeft() == topLeft && f.width() > minimum.width() && f.height() > minimum.height())
        return f;
    return QRect();
}

QRect assistGeometry(const QRect& preview, const QRect* shapeBounds, int button, int margin, double dpiRatio)
{
    const QPoint c = preview.center();
    const int w = shapeBounds ? shapeBounds->width() : preview.width();
    const int h = shapeBounds ? shapeBounds->height() : preview.height();
    // Both corners lie w / 2 and h / 2 from the centre, so an even w gives w + 1 pixels and the
    // frame stays symmetric.
    const QRect inner(QPoint(c.x() - w / 2, c.y() - h / 2), QPoint(c.x() + w / 2, c.y() + h / 2));
    const int dx = button + int(4 * dpiRatio + margin);
    const int dy = int(2 * margin * dpiRatio + button);
    return inner.adjusted(-dx, -dy, dx, dy);
}

int nearestScreen(const QVector<QRect>& screens, QPoint point)
{
    int best = -1;
    int bestLength = 999999;
    for (int i = 0; i < screens.size(); ++i) {
        const int length = (screens[i].center() - point).manhattanLength();
        if (length < bestLength) {
            bestLength = length;
            best = i;
        }
    }
    return best;
}

// A 400x300 window at 1700,100 on a 1920x1080 screen at 0,0 with offset 0 moves to x 1519, as
// right() is 1919. If two opposite edges both ask for a move, the right or bottom one wins because
// it is tested later.
QPoint keepOnScreen(const QRect& window, const QRect& visible, int offset, const QRect& screen)
{
    QPoint pos = window.topLeft();
    const QSize size = window.size();
    QRect a = visible;
    // Each test after a move looks at the window as it stood before that move.
    if (a.x() <= screen.x()) {
        a = QRect(pos, size);
        pos.setX(screen.x() - offset);
    }
    if (a.y() <= screen.y()) {
        a = QRect(pos, size);
        pos.setY(screen.y());
    }
    if (a.x() + a.width() > screen.right()) {
        a = QRect(pos, size);
        pos.setX(screen.right() - size.width() + offset);
    }
    if (a.y() + a.height() > screen.bottom())
        pos.setY(screen.bottom() - size.height());
    return pos;
}

} // namespace PreviewGeometry
