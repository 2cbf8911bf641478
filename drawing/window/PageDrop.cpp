/*
 * Sorts a drop by its data: the program's own list format places a picture and switches to the
 * select tool, URLs open the first PDF, and other data is ignored. The own format is tested first,
 * so it wins when a drag carries both.
 */
#include "drawing/window/PageDrop.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/DropPayload.h"
#include "drawing/window/OldToolButtons.h"
#include "pages/images/PictureController.h"

#include <QDebug>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

PageDrop::PageDrop(PageDropParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void PageDrop::drop(QDropEvent* ev)
{
    const QMimeData* data = ev->mimeData();
    if (data->hasFormat(DropPayload::ListFormat())) {
        QString path;
        DropPayload::ReadList(data->data(DropPayload::ListFormat()), &path);
        // The drop point must be set before pictureDropped and is cleared right after it, so it
        // serves slots that run during the emit.
        m_.pictures.setDrop(ev->pos());
        DrawingEngine& e = m_reads->draw();
        // Switches tool slots 0 to 9 to the image kind before the picture arrives.
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        if (!path.isEmpty())
            emit pictureDropped(path);
        // A picture that did not load must not place the next one.
        m_.pictures.clearDrop();
        emit pageNumberShown(false);
        m_.window.setCursor(Qt::ArrowCursor);
        m_reads->oldButtons().check(3, true);
        ev->setDropAction(Qt::MoveAction);
        ev->accept();
        return;
    }
    if (data->hasUrls()) {
        qDebug() << "call dropEvent | external pdf";
        const QString pdf = DropPayload::FirstPdf(data->urls());
        if (pdf.isEmpty())
            return;
        qDebug().noquote() << "DROP PDF FILE : " + pdf;
        emit pdfDropped(pdf);
        return;
    }
    ev->ignore();
}
