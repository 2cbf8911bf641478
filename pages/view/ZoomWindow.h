#pragma once
// The zoom commands on the window's page view: a fixed factor, a step in or
// out, the rectangle tool with its band and its growing picture, and the drag
// of a zoomed page. The page is composed again at the new zoom; a PDF page
// goes to the background render. What other parts of the window do after a
// zoom (the tools, the selection, the bars, a redraw) it asks for by its
// signals.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class GestureController;
class LanguageTexts;
class PageRenderController;
class QPropertyAnimation;
class QRubberBand;
class QScrollBar;
class QWidget;
class RecordingController;
class SelectionController;
class ToolCursors;
class ViewController;
class ZoomRenderWindow;

class ZoomWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: its cursor, repaints, message boxes
        QScrollBar* hbar = nullptr;
        QScrollBar* vbar = nullptr;
        QRubberBand** band = nullptr; // the page view's band, shared with the selection's drag
        ViewController* view = nullptr;
        PageRenderController* render = nullptr;
        const BoardController* board = nullptr;
        const GestureController* gestures = nullptr;
        const RecordingController* recording = nullptr;
        const SelectionController* selection = nullptr;
        const ToolCursors* cursors = nullptr;
        const LanguageTexts* texts = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual ZoomRenderWindow& renderer() = 0;
        // Objects of the page shown.
        virtual int objectCount() const = 0;
        // Depth of the docked bars over a fitted page of pw x ph.
        virtual int barDepth(double pw, double ph) const = 0;
        // The board page's picture at the view's zoom.
        virtual QImage boardImage(const QString& board) = 0;
    };

    ZoomWindow(Parts parts, std::unique_ptr<Reads> reads);

    // A zoom command by name; `record` keeps it in a recording.
    void click(const QString& name, bool record);
    // The zoom command chosen now.
    void runCommand();
    // A zoom to `scale` (below 1.0: a step from the zoom now); `keep` holds
    // the scroll position (x, y), else the view centres.
    void zoomTo(float scale, bool keep, int x, int y, bool flag);
    // The rectangle dragged from (x1, y1) to (x2, y2) grows to the view.
    void animateRect(int x1, int y1, int x2, int y2);
    void rectAnimationFinished();
    // The drag of pen `index` moves a zoomed page.
    void scrollByPointer(int index);
    // The rectangle tool's band, red while it would zoom beyond the limits.
    void showBand(QPoint press, QPoint current);
    // The pen or figure tool chosen before the zoom.
    void restoreBarTool();

signals:
    void modeWanted(const QString& mode);
    void redrawWanted(bool all, bool exportFlag);
    void selectionCleared();
    void barsFollowWanted();
    void drawingSyncWanted();
    void pinchFinishWanted();
    // The note's page composed at `zoom` into the view's load image.
    void pageLoadWanted(const QString& path, int page, int type, bool load, int pageOption, int pageBatch,
                        bool invert, bool grayScaleInvert, double zoom);
    // The rectangle's growing picture, to be wired to the window.
    void rectAnimationMade(QPropertyAnimation* animation);

private:
    void warn();
    QImage composeZoomedPage(double s);
    // A PDF page at another zoom renders in the background; false where the
    // page is composed here.
    bool zoomInBackground(double s, double old, bool keep, QPoint at, bool flag);

    Parts m;
    std::unique_ptr<Reads> m_reads;
};
