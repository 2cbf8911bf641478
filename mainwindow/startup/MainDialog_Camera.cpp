// The camera classes' parts: the panels and controllers each is given, and
// what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"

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
    hooks.highlightColor = [this](const QColor& edge) { return HighlightColorFor(edge); };
    m_camPreview = std::make_shared<RecordCamPreview>(parts, std::move(hooks));
    return *m_camPreview;
}
