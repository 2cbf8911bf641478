/*
 * Computes where the progress popup goes for each type, where its parts sit inside it, and what
 * percentage it shows. The part layout needs the width of the popup already placed.
 */
#include "panels/progress/ProgressLayout.h"

#include <algorithm>

namespace ProgressLayout
{

QRect popupGeometry(QRect area, int type, double dpi, QRect current)
{
    // In an area at (100, 50) of 1000x900 at dpi 1 the popup is 500x175: types 1 and 3 put it at
    // (350, 300), type 2 at (250, 300) and type 5 at (350, 350). An area 400 wide narrows it to
    // 380.
    const int w = int(std::min(500 * dpi, area.width() - 20 * dpi));
    const int h = int(175 * dpi);
    switch (type) {
    case 1:
    case 3:
        return QRect(area.x() + (area.width() - w) / 2, area.height() / 3, w, h);
    case 2:
        return QRect((area.width() - w) / 2, area.height() / 3, w, h);
    case kOwnWindowWithCancel:
        return QRect(area.x() + (area.width() - w) / 2, area.y() + area.height() / 3, w, h);
    default:
        return current;
    }
}

Parts parts(int W, int type, double dpi)
{
    Parts p;
    const int left = int(20 * dpi);
    const int inner = W - int(40 * dpi);
    const int row = int(36 * dpi);
    p.title = QRect(left, int(10 * dpi), inner, row);
    p.percent = QRect(left, int(5 * dpi) + 20 + int(36 * dpi), inner, row);
    p.bar = QRect(left, int(5 * dpi) + 20 + int(72 * dpi), inner, int(12 * dpi));
    // The 20 is not scaled. At dpi 1 this row starts at 133 and ends at 169, inside the popup's
    // 175.
    const int lastRow = int(108 * dpi) + int(5 * dpi) + 20;
    p.cancelShown = type == 1 || type == kOwnWindowWithCancel;
    p.statusShown = !p.cancelShown || type == kOwnWindowWithCancel;
    p.cancel = QRect(W - int(20 * dpi) - int(70 * dpi), lastRow, int(70 * dpi), row);
    // Beside a cancel link the status line ends where the link begins.
    p.status = QRect(left, lastRow, p.cancelShown ? p.cancel.left() - left : inner, row);
    return p;
}

int percent(int value, int total)
{
    if (total <= 0)
        return 0;
    // Floating point keeps the fraction that integer division would drop: 7 of 8 is 87.5 and gives
    // 87. A value above total gives more than 100.
    return int(float(value) / float(total) * 100.0f);
}

} // namespace ProgressLayout
