#pragma once

// Cameras and microphones: the engine's device logs read into the device
// lists and capability records, and their refresh after a hot-plug notice,
// which the bars and the settings follow. The lists are DevicesController's.

#include <QString>

#include <functional>

class DevicesController;
class Note_WindowModeFloatingWidgetNew;
class SettingsController;
class WindowModeController;
class QWidget;

class DeviceProbe
{
public:
    struct Parts {
        // Keeps the user's preview preference while no camera is there.
        QWidget* window = nullptr;
        DevicesController* devices = nullptr;
        SettingsController* settings = nullptr;
        const WindowModeController* windowMode = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr; // the window's member
    };
    struct Hooks {
        std::function<bool()> engineLoaded;
        std::function<QString()> noMicrophone; // the list's "none" entry
        // The lists changed: told to the settings and the camera button.
        std::function<void(bool cameraAvailable)> devicesChanged;
        // The main menu placed again for the bars the cameras allow.
        std::function<void()> menuFollows;
    };

    DeviceProbe(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    void readLists();
    void readCapabilities();
    // Empties the lists and records and probes them again (engine loaded).
    void probe();
    // After a hot-plug notice: read again, choose again, tell.
    void refresh();

private:
    Parts m_parts;
    Hooks m_hooks;
};
