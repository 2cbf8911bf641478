#pragma once
// The zoomed PDF page rendered in the background, the one-page PDF preload,
// and the zoomed page's scroll bars and navigator, on the window's page view. The tasks work on copies handed to
// them; their images are taken over here, on the GUI thread, when their
// watchers report. What only the window can do (redraw, cut the view, move
// the navigator) it asks for by its signals.

#include "pages/view/PdfRenderState.h"

#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class BoardController;
class DrawingEngine;
class GestureController;
class InputController;
class Note_NaviWidget;
class PageRenderController;
class QImage;
class QScrollBar;
class QWidget;
class RecordingController;
class SelectionController;
class ViewController;
template <class T> class LazyPanel;

class ZoomRenderWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: its size, repaints, message boxes
        QScrollBar* hbar = nullptr;
        QScrollBar* vbar = nullptr;
        LazyPanel<Note_NaviWidget>* navi = nullptr;
        ViewController* view = nullptr;
        PageRenderController* render = nullptr;
        BoardController* board = nullptr;
        const InputController* pointer = nullptr;
        const GestureController* gestures = nullptr;
        const RecordingController* recording = nullptr;
        const SelectionController* selection = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
        const double* dpiRatio = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0; // made on first use
        // Objects of the page shown (none before the drawing engine is made).
        virtual int objectCount() const = 0;
        // Depth of the docked bars over a fitted page of pw x ph.
        virtual int barDepth(double pw, double ph) const = 0;
    };

    ZoomRenderWindow(Parts parts, std::unique_ptr<Reads> reads);
    ~ZoomRenderWindow() override;

    PdfRenderState& renderState();
    bool running() const;
    // Stops both zoom renders and waits for them.
    void stop();
    void cancelPart();
    void cancelAll();
    // A new zoom of the PDF page: the view shows the old picture cut at the
    // new scale, and the visible part renders first.
    void start(bool render, bool useScrollPos, QPoint scrollPos, bool displayTempZoom, double prevScale,
               double pw, double ph, int invert);
    void setTempZoom(bool on, QPoint scroll);
    void endStaleTempZoom();
    // The watchers' reports, heard while their render runs.
    void takePart();
    void takeAll();
    void finishPart(bool pdfSize);
    void finishAll();
    void finishAfterHeldPress();

    // The scroll bars along the window's edges and the navigator inside them.
    void placeNavigator();
    // The bars after a zoom to s of a composed page of `page` pixels; `keep`
    // holds the scroll position `at`, else the view centres.
    void setZoomBars(double s, QSize page, bool keep, QPoint at);
    // The navigator shows the zoomed page; at 1.0 and below it goes.
    void showZoomNavigator(double s, QSize page);
    // A scroll by the navigator ended: a recording keeps it.
    void scrollReleased();
    // The view cut from the zoomed page at the scroll values (hor, ver); the
    // navigator follows, with a new picture where the page's drawing changed.
    void cutView(int hor, int ver);
    // The view cut again at the bars' values, the navigator's picture made afresh.
    void refreshView();
    // An object finished since the last cut: the page and the navigator take it.
    void takeNewDrawing();
    // The navigator moved the bars.
    void scrollTo(int hor, int ver, bool newNaviPicture);
    // The view's cut for a picture that stands for a page of the zoomed size.
    void cutViewWithImage(int hor, int ver, QImage* image);
    // A page image that is empty is told in a message box.
    bool checkImage(QImage* image, const QString& name);

    void preloadNote(int index);
    void preloadStart();
    void preloadStop();

signals:
    void partRendered();
    void allRendered();
    void redrawWanted(bool all, bool exportFlag);
    void viewRedrawWanted(bool useGivenScroll, int h, int v, QImage* target, bool repaint, double scale);
    void showViewWanted(bool show);
    // The drawing engine takes the view's zoom and scroll.
    void drawingSyncWanted();
    // The selection's frame is drawn again into the view.
    void selectionFrameWanted();
    void pinchFinishWanted();
    // Pages (file, 0-based page) the renderer shows but whose one-page PDF could not be made.
    void pagesUnprepared(const QVector<QPair<QString, int>>& failed);

private:
    void startPart(bool render, double pw, double ph, QSize zoomed, QPoint offset);
    bool showPart(double pw, double ph);
    void startAll(bool pdfSize, double pw, double ph);

    Parts m;
    std::unique_ptr<Reads> m_reads;
    bool m_hearPart = false;
    bool m_hearAll = false;
};
