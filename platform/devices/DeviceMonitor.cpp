/*
 * Turns udev hotplug events into a Qt signal. start() builds a chain of udev context, monitor and
 * socket notifier; the event loop then calls readEvents whenever the monitor's socket has data.
 * The notifier is made last, so its presence marks a monitor that is running.
 */
#include "platform/devices/DeviceMonitor.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace devices
{

DeviceMonitor::DeviceMonitor(QObject* parent) : QObject(parent) {}

DeviceMonitor::~DeviceMonitor()
{
    // The notifier watches a descriptor the monitor owns, so it goes before the monitor closes it.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool DeviceMonitor::start()
{
    if (m_notifier)
        return true;
    m_udev = udev_new();
    if (!m_udev)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor)
        return false;
    if (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "video4linux", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "sound", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0)
        return false;
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return false;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DeviceMonitor::readEvents);
    return true;
}

void DeviceMonitor::readEvents()
{
    // One wake-up may stand for several queued events, so read until none is left.
    while (udev_device* dev = udev_monitor_receive_device(m_monitor)) {
        const QString action = QString::fromLatin1(udev_device_get_action(dev));
        const QString subsystem = QString::fromLatin1(udev_device_get_subsystem(dev));
        const char* node = udev_device_get_devnode(dev);
        const QString nodeName = node ? QString::fromLocal8Bit(node) : QString();
        // The strings udev returned belong to dev; they are copied into QStrings before this
        // releases them.
        udev_device_unref(dev);
        if (action == QLatin1String("add") || action == QLatin1String("remove"))
            emit deviceChanged(subsystem, action, nodeName);
    }
}

} // namespace devices
