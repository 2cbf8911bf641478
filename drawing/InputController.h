#pragma once

#include "drawing/WheelSteps.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>

// What the pointer, the pen and the keys leave behind from one input event
// for the next.
struct InputState {
    // where the input comes from
    bool m_bTabletEvent = false;  // the tablet pen is in use (proximity or middle button)
    bool m_bTouchFlag = false;    // a touch sequence is in progress on the window
    bool m_bMouseEvent22 = false; // a mouse press or move since the last mouse release
    int touchidx = 0;             // pen index of the mouse and the tablet pen

    // the press under way
    bool m_isClear = false; // the press closed a panel and must not draw
    bool m_bUndoCheck = true;
    bool m_bMouseHeld = false;    // a press came while a new zoom rendered in the background
    bool m_bCountDownEnd = false; // the next mouse release puts the countdown's cursor back
    int m_savedEventKind = 3;     // tool before a temporary hand tool
    QPoint m_lastMousePress;

    // double tap, double click and tap-and-hold
    QPoint m_dtab_pos;                // where the last double tap or double click was taken
    bool m_bAtDoubleTapPoint = false; // the mouse stands exactly at m_dtab_pos
    bool m_is_mdouble_click = false;
    bool m_isTapAndHoldGesture = false; // a tap-and-hold began and its menu is not handled yet
    int m_nTapAndHoldDistance = 0;      // the move distance when the last tap-and-hold finished

    // held keys
    bool m_bSpacePressed = false;
    bool m_bCtrlPressed = false;

    // the pen's samples and its eraser end
    double m_tabletPressure = 0.0;
    double m_tabletPrevPressure = 0.0;
    QPointF m_tabletPos;              // latest pen move handled, window pixels
    QPointF m_tabletPrevPos;          // the sample before it; also the last pen position
    bool m_bTabletEraserEnd = false;  // the eraser end switched the bar to the eraser
    QString m_tabletModeBeforeEraser; // the bar's mode then; the pen end brings it back

    // Text-entry cases 1 to 4 kept open while the on-screen keyboard resizes
    // the window, and those a later ordinary resize found open.
    bool m_is_tablet_func[4] = {};
    bool m_is_tablet_func_before[4] = {};
    bool m_bResizeLoginOper = false; // the upload panel's login stays open over a resize
};

// Keeps InputState; the window's input handlers change it through these
// methods, and each aspect that changed is told once.
class InputController : public QObject
{
    Q_OBJECT

public:
    const InputState& state() const { return m_state; }

    // where the input comes from
    void setTablet(bool on);
    void setTouch(bool on);
    void setMouseEvent22(bool on);
    void setTouchIndex(int pen);

    // the press under way
    void setClear(bool clear);
    void setUndoCheck(bool on);
    void setMouseHeld(bool held);
    void setCountDownEnd(bool on);
    void setSavedEventKind(int kind);
    void setLastMousePress(QPoint pos);

    // double tap, double click and tap-and-hold
    void setDoubleTapPos(QPoint pos);
    void setAtDoubleTapPoint(bool at);
    void setMouseDoubleClick(bool on);
    void setTapAndHold(bool on);
    void setTapAndHoldDistance(int distance);

    // held keys
    void setSpacePressed(bool down);
    void setCtrlPressed(bool down);
    // Whole wheel notches reached with this delta (WheelSteps).
    int addWheelDelta(int delta);
    void resetWheel();

    // The pen's first sample of a press, a handled move (its sample becomes
    // the previous one), and the eraser end turned over or back.
    void startTabletStroke(QPointF pos, double pressure);
    void setTabletSample(QPointF pos, double pressure);
    void finishTabletSample();
    void setTabletPrevPos(QPointF pos);
    void setTabletEraserEnd(bool on, const QString& modeBefore = QString());

    // The on-screen keyboard's text-entry cases.
    void setTabletFunc(int which, bool open);
    void setTabletFuncBefore(int which, bool open);
    void setResizeLoginOper(bool on);

signals:
    void sourceChanged();
    void pressChanged();
    void tapChanged();
    void keysChanged();
    void tabletChanged();
    void keyboardRoomChanged();

private:
    InputState m_state;
    WheelSteps m_wheelSteps; // fine wheel and touchpad deltas until a whole notch
};
