/*
 * Turns screen size, dpi and page count into the sizes and rectangles of the page list, and
 * decodes the row order that a drag leaves behind. The geometry functions are pure and truncate to
 * whole pixels unless they round on purpose. Reading an order tests whether undoing one move
 * restores 1, 2, 3 and so on.
 */
#include "panels/pagelist/PageListRules.h"

#include <cmath>

#include <QStringList>

namespace pagelist
{

QSize thumbSize(double dpi, int screenWidth, int screenHeight)
{
    // The guard below also keeps s from being a zero divisor. At dpi 1, a 1920x1080 screen gives
    // 420x236 and a 1080x1920 one gives 236x420.
    const int s = int(420 * dpi);
    if (screenWidth <= 0 || screenHeight <= 0 || s <= 0)
        return QSize(s, s);
    if (double(screenWidth) / s > double(screenHeight) / s)
        return QSize(s, int(s * double(screenHeight) / screenWidth + 0.5));
    return QSize(int(s * double(screenWidth) / screenHeight + 0.5), s);
}

QRect windowRect(double dpi, int screenWidth, QSize thumb)
{
    return QRect(0, 0, int(screenWidth - 20 * dpi), int(90 * dpi + thumb.height() + 35 * dpi));
}

QRect openedRect(double dpi, const QRect& window, int height)
{
    const int margin = int(25 * dpi);
    const int w = int(window.width() - 2 * 25 * dpi);
    return QRect(window.x() + margin, window.center().y() - height / 2, w, height);
}

ControlsX controlsX(double dpi, int w)
{
    // At dpi 1 and w 1000 the results are 335, 402, 469 and 536: steps of 67, a 62 wide control
    // plus a gap of 5. The third control sits on the middle of w.
    const double b = 62 * dpi;
    return {int((w - 5 * b) / 2 - 10 * dpi), int((w - 3 * b) / 2 - 5 * dpi), int((w - b) / 2),
            int((w + b) / 2 + 5 * dpi)};
}

QRect controlRect(double dpi, int x)
{
    return QRect(x, int(14 * dpi), int(62 * dpi), int(32 * dpi));
}

QRect backRect(double dpi, QSize widget)
{
    const int top = int(60 * dpi);
    return QRect(0, top, widget.width(), widget.height() - top);
}

QRect listRect(double dpi, QSize widget, int noteCount, int thumbWidth)
{
    // Rounded up: the list inside, its margins taken off, must hold every
    // thumbnail, or it shows a scroll bar for one page.
    const int c = int(std::ceil((noteCount + 1) * 8 * dpi + noteCount * thumbWidth));
    const int h = int(widget.height() - 60 * dpi - 10 * dpi);
    const int top = int(60 * dpi);
    // Three thumbnails of 236 at dpi 1 need 32 + 708 = 740, so a widget 1880 wide puts the list at
    // x 570. From the full width on, the list takes the whole widget and scrolls.
    if (c < widget.width())
        return QRect((widget.width() - c) / 2, top, c, h);
    return QRect(0, top, widget.width(), h);
}

namespace
{

bool inSequence(const QVector<int>& v)
{
    for (int i = 0; i < v.size(); ++i)
        if (v[i] != i + 1)
            return false;
    return true;
}

QVector<int> movedCopy(QVector<int> v, int from, int to)
{
    v.move(from, to);
    return v;
}

} // namespace

OrderMove readOrder(const QString& newOrder, int srcIndex, int noteCount)
{
    OrderMove r;
    QStringList parts = newOrder.split(QLatin1Char(','));
    // The trailing comma leaves one empty part, which would make the count differ from noteCount.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    const int n = parts.size();
    if (n != noteCount || n <= 0)
        return r;
    QVector<int> v(n);
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return r;
    }
    int c = -1;
    for (int i = 0; i < n && c < 0; ++i)
        if (v[i] != i + 1)
            c = i;
    if (c < 0)
        return r;
    // c is the first row out of place and F is where its page went. A duplicated number leaves
    // some page missing, so the lookup can give -1, which move() must not receive.
    const int F = v.indexOf(c + 1);
    if (F < 0)
        return r;
    int m = -1;
    for (int i = n - 1; i >= 0 && m < 0; --i)
        if (v[i] != i + 1)
            m = i;
    const int B = v.indexOf(m + 1);
    if (B < 0)
        return r;
    r.found = true;
    // A row dragged down is undone by moving F back to c: "2,3,1," with srcIndex 0 gives src 0,
    // dst 2. A row dragged up is undone from the other end: "3,1,2," with srcIndex 2 gives src 2,
    // dst 0. Swapped neighbours satisfy both tests, so srcIndex decides.
    if (inSequence(movedCopy(v, F, c)) && c == srcIndex) {
        r.moved = true;
        r.src = c;
        r.dst = F;
    } else if (inSequence(movedCopy(v, B, m)) && m == srcIndex) {
        r.moved = true;
        r.src = m;
        r.dst = B;
    }
    return r;
}

} // namespace pagelist
