/*
 * Keeps a folder of JPEG thumbnails in step with the page images and hands each row to a callback
 * as a file URL. The work runs synchronously on the calling thread, callback included.
 */
#include "panels/pagelist/PageThumbnails.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace pagethumbs
{

QString thumbPath(const QString& dir, const QString& key)
{
    // Plain concatenation, so dir must end with a separator.
    return dir + key + QStringLiteral(".jpg");
}

QString thumbUrl(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path already brings its leading slash.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QStringLiteral("file:///") + path;
}

bool ensureThumb(const QString& imagePath, const QString& thumb, QSize size)
{
    const QFileInfo t(thumb);
    const QFileInfo src(imagePath);
    // A thumbnail whose page image is gone is kept; only a strictly newer image forces a remake.
    if (t.exists() && !(src.exists() && src.lastModified() > t.lastModified()))
        return true;
    const QImage image(imagePath);
    if (image.isNull())
        return false;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(thumb);
}

void fill(const QVector<Job>& jobs, const QString& dir, QSize size, int current,
          const std::function<void(const QString&, const QString&, bool)>& row)
{
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
    for (int i = 0; i < jobs.size(); ++i) {
        const QString thumb = thumbPath(dir, jobs[i].key);
        // The result is not checked: a page whose image fails to load still gets its row, so
        // labels keep matching job positions.
        ensureThumb(jobs[i].imagePath, thumb, size);
        row(thumbUrl(thumb), QString::number(i + 1), i == current);
    }
}

} // namespace pagethumbs
