// Two-finger gestures on the page: pinch zoom with its preview, pan and
// swipe, and scaling and turning one selected object.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "pages/gestures/GestureMath.h"
#include "pages/objects/ObjectEdits.h"
#include "pages/objects/SelectTool.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QGestureEvent>
#include <QPainter>
#include <QPanGesture>
#include <QPinchGesture>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>

#include <cmath>

struct PinchValues : GestureMath::PinchValues {
};

namespace
{

// Shows the pinch preview over the view, under every panel of the window.
class PinchPreview : public QWidget
{
public:
    explicit PinchPreview(Note_MainDialog* w) : QWidget(w), m_w(w)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QImage* src = m_w->Gestures().state().m_p_curr_image_back.get();
        if (src && !src->isNull())
            p.drawImage(rect(), *src, m_w->Gestures().state().m_pinch_src_rect);
        p.drawEllipse(m_w->Gestures().state().m_pinch_dot, 2, 2);
    }

private:
    Note_MainDialog* m_w;
};

PinchValues& pinch(Note_MainDialog& w)
{
    if (!w.Gestures().state().m_pinch)
        w.Gestures().setPinch(std::make_shared<PinchValues>());
    return *w.Gestures().state().m_pinch;
}

bool isFigureKind(int k)
{
    return (k >= 5 && k <= 13) || k == 39 || (k >= 45 && k <= 48);
}

void objectGestureStep(Note_MainDialog& w, QPinchGesture* g)
{
    SelectTool& tool = w.Select();
    ObjectSelection& sel = tool.sel;
    DrawingEngine& e = w.Draw();
    if (g->state() == Qt::GestureStarted) {
        e.m_back_image = e.m_curr_image;
        const QPoint tl = sel.m_obj_after_pt[0], br = sel.m_obj_after_pt[2];
        tool.work_rt = QRect(tl.x(), tl.y(), std::abs(br.x() - tl.x()), std::abs(br.y() - tl.y()));
        w.Gestures().setGestureAngle(sel.m_apply_degree);
        w.Gestures().setGestureScale(1.0);
        pinch(w).lastWipe = QRect();
    }
    const auto changed = g->changeFlags();
    if (changed & (QPinchGesture::ScaleFactorChanged | QPinchGesture::RotationAngleChanged)) {
        w.Gestures().setGestureActive(true);
        w.Gestures().setGestureAngle(w.Gestures().state().m_gesture_angle +
                                     (g->rotationAngle() - g->lastRotationAngle()));
        w.Gestures().setGestureScale(g->totalScaleFactor());
        w.GestureTransformObject(w.Gestures().state().m_gesture_scale, w.Gestures().state().m_gesture_angle);
    }
    if (g->state() == Qt::GestureFinished) {
        w.GestureTransformObject_Up(w.Gestures().state().m_gesture_angle);
        w.GestureResizeObject_Up(w.Gestures().state().m_gesture_scale);
        w.Gestures().setGestureScale(1.0);
        w.Gestures().setGestureAngle(sel.m_apply_degree);
        w.Gestures().setGestureActive(false);
        if (!sel.isEmpty()) {
            e.m_draw_boundary = false;
            w.SelectListClear();
            w.RedrawFromEventData(true, false);
        }
        qDebug() << "1. GestureFinished";
    }
}

// Puts the clean page back over a window area of the view.
void wipe(DrawingEngine& e, const QRect& area)
{
    if (area.isEmpty() || e.m_back_image.isNull() || e.m_curr_image.isNull())
        return;
    const QRect r = area.normalized().intersected(e.m_curr_image.rect());
    QPainter p(&e.m_curr_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), e.m_back_image, r);
}

} // namespace

void Note_MainDialog::SetShowView(bool show)
{
    PageRender().setShowView(show);
    if (show) {
        if (Gestures().state().m_pinchPreview)
            Gestures().state().m_pinchPreview->hide();
        return;
    }
    if (!Gestures().state().m_pinchPreview)
        Gestures().setPinchPreview(new PinchPreview(this));
    QWidget* preview = Gestures().state().m_pinchPreview;
    preview->setGeometry(rect());
    preview->lower();
    preview->show();
    preview->repaint();
}

void Note_MainDialog::PanStep(int stateValue, QPointF delta)
{
    const auto state = Qt::GestureState(stateValue);
    if (state == Qt::GestureStarted) {
        Gestures().setPanStarted(true);
        Gestures().setPanSum(QPointF());
    } else {
        Gestures().setPanSum(Gestures().state().m_pan_sum + delta);
        Draw().CutPointerInput();
    }
    if (GestureMath::panReached(Gestures().state().m_pan_sum))
        Gestures().setPanMode(true);
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    const bool ended = state == Qt::GestureFinished || state == Qt::GestureCanceled;
    if (!ended && Gestures().state().m_bPanMode && (hb->isVisible() || vb->isVisible())) {
        // The page follows the fingers the way the hand tool drags it.
        if (hb->isVisible())
            hb->setValue(hb->value() - int(View().state().m_scale * delta.x()));
        if (vb->isVisible())
            vb->setValue(vb->value() - int(View().state().m_scale * delta.y()));
    }
    if (ended && Gestures().state().m_bPanStarted) {
        Gestures().setPanMode(false);
        Gestures().setPanStarted(false);
        Draw().CutPointerInput();
        TakeBackBegunDrawing("2. Pan GestureFinished rollback");
        if (!hb->isVisible() && !vb->isVisible() && state == Qt::GestureFinished) {
            const int dir = GestureMath::swipeDirection(Gestures().state().m_pan_sum);
            if (dir < 0)
                ui->Btn_PrePage->click();
            else if (dir > 0)
                ui->Btn_PostPage->click();
        }
    }
}

void Note_MainDialog::RouteGesture(QGestureEvent* ge)
{
    auto* pg = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture));
    auto* pan = static_cast<QPanGesture*>(ge->gesture(Qt::PanGesture));
    if (pg && GestureMath::pinchLeavesDeadBand(pg->totalScaleFactor()) && !Gestures().state().m_bPinchMode &&
        !Gestures().state().m_bPanMode) {
        Gestures().setPinchMode(true);
        Gestures().setPinchBegin(true);
    }
    DrawingEngine& e = Draw();
    const int k = e.tools.state().event_kind[0];
    const int selected = Selection().state().m_selectTool ? Selection().state().m_selectTool->sel.size() : 0;
    if ((k == ekSelect || !Config().UseMultiWrite) && selected == 0) {
        if (Gestures().state().m_bPinchMode && !Gestures().state().m_bPanMode)
            processPinchZoom(ge);
        else if (!Gestures().state().m_bPinchMode && pan)
            PanStep(pan->state(), pan->delta());
    }
    if ((k == ekSelect || k == ekMove) && selected == 1 && pg) {
        if (k == ekMove)
            e.tools.setKind(0, ekSelect);
        objectGestureStep(*this, pg);
    }
    ge->accept();
}

void Note_MainDialog::processPinchZoom(QGestureEvent* ge)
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
    PinchZoomStep(g->state(), int(g->changeFlags()), g->totalScaleFactor(), g->centerPoint(),
                  g->lastCenterPoint());
}

void Note_MainDialog::PinchZoomStep(int state, int flags, double total, QPointF centre, QPointF lastCentre)
{
    PinchValues& v = pinch(*this);
    DrawingEngine& e = Draw();
    const auto st = Qt::GestureState(state);
    if (st == Qt::GestureUpdated && (flags & QPinchGesture::CenterPointChanged))
        v.centreShift += GestureMath::centreStep(centre, lastCentre, total * v.factorBase);

    if (st == Qt::GestureStarted || Gestures().state().m_bPinchBegin) {
        Gestures().setPinchBegin(false);
        qDebug() << "pinch gesture:" << st << View().state().m_scale << e.m_curr_image.size()
                 << View().state().m_bTempZooming;
        if (View().state().m_bTempZooming && Gestures().state().m_p_curr_image_back) {
            // The last pinch's zoom still renders: go on from its preview.
            v.factorBase = View().state().m_scale / v.startScale;
        } else {
            Gestures().setCurrImageBack(std::make_unique<QImage>(e.m_curr_image));
            v.startScale = View().state().m_scale;
            v.factorBase = 1.0;
            const QPointF c = centre;
            v.centre = mapFromGlobal(QPoint(int(c.x()), int(c.y())));
            v.startScroll = (View().state().m_scale > 1.0 || Board().state().m_curr_note.page_option == 1)
                                ? QPoint(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value())
                                : QPoint();
        }
        v.centreShift = QPointF();
        return;
    }

    if (st == Qt::GestureUpdated && (flags & QPinchGesture::ScaleFactorChanged)) {
        Draw().CutPointerInput();
        if (!Gestures().state().m_p_curr_image_back) {
            qDebug() << "pinch gesture:" << st << "m_p_curr_image_back == NULL";
            return;
        }
        Gestures().setGestureActive(true);
        Gestures().setPinchZooming(true);
        Gestures().setPinchPreviewHeld(true);
        Gestures().setPinchZoomJustFinished(false);
        Gestures().setPinchDot(v.centre);
        const double f = GestureMath::previewFactor(v, total);
        Gestures().setPinchSrcRect(
            GestureMath::previewSource(Gestures().state().m_pinch_dot, v.centreShift, f, size()));
        SetShowView(false);
        repaint();
        return;
    }

    if (st == Qt::GestureFinished || st == Qt::GestureCanceled) {
        Gestures().setPinchMode(false);
        Gestures().setPinchBegin(false);
        Gestures().setPanStarted(false);
        Draw().CutPointerInput();
        qDebug() << "pinch gesture:" << st << total;
        if (st == Qt::GestureCanceled) {
            // A cancelled pinch zooms nothing.
            processPinchZoomFinish();
            return;
        }
        const GestureMath::PinchEnd end = GestureMath::pinchEnd(v, total);
        if (end.same) {
            qDebug() << "same scale as start:" << end.scale;
            processPinchZoomFinish();
        } else if (end.scale > 1.0) {
            qDebug() << "processPinchZoom(): before ZoomByScale():" << v.startScale << end.scale
                     << v.startScroll << end.scroll;
            Gestures().setPinchPreviewHeld(false);
            ZoomByScale(float(end.scale), true, end.scroll.x(), end.scroll.y(), false);
        } else {
            SetShowView(true);
            ZoomByScale(1.0f, false, 0, 0, true);
            if (!View().state().m_bTempZooming)
                processPinchZoomFinish();
        }
        qDebug() << "m_scale =" << View().state().m_scale;
        qDebug() << "2. GestureFinished";
        TakeBackBegunDrawing("1. Pinch GestureFinished rollback");
    }
}

void Note_MainDialog::processPinchZoomFinish()
{
    qDebug() << "processPinchZoomFinish() - 1";
    ChangeNaviPosition();
    Gestures().setCurrImageBack(nullptr);
    Gestures().setGestureActive(false);
    Gestures().setPinchZooming(false);
    Gestures().setPinchPreviewHeld(false);
    SetShowView(true);
    Gestures().setPinchZoomJustFinished(true);
    DrawingEngine& e = Draw();
    for (bool& d : e.m_is_draw)
        d = false;
    SelectListClear();
    if (m_rubberBand)
        m_rubberBand->hide();
    repaint();
    qDebug() << "processPinchZoomFinish() - E";
}

bool Note_MainDialog::CommitObjectGestureOnTouchEnd(int x, int y)
{
    if (!Gestures().state().m_bGestureActive || !Selection().state().m_selectTool ||
        Selection().state().m_selectTool->sel.size() != 1)
        return false;
    GestureTransformObject_Up(Gestures().state().m_gesture_angle);
    GestureResizeObject_Up(Gestures().state().m_gesture_scale);
    Gestures().setGestureScale(1.0);
    Gestures().setGestureAngle(Selection().state().m_selectTool->sel.m_apply_degree);
    Gestures().setGestureActive(false);
    MouseReleaseOpt(0, x, y);
    return true;
}

void Note_MainDialog::TakeBackBegunDrawing(const char* text)
{
    DrawingEngine& e = Draw();
    const int k = e.tools.state().event_kind[0];
    if ((k == ekFree || k == ekBrush) && e.store.m_nFPList_rollbackCnt >= 1) {
        qDebug() << text << "m_nFPList_rollbackCnt =" << e.store.m_nFPList_rollbackCnt
                 << "FPList_New[0].size = " << e.store.FPList_New[0].size();
        e.store.rollbackStroke();
    } else if (!isFigureKind(k)) {
        return;
    }
    if (View().state().m_scale <= 1.0) {
        e.m_draw_boundary = false;
        SelectListClear();
        RedrawFromEventData(true, false);
    }
}

void Note_MainDialog::GestureTransformObject(double s, double a)
{
    SelectTool& tool = Select();
    DrawingEngine& e = Draw();
    const int hv = ui->horizontalScrollBar->value(), vv = ui->verticalScrollBar->value();
    const GestureMath::Frame f = GestureMath::transformFrame(tool.work_rt, View().state().m_scale, hv, vv, s);
    const double ang = GestureMath::snapAngle(GestureMath::normalizeAngle(a));
    tool.sel.m_apply_degree = ang;
    tool.sel.m_sel_angle = float(ang);
    const QPoint corners[4] = {f.tl, QPoint(f.br.x(), f.tl.y()), f.br, QPoint(f.tl.x(), f.br.y())};
    for (int i = 0; i < 4; ++i)
        tool.previewCorners[i] = iUtil::RotatePoint(corners[i], ang, f.centre);
    tool.hasPreview = true;

    // The frame turns: wipe the square it can reach, and the last one.
    PinchValues& v = pinch(*this);
    const QRect q = GestureMath::wipeSquare(f.tl, f.br);
    const QRect area = q.normalized().united(v.lastWipe).adjusted(-10, -10, 10, 10);
    const int d = int(std::ceil(std::hypot(q.width(), q.height()) / 2)) + 4;
    const QRect reach(f.centre - QPoint(d, d), f.centre + QPoint(d, d));
    wipe(e, area.united(reach));
    {
        QPainter p(&e.m_curr_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QBrush(Qt::lightGray, Qt::SolidPattern), 2.0, Qt::SolidLine, e.tools.state().m_pen_cap,
                      e.tools.state().m_pen_join));
        p.translate(f.centre);
        p.rotate(ang);
        const int w = f.br.x() - f.tl.x(), h = f.br.y() - f.tl.y();
        p.drawRect(-(w / 2), -(h / 2), w, h);
    }
    update(area.united(reach));
    v.lastWipe = area.united(reach);
}

void Note_MainDialog::GestureTransformObject_Up(double a)
{
    SelectTool& tool = Select();
    if (tool.sel.isEmpty())
        return;
    const double ang = GestureMath::snapAngle(GestureMath::normalizeAngle(a));
    tool.sel.m_apply_degree = ang;
    tool.sel.m_sel_angle = float(ang);
    // Writes the angle with its undo entry and timeline record; nothing when
    // the object is gone or already has the angle.
    ++tool.busy; // the commit's own undo entry must not drop the selection
    ObjectEdits::commitRotateSingle(Draw(), tool.sel, ang);
    --tool.busy;
}

void Note_MainDialog::GestureResizeObject_Up(double s)
{
    SelectTool& tool = Select();
    ObjectSelection& sel = tool.sel;
    DrawingEngine& e = Draw();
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
    ++tool.busy;
    if (!sel.isEmpty())
        ObjectEdits::commitResizeSingle(e, sel);
    --tool.busy;
    const int hv = ui->horizontalScrollBar->value(), vv = ui->verticalScrollBar->value();
    const GestureMath::Frame f = GestureMath::transformFrame(n, View().state().m_scale, hv, vv, 1.0);
    wipe(e, QRect(f.tl, f.br));
    tool.hasPreview = false;
    RedrawFromEventData(true, false);
    if (!sel.isEmpty()) {
        qDebug() << "bbb - call GestureResizeObject_Up()";
        DrawSelectObjectArea();
    }
    PageRender().setViewChanged(true);
    PageRender().setPageModified(true);
}
