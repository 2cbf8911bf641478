// Devices at start-up: the encoder, the camera and microphone lists, and the
// notices of devices coming and going.

#include "mainwindow/Note_MainDialog.h"

#include "camera/DeviceProbe.h"

#include "camera/devices/DeviceRefresh.h"

#include "core/util/iUtil.h"
#include "drawing/ToolState.h"
#include "mainwindow/startup/DeviceChoice.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

void Note_MainDialog::SetupDevices()
{
    // An encoder left running by an earlier run that ended badly.
    qDebug() << "ffmpeg terminate~~";
    const QString staleEncoder = QDir(m_settings.paths().m_temp_folder).filePath(QStringLiteral("smss.exe"));
    if (QFileInfo(staleEncoder).isFile())
        iUtil::FindOrKillProcess(2, staleEncoder);

    DeviceProbes().probe();
    const DevicesState& dev = m_devices.state();
    qDebug() << "InitDialog2 | device_cam size : " << dev.device_cam.size();
    qDebug() << "InitDialog2 | device_mic size : " << dev.device_mic.size();
    qDebug() << "InitDialog2 | DevAS size : " << dev.DevAS.size();

    // Without a camera the preview is off for this run; the user's preference
    // is kept beside it and is what the settings file gets back.
    setProperty(DeviceRefresh::kPreviewPreference, Config().use_preview_recScreen);
    if (!dev.cameraAvailable()) {
        m_settings.setRecordOption(&ConfigInfo::use_preview_recScreen, false);
        qDebug() << "=== CONFIG |  use_preview_recScreen is Disable ===";
    }
}

void Note_MainDialog::ChooseDevices()
{
    // The level meter opens its input only when a panel shows the level.
    const DevicesState& dev = m_devices.state();
    m_devices.chooseCamera(DeviceChoice::chooseCamera(dev.device_cam, Config().rec_camdevice));
    // No camera attached keeps the stored choice for when it is back.
    if (!dev.m_strCamDevice.isEmpty())
        m_settings.setCaptureOption(&ConfigInfo::rec_camdevice, dev.m_strCamDevice);
    qDebug() << "InitDialog2 |  cam_name : " << dev.m_strCamDevice;

    qDebug() << "InitDialog2 | device_mic" << dev.device_mic;
    qDebug() << "InitDialog2 | Config().rec_micdevice : " << Config().rec_micdevice;
    qDebug() << "InitDialog2 | m_init_config_mic_device : " << m_settings.paths().m_init_config_mic_device;
    qDebug() << "InitDialog2 | m_stereo_mix_device : " << dev.m_stereo_mix_device;
    qDebug() << "InitDialog2 | Config().rec_pcsound : " << Config().rec_pcsound;
    m_devices.chooseMicrophone(DeviceChoice::chooseMicrophone(dev.device_mic, Config().rec_micdevice,
                                                              m_settings.paths().m_init_config_mic_device));
    if (!dev.m_strMicDevice.isEmpty())
        m_settings.setCaptureOption(&ConfigInfo::rec_micdevice, dev.m_strMicDevice);
    qDebug() << "InitDialog2 |  mic_name : " << dev.m_strMicDevice;
    OptProgressMic(false);
}

void Note_MainDialog::RegisterDeviceNotifications()
{
    if (!m_devices.watchDevices())
        qWarning() << "Note_MainDialog Constructor | Failed to RegisterDeviceNotification()";
    if (m_devices.watchSoundServer())
        qDebug() << "SUCCESS | RegisterEndpointNotificationCallback";
    else
        // No sound server on this desktop: nothing to follow, which is no fault.
        qDebug() << "sound devices | no sound server: endpoint changes are not followed";
    qDebug() << "pCollection->GetCount | count : " << m_devices.state().device_mic.size();
    for (const QString& name : m_devices.state().device_mic)
        qDebug() << "IMMDevice | pProps->GetValue | varName.pwszVal : " << name;
    // The picture-in-picture's frame takes the stored pen colour.
    // (Read from the settings: the drawing engine is made on its first use.)
    Slot_PreviewAssist_SetEdgeColor(ToolState::paletteColor(Config().PenColor1Index));
}

void Note_MainDialog::Slot_DeviceChanged(const QString& what)
{
    qDebug() << "WM_DEVICECHANGE |" << what;
    StartDeviceRecheck();
}

void Note_MainDialog::StartDeviceRecheck()
{
    // One re-check per burst of notices: a running timer is left alone.
    if (!Form().state().m_bInitDone)
        return;
    m_devices.startRecheck();
}
