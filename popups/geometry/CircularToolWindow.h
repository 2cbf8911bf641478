#pragma once

#include "popups/geometry/CircularShape.h"
#include "popups/geometry/GeometryToolWindow.h"

#include <QPen>

class QPainter;

// The body the protractor and the compass share: a translucent disc in a
// square that turns with the tool, the rotation and span handles outside the
// rim, four corner handles and the menu handle. The tools add their scale,
// centre marks and menu entries.
class CircularToolWindow : public GeometryToolWindow
{
    Q_OBJECT

public:
    CircularToolWindow(QWidget* parent, int minWidth);

    const CircularShape& shape() const { return m_shape; }

protected:
    struct Handles {
        QLabel* angle;
        QLabel* span;
        QLabel* topLeft;
        QLabel* topRight;
        QLabel* bottomRight;
        QLabel* bottomLeft;
        QLabel* menu;
    };
    // Styles and places the form's handles; call once from the constructor.
    void setupBody(const Handles& handles);

    virtual QPen outlinePen() const = 0;
    virtual QPen discPen() const = 0;
    // Drawn with the origin at the centre, turned by A.
    virtual void drawScale(QPainter& p) = 0;
    virtual void drawCentreMarks(QPainter& p) = 0;

    QPolygon buildMaskPolygon() const override { return m_shape.maskPolygon(); }
    QRect toolRect() const override { return m_shape.rect; }
    void setToolRect(const QRect& r) override { m_shape.rect = r; }
    int rotation() const override { return m_shape.angle; }
    bool spanHeld() const override { return m_shape.spanning; }
    bool resizeActive() const override { return m_corner != CircularShape::NoCorner; }
    void resizeStep(const QRect& atPress, int dx, int dy) override;
    void rotateTo(QPoint pointer) override { m_shape.pointRotation(pointer); }
    void setRotating(bool on) override { m_shape.rotating = on; }
    void releaseExtra() override { m_workRect = QRect(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    CircularShape m_shape;
    CircularShape::Corner m_corner = CircularShape::NoCorner;

private:
    void placeHandles();

    Handles m_handles{};
};
