#pragma once

#include "eventconv/EventTables.h"

#include <QString>

namespace eventconv
{

// Reads a colour name the way the note files carry it: "#rgb", "#rrggbb",
// "#aarrggbb", "#rrrgggbbb", "#rrrrggggbbbb" or an SVG colour keyword (any
// case, blanks ignored). Anything else gives an invalid colour.
Colour parseColourName(QStringView name);

// "#rrggbb" in lower case; an invalid colour is written as black.
QString colourToName(const Colour& colour);

} // namespace eventconv
