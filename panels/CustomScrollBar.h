#pragma once

#include <QScrollBar>

// The main window's view scroll bars. Orientation 1 is horizontal, 2 vertical,
// as the window's construction passes it.
class CustomScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    CustomScrollBar(int orientation, QWidget* parent);
};
