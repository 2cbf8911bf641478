#pragma once

// The crash files a crashed run left in "<work>/backupLog": dumps and log
// copies that wait for the next login to reach the web service.

#include <QString>
#include <QStringList>

namespace online
{

// Plain files named *.dmp or *.log, in the folder's order; no links, hidden
// files or folders.
QStringList crashFiles(const QString& folder);

// Keeps the newest crash files, at most maxFiles of them and at most maxBytes
// together, and removes the older ones; a file larger than maxBytes on its
// own is removed too. Returns the kept files in the folder's order.
constexpr int kMaxCrashFiles = 10;
constexpr qint64 kMaxCrashBytes = 50 * 1024 * 1024;
QStringList keepNewestCrashFiles(const QString& folder, int maxFiles = kMaxCrashFiles,
                                 qint64 maxBytes = kMaxCrashBytes);

} // namespace online
