/*
 * Computes popup positions from plain numbers and returns them, leaving the widgets to the caller.
 * Both redo functions centre the button vertically on the undo button and stop at the left window
 * edge.
 */
#include "popups/menus/MenuPlacement.h"

#include <QtGlobal>

namespace MenuPlacement
{

QPoint redoBesideUndo(int px, int py, bool barInRightHalf, int B, int G, QSize redo)
{
    const int x = barInRightHalf ? px - G - redo.width() : px + B + G;
    const int y = py + B / 2 - redo.height() / 2;
    return QPoint(qMax(x, 0), y);
}

QPoint redoForDockedPair(QPoint current, int px, int py, int halfWidth, int B, int G, QSize redo)
{
    const int y = py + B / 2 - redo.height() / 2;
    // Both comparisons are strict, so a position exactly at halfWidth counts as neither side and
    // nothing moves.
    if (current.x() > halfWidth && px < halfWidth)
        return QPoint(px + B + G, y);
    if (current.x() < halfWidth && px > halfWidth)
        return QPoint(qMax(px - G - redo.width(), 0), y);
    return current;
}

PagePopup pagePopup(int location, int px, int py, int B, int G, QSize current, int firstWidth, QSize window,
                    double ratio, bool centred, const QRect& bar)
{
    PagePopup out;
    const int margin = int(20 * ratio);
    int x = px + B / 2 - current.width() / 2;
    const int y = location == 1 ? py + B + G : py - G - current.height();
    int w = firstWidth;
    if (centred)
        x = (window.width() - w) / 2;
    // Crossing either side triggers the wide form, even for a row that would fit elsewhere. With a
    // 1000-wide window and ratio 1, x = 500 and w = 600 become x = 20 and w = 960.
    if (x < margin || x + w > window.width()) {
        x = margin;
        w = window.width() - 2 * margin;
        out.mouseScroll = true;
    }
    if (centred) {
        QRect g(x, (window.height() - current.height()) / 2, w, current.height());
        if (!bar.isEmpty() && g.intersects(bar)) {
            // QRect::bottom() is the last row inside the bar, hence the extra 1 before the gap.
            const int below = bar.bottom() + 1 + G;
            g.moveTop(below + g.height() <= window.height() ? below : qMax(0, bar.top() - G - g.height()));
        }
        out.geometry = g;
    } else
        out.geometry = QRect(x, y, w, current.height());
    return out;
}

} // namespace MenuPlacement
