#pragma once

// The camera preview in the main window: the still-capture panel's camera,
// and the camera picture-in-picture of screen recordings with its assist
// frame, loading placeholder and edge colour. Shown or not is the recording
// controller's answer (camPreviewShown), the edge colour the devices'.

#include "mainwindow/startup/LazyPanel.h"

#include <QColor>

#include <functional>

class DevicesController;
class HighlightWidget;
class Note_CamPreviewWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class ReadyCameraWidget;
class RecordingController;
class SettingsController;
class WindowModeController;
class QWidget;

class RecordCamPreview
{
public:
    struct Parts {
        QWidget* window = nullptr;
        LazyPanel<Note_CamPreviewWidget>* preview = nullptr;
        LazyPanel<ReadyCameraWidget>* ready = nullptr;
        DevicesController* devices = nullptr;
        RecordingController* recording = nullptr;
        const WindowModeController* windowMode = nullptr;
        const SettingsController* settings = nullptr;
        // The bars whose preview button follows the preview; the window's
        // members, which it may set later.
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        HighlightWidget* const* highlight = nullptr;
    };
    struct Hooks {
        std::function<void(int function)> countUse;
        std::function<QString(const QString& camera)> deviceNode;
        std::function<QColor(const QColor& edge)> highlightColor;
    };

    RecordCamPreview(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    // The camera chosen in the settings is the configured one.
    void takeConfiguredCamera();
    // The bars' preview button: shows a hidden preview, hides a shown one.
    void toggle();
    void showForScreenRecord();
    void hideForScreenRecord();
    void setShape(int shape);
    void setEdgeColor(const QColor& color);
    // The placeholder where the preview will appear while the camera loads.
    void showLoading(bool show);
    void close();

private:
    Parts m_parts;
    Hooks m_hooks;
};
