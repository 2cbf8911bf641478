#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// The page list's thumbnail cache: one JPEG a page in the cache folder, named
// by the page's creation stamp, remade only when missing or older than the
// page image.
namespace pagethumbs
{

// What the worker needs of one note; copied on the GUI thread so the worker
// never reads the main window's note list.
struct Job {
    QString key;       // creation stamp
    QString imagePath; // the full page image
};

QString thumbPath(const QString& dir, const QString& key);
// "file:///" URL of a thumbnail path, with forward slashes.
QString thumbUrl(QString path);
// Writes the thumbnail when it is missing or stale; false when nothing usable
// could be written (the page image did not load).
bool ensureThumb(const QString& imagePath, const QString& thumb, QSize size);

// Makes every thumbnail in order and reports each row as it is ready:
// (url, 1-based label, row == current).
void fill(const QVector<Job>& jobs, const QString& dir, QSize size, int current,
          const std::function<void(const QString&, const QString&, bool)>& row);

} // namespace pagethumbs
