// The device probe's slots; the probe is DeviceProbe's, the lists DevicesController's.

#include "mainwindow/Note_MainDialog.h"

#include "camera/DeviceProbe.h"

void Note_MainDialog::getDeviceInfo()
{
    DeviceProbes().readLists();
}

void Note_MainDialog::getCameraSettingInfo()
{
    DeviceProbes().readCapabilities();
}

QString Note_MainDialog::DeviceNode(const QString& name) const
{
    return m_devices.deviceNode(name);
}

void Note_MainDialog::OnUSBTimer()
{
    CheckUSBDevice();
}

void Note_MainDialog::CheckUSBDevice()
{
    DeviceProbes().refresh();
}
