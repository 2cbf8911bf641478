/*
 * Stores the state of the touch gestures field by field and tells listeners through one of three
 * signals, for the pinch, the pan or the object gesture. Nearly every setter hands its field and
 * the new value to setAndTell and emits when that returns true; the image setter has its own rule
 * because it takes ownership. The signals carry no values, so a slot reads what it needs from
 * state(). Setting several fields in a row can emit several times, and a slot may then see some of
 * them still old.
 */
#include "pages/gestures/GestureController.h"

#include "core/state/SetAndTell.h"

void GestureController::setPinchMode(bool v)
{
    if (setAndTell(m_state.m_bPinchMode, v))
        emit pinchChanged();
}

void GestureController::setPinchBegin(bool v)
{
    if (setAndTell(m_state.m_bPinchBegin, v))
        emit pinchChanged();
}

void GestureController::setPinchZooming(bool v)
{
    if (setAndTell(m_state.m_bPinchZooming, v))
        emit pinchChanged();
}

void GestureController::setPinchPreviewHeld(bool v)
{
    if (setAndTell(m_state.m_bPinchPreviewHeld, v))
        emit pinchChanged();
}

void GestureController::setPinchZoomJustFinished(bool v)
{
    if (setAndTell(m_state.m_bPinchZoomJustFinished, v))
        emit pinchChanged();
}

// Takes the image over and destroys the one held before, so a raw pointer taken from state() dies
// with this call. Null over null stays silent; every other call emits, since two images are not
// compared.
void GestureController::setCurrImageBack(std::unique_ptr<QImage> v)
{
    if (!v && !m_state.m_p_curr_image_back)
        return;
    m_state.m_p_curr_image_back = std::move(v);
    emit pinchChanged();
}

void GestureController::setPinchSrcRect(const QRect& v)
{
    if (setAndTell(m_state.m_pinch_src_rect, v))
        emit pinchChanged();
}

void GestureController::setPinchDot(const QPoint& v)
{
    if (setAndTell(m_state.m_pinch_dot, v))
        emit pinchChanged();
}

// The signal is about the pointer. Fields changed inside the shared PinchValues, such as
// centreShift during a pinch, pass no setter and emit nothing.
void GestureController::setPinch(const std::shared_ptr<struct PinchValues>& v)
{
    if (setAndTell(m_state.m_pinch, v))
        emit pinchChanged();
}

void GestureController::setPinchPreview(const QPointer<QWidget>& v)
{
    if (setAndTell(m_state.m_pinchPreview, v))
        emit pinchChanged();
}

void GestureController::setPanMode(bool v)
{
    if (setAndTell(m_state.m_bPanMode, v))
        emit panChanged();
}

void GestureController::setPanStarted(bool v)
{
    if (setAndTell(m_state.m_bPanStarted, v))
        emit panChanged();
}

void GestureController::setPanSum(const QPointF& v)
{
    if (setAndTell(m_state.m_pan_sum, v))
        emit panChanged();
}

void GestureController::setGestureActive(bool v)
{
    if (setAndTell(m_state.m_bGestureActive, v))
        emit objectGestureChanged();
}

void GestureController::setGestureAngle(double v)
{
    if (setAndTell(m_state.m_gesture_angle, v))
        emit objectGestureChanged();
}

void GestureController::setGestureScale(double v)
{
    if (setAndTell(m_state.m_gesture_scale, v))
        emit objectGestureChanged();
}
