// Devices at start-up: the encoder, the camera and microphone lists, and the
// notices of devices coming and going.

#include "mainwindow/Note_MainDialog.h"

#include "camera/devices/DeviceRefresh.h"

#include "core/util/iUtil.h"
#include "drawing/ToolState.h"
#include "mainwindow/startup/DeviceChoice.h"
#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceMonitor.h"

#include <QAudioDeviceInfo>
#include <QDebug>
#include <QDir>
#include <QTimer>

void Note_MainDialog::SetupDevices()
{
    // An encoder left running by an earlier run that ended badly.
    qDebug() << "ffmpeg terminate~~";
    const QString staleEncoder = QDir(m_temp_folder).filePath(QStringLiteral("smss.exe"));
    if (QFileInfo(staleEncoder).isFile())
        iUtil::FindOrKillProcess(2, staleEncoder);

    ProbeDevices();
    qDebug() << "InitDialog2 | device_cam size : " << device_cam.size();
    qDebug() << "InitDialog2 | device_mic size : " << device_mic.size();
    qDebug() << "InitDialog2 | DevAS size : " << DevAS.size();

    // Without a camera the preview is off for this run; the user's preference
    // is kept beside it and is what the settings file gets back.
    m_bCameraAvailable = !device_cam.isEmpty();
    setProperty(DeviceRefresh::kPreviewPreference, config_info.use_preview_recScreen);
    if (!m_bCameraAvailable) {
        config_info.use_preview_recScreen = false;
        qDebug() << "=== CONFIG |  use_preview_recScreen is Disable ===";
    }
}

void Note_MainDialog::ChooseDevices()
{
    m_default_audio_dev = QAudioDeviceInfo::defaultInputDevice();
    qDebug() << "InitDialog2 | m_default_audio_dev | " << m_default_audio_dev.deviceName();
    initializeAudio(m_default_audio_dev);

    m_strCamDevice = DeviceChoice::chooseCamera(device_cam, config_info.rec_camdevice);
    // No camera attached keeps the stored choice for when it is back.
    if (!m_strCamDevice.isEmpty())
        config_info.rec_camdevice = m_strCamDevice;
    qDebug() << "InitDialog2 |  cam_name : " << m_strCamDevice;

    qDebug() << "InitDialog2 | device_mic" << device_mic;
    qDebug() << "InitDialog2 | config_info.rec_micdevice : " << config_info.rec_micdevice;
    qDebug() << "InitDialog2 | m_init_config_mic_device : " << m_init_config_mic_device;
    qDebug() << "InitDialog2 | m_stereo_mix_device : " << m_stereo_mix_device;
    qDebug() << "InitDialog2 | config_info.rec_pcsound : " << config_info.rec_pcsound;
    m_strMicDevice =
        DeviceChoice::chooseMicrophone(device_mic, config_info.rec_micdevice, m_init_config_mic_device);
    if (!m_strMicDevice.isEmpty())
        config_info.rec_micdevice = m_strMicDevice;
    qDebug() << "InitDialog2 |  mic_name : " << m_strMicDevice;
    OptProgressMic(false);
}

void Note_MainDialog::RegisterDeviceNotifications()
{
    m_pDeviceMonitor = std::make_unique<devices::DeviceMonitor>();
    if (m_pDeviceMonitor->start()) {
        connect(m_pDeviceMonitor.get(), &devices::DeviceMonitor::deviceChanged, this,
                [this](const QString& subsystem, const QString& action, const QString&) {
                    Slot_DeviceChanged(subsystem + QLatin1Char(' ') + action);
                });
    } else {
        qWarning() << "Note_MainDialog Constructor | Failed to RegisterDeviceNotification()";
    }

    m_pNotifyClient = std::make_unique<devices::AudioEndpointMonitor>();
    connect(
        m_pNotifyClient.get(), &devices::AudioEndpointMonitor::endpointChanged, this,
        [this](const QString& what, int) { Slot_DeviceChanged(QStringLiteral("audio endpoint ") + what); });
    if (m_pNotifyClient->start())
        qDebug() << "SUCCESS | RegisterEndpointNotificationCallback";
    else
        // No sound server on this desktop: nothing to follow, which is no fault.
        qDebug() << "sound devices | no sound server: endpoint changes are not followed";
    qDebug() << "pCollection->GetCount | count : " << device_mic.size();
    for (const QString& name : qAsConst(device_mic))
        qDebug() << "IMMDevice | pProps->GetValue | varName.pwszVal : " << name;
    // The picture-in-picture's frame takes the stored pen colour.
    // (Read from the settings: the drawing engine is made on its first use.)
    Slot_PreviewAssist_SetEdgeColor(ToolState::paletteColor(config_info.PenColor1Index));
}

void Note_MainDialog::Slot_DeviceChanged(const QString& what)
{
    qDebug() << "WM_DEVICECHANGE |" << what;
    StartDeviceRecheck();
}

void Note_MainDialog::StartDeviceRecheck()
{
    // One re-check per burst of notices: a running timer is left alone.
    if (!Form().state().m_bInitDone || !m_pUSBTimer || m_pUSBTimer->isActive())
        return;
    m_nUSBDelayCount = 0;
    m_pUSBTimer->start(100);
}
