#pragma once
// Two-finger gestures on the window's page view: pinch zoom with its
// preview, pan and swipe, and scaling and turning one selected object. What
// only the window can do (zoom, redraw, release the pointer) it asks for by
// its signals.

#include <QObject>
#include <QPointF>

#include <memory>

class BoardController;
class DrawingEngine;
class GestureController;
class PageRenderController;
class QAbstractButton;
class QGestureEvent;
class QRubberBand;
class QScrollBar;
class QWidget;
class SelectTool;
class SelectionController;
class SettingsController;
class ViewController;

class GestureWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: its size, repaints, the preview's parent
        QScrollBar* hbar = nullptr;
        QScrollBar* vbar = nullptr;
        QAbstractButton* prevPage = nullptr;
        QAbstractButton* nextPage = nullptr;
        QRubberBand* const* band = nullptr; // made at its first use
        GestureController* gestures = nullptr;
        PageRenderController* render = nullptr;
        const ViewController* view = nullptr;
        const BoardController* board = nullptr;
        const SelectionController* selection = nullptr;
        const SettingsController* settings = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual SelectTool& select() = 0;
    };

    GestureWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The view shown, or the pinch preview painted under every panel.
    void setShowView(bool show);
    // A gesture of the window, sent to the pinch zoom, the pan or the object.
    void route(QGestureEvent* event);
    void pinchZoom(QGestureEvent* event);
    void pinchZoomStep(int state, int changeFlags, double totalScale, QPointF centre, QPointF lastCentre);
    void pinchZoomFinish();
    void panStep(int state, QPointF delta);
    // Lifting the fingers commits an object gesture under way.
    bool commitOnTouchEnd(int x, int y);
    // A stroke or figure begun by the first finger of a gesture goes again.
    void takeBackBegunDrawing(const char* text);
    void transformObject(double scale, double angle);
    void transformObjectUp(double angle);
    void resizeObjectUp(double scale);

signals:
    void zoomWanted(float scale, bool keepPos, int x, int y, bool fit);
    void naviPlaceWanted();
    void selectionClears();
    void redrawWanted(bool all, bool exportFlag);
    void selectionFrameWanted();
    void releaseAt(int penIdx, int x, int y, bool useStoredTime);

private:
    struct PinchValues& pinch();
    void objectStep(class QPinchGesture* g);

    Parts m;
    std::unique_ptr<Reads> m_reads;
};
