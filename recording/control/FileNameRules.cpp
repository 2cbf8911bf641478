#include "recording/control/FileNameRules.h"

#include <QRegularExpression>

namespace filenamerules
{

QString stamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd_hhmmss"));
}

QString stripForbidden(const QString& typed)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString s = typed;
    s.remove(forbidden);
    // A name that begins with a dot is a hidden file.
    int dots = 0;
    while (dots < s.size() && s.at(dots) == QLatin1Char('.'))
        ++dots;
    return s.mid(dots);
}

QString composedName(const QString& typed, const QString& stamp)
{
    return typed.isEmpty() ? stamp : QStringLiteral("%1_%2").arg(typed, stamp);
}

QString previewText(const QString& prefix, const QString& typed, const QString& stamp)
{
    return typed.isEmpty() ? QStringLiteral("%1 %2.xxx").arg(prefix, stamp)
                           : QStringLiteral("%1 %2_%3.xxx").arg(prefix, typed, stamp);
}

} // namespace filenamerules
