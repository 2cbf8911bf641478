// The tablet pen: proximity switches tablet mode, and while it is on the pen's
// press, move and release drive pen instance 0. Pen events that land on a
// bar or popup are left unaccepted, so the toolkit hands them to the widget as
// mouse events.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/TabletInput.h"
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

// Turns tablet events into strokes on the page and keeps the bar's tool in step with the end of
// the pen in use. A press must get past the widget test, the closing of popups and the off-page
// test before it reaches MousePressOpt; moves and releases then follow the pen index stored in
// touchidx. The handlers share m_pointer, whose m_bTabletEvent is switched by proximity, or by a
// middle-button press, and decides whether pen events draw. Entering and leaving range also end
// strokes that are still open.
bool covers(const QWidget* w, QPoint p)
{
    return w && w->isVisible() && w->geometry().contains(p);
}

// The mode of a bar, read from its checked buttons.
template <typename Bar> QString barMode(const Bar* bar)
{
    // Without a bar the mode is an empty name, so callers need no null check of their own.
    if (!bar)
        return QString();
    return TabletInput::ModeName(bar->isSelectBtnChecked(), bar->isMoveAllBtnChecked(),
                                 bar->isPenBtnChecked(), bar->isEraseBtnChecked(), bar->isFigureBtnChecked());
}

} // namespace

// Looks through the form's own widgets, the typed bars and popups, and the panels registered by
// name, stopping at the first visible one whose geometry contains p. Null and hidden entries count
// as not covering.
bool Note_MainDialog::IsTabletOverWidget(QPoint p) const
{
    if (ui) {
        const QWidget* form[] = {ui->label_TopBar,    ui->label_TopBar_2,    ui->label_TopBar_3,
                                 ui->label_BottomBar, ui->label_BottomBar_2, ui->Btn_MultiCloseL,
                                 ui->Btn_MultiCloseR};
        for (const QWidget* w : form)
            if (covers(w, p))
                return true;
    }
    // Storing these pointers as QWidget needs each class to be complete, so a new entry needs its
    // header included too. Of the popups kept per instance, only instance 0 is tested.
    const QWidget* typed[] = {FloatingWidgetNew,  HorizontalWidget,    HorizontalWidget2, BottomToolbarWidget,
                              PenWidgetNew[0],    EraseWidgetNew[0],   ColorWidgetNew[0], FigureWidgetNew[0],
                              ToolWidgetNew,      ZoomSelectWidgetNew, RedoWidget,        AddMenuWidget,
                              RightMenuWidgetNew, RightMenuWidgetNew2, ImageSelectWidget, PageWidget,
                              BgWidget3,          BgWidget_Disp_Rotate};
    for (const QWidget* w : typed)
        if (covers(w, p))
            return true;
    // Widgets whose classes other parts of the program add register by name.
    static const char* const kByName[] = {"FloatingWidget",   "PenWidget",          "EraseWidget",
                                          "ColorWidget",      "FigureWidget",       "ToolWidget",
                                          "ZoomSelectWidget", "RecordSelectWidget", "RecordSelectWidgetNew",
                                          "CamPreviewWidget", "LoginWidget"};
    for (const char* name : kByName)
        if (covers(Panel(QLatin1String(name)), p))
            return true;
    return false;
}

void Note_MainDialog::tabletEvent(QTabletEvent* ev)
{
    // Rounds to the nearest pixel for hit tests and pen calls: (10.6, 20.4) becomes (11, 20). The
    // handlers take the exact position from the event again where they store it.
    const QPoint p = ev->posF().toPoint();
    switch (ev->type()) {
    case QEvent::TabletPress:
        TabletPress(ev, p);
        return;
    case QEvent::TabletMove:
        TabletMove(ev, p);
        return;
    case QEvent::TabletRelease:
        TabletRelease(ev, p);
        return;
    case QEvent::TabletLeaveProximity:
        // No stroke is ended here; setTabletLeave does that.
        ev->ignore();
        return;
    default:
        ev->accept();
        return;
    }
}

void Note_MainDialog::TabletPress(QTabletEvent* ev, QPoint p)
{
    qDebug() << "YYY | tabletEvent | QEvent::TabletPress | m_bTabletEvent :"
             << m_pointer.state().m_bTabletEvent;
    // Comes before Widget_Clear_check, so a press on an open popup goes to that popup and does not
    // run the closing step first.
    if (IsTabletOverWidget(p)) {
        qDebug() << "===>(BLOCK) tabletEvent | TabletPress | tablet pos => widget over | event->button() :"
                 << ev->button();
        ev->ignore();
        return;
    }
    Widget_Clear_check(p);
    qDebug() << "3. m_isClear" << m_pointer.state().m_isClear;
    // Has to be read after Widget_Clear_check has run for this press. When it is set, the press is
    // used up and starts no stroke.
    if (m_pointer.state().m_isClear) {
        qDebug() << "call tabletEvent | QEvent::TabletPress | m_isClear : TRUE";
        ev->ignore();
        return;
    }
    if (TabletPressOffPage(p)) {
        ev->ignore();
        return;
    }
    // Only the left button draws. The index is set to 0 first because later moves and the release
    // read touchidx, and the exact position and pressure are stored once the press is made. Other
    // buttons are accepted without effect.
    if (m_pointer.state().m_bTabletEvent) {
        if (ev->button() == Qt::LeftButton) {
            m_pointer.setTouchIndex(0);
            MousePressOpt(0, p.x(), p.y());
            m_pointer.startTabletStroke(ev->posF(), ev->pressure());
        }
        ev->accept();
        return;
    }
    // Without proximity reports the middle button announces the pen, and
    // with the free pen it picks the area eraser.
    if (ev->button() == Qt::MiddleButton) {
        // This press only turns tablet mode on; drawing starts with a later left press. A pen 0
        // tool other than ekFree is left as it is.
        m_pointer.setTablet(true);
        DrawingEngine& e = Draw();
        if (e.tools.state().event_kind[0] == ekFree) {
            e.tools.setKind(0, ekAreaEraser);
            setCursor(m_cursors.set().m_cursorEraserArea);
        }
    }
    ev->accept();
}

// True where a pen press belongs to the navigator, a scroll bar, the spot or
// blind cover, or a geometry tool rather than to the page.
bool Note_MainDialog::TabletPressOffPage(QPoint p) const
{
    if (covers(Panel(QStringLiteral("NaviWidget")), p)) {
        qDebug() << "==> tablet press pos is in NaviWidget Rect~";
        return true;
    }
    if (ui && (covers(ui->verticalScrollBar, p) || covers(ui->horizontalScrollBar, p)))
        return true;
    // The two covers test in opposite senses: a press outside the spot belongs to the spot cover,
    // while a press inside the blind belongs to the blind.
    if ((SpotWidget && SpotWidget->isVisible() && !SpotWidget->IsPointInSpot(p)) ||
        (BlindWidget && BlindWidget->isVisible() && BlindWidget->IsPointInBlind(p)))
        return true;
    const struct {
        const GeometryToolWindow* tool;
        const char* log;
    } tools[] = {{m_ToolDlg_Ruler, "==> tablet press pos is in RulerWidget Rect~"},
                 {m_ToolDlg_Compass, "==> tablet press pos is in CompassWidget Rect~"},
                 {m_ToolDlg_Protractor, "==> tablet press pos is in ProtractorWidget Rect~"}};
    for (const auto& t : tools) {
        if (t.tool && t.tool->isVisible() && t.tool->containsGlobalMask(p)) {
            qDebug() << t.log;
            return true;
        }
    }
    return false;
}

void Note_MainDialog::TabletMove(QTabletEvent* ev, QPoint p)
{
    if (!m_pointer.state().m_bTabletEvent) {
        ev->accept();
        return;
    }
    // A move to the pixel the pen (or the mouse made from it) was last at
    // costs nothing.
    if (p == m_pointer.state().m_tabletPrevPos.toPoint()) {
        ev->ignore();
        return;
    }
    // MouseMoveOpt takes whole pixels and no pressure, so the exact sample goes into m_pointer
    // before the call and is finished after it.
    m_pointer.setTabletSample(ev->posF(), ev->pressure());
    MouseMoveOpt(m_pointer.state().touchidx, p.x(), p.y());
    m_pointer.finishTabletSample();
    ev->accept();
}

void Note_MainDialog::TabletRelease(QTabletEvent* ev, QPoint p)
{
    qDebug() << "==> tablet release event" << m_pointer.state().m_bTabletEvent << ev->button()
             << ev->buttons() << p << m_pointer.state().m_tabletPrevPressure
             << m_pointer.state().m_tabletPressure << ev->pressure();
    if (IsTabletOverWidget(p)) {
        qDebug() << "===>(BLOCK - TabletRelease) tabletEvent";
        ev->ignore();
        return;
    }
    // Another button still held, except the middle one, keeps the release from acting: letting go
    // of the right button while the left is down does not end the stroke or open the menu.
    if (!m_pointer.state().m_bTabletEvent || (ev->buttons() & ~Qt::MiddleButton)) {
        ev->accept();
        return;
    }
    if (ev->button() == Qt::LeftButton) {
        // The stroke ends with the pressure of its last move.
        MouseReleaseOpt(m_pointer.state().touchidx, p.x(), p.y());
    } else if (ev->button() == Qt::RightButton) {
        qDebug() << "2. tabletEvent OptRightMenu";
        // Cleared first so that a value left by an earlier press cannot hold back the menu. The
        // menu opens only if closing the popups leaves the flag unset.
        m_pointer.setClear(false);
        CloseOpenSubButtons(p);
        if (!m_pointer.state().m_isClear)
            OptRightMenu(p);
    }
    ev->accept();
}

// The overlay and the laser view of window mode hear the proximity through
// their own connection (WindowModeTabletProximity).
void Note_MainDialog::setTabletEnter(QTabletEvent* ev)
{
    // Turns tablet mode on, releases a pen still marked by m_bMouseEvent22 at its current point,
    // then matches the bar's tool to the pen end. The range check on the index guards the
    // m_cur_point lookup.
    qDebug() << "call setTabletEnter()";
    m_pointer.setTablet(true);
    DrawingEngine& e = Draw();
    const int pen = m_pointer.state().touchidx;
    if (m_pointer.state().m_bMouseEvent22 && pen >= 0 && pen < DrawingEngine::kPens)
        MouseReleaseOpt(pen, e.m_cur_point[pen].x(), e.m_cur_point[pen].y());

    // Locations 1 to 4 and 6 use the docked bar, 5 the floating one. With another value bar stays
    // null and the commands below do nothing.
    const int loc = Config().menu_location;
    QWidget* bar = nullptr;
    QString mode;
    if ((loc >= 1 && loc <= 4) || loc == 6) {
        bar = HorizontalWidget;
        mode = barMode(HorizontalWidget);
    } else if (loc == 5) {
        bar = FloatingWidgetNew;
        mode = barMode(FloatingWidgetNew);
    }
    auto command = [this, bar](int c) {
        if (!bar || !bar->isVisible() || c == TabletInput::NoCommand)
            return;
        if (bar == HorizontalWidget)
            HorizontalWidget->KeyBtnClick(c);
        else
            FloatingWidgetNew->KeyBtnClick(c);
    };

    // A null event counts as an unknown pointer: tablet mode still goes on, but the tool stays
    // unchanged.
    const QTabletEvent::PointerType type = ev ? ev->pointerType() : QTabletEvent::UnknownPointer;
    if (type == QTabletEvent::Eraser) {
        if (m_pointer.state().m_bTabletEraserEnd)
            return; // the bar already shows the eraser; the mode to return to stays
        if (!TabletInput::EraserEndApplies(mode)) {
            qDebug()
                << "[Warning] setTabletEnter | digitiger-pen button [eraser mode] only available in  Pen / "
                   "Figure State";
            return;
        }
        command(TabletInput::EraserCommand);
        // The mode was read before the eraser command changed the bar, so it names the tool to
        // return to.
        m_pointer.setTabletEraserEnd(true, mode);
    } else if (type == QTabletEvent::Pen && m_pointer.state().m_bTabletEraserEnd) {
        // The stored mode is read after this call, so clearing the flag must leave it in place. If
        // the eraser end came in during pen mode, the command for pen mode is sent now.
        m_pointer.setTabletEraserEnd(false);
        command(TabletInput::CommandForMode(m_pointer.state().m_tabletModeBeforeEraser));
    }
}

void Note_MainDialog::setTabletLeave(QTabletEvent*)
{
    qDebug() << "call setTabletLeave()";
    DrawingEngine& e = Draw();
    // A stroke whose pen leaves the range is stored at its last move.
    if (e.m_is_draw[0])
        MouseReleaseOpt(0, e.m_move_pos[0].x(), e.m_move_pos[0].y());
    const int pen = m_pointer.state().touchidx;
    if (m_pointer.state().m_bMouseEvent22 && pen >= 0 && pen < DrawingEngine::kPens)
        MouseReleaseOpt(pen, e.m_cur_point[pen].x(), e.m_cur_point[pen].y());
    // Comes last, so the releases above still run in tablet mode. The eraser-end flag is not
    // touched, which lets a later approach with the pen tip bring the earlier tool back.
    m_pointer.setTablet(false);
}
