#include "storage/SafeNames.h"

#include <QDir>
#include <QFileInfo>

namespace safenames
{

static bool hasBadChar(const QString& name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return true;
    }
    return false;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // "C:" alone would be a drive on the system the file may come from.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    return !hasBadChar(name);
}

bool isRelativeInside(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return false;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (!isPlainFileName(part))
            return false;
    }
    return true;
}

QString toPlainFileName(const QString& name, const QString& fallback)
{
    if (isPlainFileName(name))
        return name;
    QString s = name;
    for (QChar& c : s) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return isPlainFileName(s) ? s : fallback;
}

static QString resolved(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.canonicalFilePath();
    const QString parent = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QString() : parent + QLatin1Char('/') + fi.fileName();
}

bool liesInside(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = resolved(path);
    if (root.isEmpty() || target.isEmpty())
        return false;
    return target.startsWith(root + QLatin1Char('/'));
}

} // namespace safenames
