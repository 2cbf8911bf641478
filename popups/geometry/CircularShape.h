#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

// The square body of the protractor and the compass: a rotation direction A,
// a span S measured clockwise from it, and corner handles that resize the
// square while the opposite corner stays put.
class CircularShape
{
public:
    static constexpr int kSize = 301;

    enum Corner { NoCorner = 0, TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };

    static QRect startRect(const QRect& screen);

    explicit CircularShape(int minWidth) : minWidth(minWidth) {}

    QRect rect;
    int angle = 0; // A
    int span = 0;  // S
    bool rotating = false;
    bool spanning = false;
    int minWidth;

    QPoint centre() const { return rect.center(); }

    // Handle centres: the corners and the rotation and menu handles turn by
    // A, the span handle by A + S.
    QPoint cornerHandle(Corner corner) const;
    QPoint menuHandle() const;
    QPoint angleHandle() const;
    QPoint spanHandle() const;

    QPolygon maskPolygon() const;

    // The pointer sets A (rotation handle) or S (span handle).
    void pointRotation(QPoint pointer);
    void pointSpan(QPoint pointer);

    // Resize by the unturned displacement (dx, dy) since the press; false
    // (nothing changes) below the minimum width.
    bool resizeCorner(Corner corner, const QRect& atPress, int dx, int dy);

private:
    QPoint turned(int x, int y, int by) const;
};

// What the protractor's one entry asks for: both arms from the centre to the
// rim, and a small arc between them.
struct ProtractorAngle {
    QPoint centre;
    QPoint arm1;
    QPoint arm2;
    QRect arcRect;
    int start;
    int end;
};
ProtractorAngle protractorAngle(const CircularShape& shape);
// Point size of the degree numbers for the body's width.
int protractorNumberSize(int width, int smallest, int largest);

// The compass's arcs: from A through the span, and the rest of the circle.
struct CompassArc {
    int start;
    int end;
};
CompassArc compassArc(const CircularShape& shape);
CompassArc compassRemainingArc(const CircularShape& shape);
// Millimetres on the radius scale for a logical DPI.
int compassRadiusMillimetres(const CircularShape& shape, double logicalDpi);
