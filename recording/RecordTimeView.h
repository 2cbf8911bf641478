#pragma once

// The recording's time on the bars and in the tray: each tick of the record
// clock, the text of a start or resume, and the end of the tick task.

#include <QString>

#include <memory>

class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_WindowModeFloatingWidgetNew;
class QAction;
class RecordingController;
class SettingsController;

class RecordTimeView
{
public:
    struct Parts {
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
    };
    // The bars and the tray entry are made after the view: asked each time.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual Note_HorizontalWidget* firstBar() const = 0;
        virtual Note_HorizontalWidget* secondBar() const = 0;
        virtual Note_FloatingWidgetNew* floatingBar() const = 0;
        virtual Note_WindowModeFloatingWidgetNew* windowModeBar() const = 0;
        // Null while the tray has no entry.
        virtual QAction* trayTime() const = 0;
    };

    RecordTimeView();
    ~RecordTimeView();

    void setParts(Parts parts, std::unique_ptr<Reads> reads);

    // The text every bar and the tray show.
    void showText(const QString& text);
    // One tick: the time, its blink while paused, and the stop when due.
    void tick();
    // The tick task has ended: the time goes back to zero and off the bar.
    void ended();

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
