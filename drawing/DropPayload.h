#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// What a drag onto the page carries: a clip-art picture in the list format,
// or files by URL of which only a PDF is opened.
namespace DropPayload
{

// MIME format of a picture dragged out of the clip-art browser.
inline QString ListFormat()
{
    return QStringLiteral("listwidget");
}

// Data of the list format: an icon, then the picture's path ("%1/%2" of the
// list's folder and the item's text), in the data-stream format.
QByteArray MakeList(const QString& folder, const QString& item);

// The path in list data; false when the data does not hold one.
bool ReadList(const QByteArray& data, QString* path);

// The first local file whose suffix is "pdf" in any case; empty when none.
QString FirstPdf(const QList<QUrl>& urls);

} // namespace DropPayload
