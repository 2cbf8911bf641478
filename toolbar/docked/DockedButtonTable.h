#pragma once

#include "toolbar/BarButtonTable.h"

#include <QVector>

// Button tables of the docked tool bars and of the bottom page bar.
namespace BarButtons
{

// The 60 rows of a docked bar: its page buttons use the "MainBtn" pictures,
// and it has no rows for the floating bar's extra buttons and arrows.
void FillDockedTable(ButtonTable& table, const TextLookup& text);

// The five rows of the page bar; tooltips are entries of the "Hint" list.
void FillPageBarTable(ButtonTable& table, const QVector<QString>& hint);

} // namespace BarButtons
