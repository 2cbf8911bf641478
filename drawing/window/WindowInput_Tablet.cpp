// The tablet pen's part of the window's input routing.

#include "drawing/window/WindowInput.h"

#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/TabletInput.h"
#include "drawing/ToolCursors.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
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
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QTabletEvent>

namespace
{

// Null and hidden widgets never cover a point, so callers can pass panels that may not exist yet.
// geometry() is relative to the widget's parent, or to the screen for a top-level window, so p
// must be in that same coordinate space.
bool covers(const QWidget* w, QPoint p)
{
    return w && w->isVisible() && w->geometry().contains(p);
}

// The mode of a bar, read from its checked buttons.
template <typename Bar> QString barMode(const Bar* bar)
{
    // A bar that does not exist gives an empty mode.
    if (!bar)
        return QString();
    return TabletInput::ModeName(bar->isSelectBtnChecked(), bar->isMoveAllBtnChecked(),
                                 bar->isPenBtnChecked(), bar->isEraseBtnChecked(), bar->isFigureBtnChecked());
}

} // namespace

// ---- the tablet pen ------------------------------------------------------------
// Proximity switches tablet mode, and while it is on the pen's press, move
// and release drive pen instance 0. Pen events that land on a bar or popup
// are left unaccepted, so the toolkit hands them to the widget as mouse events.

bool WindowInput::tabletOverPanel(QPoint p) const
{
    // While the form pointer is null, only the panels further down are tested.
    if (const Ui::Note_MainDialog* ui = m_.ui) {
        const QWidget* form[] = {ui->label_TopBar,    ui->label_TopBar_2,    ui->label_TopBar_3,
                                 ui->label_BottomBar, ui->label_BottomBar_2, ui->Btn_MultiCloseL,
                                 ui->Btn_MultiCloseR};
        for (const QWidget* w : form)
            if (covers(w, p))
                return true;
    }
    // Only the first pen, eraser, colour and figure popup is tested, matching pen instance 0,
    // which the tablet pen drives. Null entries are fine because covers checks for them.
    const QWidget* typed[] = {m_.floating,    m_.docked,      m_.docked2,     m_.bottomBar,   m_.pens[0],
                              m_.erasers[0],  m_.colours[0],  m_.figures[0],  m_.toolPopup,   m_.zoomPopup,
                              m_.redo,        m_.addMenu,     m_.rightMenu,   m_.rightMenu2,  m_.imageSelect,
                              m_.pagePopup,   m_.cover3,      m_.rotateCover};
    for (const QWidget* w : typed)
        if (covers(w, p))
            return true;
    // Widgets whose classes other parts of the program add register by name.
    static const char* const kByName[] = {"FloatingWidget",   "PenWidget",          "EraseWidget",
                                          "ColorWidget",      "FigureWidget",       "ToolWidget",
                                          "ZoomSelectWidget", "RecordSelectWidget", "RecordSelectWidgetNew",
                                          "CamPreviewWidget", "LoginWidget"};
    // This goes through panel(), which by the Reads contract builds a registered widget that does
    // not exist yet, unlike the builtPanel() lookup used for the navigator.
    for (const char* name : kByName)
        if (covers(m_reads->panel(QLatin1String(name)), p))
            return true;
    return false;
}

void WindowInput::tablet(QTabletEvent* ev)
{
    // The rounded point serves hit tests and the pointer signals, so (10.6, 20.4) becomes (11,
    // 20). The unrounded posF() is passed separately to the stroke samples, which keep the
    // sub-pixel position.
    const QPoint p = ev->posF().toPoint();
    switch (ev->type()) {
    case QEvent::TabletPress:
        tabletPress(ev, p);
        return;
    case QEvent::TabletMove:
        tabletMove(ev, p);
        return;
    case QEvent::TabletRelease:
        tabletRelease(ev, p);
        return;
    case QEvent::TabletLeaveProximity:
        ev->ignore();
        return;
    default:
        // Accepting the remaining tablet event types keeps Qt from following them with a
        // synthesized mouse event.
        ev->accept();
        return;
    }
}

void WindowInput::tabletPress(QTabletEvent* ev, QPoint p)
{
    InputController& pointer = m_.pointer;
    qDebug() << "YYY | tabletEvent | QEvent::TabletPress | m_bTabletEvent :" << pointer.state().m_bTabletEvent;
    // Panels are tested before pressCheck goes out, because that signal closes what the press
    // misses, and a press on an open popup has to reach the popup instead.
    if (tabletOverPanel(p)) {
        qDebug() << "===>(BLOCK) tabletEvent | TabletPress | tablet pos => widget over | event->button() :"
                 << ev->button();
        ev->ignore();
        return;
    }
    emit pressCheck(p);
    qDebug() << "3. m_isClear" << pointer.state().m_isClear;
    // m_isClear is read straight after the signal, so the slot behind pressCheck has to run
    // directly. Over a queued connection this would test the value left by an earlier press.
    if (pointer.state().m_isClear) {
        qDebug() << "call tabletEvent | QEvent::TabletPress | m_isClear : TRUE";
        ev->ignore();
        return;
    }
    if (tabletPressOffPage(p)) {
        ev->ignore();
        return;
    }
    if (pointer.state().m_bTabletEvent) {
        if (ev->button() == Qt::LeftButton) {
            // The index is set before pressAt because tabletMove and tabletRelease route by
            // touchidx, and both must address the instance this press started. Buttons other than
            // the left start nothing here; the right one acts on release.
            pointer.setTouchIndex(0);
            emit pressAt(0, p.x(), p.y());
            pointer.startTabletStroke(ev->posF(), ev->pressure());
        }
        ev->accept();
        return;
    }
    // Without proximity reports the middle button announces the pen, and
    // with the free pen it picks the area eraser.
    if (ev->button() == Qt::MiddleButton) {
        pointer.setTablet(true);
        DrawingEngine& e = m_reads->draw();
        // Any other tool on pen 0 stays as it is, along with its cursor. The press itself draws
        // nothing in either case.
        if (e.tools.state().event_kind[0] == ekFree) {
            e.tools.setKind(0, ekAreaEraser);
            m_.window.setCursor(m_.cursors.set().m_cursorEraserArea);
        }
    }
    ev->accept();
}

// True where a pen press belongs to the navigator, a scroll bar, the spot or
// blind cover, or a geometry tool rather than to the page.
bool WindowInput::tabletPressOffPage(QPoint p) const
{
    // builtPanel() avoids creating the navigator just to test a point; if it was never built, the
    // null result simply does not cover p.
    if (covers(m_reads->builtPanel(QStringLiteral("NaviWidget")), p)) {
        qDebug() << "==> tablet press pos is in NaviWidget Rect~";
        return true;
    }
    if (const Ui::Note_MainDialog* ui = m_.ui)
        if (covers(ui->verticalScrollBar, p) || covers(ui->horizontalScrollBar, p))
            return true;
    // The two tests are opposite: a shown spot takes the presses for which IsPointInSpot is false,
    // while a shown blind takes those for which IsPointInBlind is true. isShown() comes first so
    // that neither panel is dereferenced while it is not shown.
    if ((m_.spot.isShown() && !m_.spot->IsPointInSpot(p)) || (m_.blind.isShown() && m_.blind->IsPointInBlind(p)))
        return true;
    const struct {
        const GeometryToolWindow* tool;
        const char* log;
    } tools[] = {{m_.ruler.made(), "==> tablet press pos is in RulerWidget Rect~"},
                 {m_.compass.made(), "==> tablet press pos is in CompassWidget Rect~"},
                 {m_.protractor.made(), "==> tablet press pos is in ProtractorWidget Rect~"}};
    for (const auto& t : tools) {
        // A tool that was never made is null and skipped. The hit test asks the tool's own mask
        // instead of its bounding rectangle.
        if (t.tool && t.tool->isVisible() && t.tool->containsGlobalMask(p)) {
            qDebug() << t.log;
            return true;
        }
    }
    return false;
}

void WindowInput::tabletMove(QTabletEvent* ev, QPoint p)
{
    InputController& pointer = m_.pointer;
    // Outside tablet mode the move is swallowed: accepting it stops Qt from sending a mouse move
    // in its place.
    if (!pointer.state().m_bTabletEvent) {
        ev->accept();
        return;
    }
    // A move to the pixel the pen (or the mouse made from it) was last at
    // costs nothing.
    if (p == pointer.state().m_tabletPrevPos.toPoint()) {
        // Both positions are compared after rounding: a previous (10.2, 5.4) and a new (10.4, 5.1)
        // are both (10, 5), so the move is dropped. A change of pressure alone is dropped too.
        ev->ignore();
        return;
    }
    // The sample is set before moveAt and finished after it, so directly connected slots run while
    // this event's position and pressure are the current sample.
    pointer.setTabletSample(ev->posF(), ev->pressure());
    emit moveAt(pointer.state().touchidx, p.x(), p.y());
    pointer.finishTabletSample();
    ev->accept();
}

void WindowInput::tabletRelease(QTabletEvent* ev, QPoint p)
{
    InputController& pointer = m_.pointer;
    qDebug() << "==> tablet release event" << pointer.state().m_bTabletEvent << ev->button() << ev->buttons() << p
             << pointer.state().m_tabletPrevPressure << pointer.state().m_tabletPressure << ev->pressure();
    if (tabletOverPanel(p)) {
        qDebug() << "===>(BLOCK - TabletRelease) tabletEvent";
        ev->ignore();
        return;
    }
    // The release counts only when no button except the middle one is still down. With the middle
    // button held, buttons() is 4 and the mask leaves 0, so handling goes on; with the right held,
    // 2 remains and the event is swallowed.
    if (!pointer.state().m_bTabletEvent || (ev->buttons() & ~Qt::MiddleButton)) {
        ev->accept();
        return;
    }
    if (ev->button() == Qt::LeftButton) {
        // The stroke ends with the pressure of its last move.
        emit releaseAt(pointer.state().touchidx, p.x(), p.y());
    } else if (ev->button() == Qt::RightButton) {
        qDebug() << "2. tabletEvent OptRightMenu";
        closeAndOpenMenu(p);
    }
    ev->accept();
}

// Ends a mouse press still in progress, then matches the bar to the end of the pen in use: the
// eraser end switches the bar to its eraser, and the tip later brings back the earlier mode.
void WindowInput::tabletEnter(QTabletEvent* ev)
{
    qDebug() << "call setTabletEnter()";
    InputController& pointer = m_.pointer;
    pointer.setTablet(true);
    DrawingEngine& e = m_reads->draw();
    const int pen = pointer.state().touchidx;
    // touchidx indexes m_cur_point, so it is checked against 0 and kPens first; an index outside
    // that range releases nothing.
    if (pointer.state().m_bMouseEvent22 && pen >= 0 && pen < DrawingEngine::kPens)
        emit releaseAt(pen, e.m_cur_point[pen].x(), e.m_cur_point[pen].y());

    const int loc = m_.settings.config().menu_location;
    QWidget* bar = nullptr;
    QString mode;
    // Locations 1 to 4 and 6 use the docked bar and 5 the floating one. Any other value, such as
    // 0, leaves bar null and mode empty, and command then does nothing.
    if ((loc >= 1 && loc <= 4) || loc == 6) {
        bar = m_.docked;
        mode = barMode(m_.docked);
    } else if (loc == 5) {
        bar = m_.floating;
        mode = barMode(m_.floating.get());
    }
    auto command = [this, bar](int c) {
        if (!bar || !bar->isVisible() || c == TabletInput::NoCommand)
            return;
        if (bar == m_.docked)
            m_.docked->KeyBtnClick(c);
        else
            m_.floating->KeyBtnClick(c);
    };

    // A null event counts as an unknown pointer, which matches neither branch below, so the bar
    // keeps its mode.
    const QTabletEvent::PointerType type = ev ? ev->pointerType() : QTabletEvent::UnknownPointer;
    if (type == QTabletEvent::Eraser) {
        if (pointer.state().m_bTabletEraserEnd)
            return; // the bar already shows the eraser; the mode to return to stays
        if (!TabletInput::EraserEndApplies(mode)) {
            qDebug() << "[Warning] setTabletEnter | digitiger-pen button [eraser mode] only available in  Pen / "
                        "Figure State";
            return;
        }
        command(TabletInput::EraserCommand);
        // mode was read before the command switched the bar, so the stored value is the one to
        // return to. A bar in pen mode stores pen mode here, and the next tip entry turns it back
        // into a command through CommandForMode.
        pointer.setTabletEraserEnd(true, mode);
    } else if (type == QTabletEvent::Pen && pointer.state().m_bTabletEraserEnd) {
        // The stored mode is read after this call, so clearing the flag must leave
        // m_tabletModeBeforeEraser intact.
        pointer.setTabletEraserEnd(false);
        command(TabletInput::CommandForMode(pointer.state().m_tabletModeBeforeEraser));
    }
}

// Leaving range does not touch the eraser-end flag, so the bar stays on the eraser until
// tabletEnter sees the tip.
void WindowInput::tabletLeave()
{
    qDebug() << "call setTabletLeave()";
    InputController& pointer = m_.pointer;
    DrawingEngine& e = m_reads->draw();
    // A stroke whose pen leaves the range is stored at its last move.
    if (e.m_is_draw[0])
        emit releaseAt(0, e.m_move_pos[0].x(), e.m_move_pos[0].y());
    const int pen = pointer.state().touchidx;
    // The flag is read after the release above, so whatever that release's slots changed is taken
    // into account.
    if (pointer.state().m_bMouseEvent22 && pen >= 0 && pen < DrawingEngine::kPens)
        emit releaseAt(pen, e.m_cur_point[pen].x(), e.m_cur_point[pen].y());
    // Tablet mode is switched off last, so both releases above go out before that change.
    pointer.setTablet(false);
}
