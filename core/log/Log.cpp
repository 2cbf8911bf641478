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
#include <QWaitCondition>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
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

QString chooseLogFolder();

// Lines are gathered in memory and written by a thread of the log's own a
// few times a second, at once for a warning or worse, at close, at the end
// of the process and, through flushForCrash(), on a crash: one write and
// flush per line cost the callers more than their own work.
struct LogState {
    QMutex mutex; // non-recursive: held for one whole message
    QFile file;
    QString folder; // the log folder
    bool folderChosen = false;
    QByteArray pending; // lines not in the file yet
    std::atomic<int> fd{-1}; // the open file's descriptor, for a crash
    qint64 stampSecond = -1;
    QByteArray stampText; // "yyyy-MM-dd hh:mm:ss " of stampSecond, UTF-8

    QMutex writeMutex; // held while lines go to the file, so they keep their order
    QWaitCondition wake;
    std::thread writer;
    bool stopping = false;

    ~LogState()
    {
        {
            QMutexLocker lock(&mutex);
            stopping = true;
            wake.wakeAll();
        }
        if (writer.joinable())
            writer.join();
        writePending();
    }

    // Opens the file, or opens it anew when it was removed under us, rather
    // than writing on into the removed one. Called with both mutexes held:
    // only the writing touches the file.
    void openFile()
    {
        if (!folderChosen) {
            folder = chooseLogFolder();
            folderChosen = true;
        }
        const QString path = folder + QLatin1Char('/') + logName();
        if (file.isOpen() && !QFile::exists(path)) {
            fd = -1;
            file.close();
        }
        if (!file.isOpen()) {
            file.setFileName(path);
            file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
            fd = file.isOpen() ? file.handle() : -1;
        }
    }

    void writePending()
    {
        QMutexLocker order(&writeMutex);
        QByteArray lines;
        {
            QMutexLocker lock(&mutex);
            if (pending.isEmpty())
                return;
            openFile();
            lines.swap(pending);
            pending.reserve(lines.capacity());
        }
        // The file is opened unbuffered: one write of all the lines.
        if (file.isOpen())
            file.write(lines);
    }

    void startWriter()
    {
        if (writer.joinable())
            return;
        writer = std::thread([this] {
            for (;;) {
                {
                    QMutexLocker lock(&mutex);
                    if (!stopping)
                        wake.wait(&mutex, 200);
                    if (stopping)
                        return;
                }
                writePending();
            }
        });
    }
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
    const char* tag = tagFor(type);
    const bool urgent = type != QtDebugMsg && type != QtInfoMsg;
    // Until the file is open (the first line, or the first after a close),
    // lines are written at once; that write opens it.
    bool writeNow = urgent || s.fd < 0;
    {
        QMutexLocker lock(&s.mutex);
        if (tag && (g_verboseTerminal || urgent)) {
            const QByteArray utf8 = text.toUtf8();
            std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        if (tag) {
            // The time's text changes once a second.
            const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
            if (second != s.stampSecond) {
                s.stampSecond = second;
                s.stampText =
                    QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")).toUtf8();
            }
            s.pending += tag;
            s.pending += s.stampText;
            s.pending += text.toUtf8();
            s.pending += '\n';
        }
        if (s.pending.size() > 256 * 1024)
            writeNow = true;
        else if (!writeNow)
            s.startWriter();
    }
    if (writeNow)
        s.writePending();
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
    state().writePending();
}

void flushForCrash()
{
    // Only system calls: the process is in a signal handler. The lines are
    // read as they stand; another thread may be adding one.
    LogState& s = state();
    const int fd = s.fd.load();
    const int n = s.pending.size();
    if (fd >= 0 && n > 0)
        (void)!::write(fd, s.pending.constData(), size_t(n));
}

void close()
{
    LogState& s = state();
    s.writePending();
    QMutexLocker order(&s.writeMutex);
    QMutexLocker lock(&s.mutex);
    s.fd = -1;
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
