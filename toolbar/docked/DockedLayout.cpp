#include "toolbar/docked/DockedLayout.h"

namespace DockedLayout
{

Metrics::Metrics(double r)
    : ratio(r), B(int(40 * r)), S(int(24 * r)), M(int(5 * r)), D(int(2 * r)), G(int(15 * r)), C(int(120 * r)),
      P(int(85 * r)), T(int(42 * r)), H(int(50 * r)), E(int(60 * r)), L(int(10 * r)), h1(int(17 * r)),
      h2(int(6 * r))
{
}

int CoveredDepth(double ratio)
{
    const Metrics m(ratio);
    return m.M + m.E + m.M;
}

namespace
{

// Places items one after another along the bar's main direction, from the
// inside corner of a group label.
class Run
{
public:
    Run(Result& r, QPoint start, bool across) : m_r(r), m_pos(start), m_across(across) {}

    // An item `length` long in the run and `thickness` across it.
    void put(Item item, int length, int thickness)
    {
        m_r.rects[item] = m_across ? QRect(m_pos.x(), m_pos.y(), length, thickness)
                                   : QRect(m_pos.x(), m_pos.y(), thickness, length);
        skip(length);
    }
    void skip(int length) { m_across ? m_pos.rx() += length : m_pos.ry() += length; }
    QPoint pos() const { return m_pos; }

private:
    Result& m_r;
    QPoint m_pos;
    bool m_across; // true: left to right; false: top to bottom
};

int toolsLength(const Metrics& m)
{
    return 2 * m.M + 4 * m.B + m.C + m.L;
}

// Group 1: select, pen, the colour group with its three buttons, eraser, undo.
void toolGroup(const Metrics& m, Result& r, QPoint inner, bool across)
{
    Run run(r, inner, across);
    run.put(Select, m.B, m.B);
    run.put(Pen, m.B, m.B);
    run.skip(m.M);
    const QPoint colours = run.pos();
    run.put(ColGroup, m.C, m.B);
    Run col(r, colours, across);
    col.put(Col1, m.B, m.B);
    col.put(Col2, m.B, m.B);
    col.put(Col3, m.B, m.B);
    run.skip(m.M);
    run.put(Erase, m.B, m.B);
    run.put(Undo, m.B, m.B);
}

// Group 3: capture, figure, zoom, then the geometry tools, spotlight and blind.
void captureGroup(const Metrics& m, Result& r, QPoint inner, bool across)
{
    Run run(r, inner, across);
    run.put(Capture, m.B, m.B);
    run.put(Figure, m.B, m.B);
    run.put(Zoom, m.B, m.B);
    run.put(Tool, m.B, m.B);
    run.put(Spot, m.B, m.B);
    run.put(Blind, m.B, m.B);
}

int captureLength(const Metrics& m)
{
    return 2 * m.M + 6 * m.B;
}

} // namespace

Result Row(const Metrics& m, bool isRec, bool isCamera)
{
    Result r;
    r.rects[Env] = QRect(0, m.M, m.S, m.S);
    r.rects[FileEnv] = QRect(0, m.M + m.D + m.S, m.S, m.S);

    const int p1 = toolsLength(m);
    r.rects[Bar1] = QRect(m.S + m.D, m.M, p1, m.H);
    toolGroup(m, r, r[Bar1].topLeft() + QPoint(m.M, m.M), true);

    const int p2 = 2 * m.M + 4 * m.B + m.P;
    r.rects[Bar2] = QRect(r[Bar1].x() + p1 + m.G, m.M, p2, m.H);
    Run pages(r, r[Bar2].topLeft() + QPoint(m.M, m.M), true);
    pages.put(Prev, m.B, m.B);
    pages.put(PageInfo, m.P, m.B);
    pages.put(Next, m.B, m.B);
    pages.put(PageList, m.B, m.B);
    pages.put(AddPage, m.B, m.B);

    const int p3 = captureLength(m);
    r.rects[Bar3] = QRect(r[Bar2].x() + p2 + m.G, m.M, p3, m.H);
    captureGroup(m, r, r[Bar3].topLeft() + QPoint(m.M, m.M), true);

    const int x5 = r[Bar3].x() + p3 + m.G;
    Run rec(r, QPoint(x5 + m.M, 2 * m.M), true);
    if (isCamera)
        rec.put(PreviewSH, m.B, m.B);
    if (isRec)
        rec.put(RecPause, m.B, m.B);
    rec.put(Record, m.B, m.B);
    if (isRec) {
        const int x = rec.pos().x();
        r.rects[RecTime] = QRect(x, int(16 * m.ratio), m.T, m.h1);
        r.rects[Mic] = QRect(x, int(36 * m.ratio), m.T, m.h2);
        rec.skip(m.T);
    }
    rec.put(WinMode, m.B, m.B);
    const int p5 = rec.pos().x() + m.M - x5;
    r.rects[Bar5] = QRect(x5, m.M, p5, m.H);

    r.barSize = QSize(m.S + m.D + p1 + m.G + p2 + m.G + p3 + m.G + p5, m.E);
    return r;
}

Result Column(const Metrics& m, bool isRec, bool isCamera)
{
    Result r;
    r.rects[Env] = QRect(m.M, 0, m.S, m.S);
    r.rects[FileEnv] = QRect(m.M + m.D + m.S, 0, m.S, m.S);

    const int p1 = toolsLength(m);
    r.rects[Bar1] = QRect(m.M, m.S + m.D, m.H, p1);
    toolGroup(m, r, r[Bar1].topLeft() + QPoint(m.M, m.M), false);

    const int p3 = captureLength(m);
    r.rects[Bar3] = QRect(m.M, r[Bar1].y() + p1 + m.G, m.H, p3);
    captureGroup(m, r, r[Bar3].topLeft() + QPoint(m.M, m.M), false);

    const int y5 = r[Bar3].y() + p3 + m.G;
    Run rec(r, QPoint(2 * m.M, y5 + m.M), false);
    if (isCamera)
        rec.put(PreviewSH, m.B, m.B);
    if (isRec)
        rec.put(RecPause, m.B, m.B);
    rec.put(Record, m.B, m.B);
    if (isRec) {
        const int x = int(m.M + 4 * m.ratio);
        const int y = rec.pos().y();
        r.rects[RecTime] = QRect(x, y, m.T, m.h1);
        r.rects[Mic] = QRect(x, y + m.h1, m.T, m.h2);
        rec.skip(m.h1 + m.h2);
    }
    rec.put(WinMode, m.B, m.B);
    const int p5 = rec.pos().y() + m.M - y5;
    r.rects[Bar5] = QRect(m.M, y5, m.H, p5);

    r.barSize = QSize(m.E, m.S + m.D + p1 + m.G + p3 + m.G + p5);
    return r;
}

QPoint Place(int code, QPoint c, QSize size, double ratio)
{
    const int w = size.width();
    const int h = size.height();
    const double edge = 5 * ratio;
    switch (code) {
    case Top:
        return QPoint(c.x() - w / 2, int(edge));
    case Bottom:
        return QPoint(c.x() - w / 2, int(2 * c.y() - (edge + h)));
    case Left:
        return QPoint(int(edge), c.y() - h / 2);
    case Right:
        return QPoint(int(2 * c.x() - (edge + w)), c.y() - h / 2);
    default:
        return QPoint();
    }
}

PageBar PageBarLayout(double r, bool simple)
{
    PageBar p;
    const int B = int(40 * r);
    const int W = int(255 * r);
    const int H = int(50 * r);
    const int L = int(85 * r);
    const int m = int(5 * r);
    p.button = B;
    if (simple) {
        p.barSize = QSize(L, H);
        p.pageInfo = QRect(0, 0, L, H);
        return p;
    }
    p.barSize = QSize(W, H);
    p.prev = QRect(m, m, B, B);
    p.pageInfo = QRect(p.prev.x() + B, m, L, B);
    p.next = QRect(p.pageInfo.x() + L, m, B, B);
    p.pageList = QRect(p.next.x() + B, m, B, B);
    p.addPage = QRect(p.pageList.x() + B, m, B, B);
    return p;
}

QPoint PageBarPos(QSize window, QSize bar, double bottomGap)
{
    return QPoint(window.width() / 2 - bar.width() / 2, int(window.height() - bar.height() - bottomGap));
}

Followers SelectFollowers(int menuLocation, int px, int windowWidth)
{
    Followers f;
    const int half = windowWidth / 2;
    if (menuLocation >= 1 && menuLocation <= 4) {
        f.floating = true;
    } else if (menuLocation == 5) {
        f.docked1 = f.docked2 = true;
    } else if (menuLocation == 6) {
        f.floating = true;
        f.docked2 = px < half;
        f.docked1 = px > half;
    }
    return f;
}

MenuPlan PlanFor(int value)
{
    MenuPlan p;
    p.pageBar = value > 2;
    switch (value) {
    case 1:
    case 2:
    case 3:
    case 4:
        p.barsKnown = true;
        p.docked1 = true;
        p.code1 = value - 1;
        break;
    case 5:
        p.barsKnown = true;
        p.floating = true;
        p.pageBarSimple = true;
        break;
    case 6:
        p.barsKnown = true;
        p.docked1 = true;
        p.docked2 = true;
        p.code1 = Left;
        p.code2 = Right;
        break;
    default:
        break;
    }
    return p;
}

double FitRatio(double ratio, QSize window, int menuLocation)
{
    const MenuPlan plan = PlanFor(menuLocation);
    if (!plan.docked1 || window.isEmpty())
        return ratio;
    const bool row = plan.code1 == Top || plan.code1 == Bottom;
    const int room = row ? window.width() : window.height();
    const auto fits = [&](double r) {
        const Metrics m(r);
        const QSize bar = (row ? Row(m, true, true) : Column(m, true, true)).barSize;
        return (row ? bar.width() : bar.height()) + 2 * int(5 * r) <= room;
    };
    double r = ratio;
    while (!fits(r) && r > 0.25)
        r -= 0.01;
    return r;
}

double BarRatio(double screenRatio, QSize window, int menuLocation)
{
    return FitRatio(screenRatio, window, menuLocation);
}

} // namespace DockedLayout
