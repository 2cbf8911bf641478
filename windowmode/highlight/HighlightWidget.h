#pragma once

#include <QColor>
#include <QDialog>

namespace Ui
{
class HighlightWidget;
}

// The cursor highlight: a click-through window that paints one filled disc
// as wide as itself. The main window places, sizes, colours and shows it.
class HighlightWidget : public QDialog
{
    Q_OBJECT

public:
    explicit HighlightWidget(QWidget* parent = nullptr);
    ~HighlightWidget() override;

    void InitWidget(double dpiRatio);
    void SetColor(QColor color);
    QColor Color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::HighlightWidget* ui;
    QColor m_color{255, 255, 0, 128};
    double m_dpiRatio = 1.0;
};
