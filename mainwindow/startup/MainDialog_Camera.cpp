// The camera classes' parts: the panels and controllers each is given, and
// what they read of the window behind their Reads.

#include "mainwindow/Note_MainDialog.h"

#include "camera/DeviceProbe.h"
#include "camera/MicLevelMeter.h"
#include "camera/panels/RecordSettingsPanels.h"
#include "camera/preview/RecordCamPreview.h"
#include "mainwindow/wiring/LateWire.h"

namespace
{

// What the camera preview reads of the window.
class CamPreviewReads final : public RecordCamPreview::Reads
{
public:
    // The window is held by reference, so this reader must not be used once the window is
    // destroyed.
    explicit CamPreviewReads(Note_MainDialog& w) : w(w) {}
    QString deviceNode(const QString& camera) const override { return w.DeviceNode(camera); }
    QColor highlightColor(const QColor& edge) const override { return w.Highlight().colourFor(edge); }

private:
    Note_MainDialog& w;
};

// The "none" entry of the microphone list.
QString noMicrophoneEntry(const Note_MainDialog& w)
{
    // The device probe and the microphone meter both take the entry from here, so the two work
    // with the same text.
    return w.text(LangGroup::Config, 428);
}

// What the device probe reads of the window.
class DeviceProbeReads final : public DeviceProbe::Reads
{
public:
    explicit DeviceProbeReads(Note_MainDialog& w) : w(w) {}
    // Asked of the window on every call, so an engine loaded later shows up in the next answer.
    bool engineLoaded() const override { return w.RecordingEngine() != nullptr; }
    QString noMicrophone() const override { return noMicrophoneEntry(w); }

private:
    Note_MainDialog& w;
};

// What the microphone meter reads of the window.
class MicLevelReads final : public MicLevelMeter::Reads
{
public:
    explicit MicLevelReads(Note_MainDialog& w) : w(w) {}
    QString noMicrophone() const override { return noMicrophoneEntry(w); }

private:
    Note_MainDialog& w;
};

} // namespace

// The first call builds the preview, stores it and wires it; later calls return that same object.
// The three accessors below work the same way.
RecordCamPreview& Note_MainDialog::CamPreview()
{
    if (m_camPreview)
        return *m_camPreview;
    RecordCamPreview::Parts parts;
    parts.window = this;
    // The member's address is passed, not the panel it holds: nothing is read from the member
    // here, and a panel assigned to it later can still be reached.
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
    m_camPreview = std::make_shared<RecordCamPreview>(parts, std::make_unique<CamPreviewReads>(*this));
    // Wired only after m_camPreview is set: a row that calls CamPreview() while being connected
    // then gets this object instead of building a second one.
    wiring::wire(*this, m_camPreview.get(), wiring::kCamPreviewRows);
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
    m_deviceProbe = std::make_shared<DeviceProbe>(parts, std::make_unique<DeviceProbeReads>(*this));
    // The table receives a bare pointer; ownership stays with m_deviceProbe.
    wiring::wire(*this, m_deviceProbe.get(), wiring::kDeviceProbeRows);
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
    // No reader is passed here, unlike in the other three accessors: these panels work from the
    // addresses in the parts alone.
    m_recordPanels = std::make_shared<RecordSettingsPanels>(parts);
    wiring::wire(*this, m_recordPanels.get(), wiring::kRecordPanelRows);
    return *m_recordPanels;
}

MicLevelMeter& Note_MainDialog::MicLevel()
{
    if (m_micLevel)
        return *m_micLevel;
    // The meter gets no window pointer, unlike the preview and the probe; the one thing it asks of
    // the window, the "none" entry, comes through MicLevelReads.
    MicLevelMeter::Parts parts;
    parts.devices = &m_devices;
    parts.settings = &m_settings;
    parts.dockedBar = &HorizontalWidget;
    parts.dockedBar2 = &HorizontalWidget2;
    parts.floatingBar = &FloatingWidgetNew;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    m_micLevel = std::make_shared<MicLevelMeter>(parts, std::make_unique<MicLevelReads>(*this));
    wiring::wire(*this, m_micLevel.get(), wiring::kMicLevelRows);
    return *m_micLevel;
}
