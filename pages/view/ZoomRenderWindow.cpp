/*
 * Renders a zoomed page in two background steps and cuts the visible view out of the result. start
 * shows a stretched preview and launches the visible part; takePart shows that part, sets the bars
 * and launches the whole page; takeAll hands the whole page to the drawing engine and ends the
 * zoom. partRendered and allRendered announce a finished render that the matching take collects.
 * The render tasks work on copies and share flags and a result block with the GUI side. Scrolling
 * goes through cutView, and a separate preload task extracts one-page PDFs for the notes.
 */
#include "pages/view/ZoomRenderWindow.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "mainwindow/startup/LazyPanel.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/gestures/GestureController.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/PageRenderController.h"
#include "pages/view/PdfBackgroundRender.h"
#include "pages/view/ViewController.h"
#include "pages/view/ViewEventLog.h"
#include "pages/view/ZoomRules.h"
#include "panels/navi/Note_NaviWidget.h"
#include "recording/control/RecordingController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QThread>
#include <QWidget>
#include <QtConcurrent>

#include <algorithm>

namespace PR = PdfBackgroundRender;

namespace
{

// Returns an empty function when the renderer or its entry point is missing. Otherwise the
// function pointer itself is captured, so the task does not go back to the library binding.
PR::RenderBand rendererBand()
{
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!api || !api->TPR_RenderPage)
        return {};
    auto fn = api->TPR_RenderPage;
    return [fn](int h, double x, double y, double s, QImage* band) { return fn(h, x, y, s, band); };
}

// A path that is no board name gives an invalid QColor, which marks the job as having no board
// colour.
QColor boardBackground(const QString& path, const QColor& white)
{
    return PageComposer::isBoardName(path) ? PageComposer::boardColor(path, white) : QColor();
}

// Collects the engine's records, settings and figure margin into an object of its own, so the task
// is handed this instead of the engine that the GUI goes on changing.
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

// A band being rendered for a cancelled render ends between two drawing
// operators instead of running to its end (the pause stops it).
void stopRunningBand(PdfRenderState& st, const QFutureWatcher<void>& task)
{
    // A handle of zero or less means the job has no PDF page, so there is no band to pause.
    if (!task.isRunning() || st.job.pageHandle <= 0)
        return;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (api && api->TPR_RenderPage_SetPause)
        api->TPR_RenderPage_SetPause(st.job.pageHandle);
}

constexpr int kImageNote = 2;

// Sets a bar's range and value without running its value slot.
void setBar(QScrollBar* bar, int pageStep, int max, int value)
{
    // The range is set before the value because QScrollBar clamps a value to its present range. A
    // negative max, from a page smaller than the view, becomes the empty range 0 to 0.
    const QSignalBlocker block(bar);
    bar->setPageStep(pageStep);
    bar->setRange(0, std::max(0, max));
    bar->setValue(value);
}

} // namespace

ZoomRenderWindow::ZoomRenderWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
    // The state belongs to the render controller and is made just when it has none yet, so an
    // existing one with its watchers is used again.
    if (!m.render->state().m_pdfRender)
        m.render->setPdfRender(std::make_shared<PdfRenderState>());
    PdfRenderState& st = renderState();
    // A watcher is heard only while its render runs: a cancelled render's end tells nothing.
    connect(&st.part, &QFutureWatcher<void>::finished, this, [this] {
        // The finished signal arrives through the event loop and can come after a cancel;
        // cancelPart clears m_hearPart, so that late signal is swallowed.
        if (m_hearPart)
            emit partRendered();
    });
    connect(&st.all, &QFutureWatcher<void>::finished, this, [this] {
        if (m_hearAll)
            emit allRendered();
    });
}

ZoomRenderWindow::~ZoomRenderWindow() = default;

PdfRenderState& ZoomRenderWindow::renderState()
{
    return *m.render->state().m_pdfRender;
}

bool ZoomRenderWindow::running() const
{
    const PdfRenderState& st = *m.render->state().m_pdfRender;
    return st.part.isRunning() || st.all.isRunning();
}

// Both renders are told to stop before the first wait, so they wind down side by side. The calling
// thread blocks until both tasks have ended.
void ZoomRenderWindow::stop()
{
    cancelPart();
    cancelAll();
    renderState().part.waitForFinished();
    renderState().all.waitForFinished();
}

// Asks the render to stop but does not wait for it. The flag falls before the band is paused, so a
// task whose band returns early already finds the stop request.
void ZoomRenderWindow::cancelPart()
{
    PdfRenderState& st = renderState();
    m_hearPart = false;
    st.flags->partRunning = false;
    stopRunningBand(st, st.part);
}

void ZoomRenderWindow::cancelAll()
{
    PdfRenderState& st = renderState();
    m_hearAll = false;
    st.flags->allRunning = false;
    stopRunningBand(st, st.all);
}

// The temporary zoom is held twice, in the view's state and in the drawing engine. Change it
// through this method, or the two disagree about where the view lies.
void ZoomRenderWindow::setTempZoom(bool on, QPoint scroll)
{
    m.view->setTempZooming(on);
    m.view->setTempScroll(scroll);
    DrawingEngine& e = m_reads->draw();
    e.view.tempZooming = on;
    e.view.tempScroll = scroll;
}

// A null pointer, a null image and an image with no width or height all count as invalid. The
// message box is modal, so the call returns after the user closes it.
bool ZoomRenderWindow::checkImage(QImage* image, const QString& name)
{
    if (image && image->width() > 0 && image->height() > 0)
        return true;
    qWarning() << "Invalid Image:" << name;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Invalid Image"), name, QMessageBox::Ok, m.window);
    box.exec();
    return false;
}

// Begins a zoom to the scale already set in the view. It cancels older renders, keeps the present
// page picture for a preview, shows that preview, and then waits for the old tasks before
// launching the visible part. prevScale is the scale the present picture was made at.
void ZoomRenderWindow::start(bool render, bool bUseScrollPos, QPoint scrollPos, bool bDisplayTempZoom,
                             double prevScale, double pw, double ph, int invert)
{
    DrawingEngine& e = m_reads->draw();
    ViewController& view = *m.view;
    PageRenderController& pr = *m.render;
    qDebug() << "call StartPDFRenderBackground | " << render << bUseScrollPos << scrollPos << bDisplayTempZoom
             << prevScale << pw << ph << invert;
    qDebug() << "StartPDFRenderBackground | m_zoom_image : " << e.m_zoom_image.size();
    qDebug() << "StartPDFRenderBackground | m_bTempZooming : " << view.state().m_bTempZooming;
    PdfRenderState& st = renderState();
    // These calls do not wait, so the preview below can appear while an old task is still winding
    // down.
    cancelPart();
    cancelAll();

    // Strokes drawn into the view are not yet in the zoomed page. They are painted in at the bars'
    // position first, so the picture kept below has them too.
    if (pr.state().m_bPageModified && !e.m_zoom_image.isNull()) {
        QPainter p(&e.m_zoom_image);
        p.drawImage(QPoint(m.hbar->value(), m.vbar->value()), e.m_curr_image);
        pr.setPageModified(false);
    }
    // A picture is kept just when no zoom is under way. During one, m_zoom_image may be the blank
    // page made by showPart, so the earlier picture and its scale stay in use.
    if (!view.state().m_bTempZooming && !e.m_zoom_image.isNull()) {
        pr.setZoomImageBack(std::make_unique<QImage>(e.m_zoom_image));
        pr.setZoomImageBackScale(prevScale);
    }
    qDebug() << "StartPDFRenderBackground | bUseScrollPos : " << bUseScrollPos;
    qDebug() << "StartPDFRenderBackground | m_p_zoom_image_back : " << bool(pr.state().m_p_zoom_image_back);
    qDebug() << "StartPDFRenderBackground | bDisplayTempZoom : " << bDisplayTempZoom;

    const int W = *m.viewWidth, H = *m.viewHeight;
    const double s = view.state().m_scale, f = view.state().m_fit_scale;
    const int option = m.board->state().m_curr_note.page_option;
    // The preview comes from the kept picture if there is one, else from the page at zoom 1.0. In
    // the second case tempZoom gets 0.0 as the picture's scale.
    const QImage& shown = pr.state().m_p_zoom_image_back ? *pr.state().m_p_zoom_image_back
                                                         : view.state().m_zoom_image_org;
    const PR::TempZoom tz =
        PR::tempZoom(bUseScrollPos, scrollPos, option, W, H, s, f, pw, ph,
                     pr.state().m_p_zoom_image_back ? pr.state().m_zoom_image_back_scale : 0.0, shown.width());
    setTempZoom(true, tz.offset);

    // Cuts the piece the new view will show out of the old picture and stretches it to the window.
    // The kept picture is scaled fast, the one at zoom 1.0 smoothly. repaint draws at once, before
    // the waits below block the event loop.
    if (bDisplayTempZoom && !shown.isNull()) {
        const QSize size = m.window->size();
        const QImage cut = shown.copy(PR::tempCut(tz, size));
        e.m_curr_image = cut.scaled(size, Qt::IgnoreAspectRatio,
                                    pr.state().m_p_zoom_image_back ? Qt::FastTransformation
                                                                   : Qt::SmoothTransformation);
        checkImage(&e.m_curr_image, QStringLiteral("StartPDFRenderBackground(): m_curr_image"));
        m.window->repaint();
    }

    // The job is written only while no task runs.
    st.part.waitForFinished();
    st.all.waitForFinished();

    const QSize zoomed = PR::zoomedSize(option, W, H, s, f, pw, ph);
    if (zoomed.isEmpty() || !ZoomRules::fitsMemory(zoomed.width(), zoomed.height(), 1.0f)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ZoomByScale(): m_init_image"),
                        QStringLiteral("Invalid Image"), QMessageBox::Ok, m.window);
        box.exec();
        view.setScale(prevScale);
        return;
    }
    startPart(render, pw, ph, zoomed, tz.offset);
}

// Starts the render of the visible part of the zoomed page at `offset`.
void ZoomRenderWindow::startPart(bool render, double pw, double ph, QSize zoomed, QPoint offset)
{
    DrawingEngine& e = m_reads->draw();
    PdfRenderState& st = renderState();
    const NoteInfo& note = m.board->state().m_curr_note;
    const int W = *m.viewWidth, H = *m.viewHeight;
    const double s = m.view->state().m_scale, f = m.view->state().m_fit_scale;
    const int option = note.page_option;
    PR::Job& job = st.job;
    // Starts from an empty job, so values of an earlier render, such as its pageOffset, do not
    // carry over when the branch below is skipped.
    job = PR::Job();
    job.enabled = render;
    job.pageHandle = m.view->state().m_nPdfPage;
    job.pageW = pw;
    job.pageH = ph;
    job.scale = f * s;
    job.pagePixels = PR::pagePixels(pw, ph, f, s);
    // With page option 0 the page sits inside a fitted box, so its place is the box's corner plus
    // its offset within the box. A box at (0, 80) and an offset of (100, 0) give (100, 80).
    if (option == 0) {
        QPoint off;
        const QRect box = PageComposer::fittedBox(zoomed, int(m_reads->barDepth(pw, ph) * s));
        ZoomRules::fitSizeAligned(box.width(), box.height(), job.pagePixels.width(), job.pagePixels.height(),
                                  &off, note.page_batch);
        job.pageOffset = off + box.topLeft();
    }
    // The part to render is a rectangle of the view's size, in pixels of the zoomed page, at the
    // temporary scroll position.
    job.visible = QRect(offset.x(), offset.y(), W, H);
    job.background = boardBackground(note.path, m.board->state().m_whiteboard_color);
    job.invert = note.type == ntPdf && note.isInvert;
    job.zoom = s;
    // takePart and takeAll compare this key with the current note to tell whether the page is
    // still the one shown.
    job.noteKey = note.create_data;
    job.render = rendererBand();

    // Both marks go up before the task starts. With partRunning still down, renderPart would be
    // handed a flag that already says stop.
    m_hearPart = true;
    st.flags->partRunning = true;
    // The task gets value copies and shared pointers and captures neither this object nor the
    // state, so later writes to st.job do not reach it.
    const PR::Job copy = job;
    const PR::Objects objects = snapshotObjects(e);
    const QImage org = m.view->state().m_init_image_org;
    std::shared_ptr<PdfRenderState::Flags> flags = st.flags;
    // Each run gets a result block of its own. A task that ends late writes into its own block,
    // not into that of a newer render.
    auto out = std::make_shared<PR::PartResult>();
    st.partResult = out;
    st.part.setFuture(QtConcurrent::run(
        [copy, objects, org, flags, out] { *out = PR::renderPart(copy, objects, org, flags->partRunning); }));
}

// The page changed while its zoom rendered: the new page is not zoomed, so
// nothing may go on reading the old page's temporary scroll position.
void ZoomRenderWindow::endStaleTempZoom()
{
    // Clears the temporary zoom before asking for the redraw, so the redraw no longer sees the old
    // page's scroll position. The kept picture goes too, as it shows the old page.
    setTempZoom(false, QPoint());
    m.render->setTempViewShown(false);
    m.render->setZoomImageBack(nullptr);
    // The new page's view was cut at the old page's temporary position.
    emit redrawWanted(true, false);
    m.window->update();
}

// Collects the finished part. It is used when the flag is still up, the render completed and the
// note is unchanged; otherwise it is dropped. The result is moved out of its block, so a second
// call finds nothing useful there.
void ZoomRenderWindow::takePart()
{
    PdfRenderState& st = renderState();
    m_hearPart = false;
    PR::PartResult r = st.partResult ? std::move(*st.partResult) : PR::PartResult();
    // A render of a page no longer shown is dropped, as is one that would
    // swap the page under a held button.
    const bool current = st.job.noteKey == m.board->state().m_curr_note.create_data;
    if (st.flags->partRunning && r.completed && current) {
        // The part is parked in the render controller because showPart fetches it from there; this
        // has to come before finishPart.
        m.render->setInitImagePart(r.part);
        m.view->setZoomImageOrg(r.zoomOrg);
        // While the button is held, the part is dropped and the whole-page render is not started,
        // so the picture does not change in the middle of a stroke.
        if (!m.pointer->state().m_bMouseHeld)
            finishPart(st.job.enabled);
        else
            m.render->setInitImagePart(QImage());
    } else {
        m.render->setInitImagePart(QImage());
    }
    if (!current)
        endStaleTempZoom();
    // Lowered last because the test above reads it as the sign that nobody cancelled the render.
    st.flags->partRunning = false;
}

// Page width and height stay 0 unless a PDF page is open and its size is wanted. A picture note or
// a note without a path skips showPart and goes straight to the whole-page render.
void ZoomRenderWindow::finishPart(bool bPdfSize)
{
    double pw = 0, ph = 0;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    const int page = m.view->state().m_nPdfPage;
    if (bPdfSize && api && page > 0) {
        pw = api->TPR_GetPageWidth(page);
        ph = api->TPR_GetPageHeight(page);
    }
    const NoteInfo& note = m.board->state().m_curr_note;
    if (note.type != ntPicture && !note.path.isEmpty() && !showPart(pw, ph))
        return;
    placeNavigator();
    startAll(bPdfSize, pw, ph);
}

// Shows the rendered visible part on a blank zoomed page and sets the scroll
// bars and the navigator for the zoom; false (the whole render ended) when
// the zoomed page cannot be made.
bool ZoomRenderWindow::showPart(double pw, double ph)
{
    DrawingEngine& e = m_reads->draw();
    const double s = m.view->state().m_scale, f = m.view->state().m_fit_scale;
    const int W = *m.viewWidth, H = *m.viewHeight;
    const int option = m.board->state().m_curr_note.page_option;
    QScrollBar* hb = m.hbar;
    QScrollBar* vb = m.vbar;
    // cutView moves this position when the user scrolls during the render, so it can differ from
    // the one start computed.
    const QPoint t = m.view->state().m_temp_scroll;
    const QSize zs = PR::zoomedSize(option, W, H, s, f, pw, ph);
    // QImage is null when its memory cannot be allocated, which checkImage catches. The zoom is
    // then ended here, and false keeps finishPart from starting the whole render.
    QImage zoom(zs, QImage::Format_RGB32);
    if (!checkImage(&zoom, QStringLiteral("ZoomByScaleFinish_Part(): m_zoom_image"))) {
        finishAll();
        return false;
    }
    zoom.fill(Qt::white);
    // The page stays white until takeAll replaces it with the rendered one; meanwhile the view
    // shows the part.
    e.m_zoom_image = zoom;
    e.m_curr_image = m.render->state().m_init_image_part;
    checkImage(&e.m_curr_image, QStringLiteral("ZoomByScaleFinish_Part(): m_curr_image"));
    m.render->setInitImagePart(QImage());
    emit showViewWanted(true);
    m.window->update();
    e.m_back_image = e.m_curr_image;
    checkImage(&e.m_back_image, QStringLiteral("ZoomByScaleFinish_Part(): m_back_image"));
    const PR::PartBars bars = PR::partBars(option, W, H, s, f, pw, ph);
    if (bars.ranged) {
        // The bars are set, not scrolled: the view is cut below.
        const QSignalBlocker bh(hb), bv(vb);
        // Steps and ranges come before the values, since a value beyond the old range would be
        // clamped and the view would land elsewhere.
        vb->setPageStep(bars.vStep);
        hb->setPageStep(bars.hStep);
        hb->setRange(0, bars.hMax);
        vb->setRange(0, bars.vMax);
        hb->setValue(t.x());
        vb->setValue(t.y());
        hb->show();
        vb->show();
        m.render->setLiveView(false);
        // The navigator gets the page at zoom 1.0 as its picture, because the zoomed page is still
        // blank at this point.
        QImage org = m.view->state().m_zoom_image_org;
        cutViewWithImage(hb->value(), vb->value(), &org);
        if (Note_NaviWidget* navi = *m.navi) {
            navi->setNaviSize(zs.width(), zs.height(), float(s));
            navi->show();
        }
        m.render->setLiveView(true);
    }
    // The zoomed page needs no scrolling, so both bars go back to 0 and the navigator is hidden.
    // The vertical bar stays visible if keepVertical asks for it.
    if (bars.reset) {
        const QSignalBlocker bh(hb), bv(vb);
        hb->setValue(0);
        vb->setValue(0);
        hb->hide();
        if (Note_NaviWidget* navi = *m.navi)
            navi->hide();
        if (!bars.keepVertical)
            vb->hide();
    }
    return true;
}

// Starts the render of the whole zoomed page in the background.
void ZoomRenderWindow::startAll(bool bPdfSize, double pw, double ph)
{
    DrawingEngine& e = m_reads->draw();
    PdfRenderState& st = renderState();
    const NoteInfo& note = m.board->state().m_curr_note;
    const double s = m.view->state().m_scale, f = m.view->state().m_fit_scale;
    const int W = *m.viewWidth, H = *m.viewHeight;
    const int option = note.page_option;
    // The job of the part is written over in place. That does not disturb a task, as each one
    // holds its own copy.
    PR::Job& job = st.job;
    job.enabled = bPdfSize;
    job.pageHandle = m.view->state().m_nPdfPage;
    job.pageW = pw;
    job.pageH = ph;
    job.scale = s * f;
    // With a fitting scale of 0.875 and zoom 2, a page of 600 by 800 units becomes 1050 by 1400
    // pixels.
    job.pagePixels = QSize(int(s * f * pw), int(s * f * ph));
    // The job still carries the part's offset, so it is cleared for the cases that skip the
    // fitting below.
    job.pageOffset = QPoint();
    const QSize box(int(W * s), int(H * s));
    if (bPdfSize && option == 0) {
        QPoint off;
        const QRect fitted = PageComposer::fittedBox(box, int(m_reads->barDepth(pw, ph) * s));
        ZoomRules::fitSizeAligned(fitted.width(), fitted.height(), job.pagePixels.width(),
                                  job.pagePixels.height(), &off, note.page_batch);
        job.pageOffset = off + fitted.topLeft();
    }
    job.background = boardBackground(note.path, m.board->state().m_whiteboard_color);
    job.invert = note.type == ntPdf && note.isInvert;
    job.zoom = s;
    job.noteKey = note.create_data;
    job.render = rendererBand();
    // With page option 1 the target image is as large as the page itself; otherwise it is the view
    // times the zoom. A view of 1000 by 700 at zoom 2 gives 2000 by 1400.
    const QSize target = option == 1 ? job.pagePixels : box;

    m_hearAll = true;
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

// Collects the finished whole page under the same conditions as takePart. If the mouse button is
// held, the result is stored in heldAll, and finishAfterHeldPress puts it in place later.
void ZoomRenderWindow::takeAll()
{
    PdfRenderState& st = renderState();
    m_hearAll = false;
    PR::AllResult r = st.allResult ? std::move(*st.allResult) : PR::AllResult();
    const bool current = st.job.noteKey == m.board->state().m_curr_note.create_data;
    // A result held from an earlier render is dropped, so a release cannot bring back an older
    // page.
    st.heldAll.reset();
    if (st.flags->allRunning && r.completed && current && !m.pointer->state().m_bMouseHeld) {
        DrawingEngine& e = m_reads->draw();
        // Both images must be in the engine before finishAll, which paints the current view into
        // m_zoom_image.
        e.m_init_image = r.init;
        e.m_zoom_image = r.redraw;
        finishAll();
    } else if (st.flags->allRunning && r.completed && current) {
        // The press that holds the page finishes the zoom when it is released.
        st.heldAll = std::make_unique<PR::AllResult>(std::move(r));
    }
    if (!current)
        endStaleTempZoom();
    st.flags->allRunning = false;
}

// Ends the zoom: leaves the temporary state, joins the view with the page, records the zoom if
// wanted and releases the kept picture.
void ZoomRenderWindow::finishAll()
{
    DrawingEngine& e = m_reads->draw();
    const NoteInfo& note = m.board->state().m_curr_note;
    if (note.type != ntPicture && !note.path.isEmpty()) {
        // Read before setTempZoom clears it, since the steps below need the position.
        const QPoint t = m.view->state().m_temp_scroll;
        setTempZoom(false, QPoint());
        // If the user scrolled during the render, the view is a rough cut and is drawn again from
        // the new page. Otherwise it is the sharp part, perhaps with new strokes, and is pasted
        // into the page at its position.
        if (m.render->state().m_bTempViewShown) {
            emit viewRedrawWanted(true, t.x(), t.y(), nullptr, false, -1.0);
            m.window->update();
            m.render->setTempViewShown(false);
        } else if (!e.m_zoom_image.isNull()) {
            QPainter p(&e.m_zoom_image);
            p.drawImage(t, e.m_curr_image);
        }
        // The next cutView pastes the view back into the page at this point, so it must match
        // where the view was taken.
        m.view->setLastScroll(t);
        e.m_back_image = e.m_curr_image;
        checkImage(&e.m_back_image, QStringLiteral("ZoomByScaleFinish_All(): m_back_image"));
    }
    // The zoom is logged just when a recording runs and this zoom was marked for it. The mark is
    // cleared below in either case, so it covers one zoom.
    if (m.recording->state().isRec && m.view->state().m_bRecordZoom) {
        ViewEventLog::Append(e, ekZoom, m.view->state().m_scale, m.vbar->value(), m.hbar->value(),
                             m.board->state().m_curr_note.name, m.board->state().m_curr_note.isInvert);
    }
    m.view->setRecordZoom(false);
    m.render->setZoomImageBack(nullptr);
    if (m.gestures->state().m_p_curr_image_back && !m.gestures->state().m_bPinchPreviewHeld)
        emit pinchFinishWanted();
}

void ZoomRenderWindow::finishAfterHeldPress()
{
    PdfRenderState& st = renderState();
    // The held page is dropped if a newer render is running or the zoom has already ended, because
    // it would then overwrite a newer state.
    if (!st.heldAll || st.flags->partRunning || st.flags->allRunning || !m.view->state().m_bTempZooming) {
        st.heldAll.reset();
        return;
    }
    DrawingEngine& e = m_reads->draw();
    e.m_init_image = st.heldAll->init;
    e.m_zoom_image = st.heldAll->redraw;
    st.heldAll.reset();
    finishAll();
}

// ---- the zoomed page's bars and navigator -----------------------------------

void ZoomRenderWindow::placeNavigator()
{
    if (!m.hbar || !m.vbar)
        return;
    QScrollBar* hb = m.hbar;
    QScrollBar* vb = m.vbar;
    // The bar thickness is 20 pixels times the display ratio: a ratio of 1.5 gives 30. In a window
    // of 1200 by 800 the horizontal bar then lies at (0, 770) and is 1170 wide, leaving the corner
    // free.
    const int t = int(*m.dpiRatio * 20);
    const int W = m.window->width(), H = m.window->height();
    hb->setGeometry(0, H - t, W - t, t);
    vb->setGeometry(W - t, 0, t, H - t);
    LazyPanel<Note_NaviWidget>& navi = *m.navi;
    if (!navi)
        return;
    // The first placement puts the navigator in the bottom right corner, against the bars. After
    // that its own position is kept and merely corrected.
    if (m.render->state().m_bMoveNaviFirst) {
        qDebug() << "m_bMoveNaviFirst";
        navi->move(W - t - navi->width(), H - t - navi->height());
        m.render->setMoveNaviFirst(false);
    } else if (navi.isShown()) {
        qDebug() << "NaviWidget.isShown()";
        // Kept inside the bars after a resize.
        QPoint p = navi->pos();
        // QRect::right() is one less than the true edge, hence the + 1. With W - t at 1170, a
        // navigator 200 wide at x 980 reaches 1180 and is moved to x 970.
        if (navi->geometry().right() + 1 >= W - t)
            p.setX(W - t - navi->width());
        if (navi->geometry().bottom() + 1 >= H - t)
            p.setY(H - t - navi->height());
        navi->move(p);
    }
    // A bar takes room from the view rectangle just while it is visible, so show or hide the bars
    // before calling this.
    const int vw = W - (vb->isVisible() ? t : 0);
    const int vh = H - (hb->isVisible() ? t : 0);
    navi->setViewRects({QRect(0, 0, vw, vh)});
}

void ZoomRenderWindow::setZoomBars(double s, QSize page, bool keep, QPoint at)
{
    const NoteInfo& note = m.board->state().m_curr_note;
    // Fitting by width needs page option 1 and leaves out image notes and boards, which are fitted
    // as a whole.
    const bool byWidth =
        note.page_option == 1 && note.type != kImageNote && !PageComposer::isBoardName(note.path);
    const ZoomRules::Bars bars =
        ZoomRules::zoomBars(s, page, QSize(*m.viewWidth, *m.viewHeight), byWidth,
                            QSizeF(m.view->state().m_page_size), m.view->state().m_fit_scale, keep, at);
    setBar(m.vbar, bars.v.pageStep, bars.v.max, bars.v.value);
    setBar(m.hbar, bars.h.pageStep, bars.h.max, bars.h.value);
    m.vbar->setVisible(bars.v.visible);
    m.hbar->setVisible(bars.h.visible);
    if (!byWidth && s <= 1.0)
        if (Note_NaviWidget* navi = *m.navi)
            navi->hide();
}

// Shows the navigator for zooms above 1.0 and hides it at 1.0 or less, where the page needs no
// overview. Does nothing while the panel has not been made.
void ZoomRenderWindow::showZoomNavigator(double s, QSize page)
{
    Note_NaviWidget* navi = *m.navi;
    if (!navi)
        return;
    if (s <= 1.0) {
        navi->hide();
        return;
    }
    DrawingEngine& e = m_reads->draw();
    navi->setNaviSize(page.width(), page.height(), float(s));
    navi->setNaviImage(m.hbar->value(), m.vbar->value(), &e.m_zoom_image);
    // Remembers how many objects the thumbnail shows, so cutView can move the marker without
    // making the picture again.
    renderState().naviObjects = m_reads->objectCount();
    navi->show();
}

// Logs where the scroll ended, for the replay, and does nothing unless a recording runs.
void ZoomRenderWindow::scrollReleased()
{
    if (!m.recording->state().isRec)
        return;
    const NoteInfo& note = m.board->state().m_curr_note;
    ViewEventLog::Append(m_reads->draw(), ekScroll, m.view->state().m_scale, m.vbar->value(), m.hbar->value(),
                         note.create_data, note.isInvert);
}

// Moves the view to a scroll position. While a zoom renders it takes a rough cut from the page at
// zoom 1.0; otherwise it first saves the old view's strokes into the page and then copies the new
// view out.
void ZoomRenderWindow::cutView(int hor, int ver)
{
    DrawingEngine& e = m_reads->draw();
    ViewController& view = *m.view;
    PageRenderController& pr = *m.render;
    const int W = *m.viewWidth, H = *m.viewHeight;
    if (view.state().m_bTempZooming) {
        // The new zoom is still rendering: cut the view from the page at zoom 1.0.
        setTempZoom(true, QPoint(hor, ver));
        const double s = view.state().m_scale;
        if (!view.state().m_zoom_image_org.isNull() && s > 0) {
            // The position is divided by the zoom to reach the small page. At zoom 2, a view of
            // 1000 by 700 at (300, 100) is cut as 500 by 350 at (150, 50) and stretched to twice
            // the size.
            const QRect cut(int(hor / s), int(ver / s), int(W / s), int(H / s));
            e.m_curr_image =
                view.state().m_zoom_image_org.copy(cut).scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        emit showViewWanted(true);
        // Tells finishAll that this view is a stretched copy, to be drawn again and not pasted
        // into the sharp page.
        pr.setTempViewShown(true);
        m.window->update();
        view.setLastScroll(QPoint(hor, ver));
        pr.setMultiselScrollOper(false);
        return;
    }
    if (e.m_zoom_image.isNull())
        return;
    const bool framed = e.m_draw_boundary;
    if (framed) {
        // The frame is painted into the view; the page is drawn again without it.
        emit drawingSyncWanted();
        e.RedrawFromEventData();
        emit selectionFrameWanted();
    } else if (!e.m_curr_image.isNull() && e.m_curr_image.size() != e.m_zoom_image.size()) {
        // What was drawn into the view since the last cut goes into the page first.
        QPainter p(&e.m_zoom_image);
        // The view still shows the previous position, so it is pasted there and not at the new
        // one; pasting at hor and ver would shift the drawing.
        p.drawImage(view.state().m_last_scroll, e.m_curr_image);
    }
    if (!framed) {
        // QImage shares its pixels until one copy is changed, so keeping the whole page as the
        // back image costs little here.
        e.m_back_image = e.m_zoom_image;
        e.m_curr_image = e.m_zoom_image.copy(hor, ver, W, H);
    }
    if (Note_NaviWidget* navi = *m.navi) {
        // The thumbnail is made again only when the page's drawing changed.
        PdfRenderState& st = renderState();
        const int objects = m_reads->objectCount();
        if (pr.state().m_view_changed || objects != st.naviObjects) {
            navi->setNaviImage(hor, ver, &e.m_zoom_image);
            st.naviObjects = objects;
        } else {
            navi->setNaviPos(hor, ver, &e.m_zoom_image);
        }
    }
    pr.setViewChanged(false);
    // The distance from the present position to the centred one: a centre of 400 and a position of
    // 300 give 100.
    view.setMultiselDiffHs(view.state().m_multisel_mid_hs - hor);
    view.setMultiselDiffVs(view.state().m_multisel_mid_vs - ver);
    qDebug().noquote() << QStringLiteral("call UpdateImageByScrollBar()  | m_multisel_mid_hs : %1(%3) , "
                                         "m_multisel_mid_vs : %2(%4)")
                              .arg(view.state().m_multisel_mid_hs)
                              .arg(view.state().m_multisel_mid_vs)
                              .arg(view.state().m_multisel_diff_hs)
                              .arg(view.state().m_multisel_diff_vs);
    const SelectTool* tool = m.selection->state().m_selectTool.get();
    if (e.tools.state().event_kind[0] == ekSelect && tool && !tool->sel.isEmpty() && !framed) {
        // A turned group frame follows the scroll.
        pr.setMultiselScrollOper(view.state().m_scale > 1.0 && tool->sel.size() > 1 && tool->sel.groupRotated);
        emit drawingSyncWanted();
        emit selectionFrameWanted();
    }
    // Updated after the cut, so the next call pastes this view back at the right place.
    view.setLastScroll(QPoint(hor, ver));
    pr.setMultiselScrollOper(false);
    emit drawingSyncWanted();
    m.window->update();
}

void ZoomRenderWindow::refreshView()
{
    // Marks the view as changed first, which makes cutView build a new thumbnail even when the
    // object count is the same.
    m.render->setViewChanged(true);
    cutView(m.hbar->value(), m.vbar->value());
}

// Brings a newly drawn object into the page and the navigator, once per raised flag.
void ZoomRenderWindow::takeNewDrawing()
{
    if (!m.render->state().m_new_object_drawn)
        return;
    refreshView();
    m.render->setNewObjectDrawn(false);
}

void ZoomRenderWindow::scrollTo(int hor, int ver, bool newNaviPicture)
{
    {
        // The signals are blocked so that setting two bars does not trigger their slots; one
        // cutView follows once both have their values.
        const QSignalBlocker bh(m.hbar), bv(m.vbar);
        m.vbar->setValue(ver);
        m.hbar->setValue(hor);
    }
    if (newNaviPicture)
        m.render->setViewChanged(true);
    // The bars' own values are used because they clamp: with a range up to 500, a wish for 700
    // scrolls to 500.
    cutView(m.hbar->value(), m.vbar->value());
}

// Cuts no image itself, despite being the counterpart of cutView. It gives the navigator the
// picture passed in, asks for the selection frame and records the position. A null image leaves
// the navigator as it is.
void ZoomRenderWindow::cutViewWithImage(int hor, int ver, QImage* image)
{
    DrawingEngine& e = m_reads->draw();
    Note_NaviWidget* navi = *m.navi;
    if (navi && image) {
        // The picture shown stands for a page of the zoomed size.
        navi->setNaviImage(hor, ver, &e.m_zoom_image, image);
    }
    m.render->setViewChanged(false);
    const SelectTool* tool = m.selection->state().m_selectTool.get();
    if (e.tools.state().event_kind[0] == ekSelect && tool && !tool->sel.isEmpty()) {
        qDebug() << "ccc - call UpdateImageByScrollBarWithImage()";
        emit selectionFrameWanted();
    }
    m.view->setLastScroll(QPoint(hor, ver));
}

// ---- one-page PDFs of the PDF notes ------------------------------------------

void ZoomRenderWindow::preloadNote(int index)
{
    // An index outside the list is ignored. The extraction runs on the calling thread, and the
    // note gets its one-page PDF just when that succeeds.
    if (index < 0 || index >= m.board->state().m_note_datas.size())
        return;
    const NoteInfo note = m.board->state().m_note_datas[index];
    const QString target = PR::preloadTarget(note);
    if (target.isEmpty())
        return;
    if (extractSinglePage(PdfLibraryBinding::process().editor(), note.path, note.page, target))
        m.board->setPagePdf(note.create_data, note.path, note.page, target);
}

// Extracts the one-page PDFs of the listed notes in one background task. A call during a running
// preload does nothing, and the editor library is loaded here first because the task needs its
// functions.
void ZoomRenderWindow::preloadStart()
{
    PdfRenderState& st = renderState();
    if (st.preload.isRunning())
        return;
    if (!PdfLibraryBinding::process().editor())
        PdfLibraryBinding::process().LoadModulePdfEditor(m.window);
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
    for (const NoteInfo& n : m.board->state().m_note_datas) {
        // An empty target means the note needs no one-page PDF, so it is left out of the task's
        // list.
        const QString t = PR::preloadTarget(n);
        if (!t.isEmpty())
            items.append({n.create_data, n.path, t, n.page});
    }
    if (items.isEmpty())
        return;
    // Lowered before the task starts, since a stop from an earlier preload leaves it up and the
    // loop would end at once.
    st.flags->preloadStop = false;
    std::shared_ptr<PdfRenderState::Flags> flags = st.flags;
    // These become null if their object is destroyed. The task merely carries them along; they are
    // tested in the lambdas that run on the GUI thread.
    QPointer<ZoomRenderWindow> self(this);
    QPointer<BoardController> board(m.board);
    const PdfRendererApi* renderer = PdfLibraryBinding::process().renderer();
    st.preload.setFuture(QtConcurrent::run([items, api, renderer, flags, self, board] {
        // Pages the renderer shows but the editor cannot take out: told at the end.
        QVector<QPair<QString, int>> failed;
        QHash<QString, int> shownPages; // by file; -1 when the renderer does not open it
        for (const Item& it : items) {
            // Checked between notes, so an extraction already under way is finished before the
            // task ends.
            if (flags->preloadStop)
                break;
            if (!extractSinglePage(api, it.source, it.page, it.target)) {
                // The page count is asked once per file, however many of its pages fail.
                if (!shownPages.contains(it.source))
                    shownPages.insert(it.source, rendererPageCount(renderer, it.source));
                // Page numbers count from 0 here: in a file of 10 pages, page 9 is reported and
                // page 10 is not. A count of -1 reports nothing.
                if (it.page < shownPages.value(it.source))
                    failed.append({it.source, it.page});
                continue;
            }
            // The application object lives in the GUI thread, so the queued call runs there and
            // the board is not touched from the task.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [board, it] {
                    if (board)
                        board->setPagePdf(it.key, it.source, it.page, it.target);
                },
                Qt::QueuedConnection);
        }
        // The failures go out together in one signal, including those gathered before a stop.
        if (!failed.isEmpty())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, failed] {
                    if (self)
                        emit self->pagesUnprepared(failed);
                },
                Qt::QueuedConnection);
    }));
}

// Asks the preload to stop and waits up to five times 100 ms. It can return with the task still
// running, so callers cannot count on the preload having ended.
void ZoomRenderWindow::preloadStop()
{
    PdfRenderState& st = renderState();
    if (!st.preload.isRunning())
        return;
    st.flags->preloadStop = true;
    for (int i = 0; i < 5 && st.preload.isRunning(); ++i)
        QThread::msleep(100);
}
