#include "pages/PageViewWindow.h"

#include "documents/ExportController.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/view/OffThreadRender.h"
#include "pages/view/PageShows.h"
#include "pages/view/PdfRenderState.h"
#include "pages/view/ViewController.h"
#include "pages/view/ZoomRenderWindow.h"
#include "settings/SettingsController.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace
{

// The view's PDF document as the composer's page source: opening a page
// replaces the open document. Without the renderer library PDF and template
// pages stay white. `stopped` is set when the render was stopped.
PageComposer::PdfSource pdfSourceOf(ViewController& view, PdfRenderState& renders, bool* stopped)
{
    PageComposer::PdfSource pdf;
    if (const PdfRendererApi* api = PdfLibraryBinding::process().renderer()) {
        pdf.open = [&view, api](const QString& file, int index, QSizeF& size) {
            // Shown from within the wait for another show's render: that
            // render ends first, as its page is closed here.
            if (offthread::waiting())
                offthread::finishWaiting();
            if (view.state().m_nPdfPage > 0)
                api->TPR_ClosePage(view.state().m_nPdfPage);
            if (view.state().m_nPdfDocument > 0)
                api->TPR_CloseDocument(view.state().m_nPdfDocument);
            view.setPdf(0, 0, 0, -1);
            int doc = 0;
            const int ret = api->TPR_LoadDocument(file, QString(), &doc);
            qDebug() << "retDoc :" << ret;
            if (ret != 0 || doc <= 0)
                return false;
            view.setPdfDocument(doc, api->TPR_GetPageCount(doc));
            int handle = 0;
            if (view.state().m_nPdfPageCount <= 0 || api->TPR_LoadPage(doc, index, &handle) != 0 ||
                handle <= 0)
                return false;
            view.setPdfPage(handle, 0);
            size = QSizeF(api->TPR_GetPageWidth(handle), api->TPR_GetPageHeight(handle));
            return true;
        };
        // Off the GUI thread: a page of very many drawing operators would
        // hold the window. Input or a close during it stops the render.
        pdf.render = [&view, &renders, api, stopped](double scale, QImage& target) {
            const int page = view.state().m_nPdfPage;
            if (page <= 0)
                return false;
            if (renders.layoutOnly)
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

} // namespace

PageViewWindow::PageViewWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

void PageViewWindow::paint(QPaintEvent* ev)
{
    QPainter p(m.window);
    const DrawingEngine* e = m_reads->drawn();
    if (!e || e->m_curr_image.isNull()) {
        // No picture yet, or a plain board's picture resting: its colour.
        const NoteInfo& note = m.board->state().m_curr_note;
        p.fillRect(ev->rect(), note.type == ntBoard && PageComposer::isBoardName(note.path)
                                   ? PageComposer::boardColor(note.path, m.board->state().m_whiteboard_color)
                                   : QColor(Qt::white));
        return;
    }
    const QRect r = ev->rect();
    p.drawImage(r.topLeft(), e->m_curr_image, r);
    // A window larger than the page image shows white beyond it.
    const QRegion outside = QRegion(r) - QRegion(e->m_curr_image.rect());
    for (const QRect& o : outside)
        p.fillRect(o, Qt::white);
}

void PageViewWindow::showPage(const QString& path, int page, int type, bool bLoad, int pageOption,
                              int pageBatch, bool isInvert, bool isGrayScaleInvert, double zoom)
{
    QWidget* w = m.window;
    ViewController& view = *m.view;
    if (!bLoad && m.hbar) {
        m.hbar->hide();
        m.vbar->hide();
    }
    PageComposer::Input in;
    in.path = path;
    in.page = page;
    in.type = type;
    in.pageOption = pageOption;
    in.pageBatch = pageBatch;
    in.invert = isInvert;
    in.grayScale = isGrayScaleInvert;
    in.view =
        QSize(*m.viewWidth > 0 ? *m.viewWidth : w->width(), *m.viewHeight > 0 ? *m.viewHeight : w->height());
    in.box = in.view;
    in.barDepth = pageOption == 0 ? m_reads->barDepth() : 0;
    if (zoom != 1.0) {
        // The page at a zoom: everything the page is fitted into grows with it.
        in.view = QSize(int(in.view.width() * zoom), int(in.view.height() * zoom));
        in.box = in.view;
        in.boxOffset *= zoom;
        in.barDepth = int(in.barDepth * zoom);
        in.zoom = zoom;
    }
    in.whiteBoard = m.board->state().m_whiteboard_color;
    in.background = m.settings->config().bgfile;

    PdfRenderState& renders = m_reads->renderer().renderState();
    PageShows& shows = renders.shows;
    const PageShows::Ticket ticket = shows.begin();
    bool stopped = false;
    const PageComposer::Result r = PageComposer::compose(in, pdfSourceOf(view, renders, &stopped));
    const bool current = shows.isCurrent(ticket);
    shows.end(ticket, stopped);
    if (!current) {
        // Posted work showed a page meanwhile; it owns the view now.
        qDebug() << "SetInitImage | a later page show took the view, this one is dropped:" << path << page;
        if (bLoad)
            view.setLoadImage(r.image);
        return;
    }
    if (!r.ok && type != 1 && type != 3) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Note image load fail"), path, QMessageBox::Yes,
                        w);
        box.exec();
    }
    if (!r.isBoard)
        qDebug() << "newImage:" << r.image.size() << " | m_nClientLevel : " << 0;
    view.setFitScale(r.fitScale);
    view.setPageSize(r.pageSize);
    view.setPageRect(r.placement);
    if (pageOption == 1 && m.vbar && !bLoad && r.vScrollMax > 0) {
        m.vbar->setPageStep(in.view.height());
        m.vbar->setRange(0, r.vScrollMax);
        m.vbar->setValue(0);
        m.hbar->setRange(0, r.hScrollMax);
        m.hbar->setValue(0);
        m.vbar->show();
    }
    if (bLoad) {
        view.setLoadImage(r.image);
        return;
    }
    view.setInitImageOrg(r.image);
    view.setZoomImageOrg(r.image);
    m_reads->draw().setBaseImage(r.image);
    // Input stopped the render to take effect at once; the page is drawn
    // again once it has, unless another show came first.
    if (stopped && zoom == 1.0 && m.exporter->state().m_bExportIdle) {
        auto again = std::make_shared<std::function<void()>>();
        const std::weak_ptr<std::function<void()>> later = again;
        *again = [=] {
            if (!m_reads->renderer().renderState().shows.isCurrent(ticket) || !w->isVisible() ||
                m.form->state().m_bCloseWaitsForTasks || !m.exporter->state().m_bExportIdle ||
                m.view->state().m_scale != 1.0)
                return;
            // A question the input opened (the close's) is answered first,
            // and a stroke being drawn is finished.
            if (QApplication::activeModalWidget() || QApplication::mouseButtons() != Qt::NoButton) {
                if (const auto next = later.lock())
                    QTimer::singleShot(200, this, [next] { (*next)(); });
                return;
            }
            qDebug() << "SetInitImage | the stopped page is drawn again:" << path << page;
            const int v = m.vbar ? m.vbar->value() : 0;
            const int h = m.hbar ? m.hbar->value() : 0;
            showPage(path, page, type, false, pageOption, pageBatch, isInvert, isGrayScaleInvert, 1.0);
            if (m.vbar && pageOption == 1) {
                m.vbar->setValue(v);
                m.hbar->setValue(h);
            }
            emit redrawWanted(true, false);
            w->update();
        };
        QTimer::singleShot(0, this, [again] { (*again)(); });
    }
}
