// The recording-settings hub and its camera, microphone and screen panels in
// the main window: made at start-up, opened from the configuration hub, and
// every choice stored in the settings record.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/panels/RecordSettingsRules.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"

#include <QDebug>

void Note_MainDialog::SetRecordingPanelsConfigData()
{
    const ConfigInfo& c = Config();
    if (ContentsSetWidget) {
        ContentsSetWidget->SetCheckFileName(c.Name);
        ContentsSetWidget->SetCheckCount(c.use_countdown_recScreen);
        ContentsSetWidget->SetCameraInfo(&c);
        ContentsSetWidget->SetMicInfo(&c);
        ContentsSetWidget->SetScreenInfo(&c);
    }
    if (RecCameraSetWidget) {
        RecCameraSetWidget->ApplyRatio(c.rec_videoratio);
        RecCameraSetWidget->ApplyVideoQuality(c.VideoQuality);
        RecCameraSetWidget->ApplyFrameRate(c.VideoFrameRate);
    }
    if (RecMicSetWidget) {
        RecMicSetWidget->ApplyAudioQuality(c.AudioQuality);
        RecMicSetWidget->ApplyBitRate(c.AudioBitRate);
        RecMicSetWidget->ShowMicDevice(c.rec_micdevice);
    }
    if (RecScreenSetWidget) {
        RecScreenSetWidget->ApplyVideoQuality(c.ScreenQuality);
        RecScreenSetWidget->ApplyFrameRate(c.ScreenFrameRate);
    }
    if (ContentsSetWidget) {
        ContentsSetWidget->SetCheckWatermarkRecScreen(c.use_watermark_recScreen);
        ContentsSetWidget->SetCheckPreviewRecScreen(c.use_preview_recScreen);
        ContentsSetWidget->SetCheckCursorHighlight(c.use_cursorhighlight);
    }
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

namespace
{
// Fourth-level panels open right of the menu, the configuration hub and the
// recording-settings hub, each overlapping the next by one pixel.
void SlideRecordPanel(Note_MainDialog* w, QWidget* panel, const QString& name)
{
    const int menuW = w->MenuWidget ? w->MenuWidget->width() : w->Metrics().menuWidth;
    const int configW = w->ConfigWidget ? w->ConfigWidget->width() : w->Metrics().sidePanelWidth;
    const int hubW = w->ContentsSetWidget ? w->ContentsSetWidget->width() : w->Metrics().subPanelWidth;
    w->OptMenuAniWidget(panel, name, w->Metrics().recSetPanelWidth, 4, menuW - 1, configW - 1, hubW - 1);
}
} // namespace

// The recording-settings hub slides in beside the configuration panel.
void Note_MainDialog::OptContentsSetWidget()
{
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configW = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(ContentsSetWidget, QStringLiteral("ContentsSetWidget"), m_metrics.subPanelWidth, 3,
                     menuW - 1, configW - 1, 0);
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
    SlideRecordPanel(this, RecCameraSetWidget, QStringLiteral("RecCameraSetWidget"));
}

void Note_MainDialog::OptRecCameraSetWidget_Hide()
{
    if (RecCameraSetWidget)
        RecCameraSetWidget->hide();
}

void Note_MainDialog::OptRecMicSetWidget()
{
    SlideRecordPanel(this, RecMicSetWidget, QStringLiteral("RecMicSetWidget"));
}

void Note_MainDialog::OptRecMicSetWidget_Hide()
{
    if (RecMicSetWidget)
        RecMicSetWidget->hide();
}

void Note_MainDialog::OptRecScreenSetWidget()
{
    SlideRecordPanel(this, RecScreenSetWidget, QStringLiteral("RecScreenSetWidget"));
}

void Note_MainDialog::OptRecScreenSetWidget_Hide()
{
    if (RecScreenSetWidget)
        RecScreenSetWidget->hide();
}

void Note_MainDialog::OptSetCameraDevice(QString strVal)
{
    qDebug() << "====>call OptSetCameraDevice |  strVal : " << strVal;
    m_settings.setCaptureOption(&ConfigInfo::rec_camdevice, strVal);
    m_devices.chooseCamera(strVal);
}

void Note_MainDialog::OptSetCameraRati(int value)
{
    m_settings.setCaptureOption(&ConfigInfo::rec_videoratio, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetCameraInfo(&Config());
}

void Note_MainDialog::OptSetCameraVideoQuality(int value)
{
    m_settings.setCaptureOption(&ConfigInfo::VideoQuality, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetCameraInfo(&Config());
}

void Note_MainDialog::OptSetCameraFrameRate(int value)
{
    qDebug() << "frameRate :" << value;
    m_settings.setCaptureOption(&ConfigInfo::VideoFrameRate, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetCameraInfo(&Config());
}

void Note_MainDialog::OptInitRecCam()
{
    qDebug() << "call OptInitRecCam";
    const int idx = RecCameraSetWidget ? RecCameraSetWidget->GetCurrentDeviceIndex() : -1;
    qDebug() << "=> OptInitRecCam | VISTREL | cur_idx : " << idx;
    m_settings.resetCameraQuality(RecordSettingsRules::defaultRatio(Devices().state().DevAS, idx));
    if (RecCameraSetWidget) {
        RecCameraSetWidget->ApplyRatio(Config().rec_videoratio);
        RecCameraSetWidget->ApplyVideoQuality(Config().VideoQuality);
        RecCameraSetWidget->ApplyFrameRate(Config().VideoFrameRate);
    }
    if (ContentsSetWidget)
        ContentsSetWidget->SetCameraInfo(&Config());
    qDebug() << "frameRate :" << 2;
}

void Note_MainDialog::OptSetMicAudioQuality(int value)
{
    m_settings.setCaptureOption(&ConfigInfo::AudioQuality, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetMicInfo(&Config());
}

void Note_MainDialog::OptSetMicBitRate(int value)
{
    m_settings.setCaptureOption(&ConfigInfo::AudioBitRate, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetMicInfo(&Config());
}

void Note_MainDialog::OptPCSoundSet(bool bFlag)
{
    qDebug() << "call OptPCSoundSet | bFlag: " << bFlag;
    m_settings.setCaptureOption(&ConfigInfo::rec_pcsound, bFlag);
}

void Note_MainDialog::OptInitRecMic()
{
    qDebug() << "call OptInitRecMic";
    if (RecMicSetWidget)
        RecMicSetWidget->PCSound_Check_Set(false);
    qDebug() << "call OptPCSoundSet | bFlag: " << 0;
    m_settings.resetMicQuality();
    if (RecMicSetWidget) {
        RecMicSetWidget->ApplyAudioQuality(2);
        RecMicSetWidget->ApplyBitRate(2);
    }
    if (ContentsSetWidget)
        ContentsSetWidget->SetMicInfo(&Config());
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
    m_settings.setCaptureOption(&ConfigInfo::ScreenQuality, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetScreenInfo(&Config());
}

void Note_MainDialog::OptSetScreenFrameRate(int value)
{
    m_settings.setCaptureOption(&ConfigInfo::ScreenFrameRate, value);
    if (ContentsSetWidget)
        ContentsSetWidget->SetScreenInfo(&Config());
}

void Note_MainDialog::OptInitRecScreen()
{
    qDebug() << "call OptInitRecScreen";
    m_settings.resetScreenQuality();
    if (RecScreenSetWidget) {
        RecScreenSetWidget->ApplyVideoQuality(0);
        RecScreenSetWidget->ApplyFrameRate(5);
    }
    if (ContentsSetWidget)
        ContentsSetWidget->SetScreenInfo(&Config());
}

void Note_MainDialog::Slot_CheckCameraExist() {}
