#pragma once

#include "popups/geometry/CircularToolWindow.h"

namespace Ui
{
class ToolDlg_Compass;
}

// The on-screen compass: a 10-degree ring and a millimetre scale along one
// radius; its menu draws the circle, the arc through the span, or the rest of
// the circle.
class ToolDlg_Compass : public CircularToolWindow
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 161;

    explicit ToolDlg_Compass(QWidget* parent);
    ~ToolDlg_Compass() override;

    Ui::ToolDlg_Compass* form() const { return ui; }

signals:
    void Compass_DrawArc(QRect rect, int start, int end);
    void Compass_DrawEllipse(QRect rect);

public slots:
    void OptMenu_DrawEllipse();
    void OptMenu_DrawArc();
    void OptMenu_DrawArc_reverse();

protected:
    QVector<MenuEntry> menuEntries() const override;
    QPen outlinePen() const override { return QPen(Qt::black, 2); }
    QPen discPen() const override { return QPen(Qt::white, 1); }
    void drawScale(QPainter& p) override;
    void drawCentreMarks(QPainter& p) override;

private:
    Ui::ToolDlg_Compass* ui;
};
