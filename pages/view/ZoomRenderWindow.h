#pragma once
// The zoomed PDF page rendered in the background, and the one-page PDF
// preload, on the window's page view. The tasks work on copies handed to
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

#include <functional>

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
        std::function<DrawingEngine&()> draw;
        ViewController* view = nullptr;
        PageRenderController* render = nullptr;
        BoardController* board = nullptr;
        const InputController* pointer = nullptr;
        const GestureController* gestures = nullptr;
        const RecordingController* recording = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
        // Depth of the docked bars over a fitted page of pw x ph.
        std::function<int(double pw, double ph)> barDepth;
    };

    explicit ZoomRenderWindow(Parts parts);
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

    void preloadNote(int index);
    void preloadStart();
    void preloadStop();

signals:
    void partRendered();
    void allRendered();
    void redrawWanted(bool all, bool exportFlag);
    void viewRedrawWanted(bool useGivenScroll, int h, int v, QImage* target, bool repaint, double scale);
    void showViewWanted(bool show);
    void viewCutWanted(int h, int v, QImage* image);
    void naviMoveWanted();
    void pinchFinishWanted();
    // Pages (file, 0-based page) the renderer shows but whose one-page PDF could not be made.
    void pagesUnprepared(const QVector<QPair<QString, int>>& failed);

private:
    bool checkImage(QImage* image, const QString& name);
    void startPart(bool render, double pw, double ph, QSize zoomed, QPoint offset);
    bool showPart(double pw, double ph);
    void startAll(bool pdfSize, double pw, double ph);

    Parts m;
    bool m_hearPart = false;
    bool m_hearAll = false;
};
