#include "panels/blind/BlindGeometry.h"

BlindGeometry::Metrics BlindGeometry::metrics(double dpi)
{
    Metrics m;
    m.dpi = dpi;
    m.b = int(20 * dpi);
    m.e = int(30 * dpi);
    m.g = m.e;
    m.sliderW = 6 * m.e;
    m.m = int(135 * dpi);
    m.s = int(45 * dpi);
    return m;
}

void BlindGeometry::Reset(int W, int H)
{
    const int b = m_m.b;
    m_geom = QRect(0, 0, W, H);
    m_bars[Top] = QRect(0, 0, W, b);
    m_bars[Bottom] = QRect(0, H - b, W, b);
    m_bars[Left] = QRect(0, b, b, H - 2 * b);
    m_bars[Right] = QRect(W - b, b, b, H - 2 * b);
}

QRect BlindGeometry::handle(Edge edge) const
{
    const double dpi = m_m.dpi;
    const int b = m_m.b;
    const int s = m_m.s;
    const QRect& top = m_bars[Top];
    const QRect& bottom = m_bars[Bottom];
    const QRect& left = m_bars[Left];
    const QRect& right = m_bars[Right];
    switch (edge) {
    case Top:
        return QRect(int(top.width() / 2 - 22.5 * dpi), b, s, s);
    case Bottom:
        return QRect(int(bottom.width() / 2 - 22.5 * dpi), int(bottom.y() - 45 * dpi), s, s);
    case Left:
        return QRect(b, int(b + left.height() / 2 - 22.5 * dpi), s, s);
    case Right:
        return QRect(int(right.x() - 45 * dpi), int(right.height() / 2 + b - 22.5 * dpi), s, s);
    }
    return QRect();
}

BlindGeometry::Controls BlindGeometry::controls(QSize leftCaption) const
{
    const int e = m_m.e;
    const int g = m_m.g;
    Controls c;
    c.btnCloseL = QRect(e, e, e, e);
    // The caption is shrunk to its text and centred in the row.
    c.labelTransL = QRect(c.btnCloseL.right() + g, e + (e - leftCaption.height()) / 2, leftCaption.width(),
                          leftCaption.height());
    c.sliderTransL = QRect(c.labelTransL.right() + g, e, 6 * e, e);
    c.btnCloseR = QRect(m_geom.width() - 2 * e, e, e, e);
    c.sliderTransR = QRect(c.btnCloseR.left() - g - 6 * e, e, 6 * e, e);
    c.labelTransR = QRect(c.sliderTransR.left() - g - c.labelTransL.width(), e, c.labelTransL.width(), e);
    c.showRightCaption = c.labelTransR.left() >= c.sliderTransL.right() + g;
    c.showLeftCaption = c.btnCloseR.left() >= c.sliderTransL.right() + g;
    c.showRightClose = c.btnCloseR.left() >= c.btnCloseL.right() + g;
    return c;
}

bool BlindGeometry::Drag(Edge edge, int dx, int dy, QSize press)
{
    const int b = m_m.b;
    const int m = m_m.m;
    QRect& top = m_bars[Top];
    QRect& bottom = m_bars[Bottom];
    QRect& left = m_bars[Left];
    QRect& right = m_bars[Right];
    switch (edge) {
    case Top:
        // The blind moves under the pointer, so dy is the step since the last move.
        if (m_geom.height() - dy <= m)
            return false;
        m_geom.setTop(m_geom.top() + dy);
        bottom.moveTop(bottom.y() - dy);
        left.setHeight(left.height() - dy);
        right.setHeight(right.height() - dy);
        return true;
    case Bottom:
        if (press.height() + dy <= m)
            return false;
        m_geom.setHeight(press.height() + dy);
        bottom.moveTop(press.height() + dy - b);
        left.setHeight(press.height() + dy - b);
        right.setHeight(press.height() + dy - b);
        return true;
    case Left:
        if (m_geom.width() - dx <= m)
            return false;
        m_geom.setLeft(m_geom.left() + dx);
        right.moveLeft(right.x() - dx);
        top.setWidth(top.width() - dx);
        bottom.setWidth(bottom.width() - dx);
        return true;
    case Right:
        if (press.width() + dx <= m)
            return false;
        m_geom.setWidth(press.width() + dx);
        right.moveLeft(press.width() + dx - b);
        top.setWidth(press.width() + dx);
        bottom.setWidth(press.width() + dx);
        return true;
    }
    return false;
}

void BlindGeometry::Clamp(QSize parent)
{
    QRect& top = m_bars[Top];
    QRect& bottom = m_bars[Bottom];
    QRect& left = m_bars[Left];
    QRect& right = m_bars[Right];
    if (m_geom.y() < 0) {
        const int over = -m_geom.y();
        const int h = m_geom.y() + m_geom.height();
        m_geom = QRect(m_geom.x(), 0, m_geom.width(), h);
        bottom.moveTop(bottom.y() - over);
        left.setHeight(h);
        right.setHeight(h);
    }
    if (m_geom.y() + m_geom.height() > parent.height()) {
        const int h = parent.height() - m_geom.y();
        m_geom.setHeight(h);
        bottom.moveTop(h - bottom.height());
        left.setHeight(h);
        right.setHeight(h);
    }
    if (m_geom.x() < 0) {
        const int over = -m_geom.x();
        const int w = m_geom.x() + m_geom.width();
        m_geom = QRect(0, m_geom.y(), w, m_geom.height());
        right.moveLeft(right.x() - over);
        top.setWidth(w);
        bottom.setWidth(w);
    }
    if (m_geom.x() + m_geom.width() > parent.width()) {
        const int w = parent.width() - m_geom.x();
        m_geom.setWidth(w);
        right.moveLeft(w - right.width());
        top.setWidth(w);
        bottom.setWidth(w);
    }
}
