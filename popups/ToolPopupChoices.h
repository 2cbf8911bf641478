#pragma once

// The pen, figure and eraser popups' choices kept in the settings: put back
// on the popups at start and read from them again before the settings are
// written.

#include "mainwindow/startup/LazyPanel.h"

class Note_EraseWidgetNew;
class Note_FigureWidgetNew;
class Note_PenWidgetNew;
class SettingsController;

class ToolPopupChoices
{
public:
    // The window's popups by instance.
    struct Parts {
        SettingsController* settings = nullptr;
        LazyPanel<Note_PenWidgetNew>* pens = nullptr;
        LazyPanel<Note_FigureWidgetNew>* figures = nullptr;
        LazyPanel<Note_EraseWidgetNew>* erasers = nullptr;
    };
    explicit ToolPopupChoices(const Parts& parts) : m_parts(parts) {}

    void restore();
    void store();

private:
    Parts m_parts;
};
