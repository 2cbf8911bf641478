#include "drawing/InputController.h"

#include "core/state/SetAndTell.h"

void InputController::setTablet(bool on)
{
    if (setAndTell(m_state.m_bTabletEvent, on))
        emit sourceChanged();
}

void InputController::setTouch(bool on)
{
    if (setAndTell(m_state.m_bTouchFlag, on))
        emit sourceChanged();
}

void InputController::setMouseEvent22(bool on)
{
    if (setAndTell(m_state.m_bMouseEvent22, on))
        emit sourceChanged();
}

void InputController::setTouchIndex(int pen)
{
    if (setAndTell(m_state.touchidx, pen))
        emit sourceChanged();
}

void InputController::setClear(bool clear)
{
    if (setAndTell(m_state.m_isClear, clear))
        emit pressChanged();
}

void InputController::setUndoCheck(bool on)
{
    if (setAndTell(m_state.m_bUndoCheck, on))
        emit pressChanged();
}

void InputController::setMouseHeld(bool held)
{
    if (setAndTell(m_state.m_bMouseHeld, held))
        emit pressChanged();
}

void InputController::setCountDownEnd(bool on)
{
    if (setAndTell(m_state.m_bCountDownEnd, on))
        emit pressChanged();
}

void InputController::setSavedEventKind(int kind)
{
    if (setAndTell(m_state.m_savedEventKind, kind))
        emit pressChanged();
}

void InputController::setLastMousePress(QPoint pos)
{
    if (setAndTell(m_state.m_lastMousePress, pos))
        emit pressChanged();
}

void InputController::setDoubleTapPos(QPoint pos)
{
    if (setAndTell(m_state.m_dtab_pos, pos))
        emit tapChanged();
}

void InputController::setAtDoubleTapPoint(bool at)
{
    if (setAndTell(m_state.m_bAtDoubleTapPoint, at))
        emit tapChanged();
}

void InputController::setMouseDoubleClick(bool on)
{
    if (setAndTell(m_state.m_is_mdouble_click, on))
        emit tapChanged();
}

void InputController::setTapAndHold(bool on)
{
    if (setAndTell(m_state.m_isTapAndHoldGesture, on))
        emit tapChanged();
}

void InputController::setTapAndHoldDistance(int distance)
{
    if (setAndTell(m_state.m_nTapAndHoldDistance, distance))
        emit tapChanged();
}

void InputController::setSpacePressed(bool down)
{
    if (setAndTell(m_state.m_bSpacePressed, down))
        emit keysChanged();
}

void InputController::setCtrlPressed(bool down)
{
    if (setAndTell(m_state.m_bCtrlPressed, down))
        emit keysChanged();
}

int InputController::addWheelDelta(int delta)
{
    return m_wheelSteps.add(delta);
}

void InputController::resetWheel()
{
    m_wheelSteps.reset();
}

void InputController::startTabletStroke(QPointF pos, double pressure)
{
    m_state.m_tabletPrevPos = pos;
    m_state.m_tabletPrevPressure = pressure;
    emit tabletChanged();
}

void InputController::setTabletSample(QPointF pos, double pressure)
{
    m_state.m_tabletPos = pos;
    m_state.m_tabletPressure = pressure;
    emit tabletChanged();
}

void InputController::finishTabletSample()
{
    m_state.m_tabletPrevPos = m_state.m_tabletPos;
    m_state.m_tabletPrevPressure = m_state.m_tabletPressure;
    emit tabletChanged();
}

void InputController::setTabletPrevPos(QPointF pos)
{
    if (setAndTell(m_state.m_tabletPrevPos, pos))
        emit tabletChanged();
}

void InputController::setTabletEraserEnd(bool on, const QString& modeBefore)
{
    const bool changed = setAndTell(m_state.m_bTabletEraserEnd, on);
    if (on && setAndTell(m_state.m_tabletModeBeforeEraser, modeBefore))
        emit tabletChanged();
    else if (changed)
        emit tabletChanged();
}

void InputController::setTabletFunc(int which, bool open)
{
    if (which >= 0 && which < 4 && setAndTell(m_state.m_is_tablet_func[which], open))
        emit keyboardRoomChanged();
}

void InputController::setTabletFuncBefore(int which, bool open)
{
    if (which >= 0 && which < 4 && setAndTell(m_state.m_is_tablet_func_before[which], open))
        emit keyboardRoomChanged();
}

void InputController::setResizeLoginOper(bool on)
{
    if (setAndTell(m_state.m_bResizeLoginOper, on))
        emit keyboardRoomChanged();
}
