/*
 * Computes the rectangles of the switch from its width, the ratio and the reading direction, with
 * no state of its own. TrackRect insets the box from TrackBox, and the two thumb functions move
 * just the left edge of the track rectangle, so the thumb's centre shifts by half of that.
 */
#include "toolbar/controls/SwitchGeometry.h"

namespace SwitchGeometry
{

QColor WithOpacity(const QColor& colour, double opacity)
{
    QColor c = colour;
    c.setAlpha(int(opacity * 255));
    return c;
}

QSize SizeHint(int textWidth, double ratio)
{
    const int w = int((kMargins.right() + textWidth + kMargins.left() + kHeight) * ratio);
    return QSize(w, int(kHeight * ratio));
}

QRectF TrackBox(int widgetWidth, double ratio, bool rightToLeft)
{
    const double tw = (0.8 * kHeight + kMargins.left() + kMargins.right()) * ratio;
    return QRectF(rightToLeft ? widgetWidth - tw : 0.0, 0.0, tw, kHeight * ratio);
}

QRectF TrackRect(int widgetWidth, double ratio, bool rightToLeft)
{
    const QRectF box = TrackBox(widgetWidth, ratio, rightToLeft);
    const int l = int(kMargins.left() * ratio);
    const int t = int((kMargins.top() + 2) * ratio);
    const int r = int(kMargins.right() * ratio);
    const int b = int((kMargins.bottom() + 2) * ratio);
    return box.adjusted(l, t, -r, -b);
}

QRectF TextRect(const QRectF& widgetRect, double ratio, bool rightToLeft)
{
    const double margin = (kHeight + kMargins.left() + kMargins.right()) * ratio;
    return rightToLeft ? widgetRect.adjusted(0, 0, -margin, 0) : widgetRect.adjusted(margin, 0, 0, 0);
}

QRectF ThumbRect(const QRectF& track, double ratio, int position)
{
    QRectF thumb = track;
    const double L = kMargins.left() * ratio;
    const double R = kMargins.right() * ratio;
    // For a track from x 4 to 36 at ratio 1 the left edge is position - 16, so the centre goes
    // from 10 at position 0 to 30 at 40.
    thumb.setLeft(track.left() - L - R - 12 * ratio + ratio * position);
    return thumb;
}

QRectF DisabledThumbRect(const QRectF& track, double ratio, bool checked)
{
    QRectF thumb = track;
    // The shift is 20 at ratio 1, which puts the centre at 30 or 10, the ends of the animated
    // travel.
    const double shift = kMargins.left() * ratio + kMargins.right() * ratio + 12 * ratio;
    thumb.setLeft(checked ? track.left() + shift : track.left() - shift);
    return thumb;
}

QPointF ShadowOrigin(const QPointF& centre, double ratio)
{
    // Half of the 25-unit pixmap to the left but one unit less upwards, so the shadow hangs
    // slightly below the thumb.
    return QPointF(centre.x() - 12.5 * ratio, centre.y() - 11.5 * ratio);
}

} // namespace SwitchGeometry
