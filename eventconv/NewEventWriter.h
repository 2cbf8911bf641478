#pragma once

#include "eventconv/EventTables.h"

#include <QString>

namespace eventconv
{

// Orders each output list by media position. Commands of equal position
// keep the order in which they were made.
void sortObjectLists(EventTables& tables);

// A number as C's "%g" writes it in the C locale, whatever the locale.
QString formatNumber(double value);

// Writes "New_Event.xml" into the folder, replacing an older one. On failure
// returns false and says why in `error`; an older file is then left as it was.
bool writeNewEvent(const EventTables& tables, const QString& folder, QString* error);

} // namespace eventconv
