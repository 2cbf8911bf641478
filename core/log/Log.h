#pragma once

// The program's log file and work folder.
//
// Every Qt debug, info, warning, critical and fatal message becomes one line
// "[Tag]yyyy-MM-dd hh:mm:ss text" in "<work folder>/Quenda5.log" (UTF-8),
// and a copy of the text goes to standard error. The work folder is
// "<temp>/Quenda5", private to the user: created 0700, never reused when it
// belongs to someone else (then "<temp>/Quenda5-<uid>" is used instead).

#include <QString>
#include <QtGlobal>

class Note_MainDialog;

// Process-wide values shared by main, the crash handler and the teardown.
extern bool g_useLog;                  // set once main has started
extern Note_MainDialog* g_pMainDialog; // the one main window, or null

namespace vlog
{

// "<temp>/Quenda5" or its per-user fallback, without a trailing slash. The
// choice is made once per process (the first call) and then kept.
QString workFolderPath();
// Creates the work folder when missing (mode 0700) and checks that it is a
// real folder owned by this user. False when no usable folder could be had.
bool ensureWorkFolder(QString* error = nullptr);
// "<work folder>/Quenda5.log".
QString logFilePath();

// Start of a run: deletes the previous log (noting that through qDebug before
// the handler is in place), creates the work folder, installs the handler and
// logs " === Log Start ===". A second instance passes false: the log then
// belongs to the running instance and is appended to, not deleted.
void startLog(bool removeOld = true);

// The Qt message handler; installed by startLog().
void LogMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
void installHandler();

// Teardown: flush and close the file; a later message opens it again.
void flush();
void close();

// Removes the work folder and everything in it. Symbolic links inside are
// removed as links and never followed. Used by the teardown.
bool removeWorkFolder();
// Same for any folder (the work folder of tests, say).
bool removeFolderNoFollow(const QString& path);

// Points the log at another work folder; for tests only.
void setWorkFolderForTesting(const QString& path);

} // namespace vlog
