#pragma once

#include "storage/ProjectTypes.h"

#include <QString>
#include <QStringList>

// "StrData.dat": the files of image objects, one file name per line; the
// line number is the string-data index of the objects.
namespace strdata
{

// Writes the file names of `entries` into "<folder>/StrData.dat" (lines end
// with CR LF) and copies each file beside it; an existing copy is kept.
bool save(const QString& folder, const QStringList& entries, const ProgressFn& progress = {});

// One path per line: "<folder>/<file name of the line>". A line that names
// no file inside the folder gives an empty entry, so that the indexes of the
// later lines stay right.
QStringList load(const QString& folder);

// The file name of an entry, without any folder (both separators count).
QString entryFileName(const QString& entry);

} // namespace strdata
