/*
 * Translates a pen colour index into its picture key, colour, cursor path and button name, and a
 * colour back into its index. The key and button name are range-checked here, while the colour and
 * cursor path are asked of the core palette.
 */
#include "popups/PenColorTable.h"

#include "core/util/iUtil.h"

namespace PenColorTable
{

static_assert(kCount == iUtil::kPenPaletteSize, "one palette for popups and core");

namespace
{
const char* const kKeys[kCount] = {"ColorW",  "ColorWY", "ColorGn", "ColorS",  "ColorP",
                                   "ColorGy", "ColorOr", "ColorY",  "ColorBl", "ColorNa",
                                   "ColorBk", "ColorBr", "ColorR",  "ColorDB", "ColorDP"};
}

bool isValid(int index)
{
    return index >= 0 && index < kCount;
}

QString key(int index)
{
    return isValid(index) ? QString::fromLatin1(kKeys[index]) : QString();
}

QColor color(int index)
{
    return iUtil::PenPaletteColor(index);
}

QString cursorPath(int index)
{
    return iUtil::PenCursorResource(index);
}

QString buttonName(int index)
{
    return isValid(index) ? QStringLiteral("Btn_SubColor%1").arg(index + 1) : QString();
}

int indexOf(const QColor& c)
{
    // Compares with alpha included, so a palette colour at another opacity does not match.
    for (int i = 0; i < kCount; ++i)
        if (color(i).rgba() == c.rgba())
            return i;
    return -1;
}

} // namespace PenColorTable
