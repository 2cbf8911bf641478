#include "pdflib/editor/TempPdfPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// Creates the file only if no file or link of that name exists.
bool claim(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString makeTempPdfPath(const QString& folder, const QDateTime& now)
{
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz"));
    QString path = QStringLiteral("%1/TORVA_TEMP_%2.pdf").arg(folder, stamp);
    for (int counter = 0; !claim(path); ++counter) {
        if (!taken(path) || counter == 100000) {
            qDebug() << "makeTempPdfPath(): cannot create" << path;
            return QString();
        }
        path = QStringLiteral("%1/TORVA_TEMP_%2_%3.pdf").arg(folder, stamp).arg(counter);
    }
    qDebug() << path;
    return path;
}

QString makeTempPdfPath()
{
    return makeTempPdfPath(QDir::tempPath(), QDateTime::currentDateTime());
}
