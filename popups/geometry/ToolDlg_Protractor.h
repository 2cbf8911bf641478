#pragma once

#include "popups/geometry/CircularToolWindow.h"

namespace Ui
{
class ToolDlg_Protractor;
}

// The on-screen protractor: a 360-degree scale on the rim; the rotation and
// span handles set the two arms of an angle, which its menu draws.
class ToolDlg_Protractor : public CircularToolWindow
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 181;

    explicit ToolDlg_Protractor(QWidget* parent);
    ~ToolDlg_Protractor() override;

    Ui::ToolDlg_Protractor* form() const { return ui; }

signals:
    void Protractor_DrawLine(QPoint P1, QPoint P2);
    void Protractor_DrawArc(QRect rect, int start, int end);

public slots:
    void OptMenu_DrawLine();

protected:
    QVector<MenuEntry> menuEntries() const override;
    QPen outlinePen() const override { return QPen(Qt::black, 1); }
    QPen discPen() const override { return QPen(Qt::black, 1); }
    void drawScale(QPainter& p) override;
    void drawCentreMarks(QPainter& p) override;

private:
    Ui::ToolDlg_Protractor* ui;
};
