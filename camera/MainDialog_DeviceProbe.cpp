// Cameras and microphones: the engine's device logs read into the device
// lists and capability records, and their refresh after a hot-plug notice.

#include "mainwindow/Note_MainDialog.h"

#include "camera/devices/DeviceLogParser.h"
#include "camera/devices/DeviceRefresh.h"
#include "platform/devices/DeviceLog.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

namespace
{

// The engine takes the work folder without its trailing separator.
QString engineFolder(const QString& workFolder)
{
    QString f = workFolder;
    if (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

} // namespace

void Note_MainDialog::getDeviceInfo()
{
    const QString folder = engineFolder(m_settings.paths().m_temp_folder);
    devices::DeviceSave(folder);
    bool exists = false;
    const QStringList lines =
        DeviceLogParser::readLines(QDir(folder).filePath(QStringLiteral("deviceinfo.log")), &exists);
    if (!exists) {
        qWarning() << "getDeviceInfo | no deviceinfo.log";
        return;
    }
    const DeviceLogParser::Listing listing =
        DeviceLogParser::parseDeviceInfo(lines, [this, &folder](const QString& name, int) {
            device_cam.append(name);
            devices::DeviceAvailableSetting(folder, name, device_cam.size() - 1);
        });
    device_mic += listing.microphones;
    m_stereo_mix_device = listing.pcSound;
    for (auto it = listing.altNames.cbegin(); it != listing.altNames.cend(); ++it)
        m_device_nodes.insert(it.key(), it.value());
}

void Note_MainDialog::getCameraSettingInfo()
{
    for (int n = 0; n < device_cam.size(); ++n) {
        const QString path =
            QStringLiteral("%1devicesetting_%2.log").arg(m_settings.paths().m_temp_folder).arg(n);
        qDebug() << "logString" << path << device_cam[n];
        bool exists = false;
        const QStringList lines = DeviceLogParser::readLines(path, &exists);
        if (!exists)
            continue;
        const CamDeviceInfo info = DeviceLogParser::parseCapabilities(lines);
        DevAS.append(info);
        m_cam_map.insert(device_cam[n], info);
        for (const QString& line : DeviceLogParser::describe(info))
            qDebug().noquote() << line;
    }
}

void Note_MainDialog::ProbeDevices()
{
    device_cam.clear();
    device_mic.clear();
    DevAS.clear();
    m_cam_map.clear();
    m_device_nodes.clear();
    m_stereo_mix_device.clear();
    if (!m_bRecEngineLoaded)
        return;
    getDeviceInfo();
    getCameraSettingInfo();
    // The engine's hardware check runs in the background; the recording start asks it.
    m_nGpuOption = 0;
}


QString Note_MainDialog::DeviceNode(const QString& name) const
{
    return m_device_nodes.value(name);
}

void Note_MainDialog::OnUSBTimer()
{
    if (!DeviceRefresh::tick(m_nUSBDelayCount))
        return;
    m_pUSBTimer->stop();
    CheckUSBDevice();
}

void Note_MainDialog::CheckUSBDevice()
{
    qDebug() << "call CheckUSBDevice()";
    const QStringList oldCams = device_cam;
    const QStringList oldMics = device_mic;
    if (m_bRecEngineLoaded) {
        device_cam.clear();
        device_mic.clear();
        m_stereo_mix_device.clear();
        m_device_nodes.clear();
        getDeviceInfo();
        qDebug() << "CheckUSBDevice | VISTREL | m_stereo_mix_device : " << m_stereo_mix_device;
        // Only volume or port changes: nothing to probe or choose again.
        if (!DeviceRefresh::listsChanged(oldCams, oldMics, device_cam, device_mic)) {
            qDebug() << "=> Ignore | CheckUSBDevice()";
            return;
        }
        DevAS.clear();
        m_cam_map.clear();
        getCameraSettingInfo();
    }
    qDebug() << "CheckUSBDevice | device_cam : " << device_cam;
    qDebug() << "CheckUSBDevice | device_mic : " << device_mic;
    qDebug() << "CheckUSBDevice | DevAS size : " << DevAS.size();
    qDebug() << "CheckUSBDevice | m_cam_map size : " << m_cam_map.size();

    m_bCameraAvailable = !device_cam.isEmpty();
    // The preview follows the camera; the user's preference comes back with it.
    const QVariant kept = property(DeviceRefresh::kPreviewPreference);
    if (m_bCameraAvailable && kept.isValid())
        config_info.use_preview_recScreen = kept.toBool();
    if (!m_bCameraAvailable) {
        if (!kept.isValid() || config_info.use_preview_recScreen)
            setProperty(DeviceRefresh::kPreviewPreference, config_info.use_preview_recScreen);
        config_info.use_preview_recScreen = false;
        qDebug() << "=== CONFIG |  use_preview_recScreen is Disable ===";
    }
    m_strCamDevice = DeviceRefresh::chooseCamera(device_cam, config_info.rec_camdevice, m_strCamDevice);
    qDebug() << "CheckUSBDevice | cam_name : " << m_strCamDevice;
    m_strMicDevice =
        DeviceRefresh::chooseMicrophone(device_mic, config_info.rec_micdevice, text(LangGroup::Config, 428));
    qDebug() << "CheckUSBDevice |  mic_name : " << m_strMicDevice;
    emit Signal_DevicesChanged();
    emit Signal_ExistCamera(m_bCameraAvailable);

    if (WindowMode().state().m_bWindowModeActive) {
        qDebug() << "CheckUSBDevice | bWinMode ON";
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->OptSetWidget(4, m_bCameraAvailable);
    } else {
        qDebug() << "CheckUSBDevice | config_info.menu_location : " << config_info.menu_location;
        OptConfig_MenuLocation(config_info.menu_location, false);
        MenuWidgetAdjustForVistrel();
    }
    qDebug() << "call CheckUSBDevice()-DONE";
}
