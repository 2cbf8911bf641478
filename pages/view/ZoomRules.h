#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class EventStore;

// The arithmetic of zooming and scrolling the page view: limits, steps, the
// zoom rectangle and dragging the page. View sizes are at zoom 1.0.
namespace ZoomRules
{

// Largest zoomed width x height x 3 bytes a page image may take.
constexpr double kMemoryLimit = 1073676288;
constexpr double kStepIn = 0.2;
constexpr double kStepOut = 0.35;
constexpr double kCeiling = 6.0;
constexpr double kFloorOut = 1.00001;

// Whether a view of w x h zoomed by s stays within the memory limit (the
// product is taken in single precision, as the limit was measured).
bool fitsMemory(int w, int h, float s);

// What a zoom command does.
struct Decision {
    enum Kind { None, Fixed, Step, RectTool, Refused };
    Kind kind = None;
    double value = 0; // the new factor (Fixed) or the step (Step)
};
// kind: the event kind 18..24 of the command.
Decision decide(int kind, double scale, double fit, int viewW, int viewH);

// Factor of the rectangle dragged from (x1, y1) to (x2, y2) in view pixels.
struct RectZoom {
    QRect rect;    // normalised, at least 1 x 1
    double sw = 0; // factor along each axis
    double sh = 0;
    float s2 = 0;    // min(sw, sh) rounded to two decimals
    bool ok = false; // within the factor ceiling and the memory limit
    QRect end;       // where the rectangle's picture grows to
};
RectZoom zoomRect(int x1, int y1, int x2, int y2, double scale, double fit, int viewW, int viewH,
                  QSize currSize);
// Scroll values that show the kept rectangle after its zoom by s.
QPoint rectScroll(const QRect& r, double scale, double s, int hValue, int vValue, int viewW, int viewH);

// The scroll bars after a zoom to s of a composed page of `page` pixels in a
// view of view pixels. `byWidth`: a PDF page fitted by width, which scrolls
// vertically even at 1.0 (`fitted` its size at the fit, `fit` the fit's
// factor). `keep` holds the scroll position `at`, else the view centres.
struct Bar {
    int pageStep = 0;
    int max = 0;
    int value = 0;
    bool visible = false;
};
struct Bars {
    Bar h;
    Bar v;
};
Bars zoomBars(double s, QSize page, QSize view, bool byWidth, QSizeF fitted, double fit, bool keep,
              QPoint at);

// A drag of d view pixels at the zoom, snapped to whole page units.
int snapDrag(int d, double scale);

// A source of srcW x srcH fitted into a box, aligned 0 centre, 1 left, 2 right.
QSize fitSizeAligned(int boxW, int boxH, int srcW, int srcH, QPoint* offset, int align);

// Event kind of a zoom command name; 3 (free pen) for any other name.
int kindOf(const QString& name);

// Objects of every pen on the note created at `note` (a board without any
// has nothing to drag into view).
int objectsOn(const EventStore& store, const QString& note);

} // namespace ZoomRules
