#pragma once

// The recording's time on the bars and in the tray: each tick of the record
// clock, the text of a start or resume, and the end of the tick task.

#include <QString>

#include <functional>

class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_WindowModeFloatingWidgetNew;
class QAction;
class RecordingController;
class SettingsController;

class RecordTimeView
{
public:
    // The bars and the tray entry are made after the view: asked each time.
    struct Parts {
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        std::function<Note_HorizontalWidget*()> firstBar;
        std::function<Note_HorizontalWidget*()> secondBar;
        std::function<Note_FloatingWidgetNew*()> floatingBar;
        std::function<Note_WindowModeFloatingWidgetNew*()> windowModeBar;
        std::function<QAction*()> trayTime; // null while the tray has no entry
    };

    void setParts(Parts parts);

    // The text every bar and the tray show.
    void showText(const QString& text);
    // One tick: the time, its blink while paused, and the stop when due.
    void tick();
    // The tick task has ended: the time goes back to zero and off the bar.
    void ended();

private:
    Parts m_parts;
};
