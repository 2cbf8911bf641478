/*
 * Works out cursors and mark positions for the custom controls from plain numbers and rectangles,
 * keeping no state. The controls pass in a cell, a size or the scroll bar's parts and apply or
 * paint what comes back. The results are integer pixels in the coordinates of the input.
 */
#include "panels/controls/ControlRules.h"

namespace ControlRules
{

// Cells opposite each other through the centre share a cursor: 0 and 8, 1 and 7, 2 and 6, 3 and 5.
// Cell 4 is the open hand. On false, *shape is left untouched, so the caller must not read it.
bool HandleCursor(int type, Qt::CursorShape* shape)
{
    static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,  Qt::SizeBDiagCursor,
                                             Qt::SizeHorCursor,   Qt::OpenHandCursor, Qt::SizeHorCursor,
                                             Qt::SizeBDiagCursor, Qt::SizeVerCursor,  Qt::SizeFDiagCursor};
    if (type < 0 || type > 8)
        return false;
    *shape = shapes[type];
    return true;
}

// The order is top left, top right, bottom left, bottom right, and CustomSizeLabel relies on it by
// index. For 100 x 80 the right marks start at x = 70 and the lower ones at y = 50.
QVector<QRect> CornerMarks(int w, int h)
{
    return {QRect(0, 0, 30, 30), QRect(w - 30, 0, 30, 30), QRect(0, h - 30, 30, 30),
            QRect(w - 30, h - 30, 30, 30)};
}

namespace
{
// Centre of a rectangle the integer way (QRect::center).
QPoint centre(const QRect& r)
{
    // QRect's right edge is left + width - 1, so a 12 wide rectangle at 0 has its centre at (0 +
    // 11) / 2 = 5.
    return r.center();
}
} // namespace

ScrollMarks ScrollBarMarks(Qt::Orientation orientation, const QRect& slider, const QRect& subPage,
                           const QRect& addPage)
{
    ScrollMarks m;
    if (orientation == Qt::Vertical) {
        // A slider 12 wide and 60 high at (0, 0) gives c = (6, 29), hh = 20 and hw = 2. The upper
        // chevron then runs (4, 14), (6, 9), (8, 14), and the grip goes from (5, 19) to (7, 39).
        const QPoint c = centre(slider) + QPoint(1, 0);
        const int hh = (slider.height() - 20) / 2;
        const int hw = (slider.width() - 8) / 2;
        const int top = c.y() - hh;
        const int bottom = c.y() + hh;
        m.chevronStart = {QPoint(c.x() - hw, top + 5), QPoint(c.x(), top), QPoint(c.x() + hw, top + 5)};
        m.chevronEnd = {QPoint(c.x() - hw, bottom - 5), QPoint(c.x(), bottom),
                        QPoint(c.x() + hw, bottom - 5)};
        const int g = (slider.width() - 10) / 2;
        m.grip = QRect(QPoint(c.x() - g, top + 10), QPoint(c.x() + g, bottom - 10));
        for (const QRect& page : {subPage, addPage}) {
            // The marker leaves about 5 pixels free at either end, so a page area of 10 or less
            // has no room for one. A height of 50 gives hs = 20.
            if (page.height() <= 10)
                continue;
            const QPoint p = centre(page) + QPoint(1, 0);
            const int hs = (page.height() - 10) / 2;
            m.pageMarkers.append(QRect(QPoint(p.x() - g, p.y() - hs), QPoint(p.x() + g, p.y() + hs)));
        }
        return m;
    }
    // The same construction turned by 90 degrees: the slider's width now sets the length and its
    // height the thickness.
    const QPoint c = centre(slider) + QPoint(0, 1);
    const int hw = (slider.width() - 20) / 2;
    const int hh = (slider.height() - 8) / 2;
    const int left = c.x() - hw;
    const int right = c.x() + hw;
    m.chevronStart = {QPoint(left + 5, c.y() - hh), QPoint(left, c.y()), QPoint(left + 5, c.y() + hh)};
    m.chevronEnd = {QPoint(right - 5, c.y() - hh), QPoint(right, c.y()), QPoint(right - 5, c.y() + hh)};
    const int g = (slider.height() - 10) / 2;
    m.grip = QRect(QPoint(left + 10, c.y() - g), QPoint(right - 10, c.y() + g));
    for (const QRect& page : {subPage, addPage}) {
        if (page.width() <= 10)
            continue;
        const QPoint p = centre(page);
        const int hs = (page.width() - 10) / 2;
        m.pageMarkers.append(QRect(QPoint(p.x() - hs, p.y() - g), QPoint(p.x() + hs, p.y() + g)));
    }
    return m;
}

} // namespace ControlRules
