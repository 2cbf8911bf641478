#pragma once

#include <QString>

// Rules of the tablet pen that need no window: the bar mode a pen end brings
// back and which bar command gives it.
namespace TabletInput
{

// Bar commands of KeyBtnClick.
enum BarCommand { NoCommand = 0, SelectCommand = 1, PenCommand = 2, EraserCommand = 4, FigureCommand = 5 };

// The mode name a bar shows from its checked buttons: "Select", "MoveAll",
// "Pen", "Eraser" or "Figure"; empty when none is checked.
QString ModeName(bool select, bool moveAll, bool pen, bool eraser, bool figure);

// The command that brings a mode back; move-all and unknown names give none.
BarCommand CommandForMode(const QString& mode);

// Only a bar drawing with the pen or a figure lends itself to the eraser end.
bool EraserEndApplies(const QString& mode);

} // namespace TabletInput
