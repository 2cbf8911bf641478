#pragma once

#include <QObject>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace devices
{

// Cameras and sound cards plugged in or out, from the kernel's device events
// (libudev, subsystems video4linux and sound), read on the GUI thread.
class DeviceMonitor : public QObject
{
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject* parent = nullptr);
    ~DeviceMonitor() override;

    // False when udev could not be reached; no events will then arrive.
    bool start();
    bool isRunning() const { return m_notifier != nullptr; }

signals:
    // action is "add" or "remove"; subsystem "video4linux" or "sound".
    void deviceChanged(const QString& subsystem, const QString& action, const QString& node);

private:
    void readEvents();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace devices
