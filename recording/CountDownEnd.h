#pragma once

// The end of a recording's countdown in the window: the overlay and its bar
// take input again, the cursor the countdown kept comes back and the window
// takes the keyboard again.

#include "mainwindow/startup/LazyPanel.h"

class CountDownWidget;
class InputController;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class QWidget;

class CountDownEnd
{
public:
    // The overlay and its bar are the window's members, which it may set later.
    struct Parts {
        QWidget* window = nullptr;
        LazyPanel<CountDownWidget>* countDown = nullptr;
        Note_WindowModeDialog* const* overlay = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        InputController* pointer = nullptr;
    };

    void setParts(const Parts& parts) { m_parts = parts; }

    // mode 0: an area countdown, which kept the overlay from taking input.
    void completed(int mode);
    // Puts back the window cursor the countdown kept.
    void restoreCursor();

private:
    Parts m_parts;
};
