#pragma once
// Pictures put on the page as objects: from a file, the clipboard and the
// image-load panel. The event record, the object search, the zoom and the
// panels it asks of the window.

#include <QObject>
#include <QString>

#include <memory>

class DrawingEngine;
class InputController;
class LanguageTexts;
class Note_ImageLoadWidget;
class BoardController;
class PictureController;
class QWidget;
class SettingsController;
class ToolCursors;
class ViewController;
class WindowModeController;
template <class T> class LazyPanel;
namespace ScreenLayout
{
struct Metrics;
}

class PictureInsertWindow : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the page view: repaints, the file dialog, the cursor
        LazyPanel<Note_ImageLoadWidget>* loadPanel = nullptr;
        PictureController* pictures = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        const InputController* pointer = nullptr;
        const WindowModeController* windowMode = nullptr;
        const SettingsController* settings = nullptr;
        const ToolCursors* cursors = nullptr;
        const LanguageTexts* texts = nullptr;
        const ScreenLayout::Metrics* metrics = nullptr;
        const double* dpiRatio = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The menu the load panel slides out of, if made.
        virtual QWidget* menuPanel() const = 0;
        virtual DrawingEngine& draw() = 0;
        // Records the picture object of pen `pen` naming string entry `sd`.
        virtual bool insertEvent(int pen, int sd) = 0;
    };

    PictureInsertWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The picture of `source` as an object fitted to the page; chosen at once
    // with `select` 1 outside window mode. False when it cannot be read,
    // written or recorded.
    bool createImageFile(const QString& source, int select);
    // The file given, or one the user picks; the select tool follows.
    void loadImageFile(const QString& file);
    void pasteFromClipboard();
    // The image-load panel slides in, or out and then hides.
    void toggleLoadPanel();
    void hideLoadPanel();

signals:
    void drawingSyncWanted();
    void objectSearchAt(int x, int y, int x2, int y2, int type);
    void panelsCleared(const QString& name, int menuLevel, int instance);
    void zoomStep(QString zoom, bool setContents);
    void selectToolShown(bool checked);
    void menuSlideWanted(QWidget* panel, QString name, int width, int level, int w1, int w2, int w3);

private:
    Parts m;
    std::unique_ptr<Reads> m_reads;
};
