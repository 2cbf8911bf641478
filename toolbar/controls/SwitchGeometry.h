#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QSize>

// Where the switch draws its track, thumb, shadow and text, in design units
// scaled by the DPI ratio. Kept apart from the widget so the numbers can be
// checked without painting.
namespace SwitchGeometry
{

constexpr int kHeight = 40;
// Indicator margins: left, top, right, bottom.
const QMargins kMargins(4, 8, 4, 8);
// Thumb travel from the off end (0) to the on end.
constexpr int kTravel = (4 + 4) * 2 + 24;

QColor WithOpacity(const QColor& colour, double opacity);

QSize SizeHint(int textWidth, double ratio);
// Track box, track and text rectangles for a widget of width `widgetWidth`.
QRectF TrackBox(int widgetWidth, double ratio, bool rightToLeft);
QRectF TrackRect(int widgetWidth, double ratio, bool rightToLeft);
QRectF TextRect(const QRectF& widgetRect, double ratio, bool rightToLeft);
// Thumb rectangle for the animated position p (0 .. kTravel).
QRectF ThumbRect(const QRectF& track, double ratio, int position);
// A disabled switch does not animate: its thumb sits at one end.
QRectF DisabledThumbRect(const QRectF& track, double ratio, bool checked);
// Top-left corner of the shadow pixmap for a thumb centred at `centre`.
QPointF ShadowOrigin(const QPointF& centre, double ratio);

} // namespace SwitchGeometry
