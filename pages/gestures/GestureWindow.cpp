/*
 * Turns Qt's pinch and pan gestures into a page zoom, scrolling, a page turn or the scaling and
 * turning of one selected object. route() picks the path from the tool, the number of selected
 * objects and the mode flags in GestureController, which keep pinch and pan apart until one ends.
 * While a pinch moves, a stretched copy of the page image is painted over the view; the real zoom
 * is asked for by a signal at its end, and pinchZoomFinish clears the preview away. An object
 * gesture draws only a frame into the current image and writes to the object when the fingers
 * lift, angle before size.
 */
#include "pages/gestures/GestureWindow.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "pages/BoardController.h"
#include "pages/gestures/GestureController.h"
#include "pages/gestures/GestureMath.h"
#include "pages/objects/ObjectEdits.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/PageRenderController.h"
#include "pages/view/ViewController.h"
#include "settings/SettingsController.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGestureEvent>
#include <QPainter>
#include <QPanGesture>
#include <QPinchGesture>
#include <QRubberBand>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

// Completes the global type that GestureController.h only declares, so its shared_ptr can hold the
// values of GestureMath without that header including them.
struct PinchValues : GestureMath::PinchValues {
};

namespace
{

// Shows the pinch preview over the view, under every panel of the window.
class PinchPreview : public QWidget
{
public:
    PinchPreview(QWidget* parent, const GestureController& g) : QWidget(parent), m_g(g)
    {
        // The preview covers the whole window, so mouse events have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt then does not erase the background before painting, which avoids flicker while the
        // image is redrawn at each step.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Stretches m_pinch_src_rect over the whole widget, so the smaller that rectangle, the larger
    // the page appears. The source is read at paint time, hence the check for an image already
    // released.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QImage* src = m_g.state().m_p_curr_image_back.get();
        if (src && !src->isNull())
            p.drawImage(rect(), *src, m_g.state().m_pinch_src_rect);
        p.drawEllipse(m_g.state().m_pinch_dot, 2, 2);
    }

private:
    const GestureController& m_g;
};

// Puts the clean page back over a window area of the view.
void wipe(DrawingEngine& e, const QRect& area)
{
    // An empty area is normal: lastWipe is empty when an object gesture begins.
    if (area.isEmpty() || e.m_back_image.isNull() || e.m_curr_image.isNull())
        return;
    const QRect r = area.normalized().intersected(e.m_curr_image.rect());
    QPainter p(&e.m_curr_image);
    // Source mode replaces pixels, alpha included. Blending would leave the old frame visible
    // wherever the back image is transparent.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), e.m_back_image, r);
}

} // namespace

GestureWindow::GestureWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

// Makes the values at first use and keeps them from then on, so a later pinch can still read where
// the previous one started.
PinchValues& GestureWindow::pinch()
{
    if (!m.gestures->state().m_pinch)
        m.gestures->setPinch(std::make_shared<PinchValues>());
    return *m.gestures->state().m_pinch;
}

void GestureWindow::objectStep(QPinchGesture* g)
{
    SelectTool& tool = m_reads->select();
    ObjectSelection& sel = tool.sel;
    DrawingEngine& e = m_reads->draw();
    GestureController& gs = *m.gestures;
    if (g->state() == Qt::GestureStarted) {
        // The image without any frame is what wipe() copies back at each step, so it must be taken
        // before transformObject draws for the first time.
        e.m_back_image = e.m_curr_image;
        // Corners 0 and 2 lie opposite each other. The rectangle they span stays the base for the
        // whole gesture, so each step scales the original size and rounding does not add up.
        const QPoint tl = sel.m_obj_after_pt[0], br = sel.m_obj_after_pt[2];
        tool.work_rt = QRect(tl.x(), tl.y(), std::abs(br.x() - tl.x()), std::abs(br.y() - tl.y()));
        gs.setGestureAngle(sel.m_apply_degree);
        gs.setGestureScale(1.0);
        pinch().lastWipe = QRect();
    }
    const auto changed = g->changeFlags();
    if (changed & (QPinchGesture::ScaleFactorChanged | QPinchGesture::RotationAngleChanged)) {
        // commitOnTouchEnd acts only while this flag is set.
        gs.setGestureActive(true);
        // The angle adds up the turns since the last step on top of the object's own angle, while
        // the scale is Qt's total. The sum is kept unsnapped: at 88 the frame shows 90, and 8
        // degrees more give 96, which leaves the snap. Feeding the snapped angle back would hold
        // slow turns at 90.
        gs.setGestureAngle(gs.state().m_gesture_angle + (g->rotationAngle() - g->lastRotationAngle()));
        gs.setGestureScale(g->totalScaleFactor());
        transformObject(gs.state().m_gesture_scale, gs.state().m_gesture_angle);
    }
    if (g->state() == Qt::GestureFinished) {
        // The angle goes first because resizeObjectUp reads m_sel_angle, which this call sets, to
        // keep a turned object in place.
        transformObjectUp(gs.state().m_gesture_angle);
        resizeObjectUp(gs.state().m_gesture_scale);
        gs.setGestureScale(1.0);
        gs.setGestureAngle(sel.m_apply_degree);
        gs.setGestureActive(false);
        if (!sel.isEmpty()) {
            e.m_draw_boundary = false;
            emit selectionClears();
            emit redrawWanted(true, false);
        }
        qDebug() << "1. GestureFinished";
    }
}

void GestureWindow::setShowView(bool show)
{
    m.render->setShowView(show);
    GestureController& gs = *m.gestures;
    if (show) {
        if (gs.state().m_pinchPreview)
            gs.state().m_pinchPreview->hide();
        return;
    }
    // The window is the preview's parent and deletes it; the QPointer then reads null and a new
    // one is made here.
    if (!gs.state().m_pinchPreview)
        gs.setPinchPreview(new PinchPreview(m.window, gs));
    QWidget* preview = gs.state().m_pinchPreview;
    preview->setGeometry(m.window->rect());
    // Sinks the preview below its sibling widgets, so the window's panels stay visible above it.
    preview->lower();
    preview->show();
    // Paints at once rather than through the event queue, so the dot and source rectangle must be
    // set before this method is called.
    preview->repaint();
}

// One step of a pan: adds up the movement, scrolls the page and, at the end, may turn it. The
// first step resets the sum and leaves its own delta out.
void GestureWindow::panStep(int stateValue, QPointF delta)
{
    GestureController& gs = *m.gestures;
    const auto state = Qt::GestureState(stateValue);
    if (state == Qt::GestureStarted) {
        gs.setPanStarted(true);
        gs.setPanSum(QPointF());
    } else {
        gs.setPanSum(gs.state().m_pan_sum + delta);
        m_reads->draw().CutPointerInput();
    }
    // Once reached, pan mode holds until the pan ends, even if the fingers come back to their
    // start. Meanwhile route() lets no pinch begin.
    if (GestureMath::panReached(gs.state().m_pan_sum))
        gs.setPanMode(true);
    QScrollBar* hb = m.hbar;
    QScrollBar* vb = m.vbar;
    const bool ended = state == Qt::GestureFinished || state == Qt::GestureCanceled;
    if (!ended && gs.state().m_bPanMode && (hb->isVisible() || vb->isVisible())) {
        // The page follows the fingers the way the hand tool drags it.
        const double s = m.view->state().m_scale;
        // The scroll value falls when the fingers move right, so the page moves with them. At
        // scale 2 a delta of 10 scrolls by 20.
        if (hb->isVisible())
            hb->setValue(hb->value() - int(s * delta.x()));
        if (vb->isVisible())
            vb->setValue(vb->value() - int(s * delta.y()));
    }
    // A finished or cancelled pinch clears m_bPanStarted, so a pan ending after it neither takes
    // back a drawing nor turns the page.
    if (ended && gs.state().m_bPanStarted) {
        gs.setPanMode(false);
        gs.setPanStarted(false);
        m_reads->draw().CutPointerInput();
        takeBackBegunDrawing("2. Pan GestureFinished rollback");
        // A swipe turns the page only when neither scroll bar is visible, since otherwise the same
        // movement scrolls. A cancelled pan clears its flags but turns nothing. A sum of 60 to the
        // right gives -1, the previous page.
        if (!hb->isVisible() && !vb->isVisible() && state == Qt::GestureFinished) {
            const int dir = GestureMath::swipeDirection(gs.state().m_pan_sum);
            if (dir < 0)
                m.prevPage->click();
            else if (dir > 0)
                m.nextPage->click();
        }
    }
}

void GestureWindow::route(QGestureEvent* ge)
{
    GestureController& gs = *m.gestures;
    auto* pg = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture));
    auto* pan = static_cast<QPanGesture*>(ge->gesture(Qt::PanGesture));
    // A pinch is taken up when its factor leaves the dead band and no other mode holds. By then Qt
    // may already report it as updated, so m_bPinchBegin makes pinchZoomStep treat its next call
    // as the beginning.
    if (pg && GestureMath::pinchLeavesDeadBand(pg->totalScaleFactor()) && !gs.state().m_bPinchMode &&
        !gs.state().m_bPanMode) {
        gs.setPinchMode(true);
        gs.setPinchBegin(true);
    }
    DrawingEngine& e = m_reads->draw();
    const int k = e.tools.state().event_kind[0];
    const SelectTool* tool = m.selection->state().m_selectTool.get();
    const int selected = tool ? tool->sel.size() : 0;
    // With nothing selected the gesture belongs to the page. While UseMultiWrite is on, this needs
    // the select tool, since several fingers may then be writing.
    if ((k == ekSelect || !m.settings->config().UseMultiWrite) && selected == 0) {
        // Pinch mode shuts the pan out even when the event carries both gestures.
        if (gs.state().m_bPinchMode && !gs.state().m_bPanMode)
            pinchZoom(ge);
        else if (!gs.state().m_bPinchMode && pan)
            panStep(pan->state(), pan->delta());
    }
    // One selected object takes the pinch instead of the page, without the dead band. The move
    // tool gives way to the select tool first.
    if ((k == ekSelect || k == ekMove) && selected == 1 && pg) {
        if (k == ekMove)
            e.tools.setKind(0, ekSelect);
        objectStep(pg);
    }
    ge->accept();
}

// Only logs a pan that comes along, then unpacks the pinch into plain values for pinchZoomStep. An
// event without a pinch changes nothing.
void GestureWindow::pinchZoom(QGestureEvent* ge)
{
    if (auto* pan = static_cast<QPanGesture*>(ge->gesture(Qt::PanGesture))) {
        if (pan->state() == Qt::GestureStarted)
            qDebug() << "pan gesture:" << pan->state();
        else if (pan->state() == Qt::GestureFinished)
            qDebug() << "pan gesture:" << pan->state() << pan->offset();
    }
    auto* g = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture));
    if (!g)
        return;
    pinchZoomStep(g->state(), int(g->changeFlags()), g->totalScaleFactor(), g->centerPoint(), g->lastCenterPoint());
}

// Handles one step of a page pinch: its beginning stores the starting point, an update with a new
// scale shows the preview, and its end asks for the zoom or closes the pinch. A step that fits
// none of these at most moves centreShift.
void GestureWindow::pinchZoomStep(int state, int flags, double total, QPointF centre, QPointF lastCentre)
{
    PinchValues& v = pinch();
    DrawingEngine& e = m_reads->draw();
    GestureController& gs = *m.gestures;
    const ViewState& view = m.view->state();
    const auto st = Qt::GestureState(state);
    if (st == Qt::GestureUpdated && (flags & QPinchGesture::CenterPointChanged))
        v.centreShift += GestureMath::centreStep(centre, lastCentre, total * v.factorBase);

    if (st == Qt::GestureStarted || gs.state().m_bPinchBegin) {
        gs.setPinchBegin(false);
        qDebug() << "pinch gesture:" << st << view.m_scale << e.m_curr_image.size() << view.m_bTempZooming;
        // Image, centre, scroll and startScale stay those of the earlier pinch, and factorBase
        // carries what it reached. If that one went from 1.5 to 3, factorBase is 2, and a new
        // total of 1.2 ends at 1.2 * 1.5 * 2 = 3.6.
        if (view.m_bTempZooming && gs.state().m_p_curr_image_back) {
            // The last pinch's zoom still renders: go on from its preview.
            v.factorBase = view.m_scale / v.startScale;
        } else {
            gs.setCurrImageBack(std::make_unique<QImage>(e.m_curr_image));
            v.startScale = view.m_scale;
            v.factorBase = 1.0;
            const QPointF c = centre;
            v.centre = m.window->mapFromGlobal(QPoint(int(c.x()), int(c.y())));
            // The scroll values count only above zoom 1 or with page_option 1; otherwise the pinch
            // starts from zero.
            v.startScroll = (view.m_scale > 1.0 || m.board->state().m_curr_note.page_option == 1)
                                ? QPoint(m.hbar->value(), m.vbar->value())
                                : QPoint();
        }
        // Drops the shift the beginning step itself may have added above, in both cases.
        v.centreShift = QPointF();
        return;
    }

    if (st == Qt::GestureUpdated && (flags & QPinchGesture::ScaleFactorChanged)) {
        e.CutPointerInput();
        if (!gs.state().m_p_curr_image_back) {
            qDebug() << "pinch gesture:" << st << "m_p_curr_image_back == NULL";
            return;
        }
        gs.setGestureActive(true);
        gs.setPinchZooming(true);
        gs.setPinchPreviewHeld(true);
        gs.setPinchZoomJustFinished(false);
        // The order matters: previewSource reads the dot back from the state, and setShowView
        // paints immediately with the source rectangle.
        gs.setPinchDot(v.centre);
        const double f = GestureMath::previewFactor(v, total);
        gs.setPinchSrcRect(GestureMath::previewSource(gs.state().m_pinch_dot, v.centreShift, f, m.window->size()));
        setShowView(false);
        m.window->repaint();
        return;
    }

    if (st == Qt::GestureFinished || st == Qt::GestureCanceled) {
        gs.setPinchMode(false);
        gs.setPinchBegin(false);
        // Keeps a pan that ran alongside from turning the page when it ends later.
        gs.setPanStarted(false);
        e.CutPointerInput();
        qDebug() << "pinch gesture:" << st << total;
        if (st == Qt::GestureCanceled) {
            // A cancelled pinch zooms nothing.
            pinchZoomFinish();
            return;
        }
        const GestureMath::PinchEnd end = GestureMath::pinchEnd(v, total);
        // An unchanged scale needs no new rendering, so the pinch is closed here without a zoom
        // request.
        if (end.same) {
            qDebug() << "same scale as start:" << end.scale;
            pinchZoomFinish();
        } else if (end.scale > 1.0) {
            qDebug() << "processPinchZoom(): before ZoomByScale():" << v.startScale << end.scale << v.startScroll
                     << end.scroll;
            // Zooming to above 1 leaves the preview image and widget in place, so the stretched
            // page stays visible while the zoom renders. pinchZoomFinish is not called on this
            // path; it has to follow once the zoom is done.
            gs.setPinchPreviewHeld(false);
            emit zoomWanted(float(end.scale), true, end.scroll.x(), end.scroll.y(), false);
        } else {
            // pinchEnd clamps to 1, so this is the whole page without a kept position. The view
            // comes back before the zoom is asked for.
            setShowView(true);
            emit zoomWanted(1.0f, false, 0, 0, true);
            // Read after the signal, so that slots called directly have already set the flag.
            // While the zoom still renders, closing the pinch is left for later.
            if (!m.view->state().m_bTempZooming)
                pinchZoomFinish();
        }
        qDebug() << "m_scale =" << m.view->state().m_scale;
        qDebug() << "2. GestureFinished";
        takeBackBegunDrawing("1. Pinch GestureFinished rollback");
    }
}

// Closes a pinch whichever way it ended: frees the image, clears the flags, brings the view back
// and drops drawing marks, selection and rubber band.
void GestureWindow::pinchZoomFinish()
{
    qDebug() << "processPinchZoomFinish() - 1";
    GestureController& gs = *m.gestures;
    emit naviPlaceWanted();
    // The preview may still be visible here; its paintEvent accepts a null image until setShowView
    // hides it.
    gs.setCurrImageBack(nullptr);
    gs.setGestureActive(false);
    gs.setPinchZooming(false);
    gs.setPinchPreviewHeld(false);
    setShowView(true);
    gs.setPinchZoomJustFinished(true);
    DrawingEngine& e = m_reads->draw();
    for (bool& d : e.m_is_draw)
        d = false;
    emit selectionClears();
    // The band is reached through a pointer to the owner's pointer, because it may be made after
    // this object. Both levels can be null.
    if (m.band && *m.band)
        (*m.band)->hide();
    m.window->repaint();
    qDebug() << "processPinchZoomFinish() - E";
}

// Returns false and changes nothing unless an object gesture is active with exactly one object
// selected. Otherwise it commits angle, then size, clears the active flag so a second call does
// nothing, and asks for the release of pen 0.
bool GestureWindow::commitOnTouchEnd(int x, int y)
{
    GestureController& gs = *m.gestures;
    const SelectTool* tool = m.selection->state().m_selectTool.get();
    if (!gs.state().m_bGestureActive || !tool || tool->sel.size() != 1)
        return false;
    transformObjectUp(gs.state().m_gesture_angle);
    resizeObjectUp(gs.state().m_gesture_scale);
    gs.setGestureScale(1.0);
    gs.setGestureAngle(m.selection->state().m_selectTool->sel.m_apply_degree);
    gs.setGestureActive(false);
    emit releaseAt(0, x, y, false);
    return true;
}

void GestureWindow::takeBackBegunDrawing(const char* text)
{
    DrawingEngine& e = m_reads->draw();
    const GestureMath::TakeBack what =
        GestureMath::takeBack(e.tools.state().event_kind[0], e.store.m_nFPList_rollbackCnt);
    if (what == GestureMath::TakeBack::Nothing)
        return;
    if (what == GestureMath::TakeBack::Stroke) {
        qDebug() << text << "m_nFPList_rollbackCnt =" << e.store.m_nFPList_rollbackCnt
                 << "FPList_New[0].size = " << e.store.FPList_New[0].size();
        // Only a stroke has stored points to remove; a figure's preview exists just on the image
        // and goes with the redraw below.
        e.store.rollbackStroke();
    }
    // The redraw is asked for only at scale 1 or below.
    if (m.view->state().m_scale <= 1.0) {
        e.m_draw_boundary = false;
        emit selectionClears();
        emit redrawWanted(true, false);
    }
}

// Shows the object at scale s and angle a without changing the object itself: the selection gets
// the snapped angle and preview corners, and the frame is drawn over the restored page image.
void GestureWindow::transformObject(double s, double a)
{
    SelectTool& tool = m_reads->select();
    DrawingEngine& e = m_reads->draw();
    const int hv = m.hbar->value(), vv = m.vbar->value();
    const GestureMath::Frame f = GestureMath::transformFrame(tool.work_rt, m.view->state().m_scale, hv, vv, s);
    const double ang = GestureMath::snapAngle(GestureMath::normalizeAngle(a));
    tool.sel.m_apply_degree = ang;
    tool.sel.m_sel_angle = float(ang);
    // Clockwise from the top left, the same order resizeObjectUp uses for m_obj_after_pt.
    const QPoint corners[4] = {f.tl, QPoint(f.br.x(), f.tl.y()), f.br, QPoint(f.tl.x(), f.br.y())};
    for (int i = 0; i < 4; ++i)
        tool.previewCorners[i] = iUtil::RotatePoint(corners[i], ang, f.centre);
    tool.hasPreview = true;

    // The frame turns: wipe the square it can reach, and the last one.
    PinchValues& v = pinch();
    const QRect q = GestureMath::wipeSquare(f.tl, f.br);
    const QRect area = q.normalized().united(v.lastWipe).adjusted(-10, -10, 10, 10);
    // Half the square's diagonal, the furthest a corner gets from the centre, plus 4 for the pen.
    // A frame 300 by 400 gives a square of 401, half diagonal 283.6, and so 288.
    const int d = int(std::ceil(std::hypot(q.width(), q.height()) / 2)) + 4;
    const QRect reach(f.centre - QPoint(d, d), f.centre + QPoint(d, d));
    wipe(e, area.united(reach));
    {
        QPainter p(&e.m_curr_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QBrush(Qt::lightGray, Qt::SolidPattern), 2.0, Qt::SolidLine, e.tools.state().m_pen_cap,
                      e.tools.state().m_pen_join));
        // Moving the origin to the centre before rotating lets the frame be drawn symmetrically
        // about zero and turn about its own middle.
        p.translate(f.centre);
        p.rotate(ang);
        const int w = f.br.x() - f.tl.x(), h = f.br.y() - f.tl.y();
        p.drawRect(-(w / 2), -(h / 2), w, h);
    }
    m.window->update(area.united(reach));
    // The next step wipes this area too, so no part of the present frame remains when the object
    // shrinks or turns.
    v.lastWipe = area.united(reach);
}

void GestureWindow::transformObjectUp(double a)
{
    SelectTool& tool = m_reads->select();
    if (tool.sel.isEmpty())
        return;
    // The same steps as in transformObject, so the committed angle is the one last shown.
    const double ang = GestureMath::snapAngle(GestureMath::normalizeAngle(a));
    tool.sel.m_apply_degree = ang;
    tool.sel.m_sel_angle = float(ang);
    // Writes the angle with its undo entry and timeline record; nothing when
    // the object is gone or already has the angle.
    ++tool.busy; // the commit's own undo entry must not drop the selection
    ObjectEdits::commitRotateSingle(m_reads->draw(), tool.sel, ang);
    --tool.busy;
}

// Commits the size: works out the new corners from work_rt, writes them through ObjectEdits, then
// removes the frame and asks for a redraw. The corners are those of the unturned object; the angle
// is kept separately.
void GestureWindow::resizeObjectUp(double s)
{
    SelectTool& tool = m_reads->select();
    ObjectSelection& sel = tool.sel;
    DrawingEngine& e = m_reads->draw();
    const QRect& w = tool.work_rt;
    const QPoint c0 = w.center();
    const QRect n = GestureMath::resizedEdges(w, s);
    QPoint* after = sel.m_obj_after_pt;
    after[0] = n.topLeft();
    after[1] = QPoint(n.right(), n.top());
    after[2] = n.bottomRight();
    after[3] = QPoint(n.left(), n.bottom());
    // A turned object stays in place.
    const QPoint shift = iUtil::RotatePoint(QPoint(0, 0), sel.m_sel_angle, c0) -
                         iUtil::RotatePoint(QPoint(0, 0), sel.m_sel_angle, n.center());
    for (int k = 0; k < 4; ++k)
        after[k] += shift;
    // Raised for the same reason as in transformObjectUp, and lowered even when nothing was
    // selected.
    ++tool.busy;
    if (!sel.isEmpty())
        ObjectEdits::commitResizeSingle(e, sel);
    --tool.busy;
    const int hv = m.hbar->value(), vv = m.vbar->value();
    // n is already scaled, hence the factor 1.0 here; passing s would scale twice.
    const GestureMath::Frame f = GestureMath::transformFrame(n, m.view->state().m_scale, hv, vv, 1.0);
    wipe(e, QRect(f.tl, f.br));
    tool.hasPreview = false;
    emit redrawWanted(true, false);
    // Tested again because a slot of redrawWanted or the commit may have emptied the selection.
    if (!sel.isEmpty()) {
        qDebug() << "bbb - call GestureResizeObject_Up()";
        emit selectionFrameWanted();
    }
    m.render->setViewChanged(true);
    m.render->setPageModified(true);
}
