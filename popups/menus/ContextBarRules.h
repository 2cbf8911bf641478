#pragma once

#include <QRect>

// Arithmetic of the selection context bar, kept apart from the widget.
namespace ContextBarRules
{

// Width of a laid-out bar: the right edge of its last visible button
// (x + width - 1) plus a 5-pixel margin at the ratio, truncated.
int barWidth(const QRect& lastVisibleButton, double ratio);

} // namespace ContextBarRules
