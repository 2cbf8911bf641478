#include "panels/CustomScrollBar.h"

#include "panels/controls/CustomControls.h"

#include <QDebug>
#include <QPainter>

CustomScrollBar::CustomScrollBar(int orientation, QWidget* parent)
    : QScrollBar(orientation == 1 ? Qt::Horizontal : Qt::Vertical, parent)
{
    qDebug() << "CustomScrollBar | Constructor | orientation :" << orientation;
}

void CustomScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    QPainter p(this);
    PaintScrollBarMarks(p, *this);
}
