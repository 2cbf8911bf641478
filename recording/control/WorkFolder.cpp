#include "recording/control/WorkFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace workfolder
{

bool isPrivate(const QString& path, QString* why)
{
    struct stat st {
    };
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (why)
            *why = QStringLiteral("not a folder");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        if (why)
            *why = QStringLiteral("owned by another user");
        return false;
    }
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        if (why)
            *why = QStringLiteral("open to other users");
        return false;
    }
    return true;
}

} // namespace workfolder
