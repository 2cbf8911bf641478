#include "windowmode/bar/WindowModeBarLayout.h"

#include <cstdlib>

namespace WindowModeBarLayout
{

namespace
{

// The scaled lengths of one ratio, each truncated on its own.
struct Lengths {
    explicit Lengths(double r)
        : B(U(40, r)), s2(U(2, r)), s4(U(4, r)), s5(U(5, r)), s6(U(6, r)), s10(U(10, r)), s17(U(17, r)),
          s24(U(24, r)), s28(U(28, r)), s42(U(42, r)), s50(U(50, r)), s80(U(80, r))
    {
    }
    int B, s2, s4, s5, s6, s10, s17, s24, s28, s42, s50, s80;
};

void put(StaticLayout& l, Item item, const QRect& rect, int show = 1)
{
    l.items[item].placed = true;
    l.items[item].rect = rect;
    l.items[item].show = show;
}

void showOnly(StaticLayout& l, Item item, bool show)
{
    l.items[item].show = show ? 1 : 0;
}

} // namespace

const QVector<Item>& ColumnItems()
{
    static const QVector<Item> items = {Mouse,   Pen,    ColGroup, Col1,     Col2,    EraseAll, Erase,
                                        Preview, Screen, Record,   RecPause, RecTime, Mic,      Back};
    return items;
}

StaticLayout ComputeStatic(double ratio, bool recording, bool preview)
{
    const Lengths s(ratio);
    const int B = s.B;
    StaticLayout l;

    put(l, Env, QRect(0, 0, s.s24, s.s24));
    put(l, Exit, QRect(s.s2 + s.s24, 0, s.s24, s.s24));
    const int T = s.s2 + s.s24;

    int H = 8 * B + 2 * s.s5 + s.s10 + s.s6 + s.s17 + s.s80;
    if (!preview)
        H -= B;
    if (!recording)
        H -= s.s6 + s.s17 + B;
    put(l, Bar1, QRect(0, T, s.s50, H));
    showOnly(l, Screen, recording);

    const int X = s.s5;
    int y = T + s.s5;
    put(l, Mouse, QRect(X, y, B, B));
    put(l, Pen, QRect(X, y + B, B, B));
    y += 2 * B + s.s5;
    put(l, ColGroup, QRect(X, y, B, s.s80));
    put(l, Col1, QRect(X, y, B, B));
    put(l, Col2, QRect(X, y + B, B, B));
    y += s.s80 + s.s5;
    put(l, EraseAll, QRect(X, y, B, B));
    y += B;
    put(l, Erase, QRect(X, y, B, B));
    showOnly(l, Capture, false);
    if (preview) {
        y += B;
        put(l, Preview, QRect(X, y, B, B));
    } else {
        showOnly(l, Preview, false);
    }
    y += B;

    if (recording) {
        put(l, RecPause, QRect(X, y, B, B));
        put(l, Record, QRect(X, y + B, B, B));
        put(l, RecTime, QRect(X, y + B + s.s17, B, B));
        put(l, Mic, QRect(X, y + B + s.s17 + s.s6, B, B));
        put(l, Back, QRect(X, y + B + s.s17 + s.s6 + B, B, B));
    } else {
        showOnly(l, RecPause, false);
        showOnly(l, RecTime, false);
        showOnly(l, Mic, false);
        put(l, Record, QRect(X, y, B, B));
        put(l, Back, QRect(X, y + B, B, B));
    }

    const QRect bar1 = l.items[Bar1].rect;
    put(l, Bar2, QRect(0, bar1.y() + bar1.height() + s.s2, s.s50, s.s28), 0);
    put(l, Tray, QRect(0, bar1.bottom() + s.s2, s.s24, s.s24));
    put(l, Shrink, QRect(T, bar1.bottom() + s.s2, s.s24, s.s24));
    l.bar = QSize(s.s50, H + 2 * T);
    return l;
}

Mode SelectMode(bool shrink, bool recording)
{
    if (recording)
        return shrink ? RecordShrink : RecordBasic;
    return shrink ? NoRecordShrink : NoRecordBasic;
}

int BodyHeight(Mode mode, double ratio, bool preview)
{
    const Lengths s(ratio);
    switch (mode) {
    case NoRecordBasic:
        return (preview ? 7 : 6) * s.B + s.s10 + 2 * s.s5 + s.s80;
    case NoRecordShrink:
        return s.B + 2 * s.s5;
    case RecordBasic:
        return (preview ? 8 : 7) * s.B + s.s10 + 2 * s.s5 + s.s80 + s.s17 + s.s6;
    case RecordShrink:
        return 2 * s.B + 2 * s.s5 + s.s17 + s.s6;
    }
    return 0;
}

int BarHeight(Mode mode, double ratio, bool preview)
{
    const Lengths s(ratio);
    return s.s24 + s.s2 + BodyHeight(mode, ratio, preview) + s.s4 + s.s28;
}

QRect ResizedBar(const QRect& bar, int height)
{
    return QRect(bar.x(), bar.y() + bar.height() - height, bar.width(), height);
}

QRect Bar1Target(Mode mode, double ratio, bool preview, int bar1Width)
{
    const Lengths s(ratio);
    const int width = mode == RecordShrink ? s.s50 : bar1Width;
    return QRect(0, s.s24 + s.s2, width, BodyHeight(mode, ratio, preview));
}

QRect Bar2Target(Mode mode, double ratio, bool preview, int bar2Width)
{
    const Lengths s(ratio);
    const bool recording = mode == RecordBasic || mode == RecordShrink;
    const int width = recording ? s.s50 : bar2Width;
    return QRect(0, s.s24 + s.s2 + BodyHeight(mode, ratio, preview) + s.s4, width, s.s28);
}

QRect FlyPoint(const QRect& bar1, double ratio)
{
    return QRect(bar1.width() / 2, bar1.y() + bar1.height() - 1 + U(50, ratio), 0, 0);
}

QVector<Target> SecondStep(Mode mode, const QRect& bar1, double ratio, bool preview)
{
    const Lengths s(ratio);
    const int B = s.B;
    const int x = bar1.x() + s.s5;
    const int by = bar1.y();
    auto fly = [&](Item item, int offset, int w, int h) {
        return Target{item, Target::Fly, QRect(x, by + offset, w, h)};
    };
    auto collapse = [](Item item) { return Target{item, Target::Collapse, QRect()}; };

    QVector<Target> out;
    if (mode == NoRecordShrink)
        return out;
    if (mode == RecordShrink) {
        out << fly(RecPause, s.s5, B, B) << fly(Record, s.s5 + B, B, B)
            << fly(RecTime, s.s5 + 2 * B, s.s42, s.s17) << fly(Mic, s.s5 + 2 * B + s.s17, s.s42, s.s6);
        return out;
    }

    out << fly(Mouse, s.s5, B, B) << fly(Pen, s.s5 + B, B, B) << fly(ColGroup, 2 * s.s5 + 2 * B, B, s.s80)
        << fly(Col1, 2 * s.s5 + 2 * B, B, B) << fly(Col2, 2 * s.s5 + 3 * B, B, B)
        << fly(EraseAll, 3 * s.s5 + 4 * B, B, B) << fly(Erase, 3 * s.s5 + 5 * B, B, B);
    out << (preview ? fly(Preview, 3 * s.s5 + 6 * B, B, B) : collapse(Preview));
    out << collapse(Screen);
    // The first row under the preview button (or under the eraser without it).
    const int row = 3 * s.s5 + (preview ? 7 : 6) * B;
    if (mode == NoRecordBasic) {
        const Target record = fly(Record, row, B, B);
        out << record;
        for (Item item : {RecPause, RecTime, Mic})
            out << Target{item, Target::Collapse, QRect(record.rect.topLeft(), QSize(0, 0)), true};
        out << fly(Back, row + B, B, B);
    } else {
        const int time = row + 2 * B;
        out << fly(RecPause, row, B, B) << fly(Record, row + B, B, B) << fly(RecTime, time, s.s42, s.s17)
            << fly(Mic, time + s.s17, s.s42, s.s6) << fly(Back, time + s.s17 + s.s6, B, B);
    }
    return out;
}

QRect ShrunkRecordRect(const QRect& bar1, double ratio)
{
    const int B = U(40, ratio);
    return QRect(bar1.x() + U(5, ratio), bar1.y() + U(5, ratio), B, B);
}

QRect TrayRect(const QRect& bar1, double ratio)
{
    const int s24 = U(24, ratio);
    return QRect(0, bar1.bottom() + U(2, ratio), s24, s24);
}

QRect ShrinkRect(const QRect& bar1, double ratio)
{
    const int s24 = U(24, ratio);
    const int s2 = U(2, ratio);
    return QRect(s24 + s2, bar1.bottom() + s2, s24, s24);
}

QPoint PushInside(const QRect& bar, const QRect& screen)
{
    int x = bar.x();
    int y = bar.y();
    if (x <= screen.x())
        x = screen.x();
    if (y <= screen.y())
        y = screen.y();
    if (x + bar.width() > screen.right())
        x = screen.right() - bar.width();
    if (y + bar.height() > screen.bottom())
        y = screen.bottom() - bar.height();
    return QPoint(x, y);
}

QPoint BelowScreenTop(const QRect& bar, const QRect& screen)
{
    return QPoint(bar.x(), bar.y() < screen.y() ? screen.y() : bar.y());
}

} // namespace WindowModeBarLayout

WindowModeBarDrag::Move WindowModeBarDrag::move(QPoint globalPos, bool enabled)
{
    Move m;
    const QPoint d = globalPos - m_pressPos;
    m_moveLength = std::abs(d.x()) + std::abs(d.y());
    if (m_moveLength > kThreshold && !m_dragging) {
        m_dragging = true;
        m.started = true;
    }
    if (m_dragging && enabled) {
        m.moveBar = true;
        m.delta = d;
        m_pressPos = globalPos;
    }
    m.consume = m_pressPos.x() > 0 && m_pressPos.y() > 0;
    return m;
}

bool WindowModeBarDrag::release()
{
    if (!m_dragging)
        return false;
    m_dragging = false;
    m_pressPos = QPoint(0, 0);
    return true;
}
