/*
 * Holds one table of figure kinds and searches it in both directions, from kind name to figure
 * type and back. Kind names and figure types are unique in it, so the two lookups undo each other.
 */
#include "popups/ToolKinds.h"

namespace ToolKinds
{

const QVector<Figure>& figures()
{
    // The smart figure and the triangles share the counters of older kinds.
    static const QVector<Figure> rows = {
        {"ekLine", "Btn_Line", "FigureLine", 24, 1014, 1},
        {"ekDotLine", "Btn_DotLine", "FigureDotLine", 118, 1015, 8},
        {"ekRect", "Btn_Rect", "FigureRect", 25, 1018, 4},
        {"ekFillRect", "Btn_FillRect", "FigureFillRect", 26, 1019, 5},
        {"ekEllipse", "Btn_Ellipse", "FigureEllipse", 27, 1020, 6},
        {"ekFillEllipse", "Btn_FillEllipse", "FigureFillEllipse", 28, 1021, 7},
        {"ekBArrow", "Btn_BArrow", "FigureBArrow", 29, 1017, 3},
        {"ekEArrow", "Btn_EArrow", "FigureEArrow", 30, 1016, 2},
        {"ekSmartFigure", "Btn_Smart", "FigureSmart", 124, 1017, 13},
        {"ekTriangle", "Btn_Triangle", "FigureTriangle", 125, 1018, 9},
        {"ekFillTriangle", "Btn_FillTriangle", "FigureFillTriangle", 126, 1019, 10},
        {"ekRightTriangle", "Btn_RightTriangle", "FigureRightTriangle", 127, 1020, 11},
        {"ekFillRightTriangle", "Btn_FillRightTriangle", "FigureFillRightTriangle", 128, 1021, 12},
    };
    return rows;
}

int figureTypeOfKind(const QString& kind)
{
    for (const Figure& f : figures())
        if (kind == QLatin1String(f.kind))
            return f.figureType;
    return 0;
}

QString kindOfFigureType(int figureType)
{
    for (const Figure& f : figures())
        if (f.figureType == figureType)
            return QString::fromLatin1(f.kind);
    return QString();
}

} // namespace ToolKinds
