/* Preloaded into a test's program (and the archiver it starts) to make one
 * kind of call fail for the paths that match a pattern, as a full or broken
 * disk would:
 *
 *   VISTREL_FAIL_IO="<call>:<errno>:<pattern>"
 *
 * <call> is write, fsync or rename; <errno> a number (28 is ENOSPC, 5 EIO);
 * <pattern> an fnmatch(3) pattern matched against the whole path (for a
 * rename, either of its two paths). Read at every call, so a test can arm
 * and disarm it while it runs. Without the variable the same text is read
 * from the file VISTREL_FAIL_IO_FILE names, if any (a test changes it while
 * another program runs); without either every call goes through. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <errno.h>
#include <fnmatch.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// The failure rule from the variable, or from the file; NULL when there is none.
static const char* failureRule(char* buffer, size_t size)
{
    const char* rule = getenv("VISTREL_FAIL_IO");
    if (rule)
        return rule;
    const char* file = getenv("VISTREL_FAIL_IO_FILE");
    if (!file)
        return NULL;
    const int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return NULL;
    const ssize_t n = read(fd, buffer, size - 1);
    close(fd);
    if (n <= 0)
        return NULL;
    buffer[n] = '\0';
    char* end = strchr(buffer, '\n');
    if (end)
        *end = '\0';
    return buffer;
}

static int armedFor(const char* call, const char* path)
{
    char buffer[PATH_MAX + 64];
    const char* rule = failureRule(buffer, sizeof buffer);
    if (!rule || !path)
        return 0;
    const size_t n = strlen(call);
    if (strncmp(rule, call, n) != 0 || rule[n] != ':')
        return 0;
    char* rest = NULL;
    const long code = strtol(rule + n + 1, &rest, 10);
    if (!rest || *rest != ':' || code <= 0)
        return 0;
    if (fnmatch(rest + 1, path, 0) != 0)
        return 0;
    return (int)code;
}

static int armedForFd(const char* call, int fd)
{
    if (!getenv("VISTREL_FAIL_IO") && !getenv("VISTREL_FAIL_IO_FILE"))
        return 0;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t len = readlink(link, path, sizeof path - 1);
    if (len <= 0)
        return 0;
    path[len] = '\0';
    return armedFor(call, path);
}

typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef ssize_t (*WritevFn)(int, const struct iovec*, int);
typedef int (*SyncFn)(int);
typedef int (*RenameFn)(const char*, const char*);
typedef int (*RenameatFn)(int, const char*, int, const char*);

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

ssize_t write(int fd, const void* buf, size_t count)
{
    const int code = armedForFd("write", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("write", WriteFn)(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    const int code = armedForFd("write", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("pwrite", PwriteFn)(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset)
{
    const int code = armedForFd("write", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("pwrite64", PwriteFn)(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    const int code = armedForFd("write", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("writev", WritevFn)(fd, iov, count);
}

int fsync(int fd)
{
    const int code = armedForFd("fsync", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("fsync", SyncFn)(fd);
}

int fdatasync(int fd)
{
    const int code = armedForFd("fsync", fd);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("fdatasync", SyncFn)(fd);
}

int rename(const char* from, const char* to)
{
    const int code = armedFor("rename", from) ? armedFor("rename", from) : armedFor("rename", to);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("rename", RenameFn)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    const int code = armedFor("rename", from) ? armedFor("rename", from) : armedFor("rename", to);
    if (code) {
        errno = code;
        return -1;
    }
    return NEXT("renameat", RenameatFn)(fromDir, from, toDir, to);
}
