#include "drawing/PopupPlace.h"

#include <QtGlobal>

namespace popupplace
{

QPoint place(const Bar& bar, QSize popup, int minX)
{
    const int B = bar.buttonSize;
    const int G = bar.gap;
    const int w = popup.width();
    const int h = popup.height();
    const int px = bar.button.x();
    const int py = bar.button.y();
    const int half = bar.windowWidth / 2;
    int x = 0;
    int y = 0;
    auto beside = [&](bool rightOfBar) {
        x = rightOfBar ? px + B + G : px - G - w;
        y = py + B / 2 - h / 2;
    };
    switch (bar.location) {
    case 1:
        x = px + B / 2 - w / 2;
        y = py + B + G;
        break;
    case 2:
        x = px + B / 2 - w / 2;
        y = py - G - h;
        break;
    case 3:
        beside(true);
        break;
    case 4:
        beside(false);
        break;
    case 5:
        // Towards the middle of the window from the floating bar.
        beside(bar.floatingCentre <= half);
        break;
    case 6:
        if (px != half)
            beside(px < half);
        break;
    default:
        break;
    }
    return QPoint(qMax(x, minX), y);
}

} // namespace popupplace
