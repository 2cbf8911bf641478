/*
 * Computes a bar's width: x 100, width 40, ratio 1.5 gives 146.
 */
#include "popups/menus/ContextBarRules.h"

namespace ContextBarRules
{

int barWidth(const QRect& lastVisibleButton, double ratio)
{
    return int(lastVisibleButton.x() + lastVisibleButton.width() - 1 + 5.0 * ratio);
}

} // namespace ContextBarRules
