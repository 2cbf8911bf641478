/*
 * Pure decisions for window mode, kept free of widgets and stored state: each function maps plain
 * values to a result, so the same input gives the same answer. ParseColorInfo and FormatColorInfo
 * are the two directions of one text format.
 */
#include "windowmode/overlay/WindowModeRules.h"

#include <QStringList>

namespace WindowModeRules
{

namespace
{
constexpr int kPaletteSize = 15;
}

QRect OverlayWidgetGeometry(const QRect& screens)
{
    return QRect(screens.x(), screens.y(), screens.width() + 1, screens.height() + 1);
}

int DriveModeParam(const QString& mode)
{
    if (mode == QLatin1String("Window"))
        return 0;
    if (mode == QLatin1String("Panser"))
        return 1;
    return -1;
}

ColorChoice ParseColorInfo(const QString& info)
{
    ColorChoice c;
    // "2/7/2" gives valid, indexes 2 and 7, second button checked. "2/15/1" has an index past the
    // last one, 14, so valid stays false although the numbers are filled in; callers must test
    // valid first.
    const QStringList parts = info.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return c;
    bool ok1 = false, ok2 = false, ok3 = false;
    c.color1 = parts[0].toInt(&ok1);
    c.color2 = parts[1].toInt(&ok2);
    const int sel = parts[2].toInt(&ok3);
    // An index outside the palette would name no colour: the bar's own choice stands.
    const auto inPalette = [](int i) { return i >= 0 && i < kPaletteSize; };
    c.valid = ok1 && ok2 && ok3 && inPalette(c.color1) && inPalette(c.color2);
    c.checked = sel == 1 ? 1 : 2;
    return c;
}

QString FormatColorInfo(int color1, int color2, int checked)
{
    return QStringLiteral("%1/%2/%3").arg(color1).arg(color2).arg(checked);
}

// The order is the priority: with camera and screen both true the answer is 0, not 2.
int RecordState(bool camera, bool microphone, bool screen)
{
    if (camera)
        return 0;
    if (microphone)
        return 1;
    if (screen)
        return 2;
    return 4;
}

PenData PenDataFor(int penType, int freeThick, int brushThick, int transThick, int laserSeconds)
{
    PenData d;
    d.freeWidth = freeThick + 1;
    d.brushWidth = brushThick + 1;
    d.highlighterWidth = transThick + 6;
    d.laserTimeMs = laserSeconds * 1000;
    switch (penType) {
    case 1:
        d.appliesToOverlay = true;
        d.kind = 3;
        break;
    case 2:
        d.appliesToOverlay = true;
        d.kind = 4;
        break;
    case 3:
        d.appliesToOverlay = true;
        d.highlighter = true;
        d.kind = 3;
        break;
    // Any other type, the laser's 4 included, keeps appliesToOverlay false, while the widths and
    // the time above are still filled in.
    default:
        break;
    }
    return d;
}

bool IsUserRestore(bool fromWindowSystem, bool minimising, bool visible)
{
    return !fromWindowSystem || (!minimising && visible);
}

QString PreviewButtonImage(bool previewShown)
{
    return previewShown ? QStringLiteral("PreviewHide") : QStringLiteral("PreviewShow");
}

PreviewButtonBars PreviewButtonBarsAt(int menuLocation)
{
    PreviewButtonBars bars;
    bars.docked = menuLocation < 5 || menuLocation == 6;
    bars.docked2 = menuLocation == 6;
    bars.floating = menuLocation == 5;
    return bars;
}

} // namespace WindowModeRules
