#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

#include <QObject>

// Touch gestures on the page: pinch zoom, pan and an object turned or sized.
struct GestureState {
    bool m_bPinchMode = false;
    bool m_bPinchBegin = false;
    bool m_bPinchZooming = false;
    bool m_bPinchPreviewHeld = false;
    bool m_bPinchZoomJustFinished = false;
    std::unique_ptr<QImage> m_p_curr_image_back; // the pinch preview's source
    QRect m_pinch_src_rect;
    QPoint m_pinch_dot;
    std::shared_ptr<struct PinchValues> m_pinch; // kept from a pinch's beginning to its end
    QPointer<QWidget> m_pinchPreview;            // paints the preview under the panels
    bool m_bPanMode = false;
    bool m_bPanStarted = false;
    QPointF m_pan_sum;
    bool m_bGestureActive = false;
    double m_gesture_angle = 0;
    double m_gesture_scale = 1.0;
};

// Owns the gestures' state; it changes only through the methods below, each
// telling its aspect.
class GestureController : public QObject
{
    Q_OBJECT

public:
    const GestureState& state() const { return m_state; }

    void setPinchMode(bool v);
    void setPinchBegin(bool v);
    void setPinchZooming(bool v);
    void setPinchPreviewHeld(bool v);
    void setPinchZoomJustFinished(bool v);
    void setCurrImageBack(std::unique_ptr<QImage> v);
    void setPinchSrcRect(const QRect& v);
    void setPinchDot(const QPoint& v);
    void setPinch(const std::shared_ptr<struct PinchValues>& v);
    void setPinchPreview(const QPointer<QWidget>& v);
    void setPanMode(bool v);
    void setPanStarted(bool v);
    void setPanSum(const QPointF& v);
    void setGestureActive(bool v);
    void setGestureAngle(double v);
    void setGestureScale(double v);

signals:
    // The pinch zoom began, moved, was held or ended.
    void pinchChanged();
    // The pan began, moved or ended.
    void panChanged();
    // An object gesture began, turned or sized the object, or ended.
    void objectGestureChanged();

private:
    GestureState m_state;
};
