/*
 * Turns touch, pen, mouse and key events of the window into presses, moves and releases of
 * numbered pens, and into menus, undos and jumps of the floating bar. filter sorts out which input
 * source counts and watches for double taps and window changes; event takes touches and gestures,
 * and the mouse methods take the rest. Flags in InputController tie them together: m_bTabletEvent
 * and m_bTouchFlag say who is at work, m_isClear says that a press was spent on closing a popup. A
 * press is offered to the popups first and reaches the page only if that flag is down afterwards.
 */
#include "drawing/window/WindowInput.h"

#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/InputSources.h"
#include "drawing/ToolCursors.h"
#include "drawing/TouchInput.h"
#include "drawing/window/WindowChanges.h"
#include "online/web/OnlineSession.h"
#include "pages/gestures/GestureController.h"
#include "pages/view/ViewController.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QRubberBand>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTapAndHoldGesture>
#include <QTouchEvent>

namespace
{

// The most touch points acted on in one touch event.
constexpr int kMaxTouchPoints = 10;
// A travel must stay below these limits to pass as still. The menu's limit is wider than that of
// the hold: a hold that travelled 25 keeps its stroke, being over 20, but still opens the menu
// when the finger lifts, being under 35.
constexpr int kTapAndHoldStill = 20;
constexpr int kDoubleClickStill = 20;
constexpr int kTapAndHoldMenuStill = 35;

bool isTouchEvent(QEvent::Type t)
{
    return inputsources::sourceOf(t) == inputsources::Source::Touch;
}

bool isMouseEvent(QEvent::Type t)
{
    return inputsources::sourceOf(t) == inputsources::Source::Mouse;
}

// The kinds whose last stroke a double tap or the pen's side button takes back; other tools are
// left alone.
bool isFreeOrBrushKind(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

// Tap times come from a monotonic clock: wall-clock digits jump at each minute.
qint64 tapClockMs()
{
    // The clock starts with the first call, so the values mean something only when compared with
    // each other.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool consume(QEvent* e)
{
    // True ends the event at the filter, while ignore leaves it marked as not accepted.
    e->ignore();
    return true;
}

} // namespace

WindowInput::WindowInput(WindowInputParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

// Tells whether a point belongs to a panel or guide and not to the page. The list is gathered anew
// at each call, since panels are built, shown and hidden all the time. A new panel that should
// keep touches off the page has to be added here.
bool WindowInput::touchOnPanel(int x, int y) const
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
    // Panels not built yet are hidden: no touch lands on them.
    for (const char* name : kPanels)
        test.widgets.append(m_reads->builtPanel(QLatin1String(name)));
    test.widgets << m_.pagePopup.made() << m_.cover3.made() << m_.rotateCover;
    for (int i = 0; i < 5; ++i)
        test.widgets << m_.pens[i].made() << m_.figures[i].made() << m_.erasers[i].made()
                     << m_.colours[i].made();
    test.widgets << m_.zoomPopup.made() << m_.toolPopup.made() << m_.redo.made() << m_.rightMenu.made()
                 << m_.rightMenu2.made();
    test.widgets << m_.floating << m_.docked << m_.docked2 << m_.bottomBar;
    for (const auto& bar : m_.writerBars)
        test.widgets << bar.made();
    if (const Ui::Note_MainDialog* ui = m_.ui)
        test.widgets << ui->verticalScrollBar << ui->horizontalScrollBar << ui->Btn_MultiCloseL
                     << ui->Btn_MultiCloseR;
    // The guides are asked for at each call, so those of the present moment count.
    for (QWidget* w : m_reads->objectGuides())
        test.widgets << w;

    // A visible spotlight takes every touch outside its bright spot, a blind
    // every touch off itself; a geometry tool the touches on its shape.
    test.extra.append([this](QPoint p) { return m_.spot.isShown() && !m_.spot->IsPointInSpot(p); });
    test.extra.append([this](QPoint p) { return m_.blind.isShown() && !m_.blind->IsPointInBlind(p); });
    const GeometryToolWindow* tools[] = {m_.ruler.made(), m_.compass.made(), m_.protractor.made()};
    // A geometry tool is tested by its mask and not by its rectangle, so touches beside the shape
    // but inside its window still draw. Tools not made yet are null and hit nothing.
    for (const GeometryToolWindow* tool : tools)
        test.extra.append(
            [tool](QPoint p) { return tool && tool->isVisible() && tool->containsGlobalMask(p); });
    return test.hits(QPoint(x, y));
}

// Has three answers: no value means the object is not one handled here, false lets the event go on
// to its object, and true ends it.
std::optional<bool> WindowInput::filter(QObject* watched, QEvent* ev)
{
    const Ui::Note_MainDialog* ui = m_.ui;
    if (ui && (watched == ui->horizontalScrollBar || watched == ui->verticalScrollBar)) {
        // The bar still gets its event, as the answer is false.
        m_.changes.scrollBarEvent(ev);
        return false;
    }
    if (watched != &m_.window)
        return std::nullopt;

    InputController& pointer = m_.pointer;
    const QEvent::Type t = ev->type();
    // A pen press closes the popups from here, unless a finger is down or the press lies on a
    // panel. The event is not ended by this; it runs on through the checks below.
    if (t == QEvent::TabletPress && !pointer.state().m_bTouchFlag) {
        auto* te = static_cast<QTabletEvent*>(ev);
        qDebug() << "<A> XXX | eventFilter | QEvent::TabletPress | m_bTabletEvent : "
                 << pointer.state().m_bTabletEvent << " | m_bTouchFlag :" << pointer.state().m_bTouchFlag;
        if (te->button() == Qt::LeftButton && !touchOnPanel(te->pos().x(), te->pos().y()))
            emit pressCheck(te->pos());
    }
    // Asked before sources are excluded, so the cancel link answers even while mouse input is
    // being held back.
    if (t == QEvent::MouseButtonPress && progressCancelPressed(static_cast<QMouseEvent*>(ev)))
        return true;
    // Has to come before the exclusion, which decides by the touch flag set here.
    noteTouchStartAndEnd(t);

    // An excluded event ends here, so it takes no part in the double click, tap or gesture checks
    // below.
    if (inputsources::excluded(t, pointer.state().m_bTouchFlag, pointer.state().m_bTabletEvent))
        return consume(ev);

    noteDoubleClick(ev);
    if (isTouchEvent(t))
        trackTaps(static_cast<QTouchEvent*>(ev));
    if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::WindowStateChange)
        m_.changes.windowChanged(ev);
    // Events that are neither touch nor mouse, the window's own changes among them, pass through
    // this with false.
    return holdInputDuringGesture(ev);
}

// The progress popup's cancel link is pressed through the window.
bool WindowInput::progressCancelPressed(QMouseEvent* me)
{
    if (!m_.progress.isShown())
        return false;
    const QPoint p = me->pos();
    qDebug() << "call (Note_MainDialog eventFilter) QEvent::MouseButtonPress | mpos : " << p
             << " | g_pos : " << me->globalPos();
    // The label's geometry is relative to the popup, so it is shifted by the popup's corner before
    // the test. With the popup at (300, 200), a label at (10, 50) is looked for at (310, 250).
    const QRect popup = m_.progress->geometry();
    const QLabel* cancel = m_.progress->GetCancelLabel();
    if (!cancel || !cancel->isVisible() || !popup.contains(p) ||
        !cancel->geometry().translated(popup.topLeft()).contains(p))
        return false;
    qDebug() << "===> Progress Widget cancel clicked ~";
    // Raised before the signal, so whoever answers it already finds the export cancelled.
    m_.view.setExportCancel(true);
    emit progressCancel();
    return true;
}

void WindowInput::noteTouchStartAndEnd(QEvent::Type t)
{
    // While the pen is in use a finger does not count as touch input.
    if (t == QEvent::TouchBegin && !m_.pointer.state().m_bTabletEvent)
        m_.pointer.setTouch(true);
    if (t == QEvent::TouchEnd) {
        qDebug() << "eventFilter QEvent::TouchEnd";
        // Lowered before the signal below. Only the event's type is known here, so the position
        // sent along is the engine's current point of pen 0.
        m_.pointer.setTouch(false);
        // An object gesture the fingers left unfinished is committed.
        const QPoint cur = m_reads->draw().m_cur_point[0];
        emit touchesEnd(cur.x(), cur.y());
    }
}

// A still double click on the floating bar's page starts the bar's double tap.
void WindowInput::noteDoubleClick(QEvent* ev)
{
    InputController& pointer = m_.pointer;
    // The bar jumps on release only if the mouse is on the very pixel of the double tap. One pixel
    // off clears the flag; coming back sets it again.
    if (ev->type() == QEvent::MouseMove)
        pointer.setAtDoubleTapPoint(static_cast<QMouseEvent*>(ev)->pos() == pointer.state().m_dtab_pos);
    if (ev->type() != QEvent::MouseButtonDblClick)
        return;
    const QPoint q = static_cast<QMouseEvent*>(ev)->pos();
    DrawingEngine& e = m_reads->draw();
    qDebug() << "=============>QEvent::MouseButtonDblClick" << e.m_nMoveDistance;
    // The click counts only with the floating bar in view, its moving switched on, and a travel
    // under 20.
    if (m_.floating && m_.floating->isVisible() && m_.settings.config().floating_move &&
        e.m_nMoveDistance < kDoubleClickStill) {
        pointer.setMouseDoubleClick(true);
        pointer.setAtDoubleTapPoint(true);
        // The bar does not jump yet. A glide under way is stopped now, and the release moves the
        // bar through moveBarToDoubleClick.
        stopFloatingGlide();
        doubleTapAt(q, true);
    }
}

// While two fingers work the page or an object, the band stays away and
// touch input (and the mouse made from it) is held back.
bool WindowInput::holdInputDuringGesture(QEvent* ev)
{
    const QEvent::Type t = ev->type();
    const bool gestureActive = m_.gestures.state().m_bGestureActive;
    if (isTouchEvent(t)) {
        // Touches during a two-finger gesture stop here, so they do not draw while the page or an
        // object is being moved.
        if (gestureActive) {
            if (m_.rubberBand)
                m_.rubberBand->hide();
            return consume(ev);
        }
        ev->accept();
    }
    if (isMouseEvent(t)) {
        auto* me = static_cast<QMouseEvent*>(ev);
        const bool fromTouch = me->source() == Qt::MouseEventSynthesizedBySystem;
        // The system also makes mouse events out of touches. They would repeat what the touch
        // already did, so they are dropped, except for the right button and while m_draw_boundary
        // is set.
        if (fromTouch && me->button() != Qt::RightButton && !m_reads->draw().m_draw_boundary)
            return consume(ev);
        ev->accept();
        // What the test above let through is still held back if it came from touch and a gesture
        // is running.
        if (m_.gestures.state().m_bGestureActive && fromTouch) {
            if (m_.rubberBand)
                m_.rubberBand->hide();
            return consume(ev);
        }
    }
    return false;
}

bool WindowInput::event(QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // While the pen is in use touches are swallowed, so a resting hand draws nothing.
        if (m_.pointer.state().m_bTabletEvent) {
            ev->ignore();
            return true;
        }
        handleTouchPoints(static_cast<QTouchEvent*>(ev));
        return true;
    case QEvent::Gesture: {
        auto* ge = static_cast<QGestureEvent*>(ev);
        // The lookup gives null when the event holds no tap and hold. The whole event goes on
        // through the signal either way, since it may carry other gestures.
        if (auto* g = static_cast<QTapAndHoldGesture*>(ge->gesture(Qt::TapAndHoldGesture)))
            tapAndHold(g);
        emit gesture(ge);
        return true;
    }
    default:
        return false;
    }
}

// Closes what the press at p misses; when nothing was closed the context menu opens there.
void WindowInput::closeAndOpenMenu(QPoint p)
{
    // The flag is lowered, the signal lets the popups close and raise it, and it is read straight
    // after. This works only if the signal is answered directly and not through a queue.
    m_.pointer.setClear(false);
    emit subButtonsClose(p);
    if (!m_.pointer.state().m_isClear)
        emit contextMenuAt(p);
}

void WindowInput::tapAndHold(QTapAndHoldGesture* g)
{
    InputController& pointer = m_.pointer;
    // A hold of the mouse button alone opens nothing here; its menu comes from the right button.
    if (!pointer.state().m_bTouchFlag && !pointer.state().m_bTabletEvent)
        return;
    qDebug() << "!!!! TapAndHoldGesture ";
    // The gesture reports where it began on the screen; the menu opens in the view.
    const QPoint p = m_.window.mapFromGlobal(g->position().toPoint());
    DrawingEngine& e = m_reads->draw();
    if (g->state() == Qt::GestureStarted) {
        pointer.setTapAndHold(true);
    } else if (g->state() == Qt::GestureFinished) {
        qDebug() << "1. m_isTapAndHoldGesture =" << pointer.state().m_isTapAndHoldGesture << e.m_nMoveDistance;
        qDebug() << "2. m_isClear =" << pointer.state().m_isClear;
        // Kept apart because the engine's distance is set back to zero below, while the lift of
        // the finger still has to judge the hold by it.
        pointer.setTapAndHoldDistance(e.m_nMoveDistance);
        if (pointer.state().m_isTapAndHoldGesture && e.m_nMoveDistance < kTapAndHoldStill) {
            // The dot or figure the long press began is not wanted.
            if (e.TakeBackPen0() && m_.view.state().m_scale <= 1.0)
                emit selectionClears();
            if (!pointer.state().m_bTouchFlag) {
                // A long press of the tablet pen opens the menu at once; a
                // finger opens it when it is lifted.
                closeAndOpenMenu(p);
                // The pen's hold is finished with here. For a finger the flag stays up until
                // touchPointReleased has read it.
                pointer.setTapAndHold(false);
            }
        }
        // The next press starts measuring its travel from zero.
        e.m_nMoveDistance = 0;
    }
}

void WindowInput::trackTaps(QTouchEvent* ev)
{
    const bool barShown = m_.floating && m_.floating->isVisible();
    // A reference and not a copy, because doubleTapBegin in the loop may cause the record to be
    // made.
    const std::shared_ptr<TapRecord>& taps = m_.tapRecord;
    for (const QTouchEvent::TouchPoint& tp : ev->touchPoints()) {
        const QPoint p(int(tp.pos().x()), int(tp.pos().y()));
        if (ev->type() == QEvent::TouchBegin) {
            doubleTapBegin(p.x(), p.y());
        } else if (ev->type() == QEvent::TouchUpdate) {
            // Any update counts as movement, with no look at how far the finger went.
            if (barShown && taps)
                taps->moved();
        } else if (barShown && taps) {
            taps->released(p);
            qDebug() << "9. m_pReleasePos = " << p;
        }
    }
}

// Gives each finger a pen number from the slots and passes its press, moves and lift on under that
// number. A press on a panel is skipped before it takes a slot.
void WindowInput::handleTouchPoints(QTouchEvent* ev)
{
    DrawingEngine& e = m_reads->draw();
    TouchSlots& fingers = *m_.touchSlots;
    const QList<QTouchEvent::TouchPoint>& points = ev->touchPoints();
    int handled = 0;
    for (const QTouchEvent::TouchPoint& tp : points) {
        const int x = int(tp.pos().x());
        const int y = int(tp.pos().y());
        if (tp.state() == Qt::TouchPointPressed && touchOnPanel(x, y))
            continue;
        // Counts the points acted on, so resting fingers and presses on panels do not use up the
        // ten.
        if (handled >= kMaxTouchPoints)
            break;
        switch (tp.state()) {
        case Qt::TouchPointPressed: {
            // The slot is taken before the popups are asked, so the finger's later moves and lift
            // find their number even if the press only closed a popup.
            const int pen = fingers.take(tp.id());
            qDebug() << "99-1. TouchPointPressed"
                     << "touchPoints.size() = " << points.size();
            m_.pointer.setClear(false);
            emit subButtonsClose(QPoint(x, y));
            if (!m_.pointer.state().m_isClear)
                emit pressAt(pen, x, y);
            ++handled;
            break;
        }
        case Qt::TouchPointMoved: {
            const int pen = fingers.find(tp.id());
            // Right after a pinch the fingers still moving draw nothing.
            if (m_.gestures.state().m_bPinchZoomJustFinished)
                e.m_is_draw[pen] = false;
            else
                emit moveAt(pen, x, y);
            ++handled;
            break;
        }
        case Qt::TouchPointStationary:
            break;
        case Qt::TouchPointReleased:
            // The count covers all points of the event, resting ones too; a count of 1 tells the
            // callee that this was the last finger.
            touchPointReleased(tp.id(), x, y, points.size());
            ++handled;
            break;
        default:
            ++handled;
            break;
        }
    }
    // A cancelled touch brings no TouchEnd, so the flag has to be lowered here as well.
    if (ev->type() == QEvent::TouchEnd || ev->type() == QEvent::TouchCancel)
        m_.pointer.setTouch(false);
    ev->accept();
}

// A finger lifted: a still tap and hold opens the right menu, the stroke
// ends, and a double tap on the floating bar moves it there.
void WindowInput::touchPointReleased(int id, int x, int y, int pointCount)
{
    DrawingEngine& e = m_reads->draw();
    InputController& pointer = m_.pointer;
    TouchSlots& fingers = *m_.touchSlots;
    qDebug() << "TouchPointReleased -> m_nTapAndHoldDistance :" << pointer.state().m_nTapAndHoldDistance;
    if (pointer.state().m_isTapAndHoldGesture) {
        // The distance is the one tapAndHold stored, since the engine's own has been reset by
        // then.
        if (pointer.state().m_nTapAndHoldDistance < kTapAndHoldMenuStill) {
            closeAndOpenMenu(QPoint(x, y));
            pointer.setTapAndHoldDistance(0);
        }
        // Lowered whether or not the menu opened, so a hold counts for one lift.
        pointer.setTapAndHold(false);
    }
    // Looked up before the slot is freed below, as the release still needs the number.
    const int pen = fingers.find(id);
    qDebug() << "99-2. TouchPointReleased"
             << "touchPoints.size() = " << pointCount;
    if (m_.gestures.state().m_bPinchZoomJustFinished)
        e.m_is_draw[pen] = false;
    else
        emit releaseAt(pen, x, y);
    qDebug() << "m_bMouseEvent22 ==> " << pointer.state().m_bMouseEvent22;
    // With one point in the event no other finger is left: all slots are freed and drawing is
    // allowed again after a pinch. When the first of two fingers lifts, the count is 2, so only
    // its own slot goes and the pinch flag stays up, which keeps the second finger from drawing.
    if (pointCount == 1) {
        fingers.freeAll();
        m_.gestures.setPinchZoomJustFinished(false);
    } else {
        fingers.free(pen);
    }
    // Keeps a right-button release that follows the lift from opening the menu; mouseRelease
    // lowers it again.
    e.m_bTouchReleased = true;
    if (pointer.state().m_is_mdouble_click) {
        if (m_.settings.config().floating_move) {
            stopFloatingGlide();
            // Comes after releaseAt, so the dot of the second tap is finished and can be undone.
            // With a free or brush pen the two taps leave two dots: doubleTapAt undid the first
            // when the second tap began, and this call undoes the second.
            moveFloatingBar(x, y, true);
            qDebug() << "==> Qt::TouchPointReleased | Menu moved";
        }
        // Lowered even when the bar may not move, so the double tap does not linger until a later
        // lift.
        pointer.setMouseDoubleClick(false);
    }
}

void WindowInput::mousePress(QMouseEvent* ev)
{
    InputController& pointer = m_.pointer;
    // While the pen is in use, mouse presses made from it must not start a second stroke.
    if (pointer.state().m_bTabletEvent)
        return;
    pointer.setMouseEvent22(true);
    const Qt::MouseButton b = ev->button();
    if (b != Qt::LeftButton && b != Qt::MiddleButton)
        return;
    DrawingEngine& e = m_reads->draw();
    if (b == Qt::MiddleButton || pointer.state().m_bSpacePressed) {
        // A temporary hand tool, only where there is something to scroll.
        const Ui::Note_MainDialog* ui = m_.ui;
        // With nothing to scroll the press is dropped, so a left press with Space held does not
        // draw either.
        if (!ui || (!ui->horizontalScrollBar->isVisible() && !ui->verticalScrollBar->isVisible()))
            return;
        // Saved before the next line replaces it; mouseRelease takes the old kind from here.
        pointer.setSavedEventKind(e.tools.state().event_kind[0]);
        e.tools.setKind(0, ekMoveAll);
        m_.window.setCursor(m_.cursors.set().m_cursorSizeAll);
    }
    pointer.setLastMousePress(ev->pos());
    emit pressCheck(ev->pos());
    qDebug() << "2. m_isClear" << pointer.state().m_isClear;
    // A press that closed a popup does not also start a stroke.
    if (pointer.state().m_isClear)
        return;
    // The mouse draws as pen 0; its moves and release read the number back from touchidx.
    pointer.setTouchIndex(0);
    emit pressAt(0, ev->pos().x(), ev->pos().y());
    if (m_.view.state().m_bTempZooming)
        pointer.setMouseHeld(true);
}

void WindowInput::mouseMove(QMouseEvent* ev)
{
    InputController& pointer = m_.pointer;
    if (pointer.state().m_bTabletEvent) {
        // A mouse move made from the pen marks where the pen is, so the pen
        // move to the same pixel is dropped.
        pointer.setTabletPrevPos(QPointF(ev->pos()));
        return;
    }
    pointer.setMouseEvent22(true);
    // After a press that only closed a popup the flag stays up, so dragging on draws nothing.
    if (!pointer.state().m_isClear)
        emit moveAt(pointer.state().touchidx, ev->pos().x(), ev->pos().y());
}

void WindowInput::moveBarToDoubleClick(QPoint p)
{
    InputController& pointer = m_.pointer;
    // All three must hold: a double click was seen, the pointer is still on its pixel, and the bar
    // is allowed to move.
    if (pointer.state().m_is_mdouble_click && pointer.state().m_bAtDoubleTapPoint &&
        m_.settings.config().floating_move) {
        qDebug() << "call eventFilter | mouse Qt::LeftButton | m_is_mdouble_click : true | "
                    "Config().floating_move : true";
        stopFloatingGlide();
        moveFloatingBar(p.x(), p.y(), true);
    }
    // While a finger is down the mark is left for touchPointReleased, which moves the bar at the
    // lift and clears it then.
    if (!pointer.state().m_bTouchFlag) {
        pointer.setMouseDoubleClick(false);
        qDebug() << "=>mouseReleaseEvent | m_is_double_tab_state => false | m_is_mdouble_click => false";
    }
}

void WindowInput::mouseRelease(QMouseEvent* ev)
{
    InputController& pointer = m_.pointer;
    const Qt::MouseButton b = ev->button();
    if (pointer.state().m_bTabletEvent) {
        if (b == Qt::RightButton) {
            // The pen's side button: a still press undoes the pen's last stroke
            // through the bar in use, then opens the context menu.
            qDebug() << "2. mouseReleaseEvent Tablet true RightButton true";
            DrawingEngine& e = m_reads->draw();
            if (e.m_nMoveDistance < kDoubleClickStill) {
                if (isFreeOrBrushKind(e.tools.state().event_kind[0])) {
                    // Lowered around the bar's click so that this undo is not counted as use of
                    // the undo button, then raised again.
                    pointer.setUndoCheck(false);
                    // Locations 1 to 4 use the docked bar and 5 the floating one. For any other
                    // value, or with that bar missing, nothing is undone but the menu still opens.
                    const int loc = m_.settings.config().menu_location;
                    if (loc >= 1 && loc <= 4 && m_.docked)
                        m_.docked->KeyBtnClick(6);
                    else if (loc == 5 && m_.floating)
                        m_.floating->KeyBtnClick(6);
                    pointer.setUndoCheck(true);
                }
                pointer.setClear(false);
                emit subButtonsClose(ev->pos());
                if (!pointer.state().m_isClear) {
                    qDebug() << "m_bTabletEvent : true | before call OptRightMenu";
                    emit contextMenuAt(ev->pos());
                }
            }
            // Both distances go back to zero even after a press that moved too far, so the next
            // one is judged afresh.
            e.m_nMoveDistance = 0;
            pointer.setTapAndHoldDistance(0);
        } else {
            qDebug() << "1. mouseReleaseEvent Tablet true LeftButton true" << pointer.state().m_is_mdouble_click
                     << pointer.state().m_bAtDoubleTapPoint;
            moveBarToDoubleClick(ev->pos());
        }
        return;
    }
    if (b == Qt::LeftButton || b == Qt::MiddleButton) {
        qDebug() << "1. Qt::LeftButton, mouseReleaseEvent";
        // The press only closed a popup and never reached the page, so it has no release to pass
        // on.
        if (pointer.state().m_isClear)
            return;
        // Sent while the temporary hand tool is still set, so the drag ends with the tool it was
        // made with; the kind changes back after it.
        emit releaseAt(pointer.state().touchidx, ev->pos().x(), ev->pos().y());
        pointer.setMouseHeld(false);
        emit heldPressEnds();
        DrawingEngine& e = m_reads->draw();
        // The kind is checked too, since Space may have been pressed only after an ordinary stroke
        // began.
        if ((b == Qt::MiddleButton || pointer.state().m_bSpacePressed) &&
            e.tools.state().event_kind[0] == ekMoveAll) {
            e.tools.setKind(0, pointer.state().m_savedEventKind);
            emit toolCursorBack();
        }
        // After releaseAt, because the undo that comes with the bar's move needs the finished dot.
        moveBarToDoubleClick(ev->pos());
        // The first release after the countdown brings the cursor back; lowering the flag keeps
        // later ones from doing it again.
        if (pointer.state().m_bCountDownEnd) {
            qDebug() << "Apply Before Cursor ... First Mouse Release From CountDown End";
            pointer.setCountDownEnd(false);
            emit countDownCursorBack();
        }
    } else if (b == Qt::RightButton) {
        DrawingEngine& e = m_reads->draw();
        qDebug() << "mouseReleaseEvent : right button~~~" << e.m_bTouchReleased << e.m_nMoveDistance;
        // The menu is left out when the right click follows a lifted finger or a finger is still
        // down, since touch opens the menu by its own path.
        if (!e.m_bTouchReleased && e.m_bMouseEventOptFlag && !pointer.state().m_bTouchFlag) {
            qDebug() << "1. Qt::RightButton, mouseReleaseEvent";
            closeAndOpenMenu(ev->pos());
        }
        e.m_bTouchReleased = false;
    }
    pointer.setMouseEvent22(false);
}

void WindowInput::keyRelease(const QKeyEvent* ev)
{
    // Any key released without Ctrl down clears the flag, so a Ctrl release that went unnoticed is
    // made good by the next key.
    if (!(ev->modifiers() & Qt::ControlModifier))
        m_.pointer.setCtrlPressed(false);
}

// ---- the double tap and the floating bar that follows it ---------------------

void WindowInput::stopFloatingGlide()
{
    if (!m_.floating)
        return;
    // A glide left running would pull the bar away from the place it is about to be given. The
    // search goes through all the window's children and stops only running animations of the
    // floating bar.
    for (QPropertyAnimation* a : m_.window.findChildren<QPropertyAnimation*>())
        if (a->targetObject() == m_.floating && a->state() == QAbstractAnimation::Running)
            a->stop();
}

void WindowInput::undoUncounted()
{
    // A double-tap undo is no usage of the undo button.
    m_.pointer.setUndoCheck(false);
    // UndoButtons::undo reads the flag while it runs, so the signal has to be answered before the
    // next line raises it again.
    emit undoAsked();
    m_.pointer.setUndoCheck(true);
    // The dot the double tap drew is no edit to offer a redo for.
    if (m_.redo)
        m_.redo->hide();
}

void WindowInput::doubleTapBegin(int x, int y)
{
    // With the floating bar hidden the tap record stays as it was.
    if (!m_.floating || !m_.floating->isVisible())
        return;
    // The record is made along with the engine, so asking for the engine fills it; the call to
    // begin counts on that.
    if (!m_.tapRecord)
        m_reads->draw();
    // The record gets the place and time of each tap and answers true when this one completes a
    // double tap. After a single tap there is nothing more to do.
    if (!m_.tapRecord->begin(QPoint(x, y), tapClockMs()))
        return;
    qDebug() << "================== <A> check double click---------- in======================";
    m_.pointer.setMouseDoubleClick(true);
    m_.pointer.setAtDoubleTapPoint(true);
    if (m_.settings.config().floating_move) {
        stopFloatingGlide();
        doubleTapAt(QPoint(x, y), true);
    }
}

void WindowInput::doubleTapAt(QPoint pos, bool runUndo)
{
    qDebug() << "=>call SetDoubleTabState |  dtab_pos : " << pos << " | run_undo  : " << runUndo;
    // Stored ahead of the checks below, so mouse moves can be compared with this place even when
    // nothing is undone.
    m_.pointer.setDoubleTapPos(pos);
    const Note_FloatingWidgetNew* bar = m_reads->sourceBar(pos.x());
    const bool penMode = bar && bar->isPenBtnChecked();
    // The tap undoes a dot only if the bar on that side is in pen mode and the tap lies on the
    // page.
    if (!penMode || touchOnPanel(pos.x(), pos.y()))
        return;
    qDebug() << "=>call SetDoubleTabState | m_is_double_tab_state => true";
    if (runUndo && isFreeOrBrushKind(m_reads->draw().tools.state().event_kind[0])) {
        undoUncounted();
        if (m_.pointer.state().m_bTabletEvent)
            qDebug() << "SetDoubleTabState | m_bTabletEvent == true | m_bUndoCheck = true";
    }
}

void WindowInput::moveFloatingBar(int x, int y, bool runUndo)
{
    qDebug() << "call DoubleTabMoveFloatingMenu";
    Note_FloatingWidgetNew* bar = m_.floating;
    // The bar itself is among the panels tested, so a double tap on it leaves it where it is.
    if (!bar || !bar->isVisible() || !m_.settings.config().floating_move || touchOnPanel(x, y))
        return;
    // The bar is centred on the tap and kept inside the window. With a window 1000 wide and a bar
    // of 200, a tap at 950 asks for 850 and gets 800; a tap at 50 asks for -50 and gets 0. The
    // zero is applied last, so a bar larger than the window keeps its top left corner in view.
    const int bx = qMin(x - bar->width() / 2, m_.window.width() - bar->width());
    const int by = qMin(y - bar->height() / 2, m_.window.height() - bar->height());
    bar->move(qMax(bx, 0), qMax(by, 0));
    m_.session.countBarMove();
    // The last dot is taken back only once the bar has really moved, as the refusals above return
    // earlier.
    if (runUndo && isFreeOrBrushKind(m_reads->draw().tools.state().event_kind[0]))
        undoUncounted();
}
