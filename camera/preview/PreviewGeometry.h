#pragma once

// Sizes, places and shapes of the camera preview and its picture-in-picture,
// and the rubber band that resizes it; window-free so they are tested alone.

#include "core/records/CamDeviceInfo.h"

#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

namespace PreviewGeometry
{

// Camera frame size of a VideoRatio index (160x120 .. 1920x1080); invalid
// outside 0..7.
QSize frameSize(int ratio);
// The largest size a camera supports, tried from 1280x720 down; invalid when
// it flags none.
QSize largestSupported(const CamDeviceInfo* caps);
// The camera size the screen-recording picture-in-picture asks for: index 7
// is the largest supported; 320x240 when that or the index finds nothing.
QSize screenRecordCameraSize(int ratio, const CamDeviceInfo* caps);
// As above for the loading placeholder: 0x0 when nothing is found.
QSize readyCameraSize(int ratio, const CamDeviceInfo* caps);
// Frames per second of a VideoFrameRate index; `current` outside 0..5.
int framesPerSecond(int index, int current);

// A fifth of the area's height, the width by the camera's aspect, both even.
QSize adjustPreviewSize(QSize camera, const QRect& area);
// Bottom-right of the screen, 50 pixels in.
QPoint defaultTopLeft(const QRect& screen, QSize size);
// The stored rectangle while its top-left lies on the screen, else the default.
QRect initialRect(const QRect& stored, const QRect& screen, QSize size);
// Largest widget size on a screen: 30 % of its height, camera aspect; no
// screen: Qt's maximum.
QSize maxPreviewSize(QSize camera, const QRect* screen);

// One shape of the picture-in-picture: the window's size and the visible part
// in window coordinates (empty path: the whole window).
struct Shape {
    QSize window;
    QPainterPath visible;
};
// The window is h high and as wide as the camera's aspect makes it, except a
// 640x480 camera with shape 3, whose window keeps 4:3 from the width
// (w, plus `gap` during a rubber-band resize) and shows a 16:9 band.
Shape shapeFor(int shape, QSize camera, int w, int h, double dpiRatio, int gap = 0);
// The window's mask for a shape: the visible part clipped to the window.
QRegion maskFor(const Shape& s);
// Four quarter-circle corners of radius r.
QPainterPath roundRect(const QRectF& rect, double r);

// Rubber band: the aspect (width:height) and minimum size of a shape; any
// other shape has no aspect and keeps `current` as its minimum.
QSize bandAspect(int shape);
QSize bandMinimum(int shape, QSize current);
struct Band {
    bool valid = false;
    QRect rect; // the band's geometry while valid
};
Band moveBand(QPoint topLeft, QPoint pointer, int margin, int shape, QSize minimum);
// The rectangle the band reports at the release, or an invalid one.
QRect endBand(const Band& band, QPoint topLeft, int margin, QSize minimum);

// The assist frame around a preview rectangle (or its shape's bounds).
QRect assistGeometry(const QRect& preview, const QRect* shapeBounds, int button, int margin, double dpiRatio);

// Index of the screen whose centre is nearest (x plus y distance) to the
// point; the first on a tie; -1 without screens.
int nearestScreen(const QVector<QRect>& screens, QPoint point);
// Where a dragged picture-in-picture window goes so that its visible part
// (`visible`, screen coordinates) stays on the screen; `offset` is the left
// inset of the visible part within the window.
QPoint keepOnScreen(const QRect& window, const QRect& visible, int offset, const QRect& screen);

} // namespace PreviewGeometry
