#include "windowmode/highlight/HighlightRules.h"

#include <QStringList>

namespace HighlightRules
{

int Diameter(int size, double dpiRatio)
{
    return int(size * dpiRatio);
}

QRect CenteredOn(QPoint cursor, int diameter)
{
    const int half = diameter / 2;
    return QRect(cursor.x() - half, cursor.y() - half, diameter, diameter);
}

QColor Color(bool followPen, const QColor& penColor, const QString& storedRgb, int alpha)
{
    auto part = [](int v) { return qBound(0, v, 255); };
    if (followPen)
        return QColor(penColor.red(), penColor.green(), penColor.blue(), part(alpha));
    // Stored as "r/g/b"; older files wrote "r,g,b".
    const QStringList parts =
        storedRgb.split(storedRgb.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char(','));
    auto at = [&](int i) { return part(parts.value(i).trimmed().toInt()); };
    return QColor(at(0), at(1), at(2), part(alpha));
}

} // namespace HighlightRules
