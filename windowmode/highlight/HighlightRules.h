#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

// Size, place and colour of the cursor highlight, from its settings.
namespace HighlightRules
{

// Side of the highlight window: the stored diameter times the ratio, truncated.
int Diameter(int size, double dpiRatio);
// The D x D square centred on the cursor, D / 2 truncated.
QRect CenteredOn(QPoint cursor, int diameter);

// The fill: red, green and blue of the pen colour when the highlight follows
// the pen, else those stored as "r/g/b" (or "r,g,b" of older files); the stored alpha in both cases.
// Each part is held to 0..255, and a part that is missing or not a number is 0.
QColor Color(bool followPen, const QColor& penColor, const QString& storedRgb, int alpha);

} // namespace HighlightRules
