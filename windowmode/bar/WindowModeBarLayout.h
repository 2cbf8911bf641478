#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Geometry of the window-mode tool bar: the settings row on top, the dark body
// with the tool column, and the tray and shrink buttons below. Every scaled
// length is truncated on its own before it is added to anything, so the bar
// lines up on fractional ratios.
namespace WindowModeBarLayout
{

// Truncation of k times the ratio.
inline int U(double k, double ratio)
{
    return int(k * ratio);
}

enum Item {
    Mouse,
    Pen,
    ColGroup,
    Col1,
    Col2,
    EraseAll,
    Erase,
    Capture,
    Preview,
    Screen,
    Record,
    RecPause,
    RecTime,
    Mic,
    Back,
    Env,
    Exit,
    Tray,
    Shrink,
    Bar1,
    Bar2,
    ItemCount
};

// The fourteen objects of the tool column that the relayouts move.
const QVector<Item>& ColumnItems();

// ---- static layout ------------------------------------------------------------

struct Placement {
    bool placed = false; // the geometry is set
    QRect rect;
    int show = -1; // 1 shown, 0 hidden, -1 left as it is
};

struct StaticLayout {
    QSize bar;
    QVector<Placement> items = QVector<Placement>(ItemCount);
};

// The layout set without animation when window mode starts; recording adds
// pause, time and level, a hidden preview button takes no place.
StaticLayout ComputeStatic(double ratio, bool recording, bool preview);

// ---- animated relayouts -------------------------------------------------------

// Layouts by the value the bar keeps for the running one.
enum Mode { NoRecordShrink = 1, NoRecordBasic = 2, RecordShrink = 3, RecordBasic = 4 };

Mode SelectMode(bool shrink, bool recording);

// Height of the dark body and of the whole bar in a layout.
int BodyHeight(Mode mode, double ratio, bool preview);
int BarHeight(Mode mode, double ratio, bool preview);
// The bar keeps x, width and bottom edge and takes the new height.
QRect ResizedBar(const QRect& bar, int height);
// Targets of the two background labels; their current widths come in.
QRect Bar1Target(Mode mode, double ratio, bool preview, int bar1Width);
QRect Bar2Target(Mode mode, double ratio, bool preview, int bar2Width);

// The zero-size point just below the dark body that the buttons fly from.
QRect FlyPoint(const QRect& bar1, double ratio);

// One object of the second step: flown from the fly point, put in place at
// once, or collapsed to 0 x 0 at its position.
struct Target {
    enum How { Fly, Instant, Collapse };
    Item item;
    How how;
    QRect rect; // for Collapse only x and y count, and only when `at` is set
    bool at = false;
};

// The second step of a layout, in the order the objects start; empty for the
// shrunk layout without recording, which places only the record button.
QVector<Target> SecondStep(Mode mode, const QRect& bar1, double ratio, bool preview);

// Where the record button goes in the shrunk layout without recording.
QRect ShrunkRecordRect(const QRect& bar1, double ratio);
QRect TrayRect(const QRect& bar1, double ratio);
QRect ShrinkRect(const QRect& bar1, double ratio);

// ---- placement on the desktop ---------------------------------------------------

// After a drag: the bar pushed inside the screen, each edge tested in turn on
// the position the earlier tests left.
QPoint PushInside(const QRect& bar, const QRect& screen);
// After a relayout: a bar whose top is above the screen moves down to it.
QPoint BelowScreenTop(const QRect& bar, const QRect& screen);

} // namespace WindowModeBarLayout

// Tells a drag of the window-mode bar from a click: a move of more than ten
// pixels (Manhattan) from the last position starts it.
class WindowModeBarDrag
{
public:
    static constexpr int kThreshold = 10;

    struct Move {
        bool started = false; // the drag began with this move
        bool moveBar = false; // move the bar by `delta`
        QPoint delta;
        bool consume = false;
    };

    void press(QPoint globalPos) { m_pressPos = globalPos; }
    // `enabled` is whether the bar takes input.
    Move move(QPoint globalPos, bool enabled);
    // True when the release ended a drag; it is then consumed.
    bool release();

    bool dragging() const { return m_dragging; }
    int moveLength() const { return m_moveLength; }
    QPoint pressPos() const { return m_pressPos; }

private:
    bool m_dragging = false;
    QPoint m_pressPos;
    int m_moveLength = 0;
};
