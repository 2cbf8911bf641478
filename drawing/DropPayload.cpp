/*
 * Packs and unpacks the data of a dragged picture and decides how a drag is answered. Both answers
 * go through KindOf, so entering and moving agree on what is taken; neither parses the payload,
 * which is left to ReadList.
 */
#include "drawing/DropPayload.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMimeData>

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
    // Truncated data fails the status check; on false, *path keeps the caller's value.
    if (in.status() != QDataStream::Ok || text.isEmpty())
        return false;
    *path = text;
    return true;
}

QString FirstPdf(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        // A URL that is not a local file gives an empty path; "a.b.pdf" passes, as suffix() starts
        // after the last dot.
        if (!path.isEmpty() && QFileInfo(path).suffix().toUpper() == QLatin1String("PDF"))
            return path;
    }
    return QString();
}

} // namespace DropPayload

namespace DropPayload
{

Kind KindOf(const QMimeData& data)
{
    if (data.hasFormat(ListFormat()))
        return Kind::Picture;
    return data.hasUrls() ? Kind::Files : Kind::None;
}

void AnswerEnter(QDragEnterEvent& ev)
{
    ev.setAccepted(KindOf(*ev.mimeData()) != Kind::None);
}

void AnswerMove(QDragMoveEvent& ev)
{
    const Kind kind = KindOf(*ev.mimeData());
    if (kind == Kind::None) {
        ev.ignore();
        return;
    }
    // accept() keeps the action set here, whereas acceptProposedAction() would restore the
    // proposed one.
    ev.setDropAction(kind == Kind::Picture ? Qt::MoveAction : Qt::LinkAction);
    ev.accept();
}

} // namespace DropPayload
