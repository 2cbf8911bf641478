#pragma once

// Crash reports for fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL).
// The handler only uses async-signal-safe calls: it appends the crash lines
// to the log, writes "<work>/<local time>-xxxx.dmp" with the signal, the
// fault address and the stack frames, writes a recovery marker, moves the
// dump into "<work>/backupLog" and copies the log there. Then the signal
// takes its default course and the process ends. Whatever the crashed run
// could not save is picked up at the next start through the marker.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace crash
{

// Installs the handler. workFolder holds the dumps and the marker, logFile is
// the log to note the crash in and to back up. Both are copied; call again
// to change them. beforeCrashLines, when given, runs first in the handler
// (async-signal-safe calls only): the log writes the lines it holds.
bool install(const QString& workFolder, const QString& logFile, void (*beforeCrashLines)() = nullptr);
void uninstall();
bool isInstalled();

// Text stored in the recovery marker of a crash (the open project's path,
// say). Safe to call at any time from the GUI thread.
void setRecoveryNote(const QByteArray& note);

struct Marker {
    bool present = false;
    QString dumpName; // file name of the dump, inside backupLog
    int signal = 0;
    QByteArray note; // what setRecoveryNote held at the crash
};
constexpr const char kMarkerName[] = "crash.marker";
constexpr const char kBackupFolderName[] = "backupLog";

// Reads the marker a crashed run left in the work folder.
Marker readMarker(const QString& workFolder);
// Reads and removes it.
Marker takeMarker(const QString& workFolder);

// Windows name of an exception code, "Unrecognized Exception" for others.
const char* exceptionName(quint32 code);
// The exception code a signal stands for (0 when none does).
quint32 exceptionCodeForSignal(int signal, int siCode);

// "%04d-%02d-%02d %02d-%02d-%02d-%03d-xxxx.dmp" into buf (async-signal-safe).
// Returns the length written, 0 when buf is too small.
std::size_t formatDumpName(char* buf, std::size_t size, int year, int month, int day, int hour, int minute,
                           int second, int millisecond);

} // namespace crash
