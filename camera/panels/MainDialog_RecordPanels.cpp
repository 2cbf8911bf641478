// The recording-settings panels' slots; the panels' window side is
// RecordSettingsPanels', the record SettingsController's.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/panels/RecordSettingsPanels.h"
#include "core/settings/ConfigInfo.h"

#include <QDebug>

void Note_MainDialog::SetRecordingPanelsConfigData()
{
    RecordPanels().showSettings();
}

void Note_MainDialog::OptConfig_CountDownRecScreen(bool bSet)
{
    m_settings.setRecordOption(&ConfigInfo::use_countdown_recScreen, bSet);
    qDebug() << "OptConfig_CountDownRecScreen Config().use_countdown_recScreen" << bSet;
}

void Note_MainDialog::OptConfig_PreviewRecScreen(bool bSet)
{
    m_settings.setRecordOption(&ConfigInfo::use_preview_recScreen, bSet);
    qDebug() << "OptConfig_PreviewRecScreen Config().use_preview_recScreen" << bSet;
}

void Note_MainDialog::OptConfig_WatermarkRecScreen(bool bSet)
{
    m_settings.setRecordOption(&ConfigInfo::use_watermark_recScreen, bSet);
    qDebug() << "OptConfig_WatermarkRecScreen Config().use_watermark_recScreen" << bSet;
}

void Note_MainDialog::OptConfig_CursorHighlight(bool bSet)
{
    m_settings.setRecordOption(&ConfigInfo::use_cursorhighlight, bSet);
    qDebug() << "OptConfig_CursorHighlight Config().use_cursorhighlight" << bSet;
}

void Note_MainDialog::OptContentsSetWidget()
{
    RecordPanels().slideHub();
}

void Note_MainDialog::OptContentsSetWidget_Hide()
{
    if (ContentsSetWidget)
        ContentsSetWidget->hide();
}

void Note_MainDialog::OptContentsSet_FileName(bool bSet)
{
    m_settings.setRecordOption(&ConfigInfo::Name, bSet);
}

void Note_MainDialog::OptRecCameraSetWidget()
{
    RecordPanels().slideCamera();
}

void Note_MainDialog::OptRecCameraSetWidget_Hide()
{
    if (RecCameraSetWidget)
        RecCameraSetWidget->hide();
}

void Note_MainDialog::OptRecMicSetWidget()
{
    RecordPanels().slideMic();
}

void Note_MainDialog::OptRecMicSetWidget_Hide()
{
    if (RecMicSetWidget)
        RecMicSetWidget->hide();
}

void Note_MainDialog::OptRecScreenSetWidget()
{
    RecordPanels().slideScreen();
}

void Note_MainDialog::OptRecScreenSetWidget_Hide()
{
    if (RecScreenSetWidget)
        RecScreenSetWidget->hide();
}

void Note_MainDialog::OptSetCameraDevice(QString strVal)
{
    RecordPanels().setCamera(strVal);
}

void Note_MainDialog::OptSetCameraRati(int value)
{
    RecordPanels().setCameraOption(&ConfigInfo::rec_videoratio, value);
}

void Note_MainDialog::OptSetCameraVideoQuality(int value)
{
    RecordPanels().setCameraOption(&ConfigInfo::VideoQuality, value);
}

void Note_MainDialog::OptSetCameraFrameRate(int value)
{
    RecordPanels().setCameraOption(&ConfigInfo::VideoFrameRate, value);
}

void Note_MainDialog::OptInitRecCam()
{
    RecordPanels().resetCamera();
}

void Note_MainDialog::OptSetMicAudioQuality(int value)
{
    RecordPanels().setMicOption(&ConfigInfo::AudioQuality, value);
}

void Note_MainDialog::OptSetMicBitRate(int value)
{
    RecordPanels().setMicOption(&ConfigInfo::AudioBitRate, value);
}

void Note_MainDialog::OptPCSoundSet(bool bFlag)
{
    qDebug() << "call OptPCSoundSet | bFlag: " << bFlag;
    m_settings.setCaptureOption(&ConfigInfo::rec_pcsound, bFlag);
}

void Note_MainDialog::OptInitRecMic()
{
    RecordPanels().resetMic();
}

void Note_MainDialog::Slot_AudioOutputPeak(float peak)
{
    if (RecMicSetWidget)
        RecMicSetWidget->SetPCSoundLevel(int(peak * 100));
}

void Note_MainDialog::ThreadAudioOutputPeakFinished()
{
    if (RecMicSetWidget)
        RecMicSetWidget->SetPCSoundLevel(0);
}

void Note_MainDialog::OptSetScreenVideoQuality(int value)
{
    RecordPanels().setScreenOption(&ConfigInfo::ScreenQuality, value);
}

void Note_MainDialog::OptSetScreenFrameRate(int value)
{
    RecordPanels().setScreenOption(&ConfigInfo::ScreenFrameRate, value);
}

void Note_MainDialog::OptInitRecScreen()
{
    RecordPanels().resetScreen();
}

void Note_MainDialog::Slot_CheckCameraExist() {}
