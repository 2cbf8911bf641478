/*
 * Computes the colours, rectangles and texts of the debug overlay from plain numbers, with no
 * state but a fixed colour table. A pointer outside the table gets an invalid colour or rectangle,
 * which the caller has to expect.
 */
#include "core/diagnostics/DebugOverlay.h"

#include <QtGlobal>

namespace debugoverlay
{

QColor pointerColor(int pointer)
{
    static const QColor colours[kPointers] = {
        {255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255}, {255, 255, 0, 255},
        {255, 0, 255, 255}, {0, 255, 255, 255}, {125, 0, 0, 255}, {0, 125, 0, 255},
        {0, 0, 125, 255},   {125, 125, 0, 255}, {0, 0, 0, 255}};
    return pointer >= 0 && pointer < kPointers ? colours[pointer] : QColor();
}

QRect logList1Rect(int W, int H, double r)
{
    // For a 1920 x 1080 window and r = 1 this gives x 1330, y 660, width 560 and height 360. List
    // 2 ends at 1280, which leaves a gap of 50.
    return QRect(W - W / 3 + 50, int(H - H / 3 - 60 * r), W / 3 - 80, H / 3);
}

QRect logList2Rect(int W, int H, double r)
{
    return QRect(50, int(H - H / 3 - 60 * r), W - W / 3 - 50, H / 3);
}

QString logLine(const QString& text, int value)
{
    return QStringLiteral("%1, %2").arg(text).arg(value);
}

QRect pointerLabelRect(int action, int pointer, int x, int y, int Ws, int Hs, double r)
{
    if (pointer < 0 || pointer >= kPointers || (action != 1 && action != 2))
        return QRect();
    const int px = qMax(x, 0);
    const int py = qMax(y, 0);
    int dx, dy, w, h;
    // At a distance of 330 both forms of dx give 10, so the label does not jump. With Ws 1920 and
    // x 1700, dx is -100 and an unscaled label spans 1600 to 1920.
    if (pointer == 0) {
        // The wide label keeps flush with the right and bottom edges near them.
        dx = Ws - x <= 330 ? Ws - x - 320 : 10;
        dy = Hs - y <= 40 ? Hs - y - 30 : 10;
        w = 320;
        h = 30;
    } else {
        // Narrow labels flip to the other side of the point: with Ws 1920 and x 1800 the unscaled
        // left edge is 1590.
        dx = x < Ws - 210 ? 10 : -210;
        dy = y < Hs - 40 ? 10 : -40;
        w = 200;
        h = 30;
    }
    if (action == 1)
        return QRect(int((px + dx) * r), int((py + dy) * r), int(w * r), int(h * r));
    return QRect(px + dx, py + dy, w, h);
}

QString shortText(int pointer, int x, int y)
{
    return QStringLiteral("Pen %1 : X=%2, Y=%3").arg(pointer).arg(x).arg(y);
}

QString longText(int x, int y, double msec, int count)
{
    return QStringLiteral("Pen %1 : X=%2, Y=%3, msec=%4, Cnt=%5")
        .arg(0)
        .arg(x)
        .arg(y)
        .arg(QString::number(msec, 'g', 6))
        .arg(count);
}

} // namespace debugoverlay
