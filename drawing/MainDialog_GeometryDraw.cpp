// Lines, arcs and circles asked for by the ruler, protractor and compass,
// drawn through the pointer pipeline as if by hand in slot 0.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/GeometryStrokes.h"
#include "drawing/window/PointerPipeline.h"

#include <QDebug>

void Note_MainDialog::OptTool_DrawLine(QPoint P1, QPoint P2)
{
    qDebug() << "call OptTool_DrawLine | " << P1 << P2;
    Pipeline().runGeometry(GeometryStrokes::line(P1, P2));
}

void Note_MainDialog::OptTool_DrawArc(QRect rt, int nSt, int nEn)
{
    qDebug() << "call OptTool_DrawArc | " << rt << nSt << nEn;
    Pipeline().runGeometry(GeometryStrokes::arc(rt, nSt, nEn));
}

void Note_MainDialog::OptTool_DrawEllipse(QRect Tool_Rect)
{
    qDebug() << "call OptTool_DrawEllipse | " << Tool_Rect;
    Pipeline().runGeometry(GeometryStrokes::ellipse(Tool_Rect));
}
