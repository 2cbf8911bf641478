#pragma once

#include "pages/objects/ObjectSelection.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <functional>

class DrawingEngine;

// The select tool on the page view: picking by click, rubber band and lasso,
// the frame round the selection, and the move, resize and rotate drags. The
// erasers that take whole objects go through the same finders. It works on
// the drawing engine's records and view image and knows nothing of widgets;
// what it needs of the window comes through the hooks.
class SelectTool
{
public:
    enum DragMode { dmNone = 0, dmMove = 1, dmSize = 2, dmRotate = 3 };
    enum Handle { trCorner = 3, trGroupCorner = 33, trRotate = 5, trMove = 6 };

    explicit SelectTool(DrawingEngine& engine) : e(engine) {}

    DrawingEngine& e;
    ObjectSelection sel;

    // Lasso.
    bool lassoOn = false;
    bool lassoActive = false;
    QPoint lassoStart, lassoLast;
    QPainterPath lassoPath;

    // Drags.
    int dmMode = dmNone;
    int trNum = 0;
    QPoint pressPos;      // last press of the select tool
    QPoint resizePressPt; // press on the resize guide button
    QRect work_rt;        // single object's frame at the press, page units
    bool lockW = false, lockH = false;
    QPoint previewCorners[4];
    bool hasPreview = false;
    double m_sel_degree = 0; // pointer direction from the frame centre at a rotate press
    int busy = 0;            // > 0 while the tool itself adds undo entries

    struct Hooks {
        // Guide buttons at the corners of frame, turned by angle; hidden with show false.
        std::function<void(bool show, QRect frame, double angle)> guides;
        std::function<bool(QPoint)> onGuide;    // pt lies on a visible guide button
        std::function<bool()> rotateGuideShown; // the rotate button is there and visible
        std::function<void(bool show, QRect r)> band;
        std::function<void()> moveCursor;
        std::function<void()> lassoCursor;
    } hooks;

    ViewMap viewMap() const;

    // Finders: type 0 selects, 1 erases. Each replaces the selection.
    void findAtPoint(QPoint p, int type);
    void findInArea(QPoint a, QPoint b, int type);
    void findInPath(const QPainterPath& lasso);
    void findOnTrace(QPoint p1, QPoint p2);

    void clearSelection();
    // Works out and paints the frame of the selection, with its guide buttons.
    void drawFrame();
    // Removes the selection and its frame from the page.
    void dropSelection();

    // Deletes the selected objects: one undo group.
    void deleteSelection();
    // Puts the single selected object back into the geometry it was drawn
    // with: one undo entry, none when it never changed. False when nothing changed.
    bool resetSelection();
    // Selects every object crossing the view.
    void selectAll();

    // The pointer pipeline's calls for the non-drawing kinds.
    void press(int pen, int kind, QPoint p);
    void move(int pen, int kind, QPoint p, QPoint previous);
    void release(int pen, int kind, QPoint p, QPoint pressPoint);

    // A press on a guide button, before the pointer press reaches the pipeline.
    void beginResize(QPoint p);
    void beginRotate(QPoint p, QPoint buttonCentre);

    // Lasso states: true when the press started a lasso.
    bool prepareLasso(int kind, QPoint p);
    void runLasso(QPoint p);
    void endLasso();
    // A lasso this short is a click at its start.
    static bool lassoIsClick(double dist, double length) { return dist < 10 && length < 5; }
    // A band whose corners lie this close is a click at the press point.
    static bool bandIsClick(QPoint a, QPoint b);

    // Angle of the single selection for a pointer at p (snapped).
    double singleAngle(QPoint p) const;

    void resizeStep(QPoint p);
    void resizeUp(QPoint p);
    void rotateStep(QPoint p);
    void rotateUp(QPoint p);
    void moveStep(QPoint delta);
    void moveUp(QPoint pressPoint, QPoint current);

private:
    void finish(bool taken, int type, bool point);
    void paintFrame(const QRect& rect);
    void paintPreview(const QRect& r, QPointF centre, double angle);
    void wipe(const QRect& area);
    QRect cornersBox() const;
    bool resizeTarget(QPoint pointer, QPoint& p, QPoint& a, QPoint& c);
    bool groupResizeTarget(QPoint pointer, QPoint& p, QPoint& a, QRect& f);
    void repaint(const QRect& r);

    QImage m_clean; // the view image without the frame, to wipe previews from
    QRect m_lastPreview;
};
