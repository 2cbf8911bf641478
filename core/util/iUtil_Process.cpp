#include "core/util/iUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Processes are read from /proc and only those of the current user are
// considered; nothing goes through a shell.

namespace
{

struct ProcessEntry {
    pid_t pid = 0;
    QStringList names; // program file name, command name and argv[0] name
    QString exe;       // absolute program file when readable
};

QList<ProcessEntry> ownProcesses()
{
    QList<ProcessEntry> result;
    const uid_t me = getuid();
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        bool numeric = false;
        const long pid = id.toLong(&numeric);
        if (!numeric || pid <= 0)
            continue;
        const QByteArray procDir = QByteArrayLiteral("/proc/") + id.toLatin1();
        struct stat st;
        if (::stat(procDir.constData(), &st) != 0 || st.st_uid != me)
            continue;
        ProcessEntry entry;
        entry.pid = pid_t(pid);
        const QString base = QString::fromLatin1(procDir);
        entry.exe = QFile::symLinkTarget(base + QStringLiteral("/exe"));
        if (!entry.exe.isEmpty())
            entry.names.append(QFileInfo(entry.exe).fileName());
        // Scripts run by an interpreter are known by their command name.
        QFile comm(base + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
            if (!name.isEmpty())
                entry.names.append(name);
        }
        QFile cmdline(base + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray argv0 = cmdline.readAll().split('\0').value(0);
            if (!argv0.isEmpty())
                entry.names.append(QFileInfo(QString::fromLocal8Bit(argv0)).fileName());
        }
        if (entry.names.isEmpty())
            entry.names.append(QStringLiteral("<unknown>"));
        result.append(entry);
    }
    return result;
}

bool matches(const ProcessEntry& process, const QString& nameOrPath)
{
    if (nameOrPath.contains(QLatin1Char('/')) || nameOrPath.contains(QLatin1Char('\\'))) {
        if (process.exe.isEmpty())
            return false;
        const QFileInfo wanted(QDir::fromNativeSeparators(nameOrPath));
        const QString canonical = wanted.canonicalFilePath();
        const QString target = canonical.isEmpty() ? QDir::cleanPath(wanted.absoluteFilePath()) : canonical;
        return QDir::cleanPath(process.exe) == target;
    }
    if (process.names.contains(nameOrPath))
        return true;
    // Windows image names keep their ".exe"; the Linux program has none.
    if (nameOrPath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return process.names.contains(nameOrPath.left(nameOrPath.size() - 4));
    return false;
}

} // namespace

bool iUtil::FindOrKillProcess(int mode, const QString& nameOrPath)
{
    if (nameOrPath.isEmpty() || !QFileInfo(QStringLiteral("/proc")).isDir())
        return false;
    const pid_t self = getpid();
    for (const ProcessEntry& process : ownProcesses()) {
        if (!matches(process, nameOrPath))
            continue;
        if (mode == 1)
            return true;
        if (mode == 2 && process.pid != self)
            ::kill(process.pid, SIGKILL);
    }
    return false;
}

void iUtil::CloseOSK()
{
    FindOrKillProcess(2, QStringLiteral("onboard"));
}
