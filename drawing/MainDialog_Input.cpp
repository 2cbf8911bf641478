// Routing of the window's mouse, touch and tablet events into the pointer
// pipeline, each with its pen index. Touch-made mouse events are dropped, so a
// finger acts once.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/TouchInput.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTapAndHoldGesture>
#include <QTouchEvent>

namespace
{

constexpr int kMaxTouchPoints = 10;
constexpr int kTapAndHoldStill = 20;
constexpr int kDoubleClickStill = 20;
constexpr int kTapAndHoldMenuStill = 35;

bool isTabletEvent(QEvent::Type t)
{
    return t == QEvent::TabletPress || t == QEvent::TabletMove || t == QEvent::TabletRelease;
}

bool isTouchEvent(QEvent::Type t)
{
    return t == QEvent::TouchBegin || t == QEvent::TouchUpdate || t == QEvent::TouchEnd;
}

bool isMouseEvent(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease ||
           t == QEvent::MouseButtonDblClick;
}

bool isFreeOrBrushKind(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

bool consume(QEvent* e)
{
    e->ignore();
    return true;
}

} // namespace

bool Note_MainDialog::IsTouchOnButtonOrWidget(int x, int y)
{
    TouchHitTest test;
    // Panels whose classes other parts of the program add register by name.
    static const char* const kPanels[] = {"MenuWidget",
                                          "PDFLoadWidget",
                                          "ImageLoadWidget",
                                          "PageExportWidget",
                                          "PageListQmlWidget",
                                          "ConfigWidget",
                                          "InfoWidget",
                                          "FolderWidget",
                                          "UseEnvWidget",
                                          "ContentsSetWidget",
                                          "ContentsUploadSetWidget",
                                          "ContentsUploadWidget",
                                          "OptionWidget",
                                          "LanguageWidget",
                                          "NaviWidget",
                                          "LoginWidget",
                                          "NotifyWidget",
                                          "CamPreviewWidget",
                                          "RecordSelectWidget",
                                          "RecordSelectWidgetNew",
                                          "ZoomSelectWidget",
                                          "ToolWidget",
                                          "ImageSelectWidget",
                                          "AddMenuWidget",
                                          "RightMenuWidget",
                                          "FloatingWidget",
                                          "CaptureFloatingWidgetNew"};
    for (const char* name : kPanels)
        test.widgets.append(Panel(QLatin1String(name)));
    test.widgets << PageWidget << BgWidget3 << BgWidget_Disp_Rotate;
    for (int i = 0; i < 5; ++i)
        test.widgets << PenWidgetNew[i] << FigureWidgetNew[i] << EraseWidgetNew[i] << ColorWidgetNew[i];
    test.widgets << ZoomSelectWidgetNew << ToolWidgetNew << RedoWidget << RightMenuWidgetNew
                 << RightMenuWidgetNew2;
    test.widgets << FloatingWidgetNew << HorizontalWidget << HorizontalWidget2 << BottomToolbarWidget;
    for (Note_MultiWriteBtnsWidgetNew* bar : MultiWriteBtnsWidgetNew)
        test.widgets << bar;
    if (ui)
        test.widgets << ui->verticalScrollBar << ui->horizontalScrollBar << ui->Btn_MultiCloseL
                     << ui->Btn_MultiCloseR;
    for (QWidget* w : ObjectGuideWidgets())
        test.widgets << w;

    // A visible spotlight takes every touch outside its bright spot, a blind
    // every touch off itself; a geometry tool the touches on its shape.
    test.extra.append(
        [this](QPoint p) { return SpotWidget && SpotWidget->isVisible() && !SpotWidget->IsPointInSpot(p); });
    test.extra.append([this](QPoint p) {
        return BlindWidget && BlindWidget->isVisible() && !BlindWidget->IsPointInBlind(p);
    });
    const GeometryToolWindow* tools[] = {m_ToolDlg_Ruler, m_ToolDlg_Compass, m_ToolDlg_Protractor};
    for (const GeometryToolWindow* tool : tools)
        test.extra.append(
            [tool](QPoint p) { return tool && tool->isVisible() && tool->containsGlobalMask(p); });
    return test.hits(QPoint(x, y));
}

bool Note_MainDialog::eventFilter(QObject* watched, QEvent* ev)
{
    if (ui && (watched == ui->horizontalScrollBar || watched == ui->verticalScrollBar)) {
        ScrollBarEvent(watched, ev);
        return false;
    }
    if (watched != this)
        return QDialog::eventFilter(watched, ev);

    const QEvent::Type t = ev->type();
    if (t == QEvent::TabletPress && !m_pointer.state().m_bTouchFlag) {
        auto* te = static_cast<QTabletEvent*>(ev);
        qDebug() << "<A> XXX | eventFilter | QEvent::TabletPress | m_bTabletEvent : "
                 << m_pointer.state().m_bTabletEvent << " | m_bTouchFlag :" << m_pointer.state().m_bTouchFlag;
        if (te->button() == Qt::LeftButton && !IsTouchOnButtonOrWidget(te->pos().x(), te->pos().y()))
            Widget_Clear_check(te->pos());
    }
    if (t == QEvent::MouseButtonPress && ProgressCancelPressed(static_cast<QMouseEvent*>(ev)))
        return true;
    NoteTouchStartAndEnd(t);

    // The touch screen and the tablet pen exclude each other.
    if (isTabletEvent(t) && m_pointer.state().m_bTouchFlag)
        return consume(ev);
    if (isTouchEvent(t) && m_pointer.state().m_bTabletEvent)
        return consume(ev);
    if (isMouseEvent(t) && m_pointer.state().m_bTouchFlag)
        return consume(ev);

    NoteDoubleClick(ev);
    if (isTouchEvent(t))
        TrackTaps(static_cast<QTouchEvent*>(ev));
    if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::WindowStateChange)
        WindowChangeEvent(ev);
    return HoldInputDuringGesture(ev);
}

// The progress popup's cancel link is pressed through the window.
bool Note_MainDialog::ProgressCancelPressed(QMouseEvent* me)
{
    if (!ProgressWidget2 || !ProgressWidget2->isVisible())
        return false;
    const QPoint p = me->pos();
    qDebug() << "call (Note_MainDialog eventFilter) QEvent::MouseButtonPress | mpos : " << p
             << " | g_pos : " << me->globalPos();
    const QRect popup = ProgressWidget2->geometry();
    const QLabel* cancel = ProgressWidget2->GetCancelLabel();
    if (!cancel || !cancel->isVisible() || !popup.contains(p) ||
        !cancel->geometry().translated(popup.topLeft()).contains(p))
        return false;
    qDebug() << "===> Progress Widget cancel clicked ~";
    View().setExportCancel(true);
    OptProgressWidgetCancel();
    return true;
}

void Note_MainDialog::NoteTouchStartAndEnd(QEvent::Type t)
{
    if (t == QEvent::TouchBegin && !m_pointer.state().m_bTabletEvent)
        m_pointer.setTouch(true);
    if (t == QEvent::TouchEnd) {
        qDebug() << "eventFilter QEvent::TouchEnd";
        m_pointer.setTouch(false);
        // An object gesture the fingers left unfinished is committed.
        const QPoint cur = Draw().m_cur_point[0];
        CommitObjectGestureOnTouchEnd(cur.x(), cur.y());
    }
}

// A still double click on the floating bar's page starts the bar's double tap.
void Note_MainDialog::NoteDoubleClick(QEvent* ev)
{
    if (ev->type() == QEvent::MouseMove)
        m_pointer.setAtDoubleTapPoint(static_cast<QMouseEvent*>(ev)->pos() == m_pointer.state().m_dtab_pos);
    if (ev->type() != QEvent::MouseButtonDblClick)
        return;
    const QPoint q = static_cast<QMouseEvent*>(ev)->pos();
    qDebug() << "=============>QEvent::MouseButtonDblClick" << Draw().m_nMoveDistance;
    if (FloatingWidgetNew && FloatingWidgetNew->isVisible() && Config().floating_move &&
        Draw().m_nMoveDistance < kDoubleClickStill) {
        m_pointer.setMouseDoubleClick(true);
        m_pointer.setAtDoubleTapPoint(true);
        StopFloatingGlide();
        SetDoubleTabState(q, true);
    }
}

// While two fingers work the page or an object, the band stays away and
// touch input (and the mouse made from it) is held back.
bool Note_MainDialog::HoldInputDuringGesture(QEvent* ev)
{
    const QEvent::Type t = ev->type();
    if (isTouchEvent(t)) {
        if (Gestures().state().m_bGestureActive) {
            if (m_rubberBand)
                m_rubberBand->hide();
            return consume(ev);
        }
        ev->accept();
    }
    if (isMouseEvent(t)) {
        auto* me = static_cast<QMouseEvent*>(ev);
        const bool fromTouch = me->source() == Qt::MouseEventSynthesizedBySystem;
        if (fromTouch && me->button() != Qt::RightButton && !Draw().m_draw_boundary)
            return consume(ev);
        ev->accept();
        if (Gestures().state().m_bGestureActive && fromTouch) {
            if (m_rubberBand)
                m_rubberBand->hide();
            return consume(ev);
        }
    }
    return false;
}

bool Note_MainDialog::event(QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (m_pointer.state().m_bTabletEvent) {
            ev->ignore();
            return true;
        }
        HandleTouchPoints(static_cast<QTouchEvent*>(ev));
        return true;
    case QEvent::Gesture: {
        auto* ge = static_cast<QGestureEvent*>(ev);
        if (auto* g = static_cast<QTapAndHoldGesture*>(ge->gesture(Qt::TapAndHoldGesture)))
            TapAndHold(g);
        RouteGesture(ge);
        return true;
    }
    default:
        return QDialog::event(ev);
    }
}

void Note_MainDialog::TapAndHold(QTapAndHoldGesture* g)
{
    if (!m_pointer.state().m_bTouchFlag && !m_pointer.state().m_bTabletEvent)
        return;
    qDebug() << "!!!! TapAndHoldGesture ";
    // The gesture reports where it began on the screen; the menu opens in the view.
    const QPoint p = mapFromGlobal(g->position().toPoint());
    DrawingEngine& e = Draw();
    if (g->state() == Qt::GestureStarted) {
        m_pointer.setTapAndHold(true);
    } else if (g->state() == Qt::GestureFinished) {
        qDebug() << "1. m_isTapAndHoldGesture =" << m_pointer.state().m_isTapAndHoldGesture
                 << e.m_nMoveDistance;
        qDebug() << "2. m_isClear =" << m_pointer.state().m_isClear;
        m_pointer.setTapAndHoldDistance(e.m_nMoveDistance);
        if (m_pointer.state().m_isTapAndHoldGesture && e.m_nMoveDistance < kTapAndHoldStill) {
            // The dot or figure the long press began is not wanted.
            if (e.TakeBackPen0() && View().state().m_scale <= 1.0)
                SelectListClear();
            if (!m_pointer.state().m_bTouchFlag) {
                // A long press of the tablet pen opens the menu at once; a
                // finger opens it when it is lifted.
                m_pointer.setClear(false);
                CloseOpenSubButtons(p);
                if (!m_pointer.state().m_isClear)
                    OptRightMenu(p);
                m_pointer.setTapAndHold(false);
            }
        }
        e.m_nMoveDistance = 0;
    }
}

void Note_MainDialog::TrackTaps(QTouchEvent* ev)
{
    const bool barShown = FloatingWidgetNew && FloatingWidgetNew->isVisible();
    for (const QTouchEvent::TouchPoint& tp : ev->touchPoints()) {
        const QPoint p(int(tp.pos().x()), int(tp.pos().y()));
        if (ev->type() == QEvent::TouchBegin) {
            DoubleTapBegin(p.x(), p.y());
        } else if (ev->type() == QEvent::TouchUpdate) {
            if (barShown && m_tapRecord)
                m_tapRecord->moved();
        } else if (barShown && m_tapRecord) {
            m_tapRecord->released(p);
            qDebug() << "9. m_pReleasePos = " << p;
        }
    }
}

void Note_MainDialog::HandleTouchPoints(QTouchEvent* ev)
{
    DrawingEngine& e = Draw();
    const QList<QTouchEvent::TouchPoint>& points = ev->touchPoints();
    int handled = 0;
    for (const QTouchEvent::TouchPoint& tp : points) {
        const int x = int(tp.pos().x());
        const int y = int(tp.pos().y());
        if (tp.state() == Qt::TouchPointPressed && IsTouchOnButtonOrWidget(x, y))
            continue;
        if (handled >= kMaxTouchPoints)
            break;
        switch (tp.state()) {
        case Qt::TouchPointPressed: {
            const int pen = m_touchSlots->take(tp.id());
            qDebug() << "99-1. TouchPointPressed"
                     << "touchPoints.size() = " << points.size();
            m_pointer.setClear(false);
            CloseOpenSubButtons(QPoint(x, y));
            if (!m_pointer.state().m_isClear)
                MousePressOpt(pen, x, y);
            ++handled;
            break;
        }
        case Qt::TouchPointMoved: {
            const int pen = m_touchSlots->find(tp.id());
            // Right after a pinch the fingers still moving draw nothing.
            if (Gestures().state().m_bPinchZoomJustFinished)
                e.m_is_draw[pen] = false;
            else
                MouseMoveOpt(pen, x, y);
            ++handled;
            break;
        }
        case Qt::TouchPointStationary:
            break;
        case Qt::TouchPointReleased:
            TouchPointReleased(tp.id(), x, y, points.size());
            ++handled;
            break;
        default:
            ++handled;
            break;
        }
    }
    if (ev->type() == QEvent::TouchEnd || ev->type() == QEvent::TouchCancel)
        m_pointer.setTouch(false);
    ev->accept();
}

// A finger lifted: a still tap and hold opens the right menu, the stroke
// ends, and a double tap on the floating bar moves it there.
void Note_MainDialog::TouchPointReleased(int id, int x, int y, int pointCount)
{
    DrawingEngine& e = Draw();
    qDebug() << "TouchPointReleased -> m_nTapAndHoldDistance :" << m_pointer.state().m_nTapAndHoldDistance;
    if (m_pointer.state().m_isTapAndHoldGesture) {
        if (m_pointer.state().m_nTapAndHoldDistance < kTapAndHoldMenuStill) {
            m_pointer.setClear(false);
            CloseOpenSubButtons(QPoint(x, y));
            if (!m_pointer.state().m_isClear)
                OptRightMenu(QPoint(x, y));
            m_pointer.setTapAndHoldDistance(0);
        }
        m_pointer.setTapAndHold(false);
    }
    const int pen = m_touchSlots->find(id);
    qDebug() << "99-2. TouchPointReleased"
             << "touchPoints.size() = " << pointCount;
    if (Gestures().state().m_bPinchZoomJustFinished)
        e.m_is_draw[pen] = false;
    else
        MouseReleaseOpt(pen, x, y);
    qDebug() << "m_bMouseEvent22 ==> " << m_pointer.state().m_bMouseEvent22;
    if (pointCount == 1) {
        m_touchSlots->freeAll();
        Gestures().setPinchZoomJustFinished(false);
    } else {
        m_touchSlots->free(pen);
    }
    e.m_bTouchReleased = true;
    if (m_pointer.state().m_is_mdouble_click) {
        if (Config().floating_move) {
            StopFloatingGlide();
            DoubleTabMoveFloatingMenu(x, y, true);
            qDebug() << "==> Qt::TouchPointReleased | Menu moved";
        }
        m_pointer.setMouseDoubleClick(false);
    }
}

void Note_MainDialog::mousePressEvent(QMouseEvent* ev)
{
    if (m_pointer.state().m_bTabletEvent)
        return;
    m_pointer.setMouseEvent22(true);
    const Qt::MouseButton b = ev->button();
    if (b != Qt::LeftButton && b != Qt::MiddleButton)
        return;
    DrawingEngine& e = Draw();
    if (b == Qt::MiddleButton || m_pointer.state().m_bSpacePressed) {
        // A temporary hand tool, only where there is something to scroll.
        if (!ui || (!ui->horizontalScrollBar->isVisible() && !ui->verticalScrollBar->isVisible()))
            return;
        m_pointer.setSavedEventKind(e.tools.state().event_kind[0]);
        e.tools.setKind(0, ekMoveAll);
        setCursor(m_cursors.set().m_cursorSizeAll);
    }
    m_pointer.setLastMousePress(ev->pos());
    Widget_Clear_check(ev->pos());
    qDebug() << "2. m_isClear" << m_pointer.state().m_isClear;
    if (m_pointer.state().m_isClear)
        return;
    m_pointer.setTouchIndex(0);
    MousePressOpt(0, ev->pos().x(), ev->pos().y());
    if (View().state().m_bTempZooming)
        m_pointer.setMouseHeld(true);
}

void Note_MainDialog::mouseMoveEvent(QMouseEvent* ev)
{
    if (m_pointer.state().m_bTabletEvent) {
        // A mouse move made from the pen marks where the pen is, so the pen
        // move to the same pixel is dropped.
        m_pointer.setTabletPrevPos(QPointF(ev->pos()));
        return;
    }
    m_pointer.setMouseEvent22(true);
    if (!m_pointer.state().m_isClear)
        MouseMoveOpt(m_pointer.state().touchidx, ev->pos().x(), ev->pos().y());
}

void Note_MainDialog::MoveBarToDoubleClick(QPoint p)
{
    if (m_pointer.state().m_is_mdouble_click && m_pointer.state().m_bAtDoubleTapPoint &&
        Config().floating_move) {
        qDebug() << "call eventFilter | mouse Qt::LeftButton | m_is_mdouble_click : true | "
                    "Config().floating_move : true";
        StopFloatingGlide();
        DoubleTabMoveFloatingMenu(p.x(), p.y(), true);
    }
    if (!m_pointer.state().m_bTouchFlag) {
        m_pointer.setMouseDoubleClick(false);
        qDebug() << "=>mouseReleaseEvent | m_is_double_tab_state => false | m_is_mdouble_click => false";
    }
}

void Note_MainDialog::mouseReleaseEvent(QMouseEvent* ev)
{
    const Qt::MouseButton b = ev->button();
    if (m_pointer.state().m_bTabletEvent) {
        if (b == Qt::RightButton) {
            // The pen's side button: a still press undoes the pen's last stroke
            // through the bar in use, then opens the context menu.
            qDebug() << "2. mouseReleaseEvent Tablet true RightButton true";
            DrawingEngine& e = Draw();
            if (e.m_nMoveDistance < kDoubleClickStill) {
                if (isFreeOrBrushKind(e.tools.state().event_kind[0])) {
                    m_pointer.setUndoCheck(false);
                    const int loc = Config().menu_location;
                    if (loc >= 1 && loc <= 4 && HorizontalWidget)
                        HorizontalWidget->KeyBtnClick(6);
                    else if (loc == 5 && FloatingWidgetNew)
                        FloatingWidgetNew->KeyBtnClick(6);
                    m_pointer.setUndoCheck(true);
                }
                m_pointer.setClear(false);
                CloseOpenSubButtons(ev->pos());
                if (!m_pointer.state().m_isClear) {
                    qDebug() << "m_bTabletEvent : true | before call OptRightMenu";
                    OptRightMenu(ev->pos());
                }
            }
            e.m_nMoveDistance = 0;
            m_pointer.setTapAndHoldDistance(0);
        } else {
            qDebug() << "1. mouseReleaseEvent Tablet true LeftButton true"
                     << m_pointer.state().m_is_mdouble_click << m_pointer.state().m_bAtDoubleTapPoint;
            MoveBarToDoubleClick(ev->pos());
        }
        return;
    }
    if (b == Qt::LeftButton || b == Qt::MiddleButton) {
        qDebug() << "1. Qt::LeftButton, mouseReleaseEvent";
        if (m_pointer.state().m_isClear)
            return;
        MouseReleaseOpt(m_pointer.state().touchidx, ev->pos().x(), ev->pos().y());
        m_pointer.setMouseHeld(false);
        FinishZoomAfterHeldPress();
        DrawingEngine& e = Draw();
        if ((b == Qt::MiddleButton || m_pointer.state().m_bSpacePressed) &&
            e.tools.state().event_kind[0] == ekMoveAll) {
            e.tools.setKind(0, m_pointer.state().m_savedEventKind);
            OptSetCursor();
        }
        MoveBarToDoubleClick(ev->pos());
        if (m_pointer.state().m_bCountDownEnd) {
            qDebug() << "Apply Before Cursor ... First Mouse Release From CountDown End";
            m_pointer.setCountDownEnd(false);
            RestoreCountDownCursor();
        }
    } else if (b == Qt::RightButton) {
        DrawingEngine& e = Draw();
        qDebug() << "mouseReleaseEvent : right button~~~" << e.m_bTouchReleased << e.m_nMoveDistance;
        if (!e.m_bTouchReleased && e.m_bMouseEventOptFlag && !m_pointer.state().m_bTouchFlag) {
            qDebug() << "1. Qt::RightButton, mouseReleaseEvent";
            m_pointer.setClear(false);
            CloseOpenSubButtons(ev->pos());
            if (!m_pointer.state().m_isClear)
                OptRightMenu(ev->pos());
        }
        e.m_bTouchReleased = false;
    }
    m_pointer.setMouseEvent22(false);
}

void Note_MainDialog::mouseDoubleClickEvent(QMouseEvent* ev)
{
    // The press before it has already reached the page; pressing again would
    // leave a third dot that no double-tap undo takes back.
    ev->accept();
}

void Note_MainDialog::keyReleaseEvent(QKeyEvent* ev)
{
    if (!(ev->modifiers() & Qt::ControlModifier))
        m_pointer.setCtrlPressed(false);
    QDialog::keyReleaseEvent(ev);
}
