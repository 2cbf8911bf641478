#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

// The ruler's shape: a bar that turns about its centre and is lengthened or
// shortened from either end, with the three lines it can draw along.
class RulerShape
{
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 100;
    static constexpr int kMinWidth = 142;

    // Centred on the screen, unturned.
    static QRect startRect(const QRect& screen);

    QRect rect;
    int angle = 0;
    bool rotating = false;

    QPoint centre() const { return rect.center(); }

    // Handle centres, turned with the ruler.
    QPoint leftHandle() const;
    QPoint rightHandle() const;
    QPoint menuHandle() const;
    QPoint angleHandle() const;
    // Top-left of the angle text shown while rotating.
    QPoint angleTextTopLeft() const;

    struct Line {
        QPoint start;
        QPoint end;
    };
    Line topLine() const;
    Line midLine() const;
    Line bottomLine() const;

    // Body, rotation handle, and while rotating a circle the pointer can
    // sweep without leaving the ruler.
    QPolygon maskPolygon() const;

    enum End { LeftEnd, RightEnd };
    // Length change by dx along the ruler since the press; false (nothing
    // changes) for an odd width or one below the minimum.
    bool resizeEnd(End end, const QRect& atPress, int dx);

    // Millimetres the scale shows for a logical DPI.
    int scaleMillimetres(double logicalDpi) const;

private:
    QPoint turned(int x, int y) const;
    Line lineAt(int y) const;
};
