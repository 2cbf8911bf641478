#include "platform/crash/CrashHandler.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crash
{

namespace
{

// Everything the handler touches is set up beforehand in fixed buffers: it
// must not allocate, lock or call into Qt.
constexpr std::size_t kPathMax = 4096;
constexpr std::size_t kNoteMax = 4096;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

char g_workFolder[kPathMax];
char g_logFile[kPathMax];
char g_notes[2][kNoteMax];
std::size_t g_noteSize[2];
std::atomic<int> g_noteIndex{0};
std::atomic<long> g_utcOffset{0}; // seconds east of UTC, for local time
volatile sig_atomic_t g_inHandler = 0;
std::atomic<void (*)()> g_beforeCrashLines{nullptr};
bool g_installed = false;
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
char* g_altStack = nullptr;

// --- async-signal-safe text building -------------------------------------

struct Buf {
    char* p;
    std::size_t cap;
    std::size_t len = 0;
    bool ok = true;

    void add(const char* s, std::size_t n)
    {
        if (len + n >= cap) {
            ok = false;
            n = len < cap ? cap - len - 1 : 0;
        }
        std::memcpy(p + len, s, n);
        len += n;
        p[len] = '\0';
    }
    void add(const char* s) { add(s, std::strlen(s)); }
    void num(unsigned long long v, int width = 0, int base = 10)
    {
        char tmp[32];
        int n = 0;
        do {
            const int d = int(v % unsigned(base));
            tmp[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
            v /= unsigned(base);
        } while (v && n < 31);
        while (n < width && n < 31)
            tmp[n++] = '0';
        char out[32];
        for (int i = 0; i < n; ++i)
            out[i] = tmp[n - 1 - i];
        add(out, std::size_t(n));
    }
};

void writeAll(int fd, const char* s, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0) {
            if (w < 0 && errno == EINTR)
                continue;
            return;
        }
        s += w;
        n -= std::size_t(w);
    }
}

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, int* y, int* m, int* d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1);
    *m = int(mp < 10 ? mp + 3 : mp - 9);
    *y = int(yy + (*m <= 2));
}

LocalTime localNow()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    long long secs = (long long)ts.tv_sec + g_utcOffset.load();
    long long days = secs / 86400;
    long long rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalTime t;
    civilFromDays(days, &t.year, &t.month, &t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    t.millisecond = int(ts.tv_nsec / 1000000);
    return t;
}

void refreshUtcOffset()
{
    const std::time_t now = std::time(nullptr);
    struct tm tm;
    if (::localtime_r(&now, &tm))
        g_utcOffset.store(tm.tm_gmtoff);
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    }
    return "signal";
}

void appendTime(Buf& b, const LocalTime& t)
{
    b.num(unsigned(t.year), 4);
    b.add("-");
    b.num(unsigned(t.month), 2);
    b.add("-");
    b.num(unsigned(t.day), 2);
    b.add(" ");
    b.num(unsigned(t.hour), 2);
    b.add(":");
    b.num(unsigned(t.minute), 2);
    b.add(":");
    b.num(unsigned(t.second), 2);
}

// The crash lines in the log's own format ("[Debug]<time> text").
void logLine(const LocalTime& t, const char* text)
{
    if (!g_logFile[0])
        return;
    const int fd = ::open(g_logFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char line[512];
    Buf b{line, sizeof(line)};
    b.add("[Debug]");
    appendTime(b, t);
    b.add(" ");
    b.add(text);
    b.add("\n");
    writeAll(fd, line, b.len);
    ::close(fd);
}

void joinPath(Buf& b, const char* folder, const char* name)
{
    b.add(folder);
    b.add("/");
    b.add(name);
}

void writeDump(const char* path, int sig, const siginfo_t* info, quint32 code, const LocalTime& t)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char text[1024];
    Buf b{text, sizeof(text)};
    b.add("Vistrel crash report\nsignal: ");
    b.num(unsigned(sig));
    b.add(" ");
    b.add(signalName(sig));
    b.add("\nsignal code: ");
    b.num(unsigned(info ? info->si_code : 0));
    b.add("\nexception: ");
    b.add(exceptionName(code));
    b.add(" (0x");
    b.num(code, 8, 16);
    b.add(")\naddress: 0x");
    b.num(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16, 16);
    b.add("\nprocess: ");
    b.num(unsigned(::getpid()));
    b.add("\ntime: ");
    appendTime(b, t);
    b.add(".");
    b.num(unsigned(t.millisecond), 3);
    b.add("\nbacktrace:\n");
    writeAll(fd, text, b.len);

    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
    ::close(fd);
}

// Copies src to dst, never replacing an existing dst.
void copyFile(const char* src, const char* dst)
{
    const int in = ::open(src, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    const int out = ::open(dst, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buf[8192];
        ssize_t r;
        while ((r = ::read(in, buf, sizeof(buf))) > 0)
            writeAll(out, buf, std::size_t(r));
        ::close(out);
    }
    ::close(in);
}

// Moves src to dst, never replacing an existing dst.
bool moveFile(const char* src, const char* dst)
{
    if (::link(src, dst) != 0)
        return false;
    ::unlink(src);
    return true;
}

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void onFatalSignal(int sig, siginfo_t* info, void*)
{
    if (g_inHandler) {
        // A fault inside the handler: give up at once.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    g_inHandler = 1;
    const int savedErrno = errno;

    if (void (*before)() = g_beforeCrashLines.load())
        before();
    const LocalTime t = localNow();
    const quint32 code = exceptionCodeForSignal(sig, info ? info->si_code : 0);
    logLine(t, "--------------------------------- CRASH --------------------------------------\n");
    logLine(t, exceptionName(code));

    char name[64];
    formatDumpName(name, sizeof(name), t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
    char dump[kPathMax + 80];
    Buf dumpPath{dump, sizeof(dump)};
    joinPath(dumpPath, g_workFolder, name);
    writeDump(dump, sig, info, code, t);

    char backup[kPathMax + 32];
    Buf backupPath{backup, sizeof(backup)};
    joinPath(backupPath, g_workFolder, kBackupFolderName);
    ::mkdir(backup, 0700);
    if (g_logFile[0]) {
        char logCopy[kPathMax * 2];
        Buf lc{logCopy, sizeof(logCopy)};
        joinPath(lc, backup, baseName(g_logFile));
        copyFile(g_logFile, logCopy);
    }
    char movedDump[kPathMax * 2];
    Buf md{movedDump, sizeof(movedDump)};
    joinPath(md, backup, name);
    moveFile(dump, movedDump);

    char marker[kPathMax + 32];
    Buf mp{marker, sizeof(marker)};
    joinPath(mp, g_workFolder, kMarkerName);
    const int fd = ::open(marker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char head[256];
        Buf h{head, sizeof(head)};
        h.add("dump=");
        h.add(name);
        h.add("\nsignal=");
        h.num(unsigned(sig));
        h.add("\nnote=");
        writeAll(fd, head, h.len);
        const int idx = g_noteIndex.load();
        writeAll(fd, g_notes[idx], g_noteSize[idx]);
        ::close(fd);
    }

    errno = savedErrno;
    // Let the signal take its default course: the process ends with it.
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof(dfl));
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
}

bool copyPath(char* dst, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (std::size_t(native.size()) >= kPathMax)
        return false;
    std::memcpy(dst, native.constData(), std::size_t(native.size()) + 1);
    return true;
}

Marker parseMarker(const QByteArray& bytes)
{
    Marker m;
    m.present = true;
    const int noteAt = bytes.indexOf("\nnote=");
    const QByteArray head = noteAt >= 0 ? bytes.left(noteAt) : bytes;
    if (noteAt >= 0)
        m.note = bytes.mid(noteAt + 6);
    for (const QByteArray& line : head.split('\n')) {
        if (line.startsWith("dump="))
            m.dumpName = QFile::decodeName(line.mid(5));
        else if (line.startsWith("signal="))
            m.signal = line.mid(7).toInt();
    }
    return m;
}

} // namespace

std::size_t formatDumpName(char* buf, std::size_t size, int year, int month, int day, int hour, int minute,
                           int second, int millisecond)
{
    if (!buf || size == 0)
        return 0;
    Buf b{buf, size};
    b.num(unsigned(year), 4);
    b.add("-");
    b.num(unsigned(month), 2);
    b.add("-");
    b.num(unsigned(day), 2);
    b.add(" ");
    b.num(unsigned(hour), 2);
    b.add("-");
    b.num(unsigned(minute), 2);
    b.add("-");
    b.num(unsigned(second), 2);
    b.add("-");
    b.num(unsigned(millisecond), 3);
    b.add("-xxxx.dmp");
    if (!b.ok) {
        buf[0] = '\0';
        return 0;
    }
    return b.len;
}

const char* exceptionName(quint32 code)
{
    switch (code) {
    case 0x80000002:
        return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case 0x80000003:
        return "EXCEPTION_BREAKPOINT";
    case 0x80000004:
        return "EXCEPTION_SINGLE_STEP";
    case 0xC0000005:
        return "EXCEPTION_ACCESS_VIOLATION";
    case 0xC0000006:
        return "EXCEPTION_IN_PAGE_ERROR";
    case 0xC000001D:
        return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case 0xC0000025:
        return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
    case 0xC0000026:
        return "EXCEPTION_INVALID_DISPOSITION";
    case 0xC000008C:
        return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case 0xC000008D:
        return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case 0xC000008E:
        return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case 0xC000008F:
        return "EXCEPTION_FLT_INEXACT_RESULT";
    case 0xC0000090:
        return "EXCEPTION_FLT_INVALID_OPERATION";
    case 0xC0000091:
        return "EXCEPTION_FLT_OVERFLOW";
    case 0xC0000092:
        return "EXCEPTION_FLT_STACK_CHECK";
    case 0xC0000093:
        return "EXCEPTION_FLT_UNDERFLOW";
    case 0xC0000094:
        return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case 0xC0000095:
        return "EXCEPTION_INT_OVERFLOW";
    case 0xC0000096:
        return "EXCEPTION_PRIV_INSTRUCTION";
    case 0xC00000FD:
        return "EXCEPTION_STACK_OVERFLOW";
    }
    return "Unrecognized Exception";
}

quint32 exceptionCodeForSignal(int signal, int siCode)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return siCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return (siCode == ILL_PRVOPC || siCode == ILL_PRVREG) ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (siCode) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTINV:
            return 0xC0000090;
        case FPE_FLTSUB:
            return 0xC000008C;
        }
        return 0;
    case SIGTRAP:
        return 0x80000003;
    }
    return 0;
}

bool install(const QString& workFolder, const QString& logFile, void (*beforeCrashLines)())
{
    g_beforeCrashLines = beforeCrashLines;
    if (workFolder.isEmpty() || !copyPath(g_workFolder, workFolder))
        return false;
    if (!copyPath(g_logFile, logFile))
        g_logFile[0] = '\0';
    refreshUtcOffset();

    // backtrace() loads its unwinder on first use; do that now, not in the
    // handler.
    void* warm[2];
    ::backtrace(warm, 2);

    if (g_installed)
        return true;

    // A stack overflow leaves no stack to run the handler on.
    const std::size_t altSize = std::max<std::size_t>(SIGSTKSZ, 64 * 1024);
    g_altStack = new char[altSize];
    stack_t ss;
    std::memset(&ss, 0, sizeof(ss));
    ss.ss_sp = g_altStack;
    ss.ss_size = altSize;
    ::sigaltstack(&ss, nullptr);

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = onFatalSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    bool ok = true;
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ok = ::sigaction(kSignals[i], &sa, &g_previous[i]) == 0 && ok;
    g_installed = true;
    return ok;
}

void uninstall()
{
    if (!g_installed)
        return;
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool isInstalled()
{
    return g_installed;
}

void setRecoveryNote(const QByteArray& note)
{
    // Fill the buffer the handler does not read, then switch over.
    const int next = 1 - g_noteIndex.load();
    const std::size_t n = std::min<std::size_t>(std::size_t(note.size()), kNoteMax);
    std::memcpy(g_notes[next], note.constData(), n);
    g_noteSize[next] = n;
    g_noteIndex.store(next);
    refreshUtcOffset();
}

Marker readMarker(const QString& workFolder)
{
    QFile f(workFolder + QLatin1Char('/') + QLatin1String(kMarkerName));
    if (!f.open(QIODevice::ReadOnly))
        return Marker();
    return parseMarker(f.read(kNoteMax + 1024));
}

Marker takeMarker(const QString& workFolder)
{
    const Marker m = readMarker(workFolder);
    if (m.present)
        QFile::remove(workFolder + QLatin1Char('/') + QLatin1String(kMarkerName));
    return m;
}

} // namespace crash
