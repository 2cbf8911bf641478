#pragma once

// The microphone level meter: the selected microphone's input level on the
// tool bars while the microphone panel or the settings dialog's device page
// is open. The meter's input is DevicesController's.

#include <QString>

#include <functional>

class DevicesController;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_WindowModeFloatingWidgetNew;
class SettingsController;
template <class T> class LazyPanel;

class MicLevelMeter
{
public:
    struct Parts {
        DevicesController* devices = nullptr;
        SettingsController* settings = nullptr;
        // The bars that show the level; the window's members.
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
    };
    struct Hooks {
        std::function<QString()> noMicrophone; // the list's "none" entry
        std::function<void(int percent)> levelShown;
    };

    MicLevelMeter(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    void show(int percent);
    // The meter follows the named microphone; none, or the "none" entry, leaves it.
    void follow(const QString& microphone);
    // On: the chosen microphone's level; off: the meter stops at 0.
    void run(bool on);
    // The settings' microphone chosen, and the meter on it.
    void choose(const QString& microphone);

private:
    Parts m_parts;
    Hooks m_hooks;
};
