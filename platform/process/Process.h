#pragma once

// Processes of the current user: listing by name, ending, starting programs
// by absolute path with argument lists (never through a shell), and the
// system power-off. Processes of other users are neither listed nor touched.

#include <QList>
#include <QString>
#include <QStringList>

namespace process
{

struct Info {
    qint64 pid = 0;
    QString name; // program file name ("Vistrel"), from /proc/<pid>/exe, else argv[0], else comm
    QString exe;  // absolute program path when readable
};

// All processes of this user.
QList<Info> list();
// Processes of this user whose program name matches. A Windows image name
// ("Vistrel.exe") matches the Linux program "Vistrel" as well.
QList<qint64> findByName(const QString& imageName);
bool isRunning(qint64 pid);
// True when the process exists and runs as this user.
bool isOwnProcess(qint64 pid);
// Program name of a process (empty when it is not ours or gone).
QString nameOf(qint64 pid);
// Command line of a process of this user, argv[0] first (empty when it is
// not ours or gone).
QStringList arguments(qint64 pid);

// Ends one process of this user: SIGTERM, or SIGKILL when force is set.
// Refuses pid <= 1 and processes of other users.
bool terminate(qint64 pid, bool force);
// Waits until the process is gone; true when it ended in time.
bool waitForExit(qint64 pid, int timeoutMs);
// Ends every process of this user with this image name, except this process
// unless includeSelf. Returns how many were signalled.
int terminateByName(const QString& imageName, bool force, bool includeSelf = false);

// Absolute path of a program in PATH (or the path itself when it is an
// absolute executable); empty when there is none.
QString findProgram(const QString& name);

// Starts an absolute program path with arguments; false for relative paths
// or when it cannot start.
bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingDir = QString(), qint64* pid = nullptr);
// Runs it and waits up to timeoutMs; returns the exit code, -1 when it could
// not start, crashed or timed out (it is then killed).
int run(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output = nullptr);

// Powers the machine off ("systemctl poweroff"); false when refused.
bool powerOff();

} // namespace process
