/*
 * Connects the settings record with the recording hub and its three panels. A choice is written to
 * the settings first, and for camera, microphone and screen options the hub then redraws its
 * summary from the updated record. The resets do the same and also bring the matching panel's
 * buttons up to date. Panels may not exist yet, so each one is checked for null before it is
 * updated. The slide methods move nothing themselves: they work out widths and emit slideWanted.
 */
#include "camera/panels/RecordSettingsPanels.h"

#include "camera/devices/DevicesController.h"
#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/panels/RecordSettingsRules.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "settings/SettingsController.h"

#include <QDebug>

void RecordSettingsPanels::showSettings()
{
    const ConfigInfo& c = m_parts.settings->config();
    const LazyPanel<Note_ContentsSetWidget>& hub = *m_parts.hub;
    if (Note_ContentsSetWidget* p = hub.made()) {
        p->SetCheckFileName(c.Name);
        p->SetCheckCount(c.use_countdown_recScreen);
        p->SetCameraInfo(&c);
        p->SetMicInfo(&c);
        p->SetScreenInfo(&c);
    }
    // The camera panel reads the Video fields and the screen panel below the Screen fields. Both
    // pairs are plain ints passed to methods of the same names, so a mix-up would still compile.
    if (Note_RecCameraSetWidget* p = m_parts.camera->made()) {
        p->ApplyRatio(c.rec_videoratio);
        p->ApplyVideoQuality(c.VideoQuality);
        p->ApplyFrameRate(c.VideoFrameRate);
    }
    if (Note_RecMicSetWidget* p = m_parts.mic->made()) {
        p->ApplyAudioQuality(c.AudioQuality);
        p->ApplyBitRate(c.AudioBitRate);
        p->ShowMicDevice(c.rec_micdevice);
    }
    // These calls only change which buttons are checked and emit nothing, so showing the record
    // does not write it back.
    if (Note_RecScreenSetWidget* p = m_parts.screen->made()) {
        p->ApplyVideoQuality(c.ScreenQuality);
        p->ApplyFrameRate(c.ScreenFrameRate);
    }
    if (Note_ContentsSetWidget* p = hub.made()) {
        p->SetCheckWatermarkRecScreen(c.use_watermark_recScreen);
        p->SetCheckPreviewRecScreen(c.use_preview_recScreen);
        p->SetCheckCursorHighlight(c.use_cursorhighlight);
    }
}

// Before the menu exists its planned width from the metrics stands in, so the slide positions can
// be worked out either way.
int RecordSettingsPanels::menuWidth() const
{
    Note_MenuWidget* menu = *m_parts.menu;
    return menu ? menu->width() : m_parts.metrics->menuWidth;
}

int RecordSettingsPanels::configWidth() const
{
    Note_ConfigWidget* config = *m_parts.config;
    return config ? config->width() : m_parts.metrics->sidePanelWidth;
}

// The recording-settings hub slides in beside the configuration panel.
void RecordSettingsPanels::slideHub()
{
    const int menuW = menuWidth();
    const int configW = configWidth();
    // The hub is level 3, so only two widths precede it and the third is 0. Each is one pixel
    // short to make the panels overlap: a menu 60 wide is passed as 59.
    emit slideWanted(*m_parts.hub, QStringLiteral("ContentsSetWidget"), m_parts.metrics->subPanelWidth, 3,
                     menuW - 1, configW - 1, 0);
}

void RecordSettingsPanels::slideFourth(QWidget* panel, const QString& name)
{
    const int menuW = menuWidth();
    const int configW = configWidth();
    Note_ContentsSetWidget* hub = *m_parts.hub;
    // The fallback is the width slideHub requests for the hub, so both cases describe the same
    // layout.
    const int hubW = hub ? hub->width() : m_parts.metrics->subPanelWidth;
    emit slideWanted(panel, name, m_parts.metrics->recSetPanelWidth, 4, menuW - 1, configW - 1, hubW - 1);
}

void RecordSettingsPanels::slideCamera()
{
    slideFourth(*m_parts.camera, QStringLiteral("RecCameraSetWidget"));
}

void RecordSettingsPanels::slideMic()
{
    slideFourth(*m_parts.mic, QStringLiteral("RecMicSetWidget"));
}

void RecordSettingsPanels::slideScreen()
{
    slideFourth(*m_parts.screen, QStringLiteral("RecScreenSetWidget"));
}

void RecordSettingsPanels::setCamera(const QString& device)
{
    qDebug() << "====>call OptSetCameraDevice |  strVal : " << device;
    m_parts.settings->setCaptureOption(&ConfigInfo::rec_camdevice, device);
    m_parts.devices->chooseCamera(device);
}

// The caller picks the record member through the member pointer, for example
// &ConfigInfo::VideoQuality, so one method serves several settings. The record has to be written
// before the hub is refreshed, since the hub is handed that same record.
void RecordSettingsPanels::setCameraOption(int ConfigInfo::*field, int value)
{
    m_parts.settings->setCaptureOption(field, value);
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetCameraInfo(&m_parts.settings->config());
}

void RecordSettingsPanels::resetCamera()
{
    qDebug() << "call OptInitRecCam";
    SettingsController& settings = *m_parts.settings;
    Note_RecCameraSetWidget* camera = *m_parts.camera;
    // Without a camera panel the index is -1, for which defaultRatio returns 6, 720P.
    const int idx = camera ? camera->GetCurrentDeviceIndex() : -1;
    qDebug() << "=> OptInitRecCam | VISTREL | cur_idx : " << idx;
    settings.resetCameraQuality(RecordSettingsRules::defaultRatio(m_parts.devices->state().DevAS, idx));
    if (camera) {
        // Read after the reset, so the buttons show what the record now holds.
        camera->ApplyRatio(settings.config().rec_videoratio);
        camera->ApplyVideoQuality(settings.config().VideoQuality);
        camera->ApplyFrameRate(settings.config().VideoFrameRate);
    }
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetCameraInfo(&settings.config());
}

void RecordSettingsPanels::setMicOption(int ConfigInfo::*field, int value)
{
    m_parts.settings->setCaptureOption(field, value);
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetMicInfo(&m_parts.settings->config());
}

void RecordSettingsPanels::resetMic()
{
    qDebug() << "call OptInitRecMic";
    Note_RecMicSetWidget* mic = *m_parts.mic;
    if (mic)
        mic->PCSound_Check_Set(false);
    m_parts.settings->resetMicQuality();
    if (mic) {
        // Fixed indices, not read back from the record, so they have to agree with what
        // resetMicQuality stores. Bit rate index 2 is 192 kbps.
        mic->ApplyAudioQuality(2);
        mic->ApplyBitRate(2);
    }
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetMicInfo(&m_parts.settings->config());
}

void RecordSettingsPanels::setScreenOption(int ConfigInfo::*field, int value)
{
    m_parts.settings->setCaptureOption(field, value);
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetScreenInfo(&m_parts.settings->config());
}

void RecordSettingsPanels::resetScreen()
{
    qDebug() << "call OptInitRecScreen";
    m_parts.settings->resetScreenQuality();
    if (Note_RecScreenSetWidget* screen = *m_parts.screen) {
        // Also fixed: 0 is high quality and 5 is 30 fps. If the defaults in resetScreenQuality
        // change, these must change with them, or the panel and the hub would show different
        // values.
        screen->ApplyVideoQuality(0);
        screen->ApplyFrameRate(5);
    }
    if (Note_ContentsSetWidget* hub = *m_parts.hub)
        hub->SetScreenInfo(&m_parts.settings->config());
}
