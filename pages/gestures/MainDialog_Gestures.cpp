// Two-finger gestures on the page: the window's slots, worked by its
// gesture steps (pages/gestures/GestureWindow).

#include "mainwindow/Note_MainDialog.h"

// Like the slots below, hands its arguments unchanged to the object TouchGestures() returns. The
// gesture logic belongs there, so the window and direct callers take the same path.
void Note_MainDialog::SetShowView(bool show)
{
    TouchGestures().setShowView(show);
}

void Note_MainDialog::RouteGesture(QGestureEvent* ge)
{
    TouchGestures().route(ge);
}

void Note_MainDialog::processPinchZoom(QGestureEvent* ge)
{
    TouchGestures().pinchZoom(ge);
}

void Note_MainDialog::processPinchZoomFinish()
{
    TouchGestures().pinchZoomFinish();
}

// True means the gesture was committed and the pointer's release already requested through
// releaseAt.
bool Note_MainDialog::CommitObjectGestureOnTouchEnd(int x, int y)
{
    return TouchGestures().commitOnTouchEnd(x, y);
}

void Note_MainDialog::GestureTransformObject(double s, double a)
{
    TouchGestures().transformObject(s, a);
}

void Note_MainDialog::GestureTransformObject_Up(double a)
{
    TouchGestures().transformObjectUp(a);
}

void Note_MainDialog::GestureResizeObject_Up(double s)
{
    TouchGestures().resizeObjectUp(s);
}
