#pragma once

#include <QDateTime>
#include <QString>

// Names of a recording chosen at the file-name prompt.
namespace filenamerules
{

// "yyyy-MM-dd_hhmmss" of the local time.
QString stamp(const QDateTime& when);
// The typed name without the characters a file name on the other system
// cannot hold (\ / : * ? " < > |) and without leading dots, which would
// make it a hidden file.
QString stripForbidden(const QString& typed);
// What OK reports: the stamp alone for an empty name, else name_stamp.
QString composedName(const QString& typed, const QString& stamp);
// The preview line under the fields.
QString previewText(const QString& prefix, const QString& typed, const QString& stamp);

} // namespace filenamerules
