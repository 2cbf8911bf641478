#pragma once

#include <QPainterPath>
#include <QPointF>

// Outlines of the figure kinds from their two defining points. Shared by the
// live preview, the redraw from records and the hit tests.
namespace FigureGeometry
{

struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Adds the outline of kind to path; inflate grows closed outlines (hit tests).
// scale sizes the arrow heads.
void BuildFigurePath(int kind, QPointF p1, QPointF p2, QPainterPath& path, int inflate, double scale);

// Line with a head at p2, and at p1 too when startHead is set. p2 snaps to the
// horizontal or vertical within 10 pixels; the snapped p2 is written back.
void GetArrowPath(QPainterPath& path, QPointF p1, QPointF& p2, bool startHead, double scale);
// The two side points of a head at p2, or at p1 with atStart.
void GetArrowHead(QPointF p1, QPointF p2, bool atStart, double scale, QPointF& h1, QPointF& h2);

void GetCirclePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate);
void GetEllipsePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate);
void GetRectPath(QPainterPath& path, QPointF p1, QPointF p2, int inflate);
void GetTrianglePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate);
void GetRightTrianglePath(QPainterPath& path, QPointF p1, QPointF p2, int inflate);

Bounds GetPathBounds(const QPainterPath& path);

bool IsFilledKind(int kind);

} // namespace FigureGeometry
