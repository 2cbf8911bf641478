#pragma once

#include <QString>
#include <QVector>

// The figure choices of the figure popup, in the order it registers its
// pictures and restyles its buttons.
namespace ToolKinds
{

struct Figure {
    const char* kind;   // "ekLine"
    const char* button; // form name, "Btn_Line"
    const char* image;  // picture base in the "Figure" folder
    int hint;           // entry of the "Hint" list (key 900 + hint)
    int usage;          // usage-statistics code of the choice
    int figureType;     // number kept by the bars and the FigureType setting
};

const QVector<Figure>& figures();

// Figure type 1 to 13 of a kind name, 0 for a name that is no figure.
int figureTypeOfKind(const QString& kind);
// Kind name of a figure type, empty outside 1 to 13.
QString kindOfFigureType(int figureType);

} // namespace ToolKinds
