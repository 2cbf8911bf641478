#pragma once

#include <QColor>
#include <QString>

// The 15 pen colours, named everywhere by index 0 to 14. The RGB values and
// cursor pictures are the core's palette, so every copy compares equal.
namespace PenColorTable
{

constexpr int kCount = 15;

bool isValid(int index);
// Base name of the colour's pictures in the "Color" folder ("ColorBk").
QString key(int index);
QColor color(int index);
QString cursorPath(int index);
// Form name of the popup button showing the colour ("Btn_SubColor11" for 10).
QString buttonName(int index);
// Index of the colour equal to `color`, -1 when none is.
int indexOf(const QColor& color);

} // namespace PenColorTable
