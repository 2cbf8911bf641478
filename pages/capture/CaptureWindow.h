#pragma once
// Captures into the page and of the desktop: a dragged part of the main window
// onto a new board page, whole-screen and area captures in window mode with
// their later import, and the camera still. The grabs, the overlays and the
// capture bars are its own work; the steps of other parts of the window
// (a new board page, a picture object, the zoom, the bars) it asks for by its
// signals.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class BoardToolBar;
class DevicesController;
class DrawingEngine;
class Note_BottomToolbarWidget;
class Note_CamPreviewWidget;
class Note_CaptureAreaWidget;
class Note_CaptureFloatingWidgetNew;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_ImageSelectWidget;
class Note_RecCameraSetWidget;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class PictureController;
class QWidget;
class SettingsController;
class ToolCursors;
class ToolOpeners;
class ViewController;
class WindowModeController;
template <class T> class LazyPanel;

class CaptureWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: grabbed, parents the page overlay
        PictureController* pictures = nullptr;
        WindowModeController* windowMode = nullptr;
        const SettingsController* settings = nullptr;
        const ViewController* view = nullptr;
        const DevicesController* devices = nullptr;
        const ToolCursors* cursors = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
        LazyPanel<Note_CaptureAreaWidget>* areaChoice = nullptr;
        LazyPanel<Note_CaptureFloatingWidgetNew>* captureBar = nullptr;
        LazyPanel<Note_CamPreviewWidget>* camPreview = nullptr;
        LazyPanel<Note_ImageSelectWidget>* imageSelect = nullptr;
        LazyPanel<Note_RecCameraSetWidget>* cameraSet = nullptr;
        LazyPanel<Note_BottomToolbarWidget>* bottomBar = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floating = nullptr;
        Note_HorizontalWidget* const* horizontal = nullptr;
        Note_HorizontalWidget* const* horizontal2 = nullptr;
        Note_WindowModeDialog* const* windowModeDialog = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual ToolOpeners& openers() = 0;
        // The bars of the menu location in use.
        virtual QVector<BoardToolBar*> menuBars() const = 0;
        // The stamp in capture file names.
        virtual QString stamp() const = 0;
    };

    CaptureWindow(Parts parts, std::unique_ptr<Reads> reads);

    // Into the page: the bars go, the overlay covers the window.
    void startPageCapture();
    void showHiddenBars();
    // The area dragged on the page overlay; false when nothing was added.
    bool capturePageArea(const QRect& area);
    // The same, and the bars come back.
    void takePageArea(const QRect& area);
    // Window mode: the desktop grabbed whole or by an area.
    void captureWholeScreen();
    void openAreaChoice();
    void openScreenOverlay();
    void captureScreenArea(const QRect& area);
    void undoNewest();
    void cancelAreaChoice();
    void importPending();
    // The camera still: the preview opens or closes; its picture becomes an object.
    void toggleCameraPreview(int type);
    void takeCameraStill(const QImage& image);

signals:
    void useCounted(int code);
    void boardPageWanted(const QString& kind);
    void pictureFileWanted(const QString& path);
    void pictureImportWanted(const QString& source, int select, const QString& name);
    void zoomWanted(const QString& zoom, bool record);
    void panelsCleared(const QString& keep, int menuLevel, int instance);
    void selectToolWanted(bool checked);
    void windowModeBarsWanted();
    void barsPlaceWanted();
    void wholeCountChanged(int count, bool undo);
    void areaCountChanged(int count, bool undo);
    // An overlay made here, to be wired to the window: the page's or the screen's.
    void overlayMade(Note_CaptureAreaWidget* overlay, bool page);

private:
    QVector<QWidget*> hiddenBars() const;
    QString workFolder() const;
    // Picture objects from the files, at zoom 1.0.
    void importFiles(const QStringList& files);

    Parts m;
    std::unique_ptr<Reads> m_reads;
};
