/*
 * Fixed lookup rules from tool kinds, choices and button states to what the interface shows. The
 * functions keep no state and do not call one another.
 */
#include "drawing/ToolButtonRules.h"

#include "core/records/EventKind.h"

namespace ToolButtonRules
{

Cursor boardCursor(int k)
{
    if (k == ekSelect)
        return Cursor::Lasso;
    if (k == ekMoveAll)
        return Cursor::SizeAll;
    // Both erasers share the arrow here, while writerCursor gives each its own cursor.
    if (k == ekFreeEraser || k == ekAreaEraser)
        return Cursor::Arrow;
    if (k == ekFree || k == ekBrush)
        return Cursor::Draw;
    return Cursor::Cross;
}

Cursor writerCursor(int k)
{
    if (k == ekFree || k == ekBrush)
        return Cursor::Draw;
    if (k == ekFreeEraser)
        return Cursor::EraserFree;
    if (k == ekAreaEraser)
        return Cursor::EraserArea;
    return Cursor::Cross;
}

bool barsShowPen(int penType, int instance)
{
    // Type 1 shows only for instance 0, types 2 and 3 for every instance, and 0 for none.
    return penType > 1 || (penType == 1 && instance == 0);
}

bool barsShowFigure(int figureType, int instance)
{
    return figureType > 0 && instance == 0;
}

WidthPen widthPen(bool popup, bool brush, bool trans, bool free)
{
    WidthPen w;
    w.shown = true;
    // A checked free button overrides the other two: with brush and free both set, the popup is
    // shown with the default type ptFree.
    if (popup && brush && !free)
        w.type = ToolState::ptBrush;
    else if (popup && trans && !free)
        w.type = ToolState::ptTrans;
    else
        w.shown = popup && free;
    return w;
}

QStringList preCheckOrder(const QString& tool)
{
    // Each list names the other of these two tools but leaves out the asking one.
    if (tool == QLatin1String("Object"))
        return {QStringLiteral("MoveAll"), QStringLiteral("Pen"), QStringLiteral("Eraser"),
                QStringLiteral("Figure"), QStringLiteral("Zoom")};
    if (tool == QLatin1String("MoveAll"))
        return {QStringLiteral("Object"), QStringLiteral("Pen"), QStringLiteral("Eraser"),
                QStringLiteral("Figure"), QStringLiteral("Zoom")};
    return {};
}

} // namespace ToolButtonRules
