// The drawing engine's asks of the window: paint, the unsaved page, the pen's
// cursor, the undo buttons and the shape recognition.

#include "mainwindow/wiring/LateWire.h"

#include "drawing/DrawingEngine.h"

namespace wiring
{
namespace
{

using DE = DrawingEngine;

// The view paints again: a rectangle of it, or all of it.
void repaint(M& w, DE& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &DE::repaintWanted, &w, nullptr);
        return;
    }
    QObject::connect(&s, &DE::repaintWanted, &w, [&w](const QRect& r) { w.update(r); });
}
void repaintAll(M& w, DE& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &DE::repaintAllWanted, &w, nullptr);
        return;
    }
    QObject::connect(&s, &DE::repaintAllWanted, &w, [&w] { w.update(); });
}

// The view now holds drawing the page image and the thumbnails lack.
void modified(M& w, DE& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &DE::modified, &w, nullptr);
        return;
    }
    QObject::connect(&s, &DE::modified, &w, [&w] {
        w.Board().markChanged();
        w.PageRender().setViewChanged(true);
        w.PageRender().setNewObjectDrawn(true);
        w.PageRender().setPageModified(true);
    });
}

void penCursor(M& w, DE& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &DE::penCursorWanted, &w, nullptr);
        return;
    }
    QObject::connect(&s, &DE::penCursorWanted, &w,
                     [&w] { w.setCursor(w.Cursors().drawCursor(w.Config().cursor)); });
}

const LateRow<DE> drawingEngine[] = {
    repaint,
    repaintAll,
    modified,
    penCursor,
    on<DE, &DE::undoStateChanged, &M::SetUndoRedoBtnState>,
    on<DE, &DE::smartShapeWanted, &M::RecognizeSmartShape>,
};

} // namespace

const LateTable<DrawingEngine> kDrawingEngineRows = late("drawing engine", drawingEngine);

} // namespace wiring
