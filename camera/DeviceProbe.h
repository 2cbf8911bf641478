#pragma once

// Cameras and microphones: the engine's device logs read into the device
// lists and capability records, and their refresh after a hot-plug notice,
// which the bars and the settings follow. The lists are DevicesController's.
// What the window does then it is asked by the signals.

#include <QObject>
#include <QString>

#include <memory>

class DevicesController;
class Note_WindowModeFloatingWidgetNew;
class SettingsController;
class WindowModeController;
class QWidget;

class DeviceProbe : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        // Keeps the user's preview preference while no camera is there.
        QWidget* window = nullptr;
        DevicesController* devices = nullptr;
        SettingsController* settings = nullptr;
        const WindowModeController* windowMode = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr; // the window's member
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual bool engineLoaded() const = 0;
        virtual QString noMicrophone() const = 0; // the list's "none" entry
    };

    DeviceProbe(const Parts& parts, std::unique_ptr<Reads> reads);
    ~DeviceProbe() override;

    void readLists();
    void readCapabilities();
    // Empties the lists and records and probes them again (engine loaded).
    void probe();
    // After a hot-plug notice: read again, choose again, tell.
    void refresh();

signals:
    // The lists changed: told to the settings and the camera button.
    void devicesChanged(bool cameraAvailable);
    // The main menu placed again for the bars the cameras allow.
    void menuFollowWanted();

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
