#include "panels/CustomScrollBar.h"

CustomScrollBar::CustomScrollBar(int orientation, QWidget* parent)
    : QScrollBar(orientation == 1 ? Qt::Horizontal : Qt::Vertical, parent)
{
}
