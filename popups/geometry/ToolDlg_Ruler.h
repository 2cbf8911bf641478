#pragma once

#include "popups/geometry/GeometryToolWindow.h"
#include "popups/geometry/RulerShape.h"

namespace Ui
{
class ToolDlg_Ruler;
}

// The on-screen ruler: a translucent bar with a millimetre scale on its top
// edge; its menu draws along the top edge, the middle or the bottom edge.
class ToolDlg_Ruler : public GeometryToolWindow
{
    Q_OBJECT

public:
    explicit ToolDlg_Ruler(QWidget* parent);
    ~ToolDlg_Ruler() override;

    const RulerShape& shape() const { return m_shape; }
    Ui::ToolDlg_Ruler* form() const { return ui; }

signals:
    void Ruler_DrawLine(QPoint P1, QPoint P2);

public slots:
    void OptMenu_DrawTopLine();
    void OptMenu_DrawMidLine();
    void OptMenu_DrawBottomLine();

protected:
    QVector<MenuEntry> menuEntries() const override;
    QPolygon buildMaskPolygon() const override { return m_shape.maskPolygon(); }
    QRect toolRect() const override { return m_shape.rect; }
    void setToolRect(const QRect& r) override { m_shape.rect = r; }
    int rotation() const override { return m_shape.angle; }
    bool resizeActive() const override { return m_leftHeld || m_rightHeld; }
    void resizeStep(const QRect& atPress, int dx, int dy) override;
    void rotateTo(QPoint pointer) override;
    void setRotating(bool on) override;
    void afterInit() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeHandles();

    Ui::ToolDlg_Ruler* ui;
    RulerShape m_shape;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    // The lines as last painted; the menu entries draw these.
    RulerShape::Line m_top;
    RulerShape::Line m_mid;
    RulerShape::Line m_bottom;
};
