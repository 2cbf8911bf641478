// Background rendering of a zoomed PDF page and the one-page PDF preload. The
// tasks work on copies handed to them; their images are taken over here, on
// the GUI thread, when their watchers report.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/PageComposer.h"
#include "pages/view/PdfBackgroundRender.h"
#include "pages/view/PdfRenderState.h"
#include "pages/view/ViewEventLog.h"
#include "pages/view/ZoomRules.h"
#include "panels/navi/Note_NaviWidget.h"
#include "ui_Note_MainDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QThread>
#include <QtConcurrent>

namespace PR = PdfBackgroundRender;

namespace
{

PR::RenderBand rendererBand()
{
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!api || !api->TPR_RenderPage)
        return {};
    auto fn = api->TPR_RenderPage;
    return [fn](int h, double x, double y, double s, QImage* band) { return fn(h, x, y, s, band); };
}

QColor boardBackground(const QString& path, const QColor& white)
{
    return PageComposer::isBoardName(path) ? PageComposer::boardColor(path, white) : QColor();
}

PR::Objects snapshotObjects(DrawingEngine& e)
{
    PR::Objects o;
    o.store = e.store;
    o.noteKey = e.noteKey;
    o.stringData = e.stringData;
    o.settings = e.settings;
    o.margin = e.tools.state().m_figure_margin;
    return o;
}

} // namespace

void Note_MainDialog::SetTempZoom(bool on, QPoint scroll)
{
    View().setTempZooming(on);
    View().setTempScroll(scroll);
    DrawingEngine& e = Draw();
    e.view.tempZooming = on;
    e.view.tempScroll = scroll;
}

bool Note_MainDialog::BackgroundRenderRunning() const
{
    return PageRender().state().m_pdfRender && (PageRender().state().m_pdfRender->part.isRunning() ||
                                                PageRender().state().m_pdfRender->all.isRunning());
}

void Note_MainDialog::StopBackgroundRenders()
{
    if (!PageRender().state().m_pdfRender)
        return;
    PDFRenderCancel_Part();
    PDFRenderCancel_All();
    PageRender().state().m_pdfRender->part.waitForFinished();
    PageRender().state().m_pdfRender->all.waitForFinished();
}

// A band being rendered for a cancelled render ends between two drawing
// operators instead of running to its end (the pause stops it).
static void stopRunningBand(PdfRenderState& st, const QFutureWatcher<void>& task)
{
    if (!task.isRunning() || st.job.pageHandle <= 0)
        return;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (api && api->TPR_RenderPage_SetPause)
        api->TPR_RenderPage_SetPause(st.job.pageHandle);
}

void Note_MainDialog::PDFRenderCancel_Part()
{
    PdfRenderState& st = pdfRenderState(this);
    wiring::unwire(*this, &st.part, wiring::kPartRenderRows);
    st.flags->partRunning = false;
    stopRunningBand(st, st.part);
}

void Note_MainDialog::PDFRenderCancel_All()
{
    PdfRenderState& st = pdfRenderState(this);
    wiring::unwire(*this, &st.all, wiring::kAllRenderRows);
    st.flags->allRunning = false;
    stopRunningBand(st, st.all);
}

void Note_MainDialog::StartPDFRenderBackground(bool render, bool bUseScrollPos, QPoint scrollPos,
                                               bool bDisplayTempZoom, double prevScale, double pw, double ph,
                                               int invert, bool)
{
    DrawingEngine& e = Draw();
    qDebug() << "call StartPDFRenderBackground | " << render << bUseScrollPos << scrollPos << bDisplayTempZoom
             << prevScale << pw << ph << invert;
    qDebug() << "StartPDFRenderBackground | m_zoom_image : " << e.m_zoom_image.size();
    qDebug() << "StartPDFRenderBackground | m_bTempZooming : " << View().state().m_bTempZooming;
    PdfRenderState& st = pdfRenderState(this);
    PDFRenderCancel_Part();
    PDFRenderCancel_All();

    if (PageRender().state().m_bPageModified && !e.m_zoom_image.isNull()) {
        QPainter p(&e.m_zoom_image);
        p.drawImage(QPoint(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value()), e.m_curr_image);
        PageRender().setPageModified(false);
    }
    if (!View().state().m_bTempZooming && !e.m_zoom_image.isNull()) {
        PageRender().setZoomImageBack(std::make_unique<QImage>(e.m_zoom_image));
        PageRender().setZoomImageBackScale(prevScale);
    }
    qDebug() << "StartPDFRenderBackground | bUseScrollPos : " << bUseScrollPos;
    qDebug() << "StartPDFRenderBackground | m_p_zoom_image_back : "
             << bool(PageRender().state().m_p_zoom_image_back);
    qDebug() << "StartPDFRenderBackground | bDisplayTempZoom : " << bDisplayTempZoom;

    const int W = m_view_width, H = m_view_height;
    const double s = View().state().m_scale, f = View().state().m_fit_scale;
    const int option = Board().state().m_curr_note.page_option;
    const QImage& shown = PageRender().state().m_p_zoom_image_back ? *PageRender().state().m_p_zoom_image_back
                                                                   : View().state().m_zoom_image_org;
    const PR::TempZoom tz = PR::tempZoom(
        bUseScrollPos, scrollPos, option, W, H, s, f, pw, ph,
        PageRender().state().m_p_zoom_image_back ? PageRender().state().m_zoom_image_back_scale : 0.0,
        shown.width());
    SetTempZoom(true, tz.offset);

    if (bDisplayTempZoom && !shown.isNull()) {
        const QImage cut = shown.copy(PR::tempCut(tz, size()));
        e.m_curr_image = cut.scaled(size(), Qt::IgnoreAspectRatio,
                                    PageRender().state().m_p_zoom_image_back ? Qt::FastTransformation
                                                                             : Qt::SmoothTransformation);
        CheckValidImage(&e.m_curr_image, QStringLiteral("StartPDFRenderBackground(): m_curr_image"));
        repaint();
    }

    // The job is written only while no task runs.
    st.part.waitForFinished();
    st.all.waitForFinished();

    const QSize zoomed = PR::zoomedSize(option, W, H, s, f, pw, ph);
    if (zoomed.isEmpty() || !ZoomRules::fitsMemory(zoomed.width(), zoomed.height(), 1.0f)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ZoomByScale(): m_init_image"),
                        QStringLiteral("Invalid Image"), QMessageBox::Ok, this);
        box.exec();
        View().setScale(prevScale);
        return;
    }
    StartRenderPart(render, pw, ph, zoomed, tz.offset);
}

// Starts the render of the visible part of the zoomed page at `offset`.
void Note_MainDialog::StartRenderPart(bool render, double pw, double ph, QSize zoomed, QPoint offset)
{
    DrawingEngine& e = Draw();
    PdfRenderState& st = pdfRenderState(this);
    const int W = m_view_width, H = m_view_height;
    const double s = View().state().m_scale, f = View().state().m_fit_scale;
    const int option = Board().state().m_curr_note.page_option;
    PR::Job& job = st.job;
    job = PR::Job();
    job.enabled = render;
    job.pageHandle = View().state().m_nPdfPage;
    job.pageW = pw;
    job.pageH = ph;
    job.scale = f * s;
    job.pagePixels = PR::pagePixels(pw, ph, f, s);
    if (option == 0) {
        QPoint off;
        const QRect box = PageComposer::fittedBox(zoomed, int(FittedPageBarDepth(pw, ph) * s));
        ZoomRules::fitSizeAligned(box.width(), box.height(), job.pagePixels.width(), job.pagePixels.height(),
                                  &off, Board().state().m_curr_note.page_batch);
        job.pageOffset = off + box.topLeft();
    }
    job.visible = QRect(offset.x(), offset.y(), W, H);
    job.background = boardBackground(Board().state().m_curr_note.path, Board().state().m_whiteboard_color);
    job.invert = Board().state().m_curr_note.type == ntPdf && Board().state().m_curr_note.isInvert;
    job.zoom = s;
    job.noteKey = Board().state().m_curr_note.create_data;
    job.render = rendererBand();

    wiring::wire(*this, &st.part, wiring::kPartRenderRows);
    st.flags->partRunning = true;
    const PR::Job copy = job;
    const PR::Objects objects = snapshotObjects(e);
    const QImage org = View().state().m_init_image_org;
    std::shared_ptr<PdfRenderState::Flags> flags = st.flags;
    auto out = std::make_shared<PR::PartResult>();
    st.partResult = out;
    st.part.setFuture(QtConcurrent::run(
        [copy, objects, org, flags, out] { *out = PR::renderPart(copy, objects, org, flags->partRunning); }));
}

// The page changed while its zoom rendered: the new page is not zoomed, so
// nothing may go on reading the old page's temporary scroll position.
void Note_MainDialog::EndStaleTempZoom()
{
    SetTempZoom(false, QPoint());
    PageRender().setTempViewShown(false);
    PageRender().setZoomImageBack(nullptr);
    // The new page's view was cut at the old page's temporary position.
    RedrawFromEventData(true, false);
    update();
}

void Note_MainDialog::PDFRenderFinished_Part()
{
    PdfRenderState& st = pdfRenderState(this);
    wiring::unwire(*this, &st.part, wiring::kPartRenderRows);
    PR::PartResult r = st.partResult ? std::move(*st.partResult) : PR::PartResult();
    // A render of a page no longer shown is dropped, as is one that would
    // swap the page under a held button.
    const bool current = st.job.noteKey == Board().state().m_curr_note.create_data;
    if (st.flags->partRunning && r.completed && current) {
        PageRender().setInitImagePart(r.part);
        View().setZoomImageOrg(r.zoomOrg);
        if (!m_pointer.state().m_bMouseHeld)
            ZoomByScaleFinish_Part(st.job.enabled);
        else
            PageRender().setInitImagePart(QImage());
    } else {
        PageRender().setInitImagePart(QImage());
    }
    if (!current)
        EndStaleTempZoom();
    st.flags->partRunning = false;
}

void Note_MainDialog::ZoomByScaleFinish_Part(bool bPdfSize)
{
    double pw = 0, ph = 0;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (bPdfSize && api && View().state().m_nPdfPage > 0) {
        pw = api->TPR_GetPageWidth(View().state().m_nPdfPage);
        ph = api->TPR_GetPageHeight(View().state().m_nPdfPage);
    }
    if (Board().state().m_curr_note.type != ntPicture && !Board().state().m_curr_note.path.isEmpty() && !ShowRenderedPart(pw, ph))
        return;
    ChangeNaviPosition();
    StartRenderAll(bPdfSize, pw, ph);
}

// Shows the rendered visible part on a blank zoomed page and sets the scroll
// bars and the navigator for the zoom; false (the whole render ended) when
// the zoomed page cannot be made.
bool Note_MainDialog::ShowRenderedPart(double pw, double ph)
{
    DrawingEngine& e = Draw();
    const double s = View().state().m_scale, f = View().state().m_fit_scale;
    const int W = m_view_width, H = m_view_height;
    const int option = Board().state().m_curr_note.page_option;
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    const QPoint t = View().state().m_temp_scroll;
    const QSize zs = PR::zoomedSize(option, W, H, s, f, pw, ph);
    QImage zoom(zs, QImage::Format_RGB32);
    if (!CheckValidImage(&zoom, QStringLiteral("ZoomByScaleFinish_Part(): m_zoom_image"))) {
        ZoomByScaleFinish_All();
        return false;
    }
    zoom.fill(Qt::white);
    e.m_zoom_image = zoom;
    e.m_curr_image = PageRender().state().m_init_image_part;
    CheckValidImage(&e.m_curr_image, QStringLiteral("ZoomByScaleFinish_Part(): m_curr_image"));
    PageRender().setInitImagePart(QImage());
    SetShowView(true);
    update();
    e.m_back_image = e.m_curr_image;
    CheckValidImage(&e.m_back_image, QStringLiteral("ZoomByScaleFinish_Part(): m_back_image"));
    if (s > 1.0 || (option == 1 && f > 1.0)) {
        wiring::unwire(*this, this, wiring::kZoomScrollRows);
        if (option == 1) {
            vb->setPageStep(int(ph));
            hb->setPageStep(int(pw));
            hb->setRange(0, std::max(0, int(s * pw * f - f * pw)));
            vb->setRange(0, std::max(0, int(s * ph * f - H)));
        } else {
            vb->setPageStep(H);
            hb->setPageStep(W);
            hb->setRange(0, std::max(0, int(W * s - W)));
            vb->setRange(0, std::max(0, int(H * s - H)));
        }
        hb->setValue(t.x());
        vb->setValue(t.y());
        hb->show();
        vb->show();
        PageRender().setLiveView(false);
        QImage org = View().state().m_zoom_image_org;
        UpdateImageByScrollBarWithImage(hb->value(), vb->value(), &org);
        if (NaviWidget) {
            NaviWidget->setNaviSize(zs.width(), zs.height(), float(s));
            NaviWidget->show();
        }
        PageRender().setLiveView(true);
        wiring::wire(*this, this, wiring::kZoomScrollRows);
    }
    if (s <= 1.0) {
        const QSignalBlocker bh(hb), bv(vb);
        hb->setValue(0);
        vb->setValue(0);
        hb->hide();
        if (NaviWidget)
            NaviWidget->hide();
        if (option == 0 || f <= 1.0)
            vb->hide();
    }
    return true;
}

// Starts the render of the whole zoomed page in the background.
void Note_MainDialog::StartRenderAll(bool bPdfSize, double pw, double ph)
{
    DrawingEngine& e = Draw();
    PdfRenderState& st = pdfRenderState(this);
    const double s = View().state().m_scale, f = View().state().m_fit_scale;
    const int W = m_view_width, H = m_view_height;
    const int option = Board().state().m_curr_note.page_option;
    PR::Job& job = st.job;
    job.enabled = bPdfSize;
    job.pageHandle = View().state().m_nPdfPage;
    job.pageW = pw;
    job.pageH = ph;
    job.scale = s * f;
    job.pagePixels = QSize(int(s * f * pw), int(s * f * ph));
    job.pageOffset = QPoint();
    const QSize box(int(W * s), int(H * s));
    if (bPdfSize && option == 0) {
        QPoint off;
        const QRect fitted = PageComposer::fittedBox(box, int(FittedPageBarDepth(pw, ph) * s));
        ZoomRules::fitSizeAligned(fitted.width(), fitted.height(), job.pagePixels.width(),
                                  job.pagePixels.height(), &off, Board().state().m_curr_note.page_batch);
        job.pageOffset = off + fitted.topLeft();
    }
    job.background = boardBackground(Board().state().m_curr_note.path, Board().state().m_whiteboard_color);
    job.invert = Board().state().m_curr_note.type == ntPdf && Board().state().m_curr_note.isInvert;
    job.zoom = s;
    job.noteKey = Board().state().m_curr_note.create_data;
    job.render = rendererBand();
    const QSize target = option == 1 ? job.pagePixels : box;

    wiring::wire(*this, &st.all, wiring::kAllRenderRows);
    st.flags->allRunning = true;
    const PR::Job copy = job;
    const PR::Objects objects = snapshotObjects(e);
    std::shared_ptr<PdfRenderState::Flags> flags = st.flags;
    auto out = std::make_shared<PR::AllResult>();
    st.allResult = out;
    st.all.setFuture(QtConcurrent::run([copy, objects, target, flags, out] {
        *out = PR::renderAll(copy, objects, target, flags->allRunning);
    }));
}

void Note_MainDialog::PDFRenderFinished_All()
{
    PdfRenderState& st = pdfRenderState(this);
    wiring::unwire(*this, &st.all, wiring::kAllRenderRows);
    PR::AllResult r = st.allResult ? std::move(*st.allResult) : PR::AllResult();
    const bool current = st.job.noteKey == Board().state().m_curr_note.create_data;
    st.heldAll.reset();
    if (st.flags->allRunning && r.completed && current && !m_pointer.state().m_bMouseHeld) {
        DrawingEngine& e = Draw();
        e.m_init_image = r.init;
        e.m_zoom_image = r.redraw;
        ZoomByScaleFinish_All();
    } else if (st.flags->allRunning && r.completed && current) {
        // The press that holds the page finishes the zoom when it is released.
        st.heldAll = std::make_unique<PR::AllResult>(std::move(r));
    }
    if (!current)
        EndStaleTempZoom();
    st.flags->allRunning = false;
}

void Note_MainDialog::ZoomByScaleFinish_All()
{
    DrawingEngine& e = Draw();
    if (Board().state().m_curr_note.type != ntPicture && !Board().state().m_curr_note.path.isEmpty()) {
        const QPoint t = View().state().m_temp_scroll;
        SetTempZoom(false, QPoint());
        if (PageRender().state().m_bTempViewShown) {
            RedrawFromEventData_ViewOnly(true, t.x(), t.y(), nullptr, false, -1.0);
            update();
            PageRender().setTempViewShown(false);
        } else if (!e.m_zoom_image.isNull()) {
            QPainter p(&e.m_zoom_image);
            p.drawImage(t, e.m_curr_image);
        }
        View().setLastScroll(t);
        e.m_back_image = e.m_curr_image;
        CheckValidImage(&e.m_back_image, QStringLiteral("ZoomByScaleFinish_All(): m_back_image"));
    }
    if (Rec().isRec && View().state().m_bRecordZoom) {
        ViewEventLog::Append(e, ekZoom, View().state().m_scale, ui->verticalScrollBar->value(),
                             ui->horizontalScrollBar->value(), Board().state().m_curr_note.name,
                             Board().state().m_curr_note.isInvert);
    }
    View().setRecordZoom(false);
    PageRender().setZoomImageBack(nullptr);
    if (Gestures().state().m_p_curr_image_back && !Gestures().state().m_bPinchPreviewHeld)
        processPinchZoomFinish();
}

// ---- one-page PDFs of the PDF notes ------------------------------------------

namespace
{

// The pages the renderer finds in `file`; -1 when it does not open it.
int renderedPageCount(const PdfRendererApi* api, const QString& file)
{
    int doc = 0;
    if (!api || api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
        return -1;
    const int n = api->TPR_GetPageCount(doc);
    api->TPR_CloseDocument(doc);
    return n;
}

} // namespace

void Note_MainDialog::PdfPreloadNote(int index)
{
    if (index < 0 || index >= Board().state().m_note_datas.size())
        return;
    const NoteInfo note = m_board.state().m_note_datas[index];
    const QString target = PR::preloadTarget(note);
    if (target.isEmpty())
        return;
    if (extractSinglePage(PdfLibraryBinding::process().editor(), note.path, note.page, target))
        m_board.setPagePdf(note.create_data, note.path, note.page, target);
}

void Note_MainDialog::PdfPreloadStart()
{
    PdfRenderState& st = pdfRenderState(this);
    if (st.preload.isRunning())
        return;
    if (!PdfLibraryBinding::process().editor())
        PdfLibraryBinding::process().LoadModulePdfEditor(this);
    const PdfEditorApi* api = PdfLibraryBinding::process().editor();
    if (!api)
        return;
    // The task works on a copy of the list; each page it made is written
    // into the note it was made for, on the GUI thread.
    struct Item {
        QString key, source, target;
        int page;
    };
    QVector<Item> items;
    for (const NoteInfo& n : Board().state().m_note_datas) {
        const QString t = PR::preloadTarget(n);
        if (!t.isEmpty())
            items.append({n.create_data, n.path, t, n.page});
    }
    if (items.isEmpty())
        return;
    st.flags->preloadStop = false;
    std::shared_ptr<PdfRenderState::Flags> flags = st.flags;
    QPointer<Note_MainDialog> self(this);
    const PdfRendererApi* renderer = PdfLibraryBinding::process().renderer();
    st.preload.setFuture(QtConcurrent::run([items, api, renderer, flags, self] {
        // Pages the renderer shows but the editor cannot take out: told at the end.
        QVector<QPair<QString, int>> failed;
        QHash<QString, int> shownPages; // by file; -1 when the renderer does not open it
        for (const Item& it : items) {
            if (flags->preloadStop)
                break;
            if (!extractSinglePage(api, it.source, it.page, it.target)) {
                if (!shownPages.contains(it.source))
                    shownPages.insert(it.source, renderedPageCount(renderer, it.source));
                if (it.page < shownPages.value(it.source))
                    failed.append({it.source, it.page});
                continue;
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, it] {
                    if (!self)
                        return;
                    self->Board().setPagePdf(it.key, it.source, it.page, it.target);
                },
                Qt::QueuedConnection);
        }
        if (!failed.isEmpty())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, failed] {
                    if (self)
                        self->TellUnpreparedPages(failed);
                },
                Qt::QueuedConnection);
    }));
}

void Note_MainDialog::PdfPreloadStop()
{
    if (!PageRender().state().m_pdfRender || !PageRender().state().m_pdfRender->preload.isRunning())
        return;
    PageRender().state().m_pdfRender->flags->preloadStop = true;
    for (int i = 0; i < 5 && PageRender().state().m_pdfRender->preload.isRunning(); ++i)
        QThread::msleep(100);
}

PdfRenderState& pdfRenderState(Note_MainDialog* w)
{
    if (!w->PageRender().state().m_pdfRender) {
        w->PageRender().setPdfRender(std::make_shared<PdfRenderState>());
        // The main loop ends before the window and the PDF library go: no
        // band may be rendering by then.
        wiring::wire(*w, QCoreApplication::instance(), wiring::kQuitRows);
    }
    return *w->PageRender().state().m_pdfRender;
}

void Note_MainDialog::FinishZoomAfterHeldPress()
{
    PdfRenderState& st = pdfRenderState(this);
    if (!st.heldAll || st.flags->partRunning || st.flags->allRunning || !View().state().m_bTempZooming) {
        st.heldAll.reset();
        return;
    }
    DrawingEngine& e = Draw();
    e.m_init_image = st.heldAll->init;
    e.m_zoom_image = st.heldAll->redraw;
    st.heldAll.reset();
    ZoomByScaleFinish_All();
}
