#include "recording/control/AreaRules.h"

#include <cmath>

namespace arearules
{

static int halfUp(int sum)
{
    return int(std::floor(sum / 2.0 + 0.5));
}

static QPoint mid(const QPoint& a, const QPoint& b)
{
    return QPoint(halfUp(a.x() + b.x()), halfUp(a.y() + b.y()));
}

QPoint handleReference(const QRect& f, Handle handle)
{
    switch (handle) {
    case TopLeft:
        return f.topLeft();
    case TopMid:
        return mid(f.topLeft(), f.topRight());
    case TopRight:
        return f.topRight();
    case MidLeft:
        return mid(f.topLeft(), f.bottomLeft());
    case MidRight:
        return mid(f.topRight(), f.bottomRight());
    case BtmLeft:
        return f.bottomLeft();
    case BtmMid:
        return mid(f.bottomLeft(), f.bottomRight());
    case BtmRight:
    default:
        return f.bottomRight();
    }
}

QRect dragHandle(const QRect& frame, Handle handle, const QPoint& p, const QSize& minimum)
{
    QRect r = frame;
    switch (handle) {
    case TopLeft:
        r.setTopLeft(p);
        break;
    case TopMid:
        r.setTop(p.y());
        break;
    case TopRight:
        r.setTopRight(p);
        break;
    case MidLeft:
        r.setLeft(p.x());
        break;
    case MidRight:
        r.setRight(p.x());
        break;
    case BtmLeft:
        r.setBottomLeft(p);
        break;
    case BtmMid:
        r.setBottom(p.y());
        break;
    case BtmRight:
    default:
        r.setBottomRight(p);
        break;
    }
    if (r.width() > minimum.width() && r.height() > minimum.height())
        return r;
    return QRect();
}

QRect pushInside(QRect f, const QRect& s)
{
    if (f.x() <= s.x())
        f.moveLeft(s.x());
    if (f.y() <= s.y())
        f.moveTop(s.y());
    if (f.x() + f.width() > s.right() + 1)
        f.moveLeft(s.right() - f.width() + 1);
    if (f.y() + f.height() > s.bottom() + 1)
        f.moveTop(s.bottom() - f.height() + 1);
    return f;
}

QRect cutInside(QRect f, const QRect& s)
{
    if (f.left() < s.left())
        f.setLeft(s.left());
    if (f.top() < s.top())
        f.setTop(s.top());
    if (f.right() > s.right())
        f.setWidth(s.right() + 1 - f.x());
    if (f.bottom() > s.bottom())
        f.setHeight(s.bottom() + 1 - f.y());
    f = pushInside(f, s);
    if (f.x() <= s.x())
        f.moveLeft(s.x());
    if (f.y() <= s.y())
        f.moveTop(s.y());
    return f;
}

QSize evenSize(const QSize& size)
{
    return QSize(size.width() - (size.width() & 1), size.height() - (size.height() & 1));
}

QRect clampToScreenSize(QRect rect, const QRect& screen)
{
    if (rect.width() > screen.width())
        rect.setWidth(screen.width());
    if (rect.height() > screen.height())
        rect.setHeight(screen.height());
    return rect;
}

QRect edgeGeometry(const QRect& recorded)
{
    return recorded.adjusted(-4, -4, 4, 4);
}

QPoint screenPopupPos(const QRect& bar, const QRect& screen, const QSize& popup, int buttonTop, int gap,
                      int buttonHeight)
{
    const int x =
        bar.center().x() > screen.center().x() ? bar.x() - gap - popup.width() : bar.x() + bar.width() + gap;
    const int y = buttonTop + buttonHeight / 2 - popup.height() / 2;
    return QPoint(x, y);
}

QRect firstAreaRect(const QRect& m)
{
    const int w = halfUp(m.width());
    const int h = halfUp(m.height());
    return QRect(m.x() + m.width() / 2 - w / 2, m.y() + m.height() / 2 - h / 2, w, h);
}

} // namespace arearules
