#pragma once

// The program's log file and work folder.
//
// Every Qt debug, info, warning, critical and fatal message becomes one line
// "[Tag]yyyy-MM-dd hh:mm:ss text" in "<log folder>/<edition>.log" (UTF-8).
// A copy of the text of warnings and errors goes to standard error; debug and
// info lines too when VISTREL_VERBOSE is set (not "0") or the program was
// started with --verbose. The log folder is "<XDG state>/<edition>" and holds
// the crash reports too; the work folder is "<XDG cache>/<edition>" (see
// WorkFolders.h). Neither is cleared by a reboot,
// so the work a run leaves behind is there at the next start. Both are
// private to the user: created 0700, never reused when they belong to
// someone else.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class Note_MainDialog;

// Process-wide values shared by main, the crash handler and the teardown.
extern bool g_useLog;                  // set once main has started
extern Note_MainDialog* g_pMainDialog; // the one main window, or null

namespace vlog
{

// The work folder this run holds, without a trailing slash. The first call
// claims it (creates it, checks that it can be written, takes its run lock)
// and the choice is kept for the process.
QString workFolderPath();
// Claims the work folder when not done yet. False when no candidate could be
// made and written; `error` then says why for each one.
bool ensureWorkFolder(QString* error = nullptr);
// The preferred work folders passed over because they cannot be written.
QStringList unwritableWorkFolders();

// "<XDG state>/<edition>", or the temp work folder when the state folder
// cannot be written; chosen once.
QString logFolderPath();
// "<log folder>/<edition>.log".
QString logFilePath();

// Start of a run: deletes the previous log (noting that through qDebug before
// the handler is in place), installs the handler and logs " === Log Start ===".
// A second instance passes false: the log then belongs to the running
// instance and is appended to, not deleted. No work folder is claimed here.
void startLog(bool removeOld = true);

// Whether debug and info lines are copied to standard error as well.
void setVerboseTerminal(bool verbose);
bool verboseTerminal();

// The Qt message handler; installed by startLog().
void LogMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
void installHandler();

// Lines reach the file a few times a second from a thread of the log's
// own; a warning or worse is written at once with the lines before it.
// Teardown: flush and close the file; a later message opens it again. The
// end of the process writes what is left.
void flush();
void close();
// Writes the lines not in the file yet with system calls only; for the crash
// handler, before its own lines.
void flushForCrash();

// Gives up the work folder's run lock, before the folder is removed at the end.
void releaseWorkFolder();
// Removes the work folder and everything in it. Symbolic links inside are
// removed as links and never followed. Used by the teardown.
bool removeWorkFolder();
// Same for any folder (the work folder of tests, say).
bool removeFolderNoFollow(const QString& path);

// Points the log and the work folder at one folder; for tests only.
void setWorkFolderForTesting(const QString& path);

} // namespace vlog
