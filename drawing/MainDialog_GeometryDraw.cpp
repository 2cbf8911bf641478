// Lines, arcs and circles asked for by the ruler, protractor and compass,
// drawn through the pointer pipeline as if by hand in slot 0.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/GeometryStrokes.h"

#include <QDebug>

namespace
{

void runGeometryPlan(Note_MainDialog& w, const GeometryStrokes::Plan& plan)
{
    DrawingEngine& e = w.Draw();
    GeometryStrokes::Pointer pointer;
    // Synthetic calls: no move is dropped for coming too soon.
    pointer.press = [&w](QPoint p, bool stored) { w.MousePressOpt(0, p.x(), p.y(), stored, true); };
    pointer.move = [&w](QPoint p, bool stored) { w.MouseMoveOpt(0, p.x(), p.y(), stored, true); };
    pointer.release = [&w](QPoint p, bool stored) { w.MouseReleaseOpt(0, p.x(), p.y(), stored); };
    GeometryStrokes::run(plan, e.tools, e.tablet, w.Pointer().state().m_bTabletEvent, pointer);
}

} // namespace

void Note_MainDialog::OptTool_DrawLine(QPoint P1, QPoint P2)
{
    qDebug() << "call OptTool_DrawLine | " << P1 << P2;
    runGeometryPlan(*this, GeometryStrokes::line(P1, P2));
}

void Note_MainDialog::OptTool_DrawArc(QRect rt, int nSt, int nEn)
{
    qDebug() << "call OptTool_DrawArc | " << rt << nSt << nEn;
    runGeometryPlan(*this, GeometryStrokes::arc(rt, nSt, nEn));
}

void Note_MainDialog::OptTool_DrawEllipse(QRect Tool_Rect)
{
    qDebug() << "call OptTool_DrawEllipse | " << Tool_Rect;
    runGeometryPlan(*this, GeometryStrokes::ellipse(Tool_Rect));
}
