#include "drawing/DropPayload.h"

#include <QDataStream>
#include <QFileInfo>
#include <QPixmap>

namespace DropPayload
{

QByteArray MakeList(const QString& folder, const QString& item)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << QPixmap() << QStringLiteral("%1/%2").arg(folder, item);
    return data;
}

bool ReadList(const QByteArray& data, QString* path)
{
    QDataStream in(data);
    QPixmap icon;
    QString text;
    in >> icon >> text;
    if (in.status() != QDataStream::Ok || text.isEmpty())
        return false;
    *path = text;
    return true;
}

QString FirstPdf(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).suffix().toUpper() == QLatin1String("PDF"))
            return path;
    }
    return QString();
}

} // namespace DropPayload
