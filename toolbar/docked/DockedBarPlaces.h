#pragma once

// The main window's side of the docked tool bars and the bottom page bar:
// which bars the menu location shows, where they stand after a resize or a
// zoom, their recording layout, and which bar a board-mode tool click came
// from. The location is the settings' record; the layout rules DockedLayout's.

#include "mainwindow/startup/LazyPanel.h"

#include <QVector>

#include <functional>

class BoardToolBar;
class Note_BottomToolbarWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class RecordingController;
class SettingsController;
class ToolsController;
class ViewController;
class QScrollBar;
class QWidget;

class DockedBarPlaces
{
public:
    struct Parts {
        QWidget* window = nullptr;
        SettingsController* settings = nullptr;
        const ViewController* view = nullptr;
        const RecordingController* recording = nullptr;
        const double* dpiRatio = nullptr; // the window's
        // The window's members, which it sets when it builds the bars.
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        LazyPanel<Note_BottomToolbarWidget>* pageBar = nullptr;
    };
    struct Hooks {
        std::function<void(int menuLocation)> logLocation; // the usage log names the bar
        std::function<QScrollBar*()> horizontalScrollBar;
        std::function<const ToolsController&()> tools;
    };

    DockedBarPlaces(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    // The bars are placed again whenever the window changes its size.
    void installPlacement();
    void setMenuLocation(int value, bool log);
    // After a zoom: bars along the scroll bars' edges clear them.
    void moveAdjust();
    // The record buttons follow the recording; side bars end level with the page bar.
    void adjustForRecording();
    void placeAfterResize();
    // The bars of the menu location in use, and the one a press at x came from.
    QVector<BoardToolBar*> menuBars() const;
    BoardToolBar* menuBarAt(int px) const;
    // Both docked bars always show the same tool, whichever is on screen.
    void checkDocked(int kind);
    void showColorSlot();

private:
    bool barShown(const QWidget* bar) const;
    void placePageBar(double bottomGap);
    void checkDockedColor(int n);

    Parts m_parts;
    Hooks m_hooks;
};
