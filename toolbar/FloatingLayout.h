#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Geometry of the floating tool bar: the column of tool buttons on its dark
// background, the settings row above it, the arrow button below and the four
// page buttons at its sides. Every scaled size is truncated on its own before
// it is added to anything.
namespace FloatingLayout
{

// Sizes of the bar for one DPI ratio.
struct Metrics {
    explicit Metrics(double ratio);
    double ratio;
    int button; // tool buttons, square
    int pad;
    int group; // height of the colour group
    int arrow;
    int env;  // settings buttons, square
    int page; // page buttons, square
    int column;
    int gap2, gap3, gap4;
    int ten;
    int timeHeight, timeWidth;
    int micHeight;
    int barWidth() const;
};

// Widgets the column procedure places.
enum Item {
    Select,
    Pen,
    ColGroup,
    Col1,
    Col2,
    Erase,
    Undo,
    AddMenu, // arrow-high: opens the geometry tools, spotlight, blind, pictures
    Figure,
    Zoom,
    Capture,
    PreviewSH,
    WinMode,
    RecPause,
    Record,
    RecTime,
    Mic,
    Bar1,
    Bar2,
    Env,
    FileEnv,
    MinMax,
    Prev,
    Next,
    PageList,
    PageAdd,
    ItemCount
};

struct Options {
    bool expanded = false;
    bool camera = false;    // the camera-preview button has a place
    bool recording = false; // pause button, time and level are shown
};

// Where every widget goes; an empty rectangle means the widget is hidden.
struct Result {
    QSize barSize;
    int buttonCount = 0; // buttons placed in the column
    QVector<QRect> rects = QVector<QRect>(ItemCount);
    QRect operator[](Item item) const { return rects[item]; }
    bool visible(Item item) const { return !rects[item].isEmpty(); }
};

Result Compute(const Metrics& m, const Options& options);

// Corner radius of the colour group of `group`'s size: 20 scaled, in whole
// pixels, never over half its shorter side (a style sheet draws no rounding
// at all for a larger one).
int ColourGroupRadius(QSize group, double ratio);

// Rectangles of the four page buttons beside a column at `baseY`.
void PlacePageButtons(const Metrics& m, const QRect& bar1, int baseY, Result& result);

// `widget` keeps x and size and moves up so that its top is `gap` plus its
// height above the bottom of `label`.
QRect BottomGap(const QRect& label, const QRect& widget, int gap);

// The bar's top-left pulled back inside its parent, the left and top edges
// winning over the right and bottom ones only where the bar is too big.
QPoint KeepInside(QPoint pos, QSize bar, QSize parent);

// End of a glide: the left edge (x = 2) when the drag went left, else the right
// edge less 2 pixels; the vertical position of the drop stays.
QPoint GlideTarget(QPoint start, QPoint end, int parentWidth, int barWidth);

} // namespace FloatingLayout

// Tells a drag of the floating bar from a click on one of its buttons. Points
// are in the coordinates of the widget that took the press; since that widget
// moves with the bar, the distance during a drag is the pointer's last step.
class FloatingDrag
{
public:
    static constexpr double kDragThreshold = 40.0;

    struct Move {
        bool started = false; // the drag began with this move
        bool moveBar = false; // put the bar at `barPos`
        QPoint barPos;
        bool consume = false;
    };
    struct Release {
        bool wasDragging = false; // the release ends a drag and is consumed
        bool glide = false;       // glide to an edge instead of staying put
        QPoint pressBarPos;
        double distance = 0.0;
    };

    void press(QPoint point, QPoint barPos);
    Move move(QPoint point, QPoint barPos);
    Release release(bool glideSwitch, double glideDistance);

    bool pressed() const { return m_pressed; }
    bool dragging() const { return m_dragging; }
    double distance() const { return m_distance; }
    QPoint pressPoint() const { return m_pressPoint; }

private:
    QPoint m_pressPoint;
    QPoint m_pressBarPos;
    double m_distance = 0.0;
    bool m_pressed = false;
    bool m_dragging = false;
};
