#pragma once

// The camera preview in the main window: the still-capture panel's camera,
// and the camera picture-in-picture of screen recordings with its assist
// frame, loading placeholder and edge colour. Shown or not is the recording
// controller's answer (camPreviewShown), the edge colour the devices'.

#include "mainwindow/startup/LazyPanel.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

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

class RecordCamPreview : public QObject
{
    Q_OBJECT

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
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The camera's device node, for the preview to open.
        virtual QString deviceNode(const QString& camera) const = 0;
        // The cursor highlight's colour for the preview's edge colour.
        virtual QColor highlightColor(const QColor& edge) const = 0;
    };

    RecordCamPreview(const Parts& parts, std::unique_ptr<Reads> reads);
    ~RecordCamPreview() override;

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

signals:
    void useCounted(int function);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
