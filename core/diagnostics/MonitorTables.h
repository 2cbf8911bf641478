#pragma once

#include "core/records/ContentsRecords.h"
#include "core/records/EventRecords.h"
#include "core/records/UndoRecords.h"

#include <QStringList>

// Column headers and cell texts of the event monitor's six tables, one row per
// record. Fractions are written in the general format with six significant
// digits, whatever the locale.
namespace monitortables
{

enum class Table { EM, ED, ME, EP, FP, UR };

QStringList headers(Table table);

QStringList row(const EventMaster& r);
QStringList row(const EventDetail& r);
QStringList row(const RecEditEvent& r); // ME element
QStringList row(const ErasePoint& r);   // EP element
QStringList row(const FP& r);
QStringList row(const UndoRedo& r);

} // namespace monitortables
