#pragma once

#include <QScrollBar>

// The main window's view scroll bars: the toolkit's bar with the program's
// arrow marks and grip painted over it. Orientation 1 is horizontal, 2
// vertical, as the window's construction passes it.
class CustomScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    CustomScrollBar(int orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
