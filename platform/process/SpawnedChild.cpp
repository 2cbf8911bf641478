#include "platform/process/SpawnedChild.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace process
{

namespace
{

struct ChildStart {
    const char* path;
    char* const* argv;
    const char* dir; // null: ours
    int out;
    int in;
    int deathSignal;
    pid_t parent;
    const sigset_t* mask; // the caller's, given back before the program runs
    int error;            // set by the child when the program could not be run
};

// Runs in the child, on its own stack but in our memory, until the program
// replaces it: system calls only, nothing that takes a lock or allocates.
int childMain(void* arg)
{
    auto* c = static_cast<ChildStart*>(arg);
    // Our handlers must not run here; the program starts with the defaults.
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction sa;
        if (::sigaction(s, nullptr, &sa) != 0)
            continue;
        if (s == SIGPIPE || (sa.sa_handler != SIG_DFL && sa.sa_handler != SIG_IGN)) {
            std::memset(&sa, 0, sizeof sa);
            sa.sa_handler = SIG_DFL;
            ::sigaction(s, &sa, nullptr);
        }
    }
    ::prctl(PR_SET_PDEATHSIG, c->deathSignal);
    // The starting thread may have gone before the request was made.
    if (::getppid() != c->parent) {
        c->error = ESRCH;
        ::_exit(127);
    }
    if (::dup2(c->in, 0) < 0 || ::dup2(c->out, 1) < 0 || ::dup2(c->out, 2) < 0 ||
        (c->dir && ::chdir(c->dir) != 0)) {
        c->error = errno ? errno : EIO;
        ::_exit(127);
    }
    ::sigprocmask(SIG_SETMASK, c->mask, nullptr);
    ::execve(c->path, c->argv, environ);
    c->error = errno ? errno : ENOEXEC;
    ::_exit(127);
}

// A descriptor above the standard three, so that the child's dup2 onto them
// always makes a new one (which drops close-on-exec).
int above2(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

} // namespace

SpawnedChild::SpawnedChild(int parentDeathSignal) : m_signal(parentDeathSignal) {}

SpawnedChild::~SpawnedChild()
{
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
    if (m_out >= 0)
        ::close(m_out);
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

bool SpawnedChild::start(const QString& program, const QStringList& arguments, const QString& workDir)
{
    if (m_pid > 0) {
        m_error = QStringLiteral("already started");
        return false;
    }
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> texts;
    texts.reserve(size_t(arguments.size()) + 1);
    texts.push_back(path);
    for (const QString& a : arguments)
        texts.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(workDir);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int readEnd = above2(pipeFds[0]);
    const int writeEnd = above2(pipeFds[1]);
    const int in = above2(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    auto closeAll = [&] {
        for (int fd : {readEnd, writeEnd, in})
            if (fd >= 0)
                ::close(fd);
    };
    if (readEnd < 0 || writeEnd < 0 || in < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        closeAll();
        return false;
    }

    ChildStart c{path.constData(), argv.data(), workDir.isEmpty() ? nullptr : dir.constData(),
                 writeEnd, in, m_signal, ::getpid(), nullptr, 0};
    constexpr size_t kStack = 64 * 1024;
    std::unique_ptr<char[]> stack(new char[kStack]);
    char* top = stack.get() + kStack;
    top -= reinterpret_cast<quintptr>(top) % 16;
    // No handler of ours may run in the child while it shares our memory.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    c.mask = &old;
    // We wait here until the child runs its program or gives up.
    const pid_t pid = ::clone(childMain, top, CLONE_VM | CLONE_VFORK | SIGCHLD, &c);
    const int cloneError = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(writeEnd);
    ::close(in);
    if (pid < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(cloneError));
        ::close(readEnd);
        return false;
    }
    if (c.error != 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_error = QString::fromLocal8Bit(std::strerror(c.error));
        ::close(readEnd);
        return false;
    }
    m_pid = pid;
    m_out = readEnd;
    ::fcntl(m_out, F_SETFL, ::fcntl(m_out, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
    m_pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
#endif
    return true;
}

void SpawnedChild::drain()
{
    char buf[64 * 1024];
    while (m_out >= 0) {
        const ssize_t n = ::read(m_out, buf, sizeof buf);
        if (n > 0) {
            m_buffer.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        ::close(m_out); // the end, or a pipe that cannot be read
        m_out = -1;
    }
}

void SpawnedChild::reap(bool block)
{
    if (m_pid <= 0 || m_ended)
        return;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return;
    m_ended = true;
    m_exitedNormally = r == m_pid && WIFEXITED(status);
    m_exitCode = m_exitedNormally ? WEXITSTATUS(status) : -1;
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
        m_pidfd = -1;
    }
}

bool SpawnedChild::waitForOutput(int ms)
{
    if (m_pid <= 0)
        return false;
    const int before = m_buffer.size();
    pollfd fds[2];
    nfds_t n = 0;
    if (m_out >= 0)
        fds[n++] = {m_out, POLLIN, 0};
    if (!m_ended && m_pidfd >= 0)
        fds[n++] = {m_pidfd, POLLIN, 0};
    if (m_ended && m_out < 0)
        return false;
    // Without a descriptor for its end, the child is looked at often.
    const int timeout = !m_ended && m_pidfd < 0 ? qMin(ms, 10) : ms;
    if (::poll(fds, n, timeout) < 0 && errno != EINTR)
        return false;
    drain();
    reap(false);
    if (m_ended)
        drain(); // what it wrote before it ended
    return m_buffer.size() > before;
}

QByteArray SpawnedChild::readAll()
{
    drain();
    QByteArray out;
    out.swap(m_buffer);
    return out;
}

bool SpawnedChild::running()
{
    reap(false);
    return m_pid > 0 && !m_ended;
}

bool SpawnedChild::waitForFinished(int ms)
{
    if (m_pid <= 0)
        return false;
    QElapsedTimer t;
    t.start();
    while (!m_ended) {
        const qint64 left = ms < 0 ? 1000 : ms - t.elapsed();
        if (left <= 0)
            return false;
        waitForOutput(int(left));
    }
    return true;
}

void SpawnedChild::kill()
{
    if (m_pid > 0 && !m_ended)
        ::kill(m_pid, SIGKILL);
}

} // namespace process
