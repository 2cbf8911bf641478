#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The spotlight's arithmetic: the hole, where its close button goes, the two
// mirrored control groups and the zones where a press must not drag the hole.
namespace SpotGeometry
{

// Shade opacity for a transparency of 0..30: fully opaque would drop the
// effect, so 0 stays just below 1.
double opacityForTrans(int trans);

// Row height, button size and margin of the controls.
int rowSize(double dpi);
// Side of the hole for a size-slider value.
int holeDiameter(int sliderValue, double dpi);

// Bounding square of a hole of diameter d centred on c.
QRect holeSquare(QPoint centre, int d);
// Whether p lies in the hole: the inscribed circle or the whole square.
bool pointInHole(QPoint p, QPoint centre, int d, bool circle);

// Distance of the close button's corner from the centre along both axes.
int closeOffset(int d, double dpi, bool circle);
// Top-left of the e x e close button: upper right of the hole, flipped left
// or down where it would leave the area of width W or its top.
QPoint closeButtonPos(QPoint centre, int offset, int e, int areaWidth);

// Rectangles of both control groups; index 0 is the left group, 1 the right.
struct Layout {
    QRect labelTrans[2];
    QRect labelSize[2];
    QRect labelShape[2];
    QRect sliderTrans[2];
    QRect sliderSize[2];
    QRect btnCircle[2];
    QRect btnRect[2];
};
// leftCaptions: natural sizes of the left transparency, size and shape
// captions, which set the left sliders' x and the right captions' width.
Layout layout(int e, int areaWidth, const QSize leftCaptions[3]);

// A press here belongs to the controls and starts no drag (edges included).
bool inControlZone(QPoint p, const Layout& l, int e, int areaWidth);

} // namespace SpotGeometry
