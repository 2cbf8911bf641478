// The camera classes' parts: the panels and controllers each is given, and
// what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"

#include "camera/DeviceProbe.h"
#include "camera/MicLevelMeter.h"
#include "camera/panels/RecordSettingsPanels.h"
#include "camera/preview/RecordCamPreview.h"

RecordCamPreview& Note_MainDialog::CamPreview()
{
    if (m_camPreview)
        return *m_camPreview;
    RecordCamPreview::Parts parts;
    parts.window = this;
    parts.preview = &CamPreviewWidget;
    parts.ready = &m_ReadyCameraWidget;
    parts.devices = &m_devices;
    parts.recording = &m_recording;
    parts.windowMode = &m_windowMode;
    parts.settings = &m_settings;
    parts.dockedBar = &HorizontalWidget;
    parts.dockedBar2 = &HorizontalWidget2;
    parts.floatingBar = &FloatingWidgetNew;
    parts.highlight = &m_HighlightWidget;
    RecordCamPreview::Hooks hooks;
    hooks.countUse = [this](int function) { Slot_FunctionLog_Count(function); };
    hooks.deviceNode = [this](const QString& camera) { return DeviceNode(camera); };
    hooks.highlightColor = [this](const QColor& edge) { return Highlight().colourFor(edge); };
    m_camPreview = std::make_shared<RecordCamPreview>(parts, std::move(hooks));
    return *m_camPreview;
}

DeviceProbe& Note_MainDialog::DeviceProbes()
{
    if (m_deviceProbe)
        return *m_deviceProbe;
    DeviceProbe::Parts parts;
    parts.window = this;
    parts.devices = &m_devices;
    parts.settings = &m_settings;
    parts.windowMode = &m_windowMode;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    DeviceProbe::Hooks hooks;
    hooks.engineLoaded = [this] { return RecordingEngine() != nullptr; };
    hooks.noMicrophone = [this] { return text(LangGroup::Config, 428); };
    hooks.devicesChanged = [this](bool cameraAvailable) {
        emit Signal_DevicesChanged();
        emit Signal_ExistCamera(cameraAvailable);
    };
    hooks.menuFollows = [this] {
        OptConfig_MenuLocation(Config().menu_location, false);
        MenuWidgetAdjustForVistrel();
    };
    m_deviceProbe = std::make_shared<DeviceProbe>(parts, std::move(hooks));
    return *m_deviceProbe;
}

RecordSettingsPanels& Note_MainDialog::RecordPanels()
{
    if (m_recordPanels)
        return *m_recordPanels;
    RecordSettingsPanels::Parts parts;
    parts.settings = &m_settings;
    parts.devices = &m_devices;
    parts.metrics = &m_metrics;
    parts.menu = &MenuWidget;
    parts.config = &ConfigWidget;
    parts.hub = &ContentsSetWidget;
    parts.camera = &RecCameraSetWidget;
    parts.mic = &RecMicSetWidget;
    parts.screen = &RecScreenSetWidget;
    m_recordPanels = std::make_shared<RecordSettingsPanels>(
        parts, [this](QWidget* panel, const QString& name, int width, int level, int w1, int w2, int w3) {
            OptMenuAniWidget(panel, name, width, level, w1, w2, w3);
        });
    return *m_recordPanels;
}

MicLevelMeter& Note_MainDialog::MicLevel()
{
    if (m_micLevel)
        return *m_micLevel;
    MicLevelMeter::Parts parts;
    parts.devices = &m_devices;
    parts.settings = &m_settings;
    parts.dockedBar = &HorizontalWidget;
    parts.dockedBar2 = &HorizontalWidget2;
    parts.floatingBar = &FloatingWidgetNew;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    MicLevelMeter::Hooks hooks;
    hooks.noMicrophone = [this] { return text(LangGroup::Config, 428); };
    hooks.levelShown = [this](int percent) { emit Signal_MicLevel(percent); };
    m_micLevel = std::make_shared<MicLevelMeter>(parts, std::move(hooks));
    return *m_micLevel;
}
