#include "core/util/iUtil.h"

#include "platform/process/Process.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace
{

// The on-screen keyboard this program started, so that closing it never
// ends a keyboard the user runs for himself.
qint64 g_keyboardPid = 0;
QString g_keyboardName;

// The file a path names, with its folder resolved. Empty for a symbolic
// link: it names another program, and every process of that one would match.
QString programFile(const QString& path)
{
    const QFileInfo wanted(QDir::fromNativeSeparators(path));
    if (wanted.isSymLink())
        return QString();
    const QString folder = QFileInfo(wanted.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(wanted.absoluteFilePath());
    return folder + QLatin1Char('/') + wanted.fileName();
}

bool matches(const process::Info& info, const QString& nameOrPath, const QString& file)
{
    if (nameOrPath.contains(QLatin1Char('/')) || nameOrPath.contains(QLatin1Char('\\')))
        return !file.isEmpty() && !info.exe.isEmpty() && QDir::cleanPath(info.exe) == file;
    if (info.name == nameOrPath)
        return true;
    // Windows image names keep their ".exe"; the Linux program has none.
    return nameOrPath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) &&
           info.name == nameOrPath.left(nameOrPath.size() - 4);
}

} // namespace

bool iUtil::FindOrKillProcess(int mode, const QString& nameOrPath)
{
    if (nameOrPath.isEmpty())
        return false;
    const QString file = programFile(nameOrPath);
    const qint64 self = ::getpid();
    for (const process::Info& info : process::list()) {
        if (!matches(info, nameOrPath, file))
            continue;
        if (mode == 1)
            return true;
        if (mode == 2 && info.pid != self)
            process::terminate(info.pid, true);
    }
    return false;
}

bool iUtil::StartOSK()
{
    const QString keyboard = QStandardPaths::findExecutable(
        QStringLiteral("onboard"), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")});
    qint64 pid = 0;
    if (keyboard.isEmpty() || !process::startDetached(keyboard, {}, QString(), &pid) || pid <= 0)
        return false;
    g_keyboardPid = pid;
    g_keyboardName = process::nameOf(pid);
    return true;
}

void iUtil::CloseOSK()
{
    const qint64 pid = g_keyboardPid;
    g_keyboardPid = 0;
    // The id may have gone to another program since.
    if (pid > 0 && process::isRunning(pid) && process::nameOf(pid) == g_keyboardName)
        process::terminate(pid, false);
}
