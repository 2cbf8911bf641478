/*
 * Carries out the zoom commands and the pointer's part in zooming and scrolling. A command runs
 * from click through runCommand to zoomTo, which either hands a PDF page to the background
 * renderer or composes the page at once and redraws the drawing on it. The rectangle zoom takes a
 * longer way: showBand draws the drag, animateRect checks it and grows its picture, and
 * rectAnimationFinished must follow to do the real zoom. The steps share the view controller's
 * state, above all the scale, the zoom rectangle and the recording flag, so the order in which
 * they are set matters.
 */
#include "pages/view/ZoomWindow.h"

#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "core/records/NoteInfo.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolCursors.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/gestures/GestureController.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/PageRenderController.h"
#include "pages/view/ViewController.h"
#include "pages/view/ViewEventLog.h"
#include "pages/view/ZoomRenderWindow.h"
#include "pages/view/ZoomRules.h"
#include "recording/control/RecordingController.h"

#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPropertyAnimation>
#include <QRubberBand>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace
{

// Note type of a picture page, which is enlarged from its stored image and does not go to the
// background renderer.
constexpr int kImageNote = 2;

} // namespace

ZoomWindow::ZoomWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

// Only the figure tool is brought back as itself; any other choice returns to the pen.
void ZoomWindow::restoreBarTool()
{
    const bool figure = m_reads->draw().tools.state().toolAfterZoom() == ToolState::BarTool::Figure;
    emit modeWanted(figure ? QStringLiteral("Figure") : QStringLiteral("Pen"));
}

void ZoomWindow::click(const QString& zoom_name, bool bSetData_Contents)
{
    qDebug() << "call ClickZoomBtn | " << zoom_name << bSetData_Contents;
    ViewController& view = *m.view;
    // Both values must be set before runCommand: it reads the command name back from the view, and
    // zoomTo reads the recording flag to decide whether the zoom goes into the event log.
    view.setRecordZoom(bSetData_Contents);
    view.setZoomCommand(zoom_name);
    runCommand();
    if (view.state().m_scale > 1.0) {
        const int w = *m.viewWidth, h = *m.viewHeight;
        // The scroll position of a centred view: a width of 1000 at scale 2 gives 500. It uses the
        // scale as it stands after the command, so a refused command gives the middle of the old
        // zoom.
        view.setMultiselMidHs(int((w * view.state().m_scale - w) * 0.5));
        view.setMultiselMidVs(int((h * view.state().m_scale - h) * 0.5));
    }
}

// The redraw is asked for before the box opens, because exec holds this call until the user
// answers.
void ZoomWindow::warn()
{
    emit redrawWanted(true, false);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zoom"), m.texts->text(LangGroup::Messages, 126),
                    QMessageBox::Yes, m.window);
    box.exec();
}

void ZoomWindow::runCommand()
{
    ViewController& view = *m.view;
    qDebug() << "call OptZoomBtn() | m_curr_zoombtn : " << view.state().m_curr_zoombtn;
    view.setZoomRepeatCount(0);
    DrawingEngine& e = m_reads->draw();
    e.m_back_image = e.m_curr_image;
    const int kind = ZoomRules::kindOf(view.state().m_curr_zoombtn);
    // startZoom works on the same tool state, so the pens' event kinds are copied first and the
    // refused case can put them back.
    int before[10];
    for (int i = 0; i < 10; ++i)
        before[i] = e.tools.state().event_kind[i];
    e.tools.startZoom(kind);

    const ZoomRules::Decision d =
        ZoomRules::decide(kind, view.state().m_scale, view.state().m_fit_scale, *m.viewWidth, *m.viewHeight);
    switch (d.kind) {
    case ZoomRules::Decision::Refused:
        // Too large for memory: the page stays as it was, and so do the
        // tools, so the pen goes on drawing.
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, before[i]);
        warn();
        return;
    case ZoomRules::Decision::Fixed:
    case ZoomRules::Decision::Step:
        // A factor and a step go through the same parameter; zoomTo tells them apart by value. The
        // view centres, as a command has no position to keep.
        zoomTo(float(d.value), false, 0, 0, true);
        break;
    case ZoomRules::Decision::RectTool:
        // Nothing is zoomed yet. Only the cursor changes, and the factor comes from the rectangle
        // dragged afterwards.
        m.window->setCursor(m.cursors->set().m_cursorZoomRect);
        break;
    // A command without effect, such as zooming in at the ceiling, still runs the steps below, so
    // the tool goes back and the selection is cleared.
    case ZoomRules::Decision::None:
        break;
    }

    // After the zoom the pens draw with the tool chosen before it; the
    // rectangle tool waits for its drag, move-all keeps the zoom kind.
    if (kind != ekZoomRect && e.tools.state().toolAfterZoom() != ToolState::BarTool::MoveAll)
        restoreBarTool();
    emit selectionCleared();
    if (m.hbar)
        m_reads->renderer().placeNavigator();
    emit barsFollowWanted();
    qDebug() << "=>call |  OptZoomBtn | DONE | m_scale : " << view.state().m_scale;
}

// Returns the page at zoom s without leaving the view's scale changed on the picture and board
// paths; zoomTo sets the new scale only once the image has been checked.
QImage ZoomWindow::composeZoomedPage(double s)
{
    ViewController& view = *m.view;
    const NoteInfo& note = m.board->state().m_curr_note;
    const QSize zoomed(int(*m.viewWidth * s), int(*m.viewHeight * s));
    // Starting from the picture at zoom 1.0 keeps repeated zooms from adding up their blur. The
    // aspect ratio is kept, so one side may come out smaller than asked.
    if (note.type == kImageNote) {
        // A picture page grows from its page at zoom 1.0.
        return view.state().m_init_image_org.scaled(zoomed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (PageComposer::isBoardName(note.path)) {
        // The board is made with the view's scale set to s for the length of the call, then the
        // former scale is put back.
        const double keep = view.state().m_scale;
        view.setScale(s);
        QImage board = m_reads->boardImage(note.path);
        view.setScale(keep);
        return board;
    }
    // PDF and template pages are rendered again at the new size, so they stay sharp.
    const double fit = view.state().m_fit_scale;
    const QSize page = view.state().m_page_size;
    const QRect placement = view.state().m_page_rect;
    // The image is taken right after this signal, so its receiver has to finish loading before
    // emit returns; a queued connection would leave nothing new to take.
    emit pageLoadWanted(note.path, note.page, note.type, true, note.page_option, note.page_batch,
                        note.isInvert, note.isGrayScaleInvert, s);
    // The fit and the placement stay those of zoom 1.0.
    view.setFitScale(fit);
    view.setPageSize(page);
    view.setPageRect(placement);
    return view.takeLoadImage();
}

// A scale below 1.0 is a step added to the present one, anything else is the new factor itself: at
// 1.5, -0.35 leads to 1.15, while 2 leads to 2. An absolute factor below 1.0 therefore cannot be
// passed. With bKeepPos the view scrolls to (x, y) instead of the centre.
void ZoomWindow::zoomTo(float scale, bool bKeepPos, int x, int y, bool bFlag)
{
    qDebug() << "call ZoomByScale | " << scale << bKeepPos << x << y << bFlag;
    ViewController& view = *m.view;
    PageRenderController& render = *m.render;
    const ToolState::BarTool tool = m_reads->draw().tools.state().toolAfterZoom();
    if (!m.gestures->state().m_bPinchZooming && render.state().m_bLiveView &&
        tool != ToolState::BarTool::Pen && tool != ToolState::BarTool::Figure)
        emit modeWanted(QStringLiteral("Pen"));
    emit selectionCleared();
    // While a temporary zoom is showing, the scale noted for its back picture stays that of the
    // first zoom, so further zooms do not replace it.
    if (!view.state().m_bTempZooming) {
        render.setZoomImageBack(nullptr);
        render.setZoomImageBackScale(view.state().m_scale);
    }

    const double old = view.state().m_scale;
    const double s = scale < 1.0 ? old + scale : double(scale);
    const NoteInfo& note = m.board->state().m_curr_note;
    qDebug() << "ZoomByScale | m_scale :" << s << "m_curr_note.type :" << note.type;
    // On true the background renderer has taken over the zoom, and the rest of this method serves
    // only pages composed here.
    if (zoomInBackground(s, old, bKeepPos, QPoint(x, y), bFlag))
        return;
    QImage page = composeZoomedPage(s);
    ZoomRenderWindow& renderer = m_reads->renderer();
    // The check comes before the scale and the drawing are touched, so a page that could not be
    // made leaves the present view as it was.
    if (!renderer.checkImage(&page, QStringLiteral("ZoomByScale(): page"))) {
        qDebug() << "ERROR-ERROR";
        return;
    }
    view.setScale(s);
    DrawingEngine& e = m_reads->draw();
    e.m_init_image = page;
    // Scale, page image and bars are set in that order before the sync, since the engine takes
    // over the view's zoom and scroll there, and the redraw from the events needs them.
    renderer.setZoomBars(s, page.size(), bKeepPos, QPoint(x, y));
    emit drawingSyncWanted();
    e.RedrawFromEventData();
    // The stored original is renewed only at zoom 1.0; at other factors it is written back
    // unchanged.
    view.setZoomImageOrg(s == 1.0 ? e.m_zoom_image : view.state().m_zoom_image_org);
    // Read from the bars and not from x and y, because a scroll bar holds its value within its
    // range.
    view.setLastScroll(QPoint(m.hbar->value(), m.vbar->value()));
    renderer.showZoomNavigator(s, page.size());
    renderer.placeNavigator();
    m.window->update();
    if (m.gestures->state().m_p_curr_image_back && !m.gestures->state().m_bPinchPreviewHeld)
        emit pinchFinishWanted();

    if (m.recording->state().isRec && view.state().m_bRecordZoom) {
        // The replay zooms at this moment.
        const SelectionState& sel = m.selection->state();
        // The vertical scroll value goes before the horizontal one. Inversion takes precedence
        // over grey inversion, and 0 stands for neither.
        ViewEventLog::Append(e, ekZoom, view.state().m_scale, m.vbar->value(), m.hbar->value(), note.name,
                             sel.m_is_invert ? note.isInvert
                                             : (sel.m_is_gray_invert ? note.isGrayScaleInvert : 0));
    }
    // The flag holds for one zoom, so a later call that does not come through click is not
    // recorded by mistake.
    view.setRecordZoom(false);
    qDebug() << "ZoomByScale() - E";
}

// Returns false when the caller must compose the page itself: for pictures, boards, an empty path,
// or when no PDF page or renderer is at hand. On true the scale is already the new one and the
// render has been started.
bool ZoomWindow::zoomInBackground(double s, double old, bool bKeepPos, QPoint at, bool bFlag)
{
    const NoteInfo& note = m.board->state().m_curr_note;
    if (note.type == kImageNote || note.path.isEmpty() || PageComposer::isBoardName(note.path))
        return false;
    qDebug() << "ZoomByScale | !m_curr_note.path.isEmpty() | m_curr_note.path : " << note.path;
    ViewController& view = *m.view;
    ZoomRenderWindow& renderer = m_reads->renderer();
    // Zoom 1.0 needs no background render unless a temporary zoom or a running render is still
    // there to be replaced.
    const bool bRenderThread = s != 1.0 || view.state().m_bTempZooming || renderer.running();
    qDebug() << "ZoomByScale | bRenderThread : " << bRenderThread
             << " | m_curr_note.page_option :" << note.page_option;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!bRenderThread || !api || view.state().m_nPdfPage <= 0)
        return false;
    const double pw = api->TPR_GetPageWidth(view.state().m_nPdfPage),
                 ph = api->TPR_GetPageHeight(view.state().m_nPdfPage);
    const int w = *m.viewWidth, h = *m.viewHeight;
    // Option 1 fits by width alone; otherwise the tighter side decides. A 500 x 700 page in a 1000
    // x 700 box gives min(2, 1) = 1. A page without a size leaves the former fit in place.
    if (note.page_option == 1 && pw > 0)
        view.setFitScale(w / pw);
    else if (pw > 0 && ph > 0) {
        const QRect box = PageComposer::fittedBox(QSize(w, h), m_reads->barDepth(pw, ph));
        view.setFitScale(std::min(box.width() / pw, box.height() / ph));
    }
    qDebug() << (note.page_option == 1 ? "ZoomByScale | CCC | call StartPDFRenderBackground() | "
                                         "m_bPageModified : "
                                       : "ZoomByScale | BBB | call StartPDFRenderBackground() | "
                                         "m_bPageModified : ")
             << m.render->state().m_bPageModified << " | m_bTempZooming : " << view.state().m_bTempZooming;
    view.setScale(s);
    // The old scale is handed over separately, because the view already holds the new one and the
    // old picture is shown cut to the new scale meanwhile.
    renderer.start(true, bKeepPos, at, bFlag, old, pw, ph, note.isInvert);
    return true;
}

// Shows the dragged rectangle growing into the view, without changing the scale. A rectangle
// beyond the limits ends in the warning and leaves the former zoom rectangle as it was.
void ZoomWindow::animateRect(int x1, int y1, int x2, int y2)
{
    ViewController& view = *m.view;
    DrawingEngine& e = m_reads->draw();
    const ZoomRules::RectZoom z =
        ZoomRules::zoomRect(x1, y1, x2, y2, view.state().m_scale, view.state().m_fit_scale, *m.viewWidth,
                            *m.viewHeight, e.m_curr_image.size());
    qDebug() << "width --->" << z.sw << " height --->" << z.sh;
    qDebug() << "scale" << std::min(z.sw, z.sh) << "real scale"
             << std::min(z.sw, z.sh) * view.state().m_fit_scale;
    if (!z.ok) {
        warn();
        return;
    }
    // Kept for rectAnimationFinished, which works out the factor from it again.
    view.setZoomRect(z.rect);
    const QImage copy = e.m_curr_image.copy(z.rect).convertToFormat(QImage::Format_RGB32);
    // The label of the last rectangle zoom was only hidden, so it is freed here before its pointer
    // is replaced.
    delete view.state().m_zoomLabel;
    auto* label = new QLabel(m.window);
    view.setZoomLabel(label);
    label->setGeometry(z.rect);
    label->setPixmap(QPixmap::fromImage(copy));
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    // The label is the animation's parent, so deleting the label early also ends the animation;
    // otherwise the animation deletes itself when it stops.
    auto* ani = new QPropertyAnimation(label, "geometry", label);
    ani->setDuration(250);
    ani->setEasingCurve(QEasingCurve::Linear);
    ani->setStartValue(z.rect);
    ani->setEndValue(z.end);
    // Sent before the start, so that a listener can connect to the animation before it runs.
    emit rectAnimationMade(ani);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZoomWindow::rectAnimationFinished()
{
    const ViewController& view = *m.view;
    if (view.state().m_zoomLabel)
        view.state().m_zoomLabel->hide();
    const QRect& r = view.state().m_zoom_rect;
    const int w = *m.viewWidth, h = *m.viewHeight;
    // The rectangle is in zoomed pixels, so its sides are first divided by the scale. At scale 2,
    // a 500 x 200 rectangle in a 1000 x 800 view gives 4 and 8, and the smaller, 4, shows all of
    // it.
    const double sw = w / (r.width() / view.state().m_scale), sh = h / (r.height() / view.state().m_scale);
    const double s = std::min(sw, sh);
    // Worked out before zoomTo, which changes the scale and the bars these values are read from.
    const QPoint at =
        ZoomRules::rectScroll(r, view.state().m_scale, s, m.hbar->value(), m.vbar->value(), w, h);
    zoomTo(float(s), true, at.x(), at.y(), true);
}

void ZoomWindow::scrollByPointer(int index)
{
    DrawingEngine& e = m_reads->draw();
    if (index < 0 || index >= DrawingEngine::kPens)
        return;
    // A board with nothing on it has nothing to look at elsewhere.
    if (PageComposer::isBoardName(m.board->state().m_curr_note.path) && m_reads->objectCount() == 0)
        return;
    const QPoint d = e.m_cur_point[index] - e.m_sp[index];
    const int dx = ZoomRules::snapDrag(d.x(), m.view->state().m_scale);
    const int dy = ZoomRules::snapDrag(d.y(), m.view->state().m_scale);
    QScrollBar* hb = m.hbar;
    QScrollBar* vb = m.vbar;
    if (!hb->isVisible() && !vb->isVisible())
        return;
    // The values move against the drag so that the page follows the pointer: 30 pixels to the
    // right lowers the horizontal value by 30. The lower end is held by the scroll bar itself.
    hb->setValue(std::min(hb->maximum(), hb->value() - dx));
    vb->setValue(std::min(vb->maximum(), vb->value() - dy));
}

void ZoomWindow::showBand(QPoint press, QPoint current)
{
    // A reference to the shared pointer, so the band made at the first drag is kept and used
    // again; the window owns it as its parent.
    QRubberBand*& band = *m.band;
    if (!band)
        band = new QRubberBand(QRubberBand::Rectangle, m.window);
    band->setGeometry(QRect(press, current).normalized());
    // Red while the rectangle would zoom beyond what is allowed.
    const double scale = m.view->state().m_scale;
    const int w = *m.viewWidth, h = *m.viewHeight;
    // At least 1, because the band is also shown when the pointer has not moved along an axis, and
    // the sides are divisors below.
    const int dx = std::max(1, std::abs(press.x() - current.x()));
    const int dy = std::max(1, std::abs(press.y() - current.y()));
    // At scale 1 in a 1000 x 800 view, a 100 x 100 drag gives min(10, 8) = 8, beyond the ceiling
    // of 6 at a fit of 1, so the band is red; 200 x 200 gives 4 and stays blue.
    const float f = std::min(float(w / (dx / scale)), float(h / (dy / scale)));
    const bool refused =
        f * m.view->state().m_fit_scale > ZoomRules::kCeiling || !ZoomRules::fitsMemory(w, h, f);
    QPalette pal = band->palette();
    pal.setBrush(QPalette::Highlight, QBrush(refused ? Qt::darkRed : Qt::darkBlue));
    band->setPalette(pal);
    band->show();
}
