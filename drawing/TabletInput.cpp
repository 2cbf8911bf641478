/*
 * Translates between the checked buttons of a bar, a mode name and a bar command. The names
 * written by ModeName are the ones the other two functions compare against, so a spelling has to
 * change in all of them together.
 */
#include "drawing/TabletInput.h"

namespace TabletInput
{

QString ModeName(bool select, bool moveAll, bool pen, bool eraser, bool figure)
{
    // The first checked flag wins: with select and pen both true the result is "Select".
    if (select)
        return QStringLiteral("Select");
    if (moveAll)
        return QStringLiteral("MoveAll");
    if (pen)
        return QStringLiteral("Pen");
    if (eraser)
        return QStringLiteral("Eraser");
    if (figure)
        return QStringLiteral("Figure");
    return QString();
}

BarCommand CommandForMode(const QString& mode)
{
    if (mode == QLatin1String("Select"))
        return SelectCommand;
    if (mode == QLatin1String("Pen"))
        return PenCommand;
    if (mode == QLatin1String("Eraser"))
        return EraserCommand;
    if (mode == QLatin1String("Figure"))
        return FigureCommand;
    return NoCommand;
}

bool EraserEndApplies(const QString& mode)
{
    return mode == QLatin1String("Pen") || mode == QLatin1String("Figure");
}

} // namespace TabletInput
