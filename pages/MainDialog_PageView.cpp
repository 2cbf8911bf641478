// The page view: the base image of a board page and what is painted on it.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "pages/PageComposer.h"
#include "pages/view/OffThreadRender.h"
#include "pages/view/PageShows.h"
#include "pages/view/PdfRenderState.h"
#include "toolbar/docked/DockedLayout.h"

#include "ui_Note_MainDialog.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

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
// pages stay white. `stopped` is set when the render was stopped.
static PageComposer::PdfSource pdfSourceOf(Note_MainDialog& w, bool* stopped)
{
    PageComposer::PdfSource pdf;
    if (const PdfRendererApi* api = PdfLibraryBinding::process().renderer()) {
        pdf.open = [&w, api](const QString& file, int index, QSizeF& size) {
            // Shown from within the wait for another show's render: that
            // render ends first, as its page is closed here.
            if (offthread::waiting())
                offthread::finishWaiting();
            if (w.View().state().m_nPdfPage > 0)
                api->TPR_ClosePage(w.View().state().m_nPdfPage);
            if (w.View().state().m_nPdfDocument > 0)
                api->TPR_CloseDocument(w.View().state().m_nPdfDocument);
            w.View().setPdf(0, 0, 0, -1);
            int doc = 0;
            const int ret = api->TPR_LoadDocument(file, QString(), &doc);
            qDebug() << "retDoc :" << ret;
            if (ret != 0 || doc <= 0)
                return false;
            w.View().setPdfDocument(doc, api->TPR_GetPageCount(doc));
            int handle = 0;
            if (w.View().state().m_nPdfPageCount <= 0 || api->TPR_LoadPage(doc, index, &handle) != 0 ||
                handle <= 0)
                return false;
            w.View().setPdfPage(handle, 0);
            size = QSizeF(api->TPR_GetPageWidth(handle), api->TPR_GetPageHeight(handle));
            return true;
        };
        // Off the GUI thread: a page of very many drawing operators would
        // hold the window. Input or a close during it stops the render.
        pdf.render = [&w, api, stopped](double scale, QImage& target) {
            const int page = w.View().state().m_nPdfPage;
            if (page <= 0)
                return false;
            if (pdfRenderState(&w).layoutOnly)
                return true;
            const offthread::Outcome outcome = offthread::render(
                [api, page, scale, &target](const std::atomic<bool>& stopped) {
                    return !stopped && api->TPR_RenderPage(page, 0, 0, scale, &target) == 0;
                },
                [api, page] {
                    if (api->TPR_RenderPage_SetPause)
                        api->TPR_RenderPage_SetPause(page);
                });
            if (outcome == offthread::Outcome::Stopped) {
                qWarning() << "PDF page render stopped, page shown without it for now:" << page;
                *stopped = true;
            } else if (outcome == offthread::Outcome::Failed) {
                qWarning() << "PDF page render failed, page shown without it:" << page;
            }
            return outcome == offthread::Outcome::Drawn;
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
    in.whiteBoard = Board().state().m_whiteboard_color;
    in.background = Config().bgfile;

    PageShows& shows = pdfRenderState(this).shows;
    const PageShows::Ticket ticket = shows.begin();
    bool stopped = false;
    const PageComposer::Result r = PageComposer::compose(in, pdfSourceOf(*this, &stopped));
    const bool current = shows.isCurrent(ticket);
    shows.end(ticket, stopped);
    if (!current) {
        // Posted work showed a page meanwhile; it owns the view now.
        qDebug() << "SetInitImage | a later page show took the view, this one is dropped:" << path << page;
        if (bLoad)
            View().setLoadImage(r.image);
        return;
    }
    if (!r.ok && type != 1 && type != 3) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Note image load fail"), path, QMessageBox::Yes,
                        this);
        box.exec();
    }
    if (!r.isBoard)
        qDebug() << "newImage:" << r.image.size() << " | m_nClientLevel : " << 0;
    View().setFitScale(r.fitScale);
    View().setPageSize(r.pageSize);
    View().setPageRect(r.placement);
    if (pageOption == 1 && ui && !bLoad && r.vScrollMax > 0) {
        ui->verticalScrollBar->setPageStep(in.view.height());
        ui->verticalScrollBar->setRange(0, r.vScrollMax);
        ui->verticalScrollBar->setValue(0);
        ui->horizontalScrollBar->setRange(0, r.hScrollMax);
        ui->horizontalScrollBar->setValue(0);
        ui->verticalScrollBar->show();
    }
    if (bLoad) {
        View().setLoadImage(r.image);
        return;
    }
    View().setInitImageOrg(r.image);
    View().setZoomImageOrg(r.image);
    Draw().setBaseImage(r.image);
    // Input stopped the render to take effect at once; the page is drawn
    // again once it has, unless another show came first.
    if (stopped && zoom == 1.0 && Export().state().m_bExportIdle) {
        auto again = std::make_shared<std::function<void()>>();
        const std::weak_ptr<std::function<void()>> later = again;
        *again = [=] {
            if (!pdfRenderState(this).shows.isCurrent(ticket) || !isVisible() || Form().state().m_bCloseWaitsForTasks ||
                !Export().state().m_bExportIdle || View().state().m_scale != 1.0)
                return;
            // A question the input opened (the close's) is answered first,
            // and a stroke being drawn is finished.
            if (QApplication::activeModalWidget() || QApplication::mouseButtons() != Qt::NoButton) {
                if (const auto next = later.lock())
                    QTimer::singleShot(200, this, [next] { (*next)(); });
                return;
            }
            qDebug() << "SetInitImage | the stopped page is drawn again:" << path << page;
            const int v = ui ? ui->verticalScrollBar->value() : 0;
            const int h = ui ? ui->horizontalScrollBar->value() : 0;
            SetInitImage(path, page, type, false, pageOption, pageBatch, isInvert, isGrayScaleInvert);
            if (ui && pageOption == 1) {
                ui->verticalScrollBar->setValue(v);
                ui->horizontalScrollBar->setValue(h);
            }
            RedrawFromEventData(true, false);
            update();
        };
        QTimer::singleShot(0, this, [again] { (*again)(); });
    }
}
