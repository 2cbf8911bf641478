#include "windowmode/highlight/HighlightWidget.h"
#include "ui_HighlightWidget.h"

#include <QPainter>

HighlightWidget::HighlightWidget(QWidget* parent) : QDialog(parent), ui(new Ui::HighlightWidget)
{
    ui->setupUi(this);
}

HighlightWidget::~HighlightWidget()
{
    delete ui;
}

void HighlightWidget::InitWidget(double dpiRatio)
{
    m_dpiRatio = dpiRatio;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HighlightWidget::SetColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void HighlightWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    // The disc takes its size from the width alone; callers keep the window square.
    const QRectF area(0, 0, width(), height());
    const qreal radius = width() * 0.5;
    painter.drawEllipse(area.center(), radius, radius);
}
