/*
 * Formats path samples as text lines, counts and saves them, and picks the header lines and
 * thumbnail name out of an archive listing. pathRecord puts the label first, which is what
 * countLabels relies on when it compares line starts with kPathLabels. Nothing is kept between
 * calls.
 */
#include "core/diagnostics/SampleTools.h"

#include <QFile>
#include <QTextStream>

namespace SampleTools
{

const char* const kPathLabels[4] = {"PREV", "NEXT", "DELETE", "NONE"};

namespace
{
QString fixed2(double v)
{
    return QString::number(v, 'f', 2);
}
} // namespace

QString pathRecord(const QString& label, int viewW, int viewH, const QRectF& rect, int penThick,
                   const QVector<QPointF>& points)
{
    const QString rectText = QStringLiteral("%1@%2@%3@%4")
                                 .arg(fixed2(rect.x()), fixed2(rect.y()), fixed2(rect.width()),
                                      fixed2(rect.height()));
    QStringList pts;
    pts.reserve(points.size());
    for (const QPointF& p : points)
        pts << QStringLiteral("%1@%2").arg(fixed2(p.x()), fixed2(p.y()));
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(label)
        .arg(viewW)
        .arg(viewH)
        .arg(rectText)
        .arg(penThick)
        .arg(pts.join(QLatin1Char('#')));
}

std::array<int, 4> countLabels(const QStringList& records)
{
    std::array<int, 4> counts{0, 0, 0, 0};
    for (const QString& r : records)
        for (int i = 0; i < 4; ++i)
            if (r.startsWith(QLatin1String(kPathLabels[i])))
                ++counts[i];
    return counts;
}

bool saveRecords(const QString& filePath, const QStringList& records)
{
    QFile file(filePath);
    // Opening with Truncate empties an existing file at once, so a write that fails later has
    // already lost the old records.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& r : records)
        out << r << '\n';
    out.flush();
    file.close();
    // The error is read after the close, so a failure that shows only when the last bytes go out
    // still gives false.
    return file.error() == QFileDevice::NoError;
}

ArchiveListing parseListing(const QStringList& lines)
{
    static const char* const kWords[4] = {"Archive", "Create", "Page", "Play"};
    ArchiveListing result;
    for (int i = 0; i < 4; ++i)
        result.header << QStringLiteral("---");
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (i < 4) {
            if (line.contains(QLatin1String(kWords[i])))
                result.header[i] = line;
            continue;
        }
        if (line.contains(QLatin1String("thumbnail"))) {
            const int at = line.indexOf(QLatin1String("thumbnail_"));
            if (at >= 0) {
                // Cutting at "thumbnail_" drops the columns and folder before the name: "120
                // img/thumbnail_1.png" gives "thumbnail_1.png". The first match ends the search.
                result.thumbnailEntry = line.mid(at);
                break;
            }
        }
    }
    return result;
}

} // namespace SampleTools
