#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// The arithmetic of two-finger gestures on the page: when a pinch becomes a
// zoom, the preview's source rectangle, the zoom and scroll a pinch ends at,
// the pan and swipe thresholds, and the frame and size of an object that two
// fingers scale and turn.
namespace GestureMath
{

constexpr double kPinchLow = 0.85;
constexpr double kPinchHigh = 1.15;
constexpr double kPanMode = 40.0;
constexpr double kSwipe = 50.0;
constexpr double kMaxScale = 6.0;

// A pinch factor outside 0.85 .. 1.15 (bounds included) begins a pinch zoom.
bool pinchLeavesDeadBand(double totalScale);
// Two fingers that moved 40 pixels either way make the gesture a pan.
bool panReached(QPointF sum);
// -1 previous page, +1 next page, 0 none.
int swipeDirection(QPointF sum);

// Kept from the beginning of one pinch zoom to its end.
struct PinchValues {
    double startScale = 1.0;
    double factorBase = 1.0;
    QPoint centre;      // window pixels
    QPoint startScroll; // scroll values at the beginning
    QPointF centreShift;
    QRect lastWipe; // window area of the last object preview
};

// The centre's movement for one update, with its sign for zooming in or out.
QPointF centreStep(QPointF centre, QPointF lastCentre, double f);
// The effective preview factor for a total scale factor.
double previewFactor(const PinchValues& v, double totalScale);
// The part of the preview source shown over a window of `window` size.
QRect previewSource(QPoint dot, QPointF shift, double f, QSize window);

// Where a pinch ends: the new zoom and the scroll values that keep the page
// point under the fingers in place.
struct PinchEnd {
    double scale = 1.0;
    bool same = false; // ended at the start scale
    QPoint scroll;
};
PinchEnd pinchEnd(const PinchValues& v, double totalScale);

// Angles: below 0 add 360, above 360 becomes |360 - a|; snapping to the
// four directions within 5 degrees (bounds excluded).
double normalizeAngle(double a);
double snapAngle(double a);

// The object frame in window pixels and scaled by s about its centre.
struct Frame {
    QPoint tl, br;
    QPoint centre;
};
Frame transformFrame(const QRect& work, double viewScale, int hv, int vv, double s);
// The square the previous preview is wiped in.
QRect wipeSquare(QPoint tl, QPoint br);

// The object's edges after scaling its frame by s, page units.
QRect resizedEdges(const QRect& work, double s);

// What a pan or pinch takes back of the drawing its first finger began with
// tool `kind`: the begun stroke of a pen or brush (when it has points to take
// back), the preview of a figure, or nothing for the other tools.
enum class TakeBack { Nothing, Stroke, Figure };
TakeBack takeBack(int kind, int rollbackCount);

} // namespace GestureMath
