#pragma once

#include <QPointF>

class QPainter;

// The five pen tips: 0 round, 1 left round, 2 right round, 3 left rect,
// 4 right rect. The painter's pen and brush are set by the caller.
namespace NibShapes
{

enum Type { Round = 0, LeftRound = 1, RightRound = 2, LeftRect = 3, RightRect = 4 };

// Draws one piece a->b of width w with the given tip.
void DrawPiece(QPainter& painter, int type, QPointF a, QPointF b, double w);

} // namespace NibShapes
