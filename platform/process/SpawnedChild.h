#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace process
{

// A child started without copying this process: the child borrows our
// memory until it runs its program, as posix_spawn does, so a program that
// holds a large project starts it as fast as a small one (a fork copies the
// page tables and then takes a fault for every page written afterwards).
// Like TiedProcess it ends with the thread that starts it. Its standard
// input is /dev/null; its output and errors come merged through one pipe,
// read on the calling thread.
class SpawnedChild
{
public:
    // `parentDeathSignal` is what the child gets when the starting thread ends.
    explicit SpawnedChild(int parentDeathSignal);
    // A child still running is killed and collected.
    ~SpawnedChild();
    SpawnedChild(const SpawnedChild&) = delete;
    SpawnedChild& operator=(const SpawnedChild&) = delete;

    // `program` is an absolute path, run with `arguments` and this
    // process's environment, in `workDir` when one is given. False, with
    // errorString() telling why, when it could not be run.
    bool start(const QString& program, const QStringList& arguments, const QString& workDir = QString());
    QString errorString() const { return m_error; }

    // Waits up to `ms` for output or the child's end, takes what came and
    // collects the child once it has ended. True when output came.
    bool waitForOutput(int ms);
    // The output taken so far and not yet handed out.
    QByteArray readAll();
    bool running();
    // Waits up to `ms` (or for ever when negative) for the child to end,
    // taking its output meanwhile; true once it has ended.
    bool waitForFinished(int ms);
    void kill();

    // After the end: whether the child exited (rather than died of a
    // signal), and its exit code.
    bool exitedNormally() const { return m_exitedNormally; }
    int exitCode() const { return m_exitCode; }
    pid_t pid() const { return m_pid; }

private:
    void reap(bool block);
    void drain();

    const int m_signal;
    pid_t m_pid = -1;
    int m_out = -1;    // read end of the output pipe
    int m_pidfd = -1;  // readable once the child ends
    bool m_ended = false;
    bool m_exitedNormally = false;
    int m_exitCode = -1;
    QByteArray m_buffer;
    QString m_error;
};

} // namespace process
