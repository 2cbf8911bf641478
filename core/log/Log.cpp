#include "core/log/Log.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTextStream>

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

const char kFolderName[] = "Quenda5";
const char kLogName[] = "Quenda5.log";

struct LogState {
    QMutex mutex; // non-recursive: held for one whole message
    QFile file;
    QTextStream stream;
    QString folder;
    bool folderChosen = false;
};

LogState& state()
{
    static LogState s;
    return s;
}

// A folder we may use: a real directory (no link), owned by us, and not open
// to others (tightened to 0700 when it is looser).
bool isPrivateFolder(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (error)
            *error = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        if (error)
            *error = QStringLiteral("%1 belongs to another user").arg(path);
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        if (error)
            *error = QStringLiteral("%1 cannot be made private").arg(path);
        return false;
    }
    return true;
}

bool makePrivateFolder(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return isPrivateFolder(path, error);
}

QString tempBase()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString shared()
{
    return tempBase() + QLatin1Char('/') + QLatin1String(kFolderName);
}

QString perUser()
{
    return shared() + QLatin1Char('-') + QString::number(::geteuid());
}

// Picks the folder once: the plain name when it is free or ours, else the
// per-user one. Neither is created here.
QString chooseFolder()
{
    const QString plain = shared();
    const QByteArray native = QFile::encodeName(plain);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return plain; // free: ours to create
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return plain;
    return perUser();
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

QString workFolderPath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.folderChosen) {
        s.folder = chooseFolder();
        s.folderChosen = true;
    }
    return s.folder;
}

bool ensureWorkFolder(QString* error)
{
    const QString folder = workFolderPath();
    if (makePrivateFolder(folder, error))
        return true;
    // Someone else took the name since the choice was made; fall back once.
    const QString fallback = perUser();
    if (folder == fallback || !makePrivateFolder(fallback, error))
        return false;
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = fallback;
    return true;
}

QString logFilePath()
{
    return workFolderPath() + QLatin1Char('/') + QLatin1String(kLogName);
}

void LogMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    LogState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (!s.folderChosen) {
            s.folder = chooseFolder();
            s.folderChosen = true;
        }
        const QString path = s.folder + QLatin1Char('/') + QLatin1String(kLogName);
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

        const QByteArray utf8 = text.toUtf8();
        const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ');
        if (const char* tag = tagFor(type)) {
            std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
            if (s.file.isOpen())
                s.stream << tag << time << text << '\n';
        }
        if (s.file.isOpen())
            s.stream.flush();
    }
    if (type == QtFatalMsg)
        std::abort();
}

void installHandler()
{
    workFolderPath(); // fix the folder before the first message
    qInstallMessageHandler(LogMessageHandler);
}

void startLog(bool removeOld)
{
    const QString path = logFilePath();
    if (removeOld && QFile::exists(path)) {
        QFile::remove(path);
        qDebug() << "Log File Deleted ~ : " << path;
    }
    QString error;
    if (!ensureWorkFolder(&error))
        qWarning("Work folder unusable: %s", qUtf8Printable(error));
    installHandler();
    qDebug(" === Log Start ===");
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

bool removeWorkFolder()
{
    close();
    return removeFolderNoFollow(workFolderPath());
}

void setWorkFolderForTesting(const QString& path)
{
    close();
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = path;
    s.folderChosen = true;
}

} // namespace vlog
