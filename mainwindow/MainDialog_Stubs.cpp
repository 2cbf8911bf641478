// Stand-ins for Note_MainDialog methods that other subsystems own, each doing
// the least its caller in the main window needs. They are weak symbols: the
// owner's own definition replaces one without any edit here, and the stand-in
// is then deleted.

#include "mainwindow/Note_MainDialog.h"

#include "platform/devices/DeviceList.h"

#include <QDebug>
#include <QTimer>

#define VISTREL_STAND_IN __attribute__((weak))

// ---- drawing engine ---------------------------------------------------------

VISTREL_STAND_IN void Note_MainDialog::AddDebugLog(int, QString, int) {}

// ---- objects, pages and view ------------------------------------------------


// ---- devices and recording --------------------------------------------------

VISTREL_STAND_IN void Note_MainDialog::getDeviceInfo() {}
VISTREL_STAND_IN void Note_MainDialog::getCameraSettingInfo() {}
VISTREL_STAND_IN void Note_MainDialog::initializeAudio(const QString&) {}
VISTREL_STAND_IN void Note_MainDialog::OptProgressMic(bool) {}

VISTREL_STAND_IN void Note_MainDialog::OnUSBTimer()
{
    // The device lists are read again once the burst of notices has settled.
    if (++m_nUSBDelayCount < 5)
        return;
    m_pUSBTimer->stop();
    m_nUSBDelayCount = 0;
    device_cam = devices::videoCaptureDevices();
    device_mic = devices::audioSources().inputs;
    emit Signal_ExistCamera(!device_cam.isEmpty());
}

VISTREL_STAND_IN void Note_MainDialog::ScreenInfoClear() {}
VISTREL_STAND_IN void Note_MainDialog::OptRecordStop()
{
    qWarning() << "OptRecordStop | recording control not available";
}

// The recording control's reset values; its panels show them once they exist.
VISTREL_STAND_IN void Note_MainDialog::OptInitRecCam()
{
    qDebug() << "call OptInitRecCam";
    config_info.rec_videoratio = 6; // "720P": no camera capabilities are known here
    config_info.VideoPreset = 2;
    config_info.VideoQuality = 1;
    config_info.VideoFrameRate = 2;
}
VISTREL_STAND_IN void Note_MainDialog::OptInitRecMic()
{
    qDebug() << "call OptInitRecMic";
    config_info.rec_pcsound = false;
    config_info.AudioQuality = 2;
    config_info.AudioBitRate = 2;
}
VISTREL_STAND_IN void Note_MainDialog::OptInitRecScreen()
{
    qDebug() << "call OptInitRecScreen";
    config_info.ScreenPreset = 2;
    config_info.ScreenQuality = 0;
    config_info.ScreenFrameRate = 5;
}

// ---- online services --------------------------------------------------------

VISTREL_STAND_IN bool Note_MainDialog::IsOnline()
{
    return false;
}
VISTREL_STAND_IN void Note_MainDialog::UserLogStart(const QString&) {}
VISTREL_STAND_IN void Note_MainDialog::UserLogEnd() {}
