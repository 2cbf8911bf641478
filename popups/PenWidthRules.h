#pragma once

#include <QString>

struct ConfigInfo;

// Pen widths of the pen popup: the 1 to 10 scale, its step buttons, the width
// pictures and which window-mode setting keeps the width of a pen type.
namespace PenWidthRules
{

constexpr int kMin = 1;
constexpr int kMax = 10;

enum PenType { Free = 1, Brush = 2, Trans = 3, Laser = 4 };

int clamp(int width);
// The width after a step, or `value` itself when the step would leave 1 to 10.
int stepDown(int value);
int stepUp(int value);

// Picture of a width for the first checked kind (free pen, brush, highlighter,
// laser pen); empty when none is checked.
QString picture(bool free, bool brush, bool trans, bool laser, int width);

// The window-mode width setting of a pen type (the laser pen shares the free
// pen's), or null for any other type.
int* windowModeWidth(ConfigInfo& config, int penType);
int ConfigInfo::*windowModeWidthField(int penType);

} // namespace PenWidthRules
