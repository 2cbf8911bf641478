/*
 * Turns the device logs into the lists and records that DevicesController holds, and keeps the
 * chosen camera, the chosen microphone and the preview option in step with them. readLists must
 * come before readCapabilities, since the second finds each camera's log by its position in the
 * list the first has set. probe starts from empty lists and runs both; refresh compares the new
 * lists with copies of the old and, on a change, chooses again and then emits the signals.
 */
#include "camera/DeviceProbe.h"

#include "camera/devices/DeviceLogParser.h"
#include "camera/devices/DeviceRefresh.h"
#include "camera/devices/DevicesController.h"
#include "platform/devices/DeviceLog.h"
#include "settings/SettingsController.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QDir>
#include <QWidget>

namespace
{

// The engine takes the work folder without its trailing separator.
QString engineFolder(const QString& workFolder)
{
    // One separator at most is cut: "/tmp/work/" becomes "/tmp/work", and a path without one stays
    // as it is.
    QString f = workFolder;
    if (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

} // namespace

// The probe owns the reads, but only points to the objects in parts, which must outlive it.
DeviceProbe::DeviceProbe(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

DeviceProbe::~DeviceProbe() = default;

void DeviceProbe::readLists()
{
    DevicesController& devices = *m_parts.devices;
    const QString folder = engineFolder(m_parts.settings->paths().m_temp_folder);
    devices::DeviceSave(folder);
    bool exists = false;
    const QStringList lines =
        DeviceLogParser::readLines(QDir(folder).filePath(QStringLiteral("deviceinfo.log")), &exists);
    // Without a log all the lists are emptied, so devices from an earlier reading don't stay on
    // offer.
    if (!exists) {
        qWarning() << "getDeviceInfo | no deviceinfo.log";
        devices.setLists({}, {}, QString(), {});
        return;
    }
    QStringList cams;
    const DeviceLogParser::Listing listing =
        DeviceLogParser::parseDeviceInfo(lines, [&cams, &folder](const QString& name, int) {
            // Appending first makes size() - 1 this camera's own index: 0 for the first, 1 for the
            // second. readCapabilities builds its file names from the same numbers, so the order
            // of cams must not change in between.
            cams.append(name);
            devices::DeviceAvailableSetting(folder, name, cams.size() - 1);
        });
    QHash<QString, QString> nodes;
    for (auto it = listing.altNames.cbegin(); it != listing.altNames.cend(); ++it)
        nodes.insert(it.key(), it.value());
    devices.setLists(cams, listing.microphones, listing.pcSound, nodes);
}

void DeviceProbe::readCapabilities()
{
    DevicesController& devices = *m_parts.devices;
    const QStringList& cams = devices.state().device_cam;
    // A camera without a log is skipped, so positions here can differ from those in device_cam: if
    // the second of three has none, the third camera's record is at index 1. byName still finds it
    // by name, but keeps only the last record when two cameras share a name.
    QVector<CamDeviceInfo> inOrder;
    QMap<QString, CamDeviceInfo> byName;
    for (int n = 0; n < cams.size(); ++n) {
        // The folder is used here with its trailing separator, since the pattern adds none.
        const QString path =
            QStringLiteral("%1devicesetting_%2.log").arg(m_parts.settings->paths().m_temp_folder).arg(n);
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
    devices.setCapabilities(inOrder, byName);
}

void DeviceProbe::probe()
{
    DevicesController& devices = *m_parts.devices;
    // Emptied before the engine is asked, so that without an engine nothing old remains.
    devices.setLists({}, {}, QString(), {});
    devices.setCapabilities({}, {});
    if (!m_reads->engineLoaded())
        return;
    readLists();
    readCapabilities();
    // The engine's hardware check runs in the background; the recording start asks it.
    devices.setGpuOption(0);
}

void DeviceProbe::refresh()
{
    qDebug() << "call CheckUSBDevice()";
    DevicesController& devices = *m_parts.devices;
    SettingsController& settings = *m_parts.settings;
    // dev has to show the live state, as it is read again after readLists; the old lists are
    // therefore real copies, or the comparison would find no change.
    const DevicesState& dev = devices.state();
    const QStringList oldCams = dev.device_cam;
    const QStringList oldMics = dev.device_mic;
    // Without the engine nothing is read or compared, and the choices below are made from the
    // lists already held.
    if (m_reads->engineLoaded()) {
        readLists();
        qDebug() << "CheckUSBDevice | VISTREL | m_stereo_mix_device : " << dev.m_stereo_mix_device;
        // Only volume or port changes: nothing to probe or choose again.
        if (!DeviceRefresh::listsChanged(oldCams, oldMics, dev.device_cam, dev.device_mic)) {
            qDebug() << "=> Ignore | CheckUSBDevice()";
            return;
        }
        readCapabilities();
    }
    qDebug() << "CheckUSBDevice | device_cam : " << dev.device_cam;
    qDebug() << "CheckUSBDevice | device_mic : " << dev.device_mic;
    qDebug() << "CheckUSBDevice | DevAS size : " << dev.DevAS.size();
    qDebug() << "CheckUSBDevice | m_cam_map size : " << dev.m_cam_map.size();

    const bool available = dev.cameraAvailable();
    // The preview follows the camera; the user's preference comes back with it.
    QWidget* window = m_parts.window;
    const QVariant kept = window->property(DeviceRefresh::kPreviewPreference);
    if (available && kept.isValid())
        settings.setRecordOption(&ConfigInfo::use_preview_recScreen, kept.toBool());
    if (!available) {
        // Stored before the option is switched off below. With the preview on, the first refresh
        // without a camera keeps true; at the next one the option is already off and a value is
        // kept, so the forced false doesn't replace the user's true.
        if (!kept.isValid() || settings.config().use_preview_recScreen)
            window->setProperty(DeviceRefresh::kPreviewPreference, settings.config().use_preview_recScreen);
        settings.setRecordOption(&ConfigInfo::use_preview_recScreen, false);
        qDebug() << "=== CONFIG |  use_preview_recScreen is Disable ===";
    }
    devices.chooseCamera(
        DeviceRefresh::chooseCamera(dev.device_cam, settings.config().rec_camdevice, dev.m_strCamDevice));
    qDebug() << "CheckUSBDevice | cam_name : " << dev.m_strCamDevice;
    devices.chooseMicrophone(
        DeviceRefresh::chooseMicrophone(dev.device_mic, settings.config().rec_micdevice, m_reads->noMicrophone()));
    qDebug() << "CheckUSBDevice |  mic_name : " << dev.m_strMicDevice;
    // Sent after both choices, so that receivers reading the state find the new devices.
    emit devicesChanged(available);

    if (m_parts.windowMode->state().m_bWindowModeActive) {
        qDebug() << "CheckUSBDevice | bWinMode ON";
        // The part is a pointer to the window's own pointer, so a bar made or removed since
        // construction is seen here; null means there is none.
        if (Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar)
            bar->OptSetWidget(4, available);
    } else {
        qDebug() << "CheckUSBDevice | Config().menu_location : " << settings.config().menu_location;
        emit menuFollowWanted();
    }
    qDebug() << "call CheckUSBDevice()-DONE";
}
