/*
 * Lists the dumps and logs of a folder and thins them out to a count and a total size. Both public
 * functions select through crashEntries, so a file that is not listed is not deleted either.
 */
#include "online/web/CrashFiles.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace online
{

namespace
{

QFileInfoList crashEntries(const QString& folder)
{
    QFileInfoList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.dmp"), QStringLiteral("*.log")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& f : entries)
        if (f.isFile() && !f.isSymLink() && !f.isHidden())
            out.append(f);
    return out;
}

} // namespace

QStringList crashFiles(const QString& folder)
{
    QStringList out;
    for (const QFileInfo& f : crashEntries(folder))
        out.append(f.absoluteFilePath());
    return out;
}

QStringList keepNewestCrashFiles(const QString& folder, int maxFiles, qint64 maxBytes)
{
    const QFileInfoList entries = crashEntries(folder);
    QFileInfoList newestFirst = entries;
    // Files with equal times are ordered by name, so which of them is kept does not depend on the
    // listing order.
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified())
            return a.lastModified() > b.lastModified();
        return a.fileName() > b.fileName();
    });
    QSet<QString> kept;
    qint64 bytes = 0;
    for (const QFileInfo& f : newestFirst) {
        // A file that does not fit is removed and the loop goes on, so an older, smaller one can
        // still be kept: with a limit of 50, sizes 30, 30 and 10 leave the first and the last.
        if (kept.size() < maxFiles && bytes + f.size() <= maxBytes) {
            kept.insert(f.absoluteFilePath());
            bytes += f.size();
            continue;
        }
        // A failed removal is only logged; the file stays out of the result.
        const bool removed = QFile::remove(f.absoluteFilePath());
        qDebug().noquote() << "crash files | older one removed :" << f.fileName() << removed;
    }
    QStringList out;
    for (const QFileInfo& f : entries)
        if (kept.contains(f.absoluteFilePath()))
            out.append(f.absoluteFilePath());
    return out;
}

} // namespace online
