/*
 * Turns names into detached processes under the installation folder and reports failures as
 * errno-style codes with the system's text. Both starting functions test a name with
 * isSafeListEntry before joining it to the folder, then hand the path to startDetached, which
 * checks the file and starts it. Nothing waits for a started program, so success means started,
 * not finished.
 */
#include "updater/Launcher.h"

#include "updater/VersionFile.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>

namespace renewel
{

namespace
{

LaunchResult failure(int code)
{
    LaunchResult r;
    r.errorCode = code;
    r.systemText = QString::fromLocal8Bit(std::strerror(code));
    return r;
}

// Writes code only on failure, so callers read it only after a false return.
bool startDetached(const QString& program, const QStringList& args, const QString& folder, int* code)
{
    const QFileInfo fi(program);
    // Checking these two cases first gives them their own codes; QProcess reports only that the
    // start failed, and ENOEXEC below stands for whatever is left.
    if (!fi.isFile()) {
        *code = ENOENT;
        return false;
    }
    if (!fi.isExecutable()) {
        *code = EACCES;
        return false;
    }
    QProcess p;
    p.setProgram(fi.absoluteFilePath());
    p.setArguments(args);
    p.setWorkingDirectory(folder);
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid)) {
        *code = ENOEXEC;
        return false;
    }
    return true;
}

} // namespace

LaunchResult startMainProgram(const QString& installDir, const QString& exeName)
{
    if (!isSafeListEntry(exeName))
        return failure(ENOENT);
    int code = 0;
    if (!startDetached(installDir + QLatin1Char('/') + exeName, {QStringLiteral("/noAutoUpdate")}, installDir,
                       &code))
        return failure(code);
    LaunchResult r;
    r.ok = true;
    return r;
}

int runExecuteFiles(const QString& installDir, const QStringList& files, const QStringList& params,
                    const std::function<bool(const QString&)>& fromArchive)
{
    int started = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QString entry = files.at(i);
        // The index still advances over a skipped entry, so files and params stay paired.
        if (!isSafeListEntry(entry))
            continue;
        const QString path = installDir + QLatin1Char('/') + entry;
        if (!QFileInfo::exists(path) || (fromArchive && !fromArchive(entry)))
            break;
        int code = 0;
        // value(i) yields an empty string when params is shorter than files, which means no
        // arguments. Quotes group words: /a "b c" becomes the two arguments /a and b c.
        const QStringList args = QProcess::splitCommand(params.value(i));
        if (!startDetached(path, args, installDir, &code))
            break;
        ++started;
    }
    return started;
}

LaunchResult registerServers(const QString& installDir, const QStringList& files,
                             const std::function<bool(const QString&)>& fromArchive, QString* failedEntry)
{
    Q_UNUSED(installDir);
    Q_UNUSED(fromArchive);
    for (const QString& entry : files) {
        if (!isSafeListEntry(entry))
            continue;
        if (failedEntry)
            *failedEntry = entry;
        // Reached at the first safe entry; an empty list, or one holding only unsafe entries, ends
        // in success.
        return failure(ENOSYS);
    }
    LaunchResult r;
    r.ok = true;
    return r;
}

} // namespace renewel
