#pragma once

// The pointer pipeline of the main window: presses, moves and releases of
// every pen index into the drawing engine, with what the window shows of
// them (the pen-tip picture, the debug overlay's position); the redraws of
// the page from its records; the ruler's, protractor's and compass's strokes.

#include "drawing/GeometryStrokes.h"
#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class InputController;
class QElapsedTimer;
class QImage;
class QLabel;
class QWidget;
class SelectionController;
class SettingsController;
class ViewController;
namespace Ui
{
class Note_MainDialog;
}

// What the pipeline works on, all owned by the window.
struct PointerPipelineParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    const ViewController& view;
    const SettingsController& settings;
    const InputController& pointer;
    const BoardController& board;
    const SelectionController& selection;
    const int& viewWidth; // the page view's size, 0 before it is laid out
    const int& viewHeight;
    QElapsedTimer& pressClock; // the debug overlay's time since the press
    LazyPanel<QLabel>& penTip; // the pen picture under the first finger
    const QPointer<QLabel>& debugPos;
    const QPointer<QLabel>& debugGlobalPos;
};

class PointerPipeline : public QObject
{
    Q_OBJECT

public:
    // What the pipeline reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
    };

    PointerPipeline(PointerPipelineParts parts, std::unique_ptr<Reads> reads);

    void press(int pen, int x, int y, bool useStoredTime, bool synthetic);
    void move(int pen, int x, int y, bool useStoredTime, bool synthetic);
    void release(int pen, int x, int y, bool useStoredTime);
    bool insert(int index, int sd);
    // The page from its records; for an export, into the PDF exporter.
    void redraw(bool forExport);
    void redrawViewOnly(bool useGivenScroll, int h, int v, QImage* target, bool repaint, double scale);
    // An outside pen's event (press 1, move 2, release 3) at a screen point.
    void outsidePointer(int penid, int event, int x, int y);
    // The engine takes the window's view, settings and tablet state.
    void syncView();
    // The debug overlay's pointer position.
    void showDebugPosition(QPoint pos);
    // A stroke of the geometry tools, as if drawn by hand with pen 0.
    void runGeometry(const GeometryStrokes::Plan& plan);
    // The stroke of slot gives way to the figure it resembles, recorded like
    // any figure of the figure tools.
    void smartShape(int slot);

signals:
    // Steps of other parts of the window.
    void debugPenPos(int action, int pen, int x, int y);
    void debugLog(int target, const QString& text, int value);
    void panelsClose(const QString& name, int level, int instance);
    void naviUpdates();
    void selectionFrame();

private:
    bool penTipFollows(int pen) const;

    PointerPipelineParts m_;
    std::unique_ptr<Reads> m_reads;
};
