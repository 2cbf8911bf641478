#include "core/util/FolderSync.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read cannot be synced by us.
    if (fd < 0)
        return errno == EIO ? EIO : 0;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error == EINVAL || error == ENOTSUP || error == EROFS)
        error = 0;
    return error;
}
