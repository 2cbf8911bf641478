#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

class QDragEnterEvent;
class QDragMoveEvent;
class QMimeData;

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

// What a drag carries that the page takes: a clip-art picture before files.
enum class Kind { None, Picture, Files };
Kind KindOf(const QMimeData& data);

// The page's answer to a drag coming in or moving over it: taken or not,
// and moving a picture or linking files (any file is welcome while it
// moves; the drop picks the PDF).
void AnswerEnter(QDragEnterEvent& ev);
void AnswerMove(QDragMoveEvent& ev);

} // namespace DropPayload
