#pragma once

// An update install that was cut off (Renewel killed while it replaced the
// program's files) leaves its journal behind. The program's start finds it
// and has Renewel itself undo the install ("Renewel --recover") before the
// program runs on a mix of two versions.

#include <QString>
#include <QStringList>

namespace ferrowen
{

struct InstallRecovery {
    enum Kind {
        Nothing,     // no install was cut off
        Cleaned,     // it was cut off before the program's files changed
        RolledBack,  // the files are back as they were before it
        NotRestored, // some files could not be put back (listed)
        Busy,        // Renewel is installing right now
        NoUpdater,   // Renewel cannot be run, or gave no answer
    };
    Kind kind = Nothing;
    QStringList notRestored;
};

// Where Renewel keeps the journal of an install under way.
QString installJournalPath();

// Runs `renewel --recover` when the journal is there; waits up to timeoutMs.
InstallRecovery finishInterruptedInstall(const QString& renewel, const QString& journal, int timeoutMs);

} // namespace ferrowen
