#pragma once
// Reading back the PDFs the tests make, through the bound renderer.

#include "documents/PdfLibraryBinding.h"

#include <QImage>
#include <QString>

// -1 when the file does not open.
inline int pdfPageCount(const QString& file)
{
    return rendererPageCount(PdfLibraryBinding::process().renderer(), file);
}

// The first page rendered at the width of `size`; null when any step fails.
inline QImage renderFirstPage(const QString& file, const QSize& size)
{
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    int doc = 0, page = 0;
    if (!api || api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
        return QImage();
    QImage img;
    if (api->TPR_LoadPage(doc, 0, &page) == 0 && page > 0) {
        img = QImage(size, QImage::Format_RGB32);
        if (api->TPR_RenderPage(page, 0, 0, size.width() / api->TPR_GetPageWidth(page), &img) != 0)
            img = QImage();
        api->TPR_ClosePage(page);
    }
    api->TPR_CloseDocument(doc);
    return img;
}
