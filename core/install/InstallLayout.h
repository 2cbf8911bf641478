#pragma once

// Where the program's run-time files lie. In a build tree they sit beside the
// program (bin/Language, lib/); an installed program keeps its data under
// <prefix>/share/vistrel and its private libraries under <prefix>/lib/vistrel.

#include <QString>

namespace installlayout
{

// The folder of one group of run-time data ("Language"), with a trailing '/'.
// The first candidate that exists wins; the build tree's when none does.
QString dataFolder(const QString& group, const QString& programDir = QString());

// The folder of the libraries loaded at run time (the PDF libraries), without
// a trailing '/'.
QString libraryFolder(const QString& programDir = QString());

} // namespace installlayout
