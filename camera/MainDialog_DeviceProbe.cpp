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
        m_devices.setLists({}, {}, QString(), {});
        return;
    }
    QStringList cams;
    const DeviceLogParser::Listing listing =
        DeviceLogParser::parseDeviceInfo(lines, [&cams, &folder](const QString& name, int) {
            cams.append(name);
            devices::DeviceAvailableSetting(folder, name, cams.size() - 1);
        });
    QHash<QString, QString> nodes;
    for (auto it = listing.altNames.cbegin(); it != listing.altNames.cend(); ++it)
        nodes.insert(it.key(), it.value());
    m_devices.setLists(cams, listing.microphones, listing.pcSound, nodes);
}

void Note_MainDialog::getCameraSettingInfo()
{
    const QStringList& cams = m_devices.state().device_cam;
    QVector<CamDeviceInfo> inOrder;
    QMap<QString, CamDeviceInfo> byName;
    for (int n = 0; n < cams.size(); ++n) {
        const QString path =
            QStringLiteral("%1devicesetting_%2.log").arg(m_settings.paths().m_temp_folder).arg(n);
        qDebug() << "logString" << path << cams[n];
        bool exists = false;
        const QStringList lines = DeviceLogParser::readLines(path, &exists);
        if (!exists)
            continue;
        const CamDeviceInfo info = DeviceLogParser::parseCapabilities(lines);
        inOrder.append(info);
        byName.insert(cams[n], info);
        for (const QString& line : DeviceLogParser::describe(info))
            qDebug().noquote() << line;
    }
    m_devices.setCapabilities(inOrder, byName);
}

void Note_MainDialog::ProbeDevices()
{
    m_devices.setLists({}, {}, QString(), {});
    m_devices.setCapabilities({}, {});
    if (!RecordingEngine())
        return;
    getDeviceInfo();
    getCameraSettingInfo();
    // The engine's hardware check runs in the background; the recording start asks it.
    m_devices.setGpuOption(0);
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
    qDebug() << "call CheckUSBDevice()";
    const DevicesState& dev = m_devices.state();
    const QStringList oldCams = dev.device_cam;
    const QStringList oldMics = dev.device_mic;
    if (RecordingEngine()) {
        getDeviceInfo();
        qDebug() << "CheckUSBDevice | VISTREL | m_stereo_mix_device : " << dev.m_stereo_mix_device;
        // Only volume or port changes: nothing to probe or choose again.
        if (!DeviceRefresh::listsChanged(oldCams, oldMics, dev.device_cam, dev.device_mic)) {
            qDebug() << "=> Ignore | CheckUSBDevice()";
            return;
        }
        getCameraSettingInfo();
    }
    qDebug() << "CheckUSBDevice | device_cam : " << dev.device_cam;
    qDebug() << "CheckUSBDevice | device_mic : " << dev.device_mic;
    qDebug() << "CheckUSBDevice | DevAS size : " << dev.DevAS.size();
    qDebug() << "CheckUSBDevice | m_cam_map size : " << dev.m_cam_map.size();

    const bool m_bCameraAvailable = dev.cameraAvailable();
    // The preview follows the camera; the user's preference comes back with it.
    const QVariant kept = property(DeviceRefresh::kPreviewPreference);
    if (m_bCameraAvailable && kept.isValid())
        m_settings.setRecordOption(&ConfigInfo::use_preview_recScreen, kept.toBool());
    if (!m_bCameraAvailable) {
        if (!kept.isValid() || Config().use_preview_recScreen)
            setProperty(DeviceRefresh::kPreviewPreference, Config().use_preview_recScreen);
        m_settings.setRecordOption(&ConfigInfo::use_preview_recScreen, false);
        qDebug() << "=== CONFIG |  use_preview_recScreen is Disable ===";
    }
    m_devices.chooseCamera(
        DeviceRefresh::chooseCamera(dev.device_cam, Config().rec_camdevice, dev.m_strCamDevice));
    qDebug() << "CheckUSBDevice | cam_name : " << dev.m_strCamDevice;
    m_devices.chooseMicrophone(DeviceRefresh::chooseMicrophone(dev.device_mic, Config().rec_micdevice,
                                                               text(LangGroup::Config, 428)));
    qDebug() << "CheckUSBDevice |  mic_name : " << dev.m_strMicDevice;
    emit Signal_DevicesChanged();
    emit Signal_ExistCamera(m_bCameraAvailable);

    if (WindowMode().state().m_bWindowModeActive) {
        qDebug() << "CheckUSBDevice | bWinMode ON";
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->OptSetWidget(4, m_bCameraAvailable);
    } else {
        qDebug() << "CheckUSBDevice | Config().menu_location : " << Config().menu_location;
        OptConfig_MenuLocation(Config().menu_location, false);
        MenuWidgetAdjustForVistrel();
    }
    qDebug() << "call CheckUSBDevice()-DONE";
}
