#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QVector>

// Arithmetic shared by the ruler, protractor and compass. Angles are degrees
// clockwise from straight up on the screen (y grows downwards).
namespace ToolGeometry
{

// Turns (x, y) about (cx, cy) by angle; on the screen a positive angle turns
// clockwise, the negative one takes a point back into the unturned frame.
QPoint GetRotatePoint(int x, int y, double angle, int cx, int cy);
QPoint rotated(QPoint p, double angle, QPoint centre);

// Direction from one point to another, truncated to whole degrees 0..359.
int angleTo(QPoint from, QPoint to);

// A rectangle's four corners turned about its own centre, or about `about`.
QPolygon rotatedRect(const QRect& r, double angle);
QPolygon rotatedRect(const QRect& r, double angle, QPoint about);
QPolygon circle(QPoint centre, int radius);

// A handle label of `size` pixels whose centre lies on `centre`.
QRect handleRect(QPoint centre, int size);

// The body follows the pointer: its centre moves by the pointer's displacement
// since the press.
QRect moved(const QRect& atPress, QPoint pressPos, QPoint pos);

// Tool rectangle after a resize step: the size of the working rectangle,
// centred on the working rectangle's centre turned about the centre at press.
QRect resized(const QRect& atPress, const QRect& working, int angle);

// Pointer displacement since the press, read in the tool's unturned frame.
QPoint unturnedDelta(const QRect& atPress, QPoint pressPos, QPoint pos, int angle);

// Point sizes of the tool texts for a DPI ratio.
struct FontSizes {
    int first;  // centimetre numbers
    int second; // angle labels
    int third;  // length and radius texts
    int fourth; // largest protractor number
    int fifth;  // smallest protractor number
};
FontSizes fontSizes(double ratio);

// A millimetre scale of n millimetres from tick 0 to tick n.
struct ScaleTick {
    int index;
    bool centimetre;
    int length; // millimetre ticks only: 4, 7, 10, 13, 16, 4, 7, 10, 13
};
double pixelsPerMillimetre(double logicalDpi);
QVector<ScaleTick> millimetreTicks(int n);
// "15.2": the length in centimetres with one decimal.
QString lengthText(int n);

} // namespace ToolGeometry
