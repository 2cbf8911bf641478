/*
 * Keeps pen widths on the 1 to 10 scale and maps a pen kind to its width picture and its
 * window-mode setting. The functions hold no state, so callers pass in the current width and kind.
 */
#include "popups/PenWidthRules.h"

#include "core/settings/ConfigInfo.h"

#include <QtGlobal>

namespace PenWidthRules
{

int clamp(int width)
{
    return qBound(kMin, width, kMax);
}

int stepDown(int value)
{
    // Only the lower end is tested: 1 stays 1, but 15 becomes 14 and is not pulled back to 10.
    return value <= kMin ? value : value - 1;
}

int stepUp(int value)
{
    return value >= kMax ? value : value + 1;
}

QString picture(bool free, bool brush, bool trans, bool laser, int width)
{
    const char* pattern = free    ? ":/Pen/FreeW%1"
                          : brush ? ":/Pen/BrushW%1"
                          : trans ? ":/Pen/TransW%1"
                          : laser ? ":/Pen/FreeW%1"
                                  : nullptr;
    return pattern ? QString::fromLatin1(pattern).arg(width) : QString();
}

int ConfigInfo::*windowModeWidthField(int penType)
{
    // A member pointer names the setting without needing a ConfigInfo object; windowModeWidth()
    // applies it to one.
    switch (penType) {
    case Free:
    case Laser:
        return &ConfigInfo::winmode_freepen_thick;
    case Brush:
        return &ConfigInfo::winmode_brush_thick;
    case Trans:
        return &ConfigInfo::winmode_trans_thick;
    default:
        return nullptr;
    }
}

int* windowModeWidth(ConfigInfo& config, int penType)
{
    int ConfigInfo::*field = windowModeWidthField(penType);
    return field ? &(config.*field) : nullptr;
}

} // namespace PenWidthRules
