#pragma once

// What the tool choices show: the cursor of a drawing kind, which bar
// buttons follow a pen or figure choice, which pen the width popup speaks
// for, and the button the select and move-all tools give back to.

#include "drawing/ToolState.h"

#include <QString>
#include <QStringList>

namespace ToolButtonRules
{

enum class Cursor { Draw, Lasso, SizeAll, Arrow, EraserFree, EraserArea, Cross };

// The board's cursor for the kind of pen 0.
Cursor boardCursor(int kind);
// A writer's cursor for the kind of its pen.
Cursor writerCursor(int kind);

// The bars show the chosen pen kind (penType) and figure kind (figureType, 0
// none) of a choice for instance: brush and highlighter whatever the
// instance, the free pen and the figures only for the board's own.
bool barsShowPen(int penType, int instance);
bool barsShowFigure(int figureType, int instance);

// The pen the width popup of the board shows, from its checked buttons; none
// shown (shown false) when no pen button is checked or there is no popup.
struct WidthPen {
    bool shown = false;
    ToolState::PenType type = ToolState::ptFree;
};
WidthPen widthPen(bool popup, bool brushChecked, bool transChecked, bool freeChecked);

// The form's buttons, by name, whose checked one the select ("Object") or
// move-all ("MoveAll") tool gives back to, in the order they are asked;
// none for another tool.
QStringList preCheckOrder(const QString& tool);

} // namespace ToolButtonRules
