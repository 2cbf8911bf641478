#pragma once

// Starting programs after an install and starting the main program again.
// Programs are started by absolute path with an argument list, detached,
// never through a shell.

#include <QString>
#include <QStringList>

#include <functional>

namespace renewel
{

struct LaunchResult {
    bool ok = false;
    int errorCode = 0;  // errno-style code for the message
    QString systemText; // the system's wording for it
};

// Starts install/exeName with "/noAutoUpdate" in the installation folder.
LaunchResult startMainProgram(const QString& installDir, const QString& exeName);

// Starts the listed programs in order, each with its parameter string split
// into arguments. A program that is missing, or that the verified archive
// did not bring (fromArchive), ends the walk, as does a failed start.
// Unsafe entries are skipped. Returns how many were started.
int runExecuteFiles(const QString& installDir, const QStringList& files, const QStringList& params,
                    const std::function<bool(const QString&)>& fromArchive);

// Server registration has no counterpart here: every entry that would be
// registered is reported as failed, the first one ends the walk.
LaunchResult registerServers(const QString& installDir, const QStringList& files,
                             const std::function<bool(const QString&)>& fromArchive, QString* failedEntry);

} // namespace renewel
