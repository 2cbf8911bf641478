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

#include <functional>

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
struct NoteInfo;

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
        std::function<DrawingEngine&()> draw;
        std::function<ZoomRenderWindow&()> renderer;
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
        // Objects of the page shown.
        std::function<int()> objectCount;
        // Depth of the docked bars over a fitted page of pw x ph.
        std::function<int(double pw, double ph)> barDepth;
        // The board page's picture at the view's zoom.
        std::function<QImage(const QString& board)> boardImage;
        // The note's page composed at zoom s into the view's load image.
        std::function<void(const NoteInfo& note, double s)> loadPage;
        // The rectangle's growing picture is wired to the window.
        std::function<void(QPropertyAnimation*)> wireRectAnimation;
    };

    explicit ZoomWindow(Parts parts);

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

private:
    void warn();
    QImage composeZoomedPage(double s);
    // A PDF page at another zoom renders in the background; false where the
    // page is composed here.
    bool zoomInBackground(double s, double old, bool keep, QPoint at, bool flag);

    Parts m;
};
