/*
 * Finds and signals processes by reading /proc, and starts programs through QProcess. Nothing is
 * cached: a pid is looked up afresh on each call, and a process that vanishes between two reads
 * shows up as an empty string or false. list() filters the /proc entries and names them with
 * infoOf(); findByName() matches those names and terminateByName() signals the matches. Ownership
 * means that the owner of /proc/<pid> equals our effective uid, and terminate() checks it again
 * just before the signal.
 */
#include "platform/process/Process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace process
{

namespace
{

QString procPath(qint64 pid, const char* entry)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

// Leaves *uid unset on failure, so callers must test the result before they read it.
bool ownerOf(qint64 pid, uid_t* uid)
{
    struct stat st;
    const QByteArray dir = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
    if (::stat(dir.constData(), &st) != 0)
        return false;
    *uid = st.st_uid;
    return true;
}

QString readFirstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readLine()).trimmed();
}

// A zombie has ended; only its parent has not collected it yet.
bool isZombie(qint64 pid)
{
    const QString stat = readFirstLine(procPath(pid, "stat"));
    // The name in parentheses may itself contain ")", so the last one counts. In "42 (a) b) Z 1"
    // it is at index 8, and the state letter follows two further on, at 10. An unreadable file
    // gives -1 and counts as no zombie.
    const int close = stat.lastIndexOf(QLatin1Char(')'));
    return close > 0 && stat.mid(close + 2, 1) == QLatin1String("Z");
}

Info infoOf(qint64 pid)
{
    Info info;
    info.pid = pid;
    const QString exe = QFile::symLinkTarget(procPath(pid, "exe"));
    if (!exe.isEmpty()) {
        // A replaced program shows as "/path (deleted)".
        QString clean = exe;
        if (clean.endsWith(QLatin1String(" (deleted)")))
            clean.chop(10);
        info.exe = clean;
        info.name = QFileInfo(clean).fileName();
        return info;
    }
    // Without a readable exe link, info.exe stays empty, which tells nameMatches() that the name
    // may be a shortened one.
    QFile cmd(procPath(pid, "cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmd.read(4096);
        const QByteArray argv0 = all.left(all.indexOf('\0'));
        if (!argv0.isEmpty())
            info.name = QFileInfo(QFile::decodeName(argv0)).fileName();
    }
    if (info.name.isEmpty())
        info.name = readFirstLine(procPath(pid, "comm"));
    return info;
}

// "Vistrel.exe" stands for the program "Vistrel" here.
QString linuxName(const QString& imageName)
{
    QString name = QFileInfo(imageName).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

bool nameMatches(const Info& info, const QString& imageName)
{
    const QString plain = linuxName(imageName);
    const QString base = QFileInfo(imageName).fileName();
    // A program really named "Vistrel.exe" matches too, through base.
    if (info.name == plain || info.name == base)
        return true;
    // comm keeps only 15 characters.
    return info.exe.isEmpty() && info.name.size() == 15 && plain.startsWith(info.name);
}

} // namespace

QList<Info> list()
{
    QList<Info> out;
    const uid_t me = ::geteuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        uid_t uid;
        // The order matters: uid is valid only once ownerOf() has succeeded, and the stat file is
        // read only for our own processes.
        if (!isPid || pid <= 0 || !ownerOf(pid, &uid) || uid != me || isZombie(pid))
            continue;
        Info info = infoOf(pid);
        if (!info.name.isEmpty())
            out.append(info);
    }
    return out;
}

QStringList arguments(qint64 pid)
{
    QStringList out;
    if (!isOwnProcess(pid))
        return out;
    QFile cmd(procPath(pid, "cmdline"));
    if (!cmd.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = cmd.readAll();
    // Empty arguments are kept: "a\0\0" splits into "a", "" and "", and only the last part is
    // dropped below.
    for (const QByteArray& arg : all.split('\0'))
        out.append(QFile::decodeName(arg));
    // The list ends with a terminator, which leaves one empty part behind.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QList<qint64> findByName(const QString& imageName)
{
    QList<qint64> pids;
    if (linuxName(imageName).isEmpty())
        return pids;
    for (const Info& info : list()) {
        if (nameMatches(info, imageName))
            pids.append(info.pid);
    }
    return pids;
}

bool isRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests for existence; EPERM means that the process exists
    // but belongs to someone else.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A killed child stays a zombie until its parent collects it; without this test waitForExit()
    // would sit out its timeout on it.
    return !isZombie(pid);
}

bool isOwnProcess(qint64 pid)
{
    uid_t uid;
    return pid > 0 && ownerOf(pid, &uid) && uid == ::geteuid();
}

QString nameOf(qint64 pid)
{
    return isOwnProcess(pid) ? infoOf(pid).name : QString();
}

bool terminate(qint64 pid, bool force)
{
    // kill() takes 0 and negative numbers as process groups, and 1 is init.
    if (pid <= 1 || !isOwnProcess(pid))
        return false;
    // True means the signal was sent, not that the process has ended; waitForExit() tells that.
    return ::kill(pid_t(pid), force ? SIGKILL : SIGTERM) == 0;
}

bool waitForExit(qint64 pid, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The process is checked before the deadline, so a timeout of 0 still gives one true answer
    // for a process already gone.
    while (isRunning(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

int terminateByName(const QString& imageName, bool force, bool includeSelf)
{
    int count = 0;
    const qint64 self = ::getpid();
    for (const qint64 pid : findByName(imageName)) {
        if (pid == self && !includeSelf)
            continue;
        if (terminate(pid, force))
            ++count;
    }
    return count;
}

QString findProgram(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo fi(name);
    if (fi.isAbsolute())
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    if (name.contains(QLatin1Char('/')))
        return QString(); // relative paths depend on where we happen to stand
    return QStandardPaths::findExecutable(name);
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                   qint64* pid)
{
    if (!QFileInfo(program).isAbsolute()) {
        qWarning("process: refusing to start %s: not an absolute path", qUtf8Printable(program));
        return false;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    // The program outlives p, which only carries the settings.
    return p.startDetached(pid);
}

int run(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output)
{
    if (!QFileInfo(program).isAbsolute()) {
        qWarning("process: refusing to run %s: not an absolute path", qUtf8Printable(program));
        return -1;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // Starting and finishing each get the full timeoutMs, so with 30000 the call may take about 60
    // seconds, plus one more after a kill.
    if (!p.waitForStarted(timeoutMs))
        return -1;
    // A program that reads its standard input sees the end at once instead of waiting for the
    // timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = p.readAll();
    // After a crash the result is -1 but *output has been filled; after a failed start or a
    // timeout it is left untouched.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool powerOff()
{
    const QString systemctl = findProgram(QStringLiteral("systemctl"));
    if (systemctl.isEmpty()) {
        qWarning("process: systemctl not found; cannot power off");
        return false;
    }
    return run(systemctl, {QStringLiteral("poweroff")}, 30000) == 0;
}

} // namespace process
