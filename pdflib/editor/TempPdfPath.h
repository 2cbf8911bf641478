#pragma once

#include <QDateTime>
#include <QString>

// A new file "<folder>/TORVA_TEMP_<yyyy-MM-dd_HH-mm-ss.zzz>.pdf", or with "_0",
// "_1", ... before ".pdf" while that name is taken. The file is created empty
// and readable by its owner only, so nobody else can slip a file or link in
// under the name before it is used. Empty when the folder takes no file.
QString makeTempPdfPath(const QString& folder, const QDateTime& now);

// The same in Qt's temporary folder at the current local time.
QString makeTempPdfPath();
