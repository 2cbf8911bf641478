// The page view: the base image of a board page and what is painted on it.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "pages/PageComposer.h"
#include "pages/view/OffThreadRender.h"
#include "toolbar/docked/DockedLayout.h"

#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace
{

using TprLoadDocFn = int (*)(QString, QString, int*);
using TprCloseFn = void (*)(int);
using TprCountFn = int (*)(int);
using TprLoadPageFn = int (*)(int, int, int*);
using TprSizeFn = double (*)(int);
using TprRenderFn = int (*)(int, double, double, double, QImage*);

} // namespace

void Note_MainDialog::paintEvent(QPaintEvent* ev)
{
    QPainter p(this);
    if (!m_draw || m_draw->m_curr_image.isNull()) {
        p.fillRect(ev->rect(), Qt::white);
        return;
    }
    const QRect r = ev->rect();
    p.drawImage(r.topLeft(), m_draw->m_curr_image, r);
    // A window larger than the page image shows white beyond it.
    const QRegion outside = QRegion(r) - QRegion(m_draw->m_curr_image.rect());
    for (const QRect& o : outside)
        p.fillRect(o, Qt::white);
}

// The window's PDF document as the composer's page source: opening a page
// replaces the open document. Without the renderer library PDF and template
// pages stay white.
static PageComposer::PdfSource pdfSourceOf(Note_MainDialog& w)
{
    PageComposer::PdfSource pdf;
    if (const PdfRendererApi* api = PdfLibraryBinding::process().renderer()) {
        pdf.open = [&w, api](const QString& file, int index, QSizeF& size) {
            if (w.m_nPdfPage > 0)
                api->TPR_ClosePage(w.m_nPdfPage);
            if (w.m_nPdfDocument > 0)
                api->TPR_CloseDocument(w.m_nPdfDocument);
            w.m_nPdfPage = w.m_nPdfDocument = w.m_nPdfPageCount = 0;
            w.m_nPdfPageIndex = -1;
            int doc = 0;
            const int ret = api->TPR_LoadDocument(file, QString(), &doc);
            qDebug() << "retDoc :" << ret;
            if (ret != 0 || doc <= 0)
                return false;
            w.m_nPdfDocument = doc;
            w.m_nPdfPageCount = api->TPR_GetPageCount(doc);
            int handle = 0;
            if (w.m_nPdfPageCount <= 0 || api->TPR_LoadPage(doc, index, &handle) != 0 || handle <= 0)
                return false;
            w.m_nPdfPage = handle;
            w.m_nPdfPageIndex = 0;
            size = QSizeF(api->TPR_GetPageWidth(handle), api->TPR_GetPageHeight(handle));
            return true;
        };
        // Off the GUI thread: a page of very many drawing operators would
        // hold the window. Input or a close during it stops the render.
        pdf.render = [&w, api](double scale, QImage& target) {
            const int page = w.m_nPdfPage;
            if (page <= 0)
                return false;
            const bool drawn = offthread::render(
                [api, page, scale, &target](const std::atomic<bool>& stopped) {
                    return !stopped && api->TPR_RenderPage(page, 0, 0, scale, &target) == 0;
                },
                [api, page] {
                    if (api->TPR_RenderPage_SetPause)
                        api->TPR_RenderPage_SetPause(page);
                });
            if (!drawn)
                qWarning() << "PDF page render stopped or failed, page shown without it:" << page;
            return drawn;
        };
    }
    return pdf;
}

int Note_MainDialog::FittedPageBarDepth() const
{
    return DockedLayout::CoveredDepth(dpiRatio);
}

int Note_MainDialog::FittedPageBarDepth(double pw, double ph) const
{
    return PageComposer::isWholeViewPage(QSizeF(pw, ph), QSize(m_view_width, m_view_height))
               ? 0
               : FittedPageBarDepth();
}

void Note_MainDialog::SetInitImage(QString path, int page, int type, bool bLoad, int pageOption,
                                   int pageBatch, bool isInvert, bool isGrayScaleInvert, double zoom)
{
    if (!bLoad && ui) {
        ui->horizontalScrollBar->hide();
        ui->verticalScrollBar->hide();
    }
    PageComposer::Input in;
    in.path = path;
    in.page = page;
    in.type = type;
    in.pageOption = pageOption;
    in.pageBatch = pageBatch;
    in.invert = isInvert;
    in.grayScale = isGrayScaleInvert;
    in.view = QSize(m_view_width > 0 ? m_view_width : width(), m_view_height > 0 ? m_view_height : height());
    in.box = in.view;
    in.barDepth = pageOption == 0 ? FittedPageBarDepth() : 0;
    if (zoom != 1.0) {
        // The page at a zoom: everything the page is fitted into grows with it.
        in.view = QSize(int(in.view.width() * zoom), int(in.view.height() * zoom));
        in.box = in.view;
        in.boxOffset *= zoom;
        in.barDepth = int(in.barDepth * zoom);
        in.zoom = zoom;
    }
    in.whiteBoard = m_whiteboard_color;
    in.background = config_info.bgfile;

    const PageComposer::Result r = PageComposer::compose(in, pdfSourceOf(*this));
    if (!r.ok && type != 1 && type != 3) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Note image load fail"), path, QMessageBox::Yes,
                        this);
        box.exec();
    }
    if (!r.isBoard)
        qDebug() << "newImage:" << r.image.size() << " | m_nClientLevel : " << 0;
    m_fit_scale = r.fitScale;
    m_page_size = r.pageSize;
    m_page_rect = r.placement;
    if (pageOption == 1 && ui && !bLoad && r.vScrollMax > 0) {
        ui->verticalScrollBar->setPageStep(in.view.height());
        ui->verticalScrollBar->setRange(0, r.vScrollMax);
        ui->verticalScrollBar->setValue(0);
        ui->horizontalScrollBar->setRange(0, r.hScrollMax);
        ui->horizontalScrollBar->setValue(0);
        ui->verticalScrollBar->show();
    }
    if (bLoad) {
        m_load_image = r.image;
        return;
    }
    m_init_image_org = r.image;
    m_zoom_image_org = r.image;
    Draw().setBaseImage(r.image);
}
