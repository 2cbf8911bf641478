/*
 * Works out where the parts of the floating bar go and how a press turns into a drag or a glide.
 * Compute lists the buttons in order, sizes the bar from that list, then walks it downwards to
 * hand out rectangles. The layout functions keep no state; FloatingDrag does, and expects press,
 * then move, then release.
 */
#include "toolbar/FloatingLayout.h"

#include <QtMath>

namespace FloatingLayout
{

namespace
{

// Truncates toward zero: 25 at ratio 1.5 gives 37.
int scaled(int factor, double ratio)
{
    return int(factor * ratio);
}

// Qt's bottom and right: the last pixel row or column inside.
int bottomOf(const QRect& r)
{
    return r.y() + r.height() - 1;
}
int rightOf(const QRect& r)
{
    return r.x() + r.width() - 1;
}

} // namespace

Metrics::Metrics(double r)
    : ratio(r), button(scaled(40, r)), pad(scaled(5, r)), group(scaled(80, r)), arrow(scaled(28, r)),
      env(scaled(24, r)), page(scaled(25, r)), column(scaled(50, r)), gap2(scaled(2, r)), gap3(scaled(3, r)),
      gap4(scaled(4, r)), ten(scaled(10, r)), timeHeight(scaled(17, r)), timeWidth(scaled(42, r)),
      micHeight(scaled(6, r))
{
}

// Room for a page button and a gap on both sides of the column. At ratio 1 this is 2 * (3 + 25) +
// 50 = 106.
int Metrics::barWidth() const
{
    return int(2 * (gap3 + page) + 50.0 * ratio);
}

// The height sum must match the walk below it: m.ten stands for the pads around the colour group.
// At ratio 1 with no options there are 6 buttons, so the column is 240 + 28 + 80 + 10 + 10 = 368
// high and the bar 426.
Result Compute(const Metrics& m, const Options& o)
{
    Result result;
    QVector<Item> column = {Select, Pen, Erase, Undo};
    if (o.expanded)
        column << Figure << Zoom << Capture;
    if (o.camera)
        column << PreviewSH;
    column << WinMode;
    if (o.recording)
        column << RecPause;
    column << Record;
    const int n = column.size();
    result.buttonCount = n;

    // The add button sits under undo in every form of the bar.
    int columnHeight = n * m.button + m.arrow + m.group + m.ten + 2 * m.pad;
    if (o.recording)
        columnHeight += m.timeHeight + m.micHeight;
    const int width = m.barWidth();
    result.barSize = QSize(width, columnHeight + m.arrow + m.env + m.gap4 + m.gap2);

    const QRect bar1(width / 2 - m.column / 2, m.gap2 + m.env, m.column, columnHeight);
    result.rects[Bar1] = bar1;
    const QRect bar2(bar1.x(), bottomOf(bar1) + m.gap4, m.column, m.arrow);
    result.rects[Bar2] = bar2;
    result.rects[Env] = QRect(bar1.x(), 0, m.env, m.env);
    result.rects[FileEnv] = QRect(bar1.x() + m.env + m.gap2, 0, m.env, m.env);

    const int x = bar1.x() + m.pad;
    int y = bar1.y() + m.pad;
    // Advances the shared y, so the rectangles depend on the order of calls.
    auto place = [&](Item item) {
        result.rects[item] = QRect(x, y, m.button, m.button);
        y += m.button;
    };
    for (Item item : column) {
        place(item);
        if (item == Pen) {
            y += m.pad;
            result.rects[ColGroup] = QRect(x, y, m.button, m.group);
            result.rects[Col1] = QRect(x, y, m.button, m.button);
            result.rects[Col2] = QRect(x, y + m.button, m.button, m.button);
            y += m.group + m.pad;
        }
        if (item == Undo) {
            result.rects[AddMenu] = QRect(x, y, m.button, m.arrow);
            y += m.arrow;
        }
    }
    // Time and level start where the loop left y, so this must follow it.
    if (o.recording) {
        const int timeX = int(bar1.x() + 4 * m.ratio);
        result.rects[RecTime] = QRect(timeX, y, m.timeWidth, m.timeHeight);
        result.rects[Mic] = QRect(timeX, y + m.timeHeight, m.timeWidth, m.micHeight);
    }
    result.rects[MinMax] = QRect(bar2.x() + m.pad, bar2.y(), m.button, m.arrow);
    PlacePageButtons(m, bar1, result.rects[WinMode].y(), result);
    return result;
}

// A 40 by 80 group at ratio 1 gives min(20, 40 / 2) = 20.
int ColourGroupRadius(QSize group, double ratio)
{
    return qMax(0, qMin(int(20 * ratio), qMin(group.width(), group.height()) / 2));
}

// Prev and PageList sit at x = 0, Next and PageAdd right of the column. With baseY 100 at ratio 1
// the upper pair covers rows 100 to 124 and the lower pair starts at 127.
void PlacePageButtons(const Metrics& m, const QRect& bar1, int baseY, Result& result)
{
    const int sideX = rightOf(bar1) + m.gap3;
    result.rects[Prev] = QRect(0, baseY, m.page, m.page);
    result.rects[Next] = QRect(sideX, baseY, m.page, m.page);
    const int lowerY = bottomOf(result.rects[Prev]) + m.gap3;
    result.rects[PageList] = QRect(0, lowerY, m.page, m.page);
    result.rects[PageAdd] = QRect(sideX, lowerY, m.page, m.page);
}

QRect BottomGap(const QRect& label, const QRect& widget, int gap)
{
    return QRect(widget.x(), bottomOf(label) - gap - widget.height(), widget.width(), widget.height());
}

// The right and bottom limits are applied last, so they decide when the bar is larger than its
// parent.
QPoint KeepInside(QPoint pos, QSize bar, QSize parent)
{
    if (pos.x() <= 0)
        pos.setX(0);
    if (pos.y() <= 0)
        pos.setY(0);
    if (pos.x() + bar.width() > parent.width())
        pos.setX(parent.width() - bar.width());
    if (pos.y() + bar.height() > parent.height())
        pos.setY(parent.height() - bar.height());
    return pos;
}

// A purely vertical drag goes right: a parent 1920 wide and a bar 106 wide give x = 1812.
QPoint GlideTarget(QPoint start, QPoint end, int parentWidth, int barWidth)
{
    if (end.x() < start.x())
        return QPoint(2, end.y());
    return QPoint(parentWidth - barWidth - 2, end.y());
}

} // namespace FloatingLayout

void FloatingDrag::press(QPoint point, QPoint barPos)
{
    m_pressPoint = point;
    m_pressBarPos = barPos;
    m_distance = 0.0;
    m_pressed = true;
}

// A step of exactly 40 does not start a drag, while (30, 30), about 42.4 long, does. Once
// dragging, even a one-pixel step moves the bar.
FloatingDrag::Move FloatingDrag::move(QPoint point, QPoint barPos)
{
    Move result;
    if (!m_pressed)
        return result;
    const QPoint step = point - m_pressPoint;
    m_distance = qSqrt(double(step.x()) * step.x() + double(step.y()) * step.y());
    if (m_distance > kDragThreshold && !m_dragging) {
        m_dragging = true;
        result.started = true;
    }
    if (m_dragging) {
        result.moveBar = true;
        // The step is added to the bar's current position, since the press point moves along with
        // the bar.
        result.barPos = barPos + step;
    }
    result.consume = m_pressPoint.x() > 0 && m_pressPoint.y() > 0;
    return result;
}

// Uses the length of the last step, not the whole path, so a slow drag across the screen does not
// glide but a quick flick can.
FloatingDrag::Release FloatingDrag::release(bool glideSwitch, double glideDistance)
{
    Release result;
    result.distance = m_distance;
    result.pressBarPos = m_pressBarPos;
    if (m_dragging) {
        result.wasDragging = true;
        result.glide = glideSwitch && m_distance >= glideDistance;
    }
    m_dragging = false;
    m_pressed = false;
    m_pressPoint = QPoint(0, 0);
    return result;
}
