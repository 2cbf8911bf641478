/*
 * Paints one piece of a pen stroke as filled shapes: the tip is stamped at both ends and a
 * four-cornered polygon fills the way between them. Pen and brush are already set on the painter,
 * so only the geometry is decided here. Which tip corners the polygon joins depends on the
 * direction of the piece, because a pair lying along that direction would leave only a sliver.
 */
#include "drawing/NibShapes.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace NibShapes
{

namespace
{

// Piece angle in degrees; NaN or +-90 for a vertical piece, which never falls
// into a swap window.
double pieceAngle(QPointF a, QPointF b)
{
    return std::atan((b.y() - a.y()) / (b.x() - a.x())) * 180.0 / M_PI;
}

void chord(QPainter& p, QPointF c, double r, int startDeg, int spanDeg)
{
    // QPainter counts angles in sixteenths of a degree, so a span of 90 becomes 1440.
    p.drawChord(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), startDeg * 16, spanDeg * 16);
}

void quad(QPainter& p, QPointF q0, QPointF q1, QPointF q2, QPointF q3)
{
    const QPointF pts[4] = {q0, q1, q2, q3};
    p.drawPolygon(pts, 4, Qt::WindingFill);
}

// Corners of a bar slanting from top left to bottom right. With p at the origin and a width of 8
// (h 4, q 2) they are (-6,-4), (2,4), (6,4) and (-2,-4); DrawPiece picks them by index, so their
// order matters.
QPolygonF leftRectNib(QPointF p, double h, double q)
{
    return QVector<QPointF>{QPointF(p.x() - h - q, p.y() - h), QPointF(p.x() + h - q, p.y() + h),
                            QPointF(p.x() + h + q, p.y() + h), QPointF(p.x() - h + q, p.y() - h)};
}

QPolygonF rightRectNib(QPointF p, double h, double q)
{
    return QVector<QPointF>{QPointF(p.x() + h - q, p.y() - h), QPointF(p.x() - h - q, p.y() + h),
                            QPointF(p.x() - h + q, p.y() + h), QPointF(p.x() + h + q, p.y() - h)};
}

} // namespace

void DrawPiece(QPainter& p, int type, QPointF a, QPointF b, double w)
{
    const double h = w / 2;
    const double q = w / 4;
    switch (type) {
    case LeftRound: {
        for (QPointF c : {a, b}) {
            chord(p, QPointF(c.x() + h, c.y() - h), w, 180, 90);
            chord(p, QPointF(c.x() - h, c.y() + h), w, 0, 90);
        }
        const double al = pieceAngle(a, b);
        // The long axis of this tip runs at 45 degrees, y growing downwards, so a piece near that
        // direction is joined across the short axis instead.
        if (al > 20 && al < 70)
            quad(p, {a.x() - q, a.y() + q}, {a.x() + q, a.y() - q}, {b.x() + q, b.y() - q},
                 {b.x() - q, b.y() + q});
        else
            quad(p, {a.x() - h, a.y() - h}, {a.x() + h, a.y() + h}, {b.x() + h, b.y() + h},
                 {b.x() - h, b.y() - h});
        break;
    }
    case RightRound: {
        for (QPointF c : {a, b}) {
            chord(p, QPointF(c.x() - h, c.y() - h), w, 270, 90);
            chord(p, QPointF(c.x() + h, c.y() + h), w, 90, 90);
        }
        const double al = pieceAngle(a, b);
        if (al > -70 && al < -20)
            quad(p, {a.x() + q, a.y() + q}, {a.x() - q, a.y() - q}, {b.x() - q, b.y() - q},
                 {b.x() + q, b.y() + q});
        else
            quad(p, {a.x() + h, a.y() - h}, {a.x() - h, a.y() + h}, {b.x() - h, b.y() + h},
                 {b.x() + h, b.y() - h});
        break;
    }
    case LeftRect: {
        const QPolygonF na = leftRectNib(a, h, q), nb = leftRectNib(b, h, q);
        p.drawPolygon(na, Qt::WindingFill);
        p.drawPolygon(nb, Qt::WindingFill);
        const double al = pieceAngle(a, b);
        if (al > 0 && al < 45)
            quad(p, na[1], na[3], nb[3], nb[1]);
        else
            quad(p, na[0], na[2], nb[2], nb[0]);
        break;
    }
    case RightRect: {
        const QPolygonF na = rightRectNib(a, h, q), nb = rightRectNib(b, h, q);
        p.drawPolygon(na, Qt::WindingFill);
        p.drawPolygon(nb, Qt::WindingFill);
        const double al = pieceAngle(a, b);
        if (al > -45 && al < 0)
            quad(p, na[0], na[2], nb[2], nb[0]);
        else
            quad(p, na[1], na[3], nb[3], nb[1]);
        break;
    }
    default:
        // The round tip and any unknown type take their width from the caller's pen; w is not
        // used.
        p.drawLine(a, b);
        break;
    }
}

} // namespace NibShapes
