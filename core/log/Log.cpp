#include "core/log/Log.h"

#include "core/log/WorkFolders.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTextStream>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool g_useLog = false;
Note_MainDialog* g_pMainDialog = nullptr;

namespace vlog
{

namespace
{

QString logName()
{
    return workfolders::folderName() + QStringLiteral(".log");
}

struct LogState {
    QMutex mutex; // non-recursive: held for one whole message
    QFile file;
    QTextStream stream;
    QString folder; // the log folder
    bool folderChosen = false;
};

// Debug and info lines reach the terminal only when asked for.
std::atomic<bool> g_verboseTerminal{[] {
    const QByteArray value = qgetenv("VISTREL_VERBOSE");
    return !value.isEmpty() && value != "0";
}()};

LogState& state()
{
    static LogState s;
    return s;
}

// The work folder this run holds; apart from the log's state, since the
// claim logs nothing but may take a while.
struct WorkState {
    QMutex mutex;
    workfolders::Claim claim;
    QString folder;
    bool chosen = false;
};

WorkState& work()
{
    static WorkState w;
    return w;
}

// "<XDG state>/<edition>": XDG_STATE_HOME when it is an absolute path, else
// "~/.local/state" (Qt has no name for it yet).
QString statePlain()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QLatin1Char('/') + workfolders::folderName();
}

// The log folder: the state one when it can be made and written, else the
// work folder's temp candidate, so that a run without a writable home still
// keeps a log. Nothing is created here but what the choice needs.
QString chooseLogFolder()
{
    const QStringList choices = {statePlain(), workfolders::candidates().last()};
    for (const QString& folder : choices) {
        if (workfolders::makePrivateFolder(folder) && workfolders::isWritable(folder))
            return folder;
    }
    return choices.first();
}

bool removeTree(int parentFd, const char* name)
{
    struct stat st;
    if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;

    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ok = removeTree(fd, entry->d_name) && ok;
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && ok;
}

const char* tagFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "[Debug]";
    case QtInfoMsg:
        return "[Info]";
    case QtWarningMsg:
        return "[Warning]";
    case QtCriticalMsg:
        return "[Critical]";
    case QtFatalMsg:
        return "[Fatal]";
    }
    return nullptr;
}

} // namespace

QString logFolderPath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.folderChosen) {
        s.folder = chooseLogFolder();
        s.folderChosen = true;
    }
    return s.folder;
}

QString logFilePath()
{
    return logFolderPath() + QLatin1Char('/') + logName();
}

bool ensureWorkFolder(QString* error)
{
    WorkState& w = work();
    QMutexLocker lock(&w.mutex);
    if (!w.chosen) {
        w.claim = workfolders::claim();
        w.folder = w.claim.folder.isEmpty() ? workfolders::candidates().first() : w.claim.folder;
        w.chosen = true;
    } else if (!w.claim.folder.isEmpty() && !QFileInfo(w.folder).isDir()) {
        // Removed by an earlier window's end in this process: made again.
        workfolders::makePrivateFolder(w.folder);
        if (w.claim.lock) {
            w.claim.lock->release();
            w.claim.lock->tryTake();
        }
    }
    if (w.claim.folder.isEmpty() && error)
        *error = w.claim.reasons.join(QLatin1Char('\n'));
    return !w.claim.folder.isEmpty();
}

QString workFolderPath()
{
    ensureWorkFolder();
    WorkState& w = work();
    QMutexLocker lock(&w.mutex);
    return w.folder;
}

QStringList unwritableWorkFolders()
{
    ensureWorkFolder();
    WorkState& w = work();
    QMutexLocker lock(&w.mutex);
    return w.claim.unwritable;
}

void LogMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    LogState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (!s.folderChosen) {
            s.folder = chooseLogFolder();
            s.folderChosen = true;
        }
        const QString path = s.folder + QLatin1Char('/') + logName();
        if (!QFile::exists(path) || !s.file.isOpen() || !s.stream.device()) {
            // A log deleted under us is reopened under its name, not kept
            // writing into the removed file.
            if (s.file.isOpen() && !QFile::exists(path))
                s.file.close();
            if (!s.file.isOpen()) {
                s.file.setFileName(path);
                s.file.open(QIODevice::WriteOnly | QIODevice::Append);
            }
            s.stream.setDevice(&s.file);
            s.stream.setCodec("UTF-8");
        }

        const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ');
        if (const char* tag = tagFor(type)) {
            if (g_verboseTerminal || (type != QtDebugMsg && type != QtInfoMsg)) {
                const QByteArray utf8 = text.toUtf8();
                std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
                std::fputc('\n', stderr);
                std::fflush(stderr);
            }
            if (s.file.isOpen())
                s.stream << tag << time << text << '\n';
        }
        if (s.file.isOpen())
            s.stream.flush();
    }
    if (type == QtFatalMsg)
        std::abort();
}

void setVerboseTerminal(bool verbose)
{
    g_verboseTerminal = verbose;
}

bool verboseTerminal()
{
    return g_verboseTerminal;
}

void installHandler()
{
    logFolderPath(); // fix the folder before the first message
    qInstallMessageHandler(LogMessageHandler);
}

void startLog(bool removeOld)
{
    const QString path = logFilePath();
    const bool removed = removeOld && QFile::exists(path) && QFile::remove(path);
    // Said in the new log, not on the terminal.
    installHandler();
    qDebug(" === Log Start ===");
    if (removed)
        qDebug() << "earlier log removed :" << path;
}

void flush()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.stream.flush();
}

void close()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.stream.flush();
    s.stream.setDevice(nullptr);
    s.file.close();
}

bool removeFolderNoFollow(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    return removeTree(AT_FDCWD, native.constData());
}

void releaseWorkFolder()
{
    WorkState& w = work();
    QMutexLocker lock(&w.mutex);
    if (w.claim.lock)
        w.claim.lock->release();
}

bool removeWorkFolder()
{
    releaseWorkFolder();
    return removeFolderNoFollow(workFolderPath());
}

void setWorkFolderForTesting(const QString& path)
{
    close();
    {
        LogState& s = state();
        QMutexLocker lock(&s.mutex);
        s.folder = path;
        s.folderChosen = true;
    }
    WorkState& w = work();
    QMutexLocker lock(&w.mutex);
    w.claim = workfolders::Claim();
    w.claim.folder = w.folder = path;
    w.chosen = true;
}

} // namespace vlog
