/*
 * Opens the popups of the tool buttons and closes those that are in the way. An opener compares
 * the pressed tool or colour slot with the one in the tool state: a different one is chosen
 * through a signal, the same one again shows or hides its popup. In between it calls clear with
 * the popup's own name, which closes the other popups and leaves that one for the toggle to judge.
 * Presses on the window come in through checkPress instead, which closes open panels by position.
 * Both paths report through m_.pointer.setClear whether the press was used up by closing
 * something.
 */
#include "drawing/window/ToolOpeners.h"

#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/PopupPlace.h"
#include "drawing/ToolCursors.h"
#include "mainwindow/FormController.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "panels/clipart/clipart.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/older/Note_CaptureFloatingWidget.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_RightMenuWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QHash>

ToolOpeners::ToolOpeners(ToolOpenersParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

// Closes what stands in the way of the popup called name, which is itself spared. Instances 1 to 5
// hide only their own set of popups and use up no press. Instance 0 goes further: the second
// button row, the sixth set, the menu panels by signal, then the main popups. Other instance
// numbers do nothing, which also keeps the array indices below in range.
void ToolOpeners::clear(const QString& name, int level, int instance)
{
    const int i = instance;
    if (i < 0 || i > 5)
        return;
    struct Popup {
        QWidget* popup;
        const char* name;
    };
    // Hidden whether shown or not; closing these consumes no press. Panels
    // not built yet are hidden already.
    auto hideAll = [&name](std::initializer_list<Popup> popups) {
        // Names are compared exactly, older and newer popups having different ones: opening
        // PenWidgetNew hides the PenWidget of the same instance.
        for (const Popup& p : popups)
            if (p.popup && name != QLatin1String(p.name))
                p.popup->hide();
    };
    // Shared by instance 5 and instance 0, so it is built before the branches. It has no figure
    // popups, because those are read only for indices 0 to 4 in this class.
    const std::initializer_list<Popup> sixth = {
        {m_.oldPens[5].made(), "PenWidget"},
        {m_.pens[5].made(), "PenWidgetNew"},
        {m_.oldColours[5].made(), "ColorWidget"},
        {m_.colours[5].made(), "ColorWidgetNew"},
        {m_.oldErasers[5].made(), "EraseWidget"},
        {m_.erasers[5].made(), "EraseWidgetNew"},
        {m_reads->builtPanel(QStringLiteral("ScreenSelectWidget")), "ScreenSelectWidget"},
        {m_.screenSelect.made(), "ScreenSelectWidgetNew"},
        {m_.oldCaptureBar.made(), "CaptureFloatingWidget"},
        {m_.captureBar.made(), "CaptureFloatingWidgetNew"}};
    if (i == 5) {
        hideAll(sixth);
        return;
    }
    if (i >= 1) {
        hideAll({{m_.oldPens[i].made(), "PenWidget"},
                 {m_.pens[i].made(), "PenWidgetNew"},
                 {m_.oldColours[i].made(), "ColorWidget"},
                 {m_.colours[i].made(), "ColorWidgetNew"},
                 {m_.oldFigures[i].made(), "FigureWidget"},
                 {m_.figures[i].made(), "FigureWidgetNew"},
                 {m_.oldErasers[i].made(), "EraseWidget"},
                 {m_.erasers[i].made(), "EraseWidgetNew"}});
        return;
    }

    // HiddenBtns is the row itself and must not close itself. The other names close it unless
    // their button sits in it.
    if (name != QLatin1String("HiddenBtns") && overflowRowCloses(name)) {
        // The open state is read before the signal goes out, because the receiver may change it.
        // Only a row that was really open uses up the press, though the signal is sent either way.
        if (m_.form.state().m_bHiddenBtnsOpen) {
            qDebug() << "1. m_isclear";
            m_.pointer.setClear(true);
        }
        emit hiddenRowCloses();
    }
    // The pen, colour and eraser popups of the sixth bar, the screen choice
    // and the capture bars.
    hideAll(sixth);
    // The side panels of the level and deeper (panels/menu).
    emit menuPanelsClose(name, level);
    closeMainPopups(name);
}

// The second row of top-bar buttons closes, unless the popup being opened
// belongs to a button that sits in that row.
bool ToolOpeners::overflowRowCloses(const QString& n) const
{
    // Without the form there are no buttons to look at, so no closing is asked for.
    const Ui::Note_MainDialog* ui = m_.ui;
    if (!ui)
        return false;
    const int s = m_.metrics.gapX;
    // Built on each call from the current form. Two names may share a button, as LoadImage and
    // ImageSelectWidget do.
    const QHash<QString, QWidget*> owner = {{QStringLiteral("ClipartWidget"), ui->Btn_ClipArt},
                                            {QStringLiteral("FigureWidget"), ui->Btn_Figure},
                                            {QStringLiteral("ToolWidget"), ui->Btn_Tool},
                                            {QStringLiteral("ZoomSelectWidget"), ui->Btn_Zoom},
                                            {QStringLiteral("ekMoveAll"), ui->Btn_MoveAll},
                                            {QStringLiteral("Blind"), ui->Btn_Blind},
                                            {QStringLiteral("Spot"), ui->Btn_Spot},
                                            {QStringLiteral("LoadImage"), ui->Btn_LoadImg},
                                            {QStringLiteral("Capture"), ui->Btn_Capture},
                                            {QStringLiteral("RecordSelectWidget"), ui->Btn_Rec},
                                            {QStringLiteral("ImageSelectWidget"), ui->Btn_LoadImg},
                                            {QStringLiteral("WindowMode"), ui->Btn_WindowMode}};
    // A button at or above gapX is in the first row, so the second may close. With gapX 10, a
    // button at y 10 gives true and one at y 60 gives false, which keeps the row open under its
    // own popup.
    if (QWidget* b = owner.value(n))
        return b->y() <= s;
    if (n == QLatin1String("PTMode"))
        return ui->Btn_PTMode->y() <= s;
    // A name that belongs to no listed button closes the row.
    return true;
}

// Closing one of the main popups that was open consumes the press.
void ToolOpeners::closeMainPopups(const QString& name)
{
    struct Popup {
        QWidget* popup;
        const char* name;
    };
    // Both context bars carry the name RightMenuWidgetNew, so opening either one spares both.
    // Entries for panels not built yet are null and are skipped below.
    const Popup popups[] = {{m_.clipArt.made(), "ClipartWidget"},
                            {m_.oldPens[0].made(), "PenWidget"},
                            {m_.pens[0].made(), "PenWidgetNew"},
                            {m_.oldFigures[0].made(), "FigureWidget"},
                            {m_.figures[0].made(), "FigureWidgetNew"},
                            {m_.oldErasers[0].made(), "EraseWidget"},
                            {m_.erasers[0].made(), "EraseWidgetNew"},
                            {m_.oldColours[0].made(), "ColorWidget"},
                            {m_.colours[0].made(), "ColorWidgetNew"},
                            {m_.pageList, "PageListWidget"},
                            {m_.oldToolPopup.made(), "ToolWidget"},
                            {m_.toolPopup.made(), "ToolWidgetNew"},
                            {m_reads->builtPanel(QStringLiteral("RecordSelectWidget")), "RecordSelectWidget"},
                            {m_.recordSelect.made(), "RecordSelectWidgetNew"},
                            {m_.pagePopup.made(), "PageWidget"},
                            {m_.oldZoomPopup.made(), "ZoomSelectWidget"},
                            {m_.zoomPopup.made(), "ZoomSelectWidgetNew"},
                            {m_.oldRightMenu.made(), "RightMenuWidget"},
                            {m_.rightMenu.made(), "RightMenuWidgetNew"},
                            {m_.rightMenu2.made(), "RightMenuWidgetNew"},
                            {m_.multiWrite.made(), "MultiWriteWidget"},
                            {m_.imageSelect.made(), "ImageSelectWidget"},
                            {m_.addMenu.made(), "AddMenuWidget"}};
    for (const Popup& p : popups) {
        // Unlike hideAll, this asks for visibility first, because setClear(true) is right only
        // when something was really closed. The flag is only ever raised here; checkPress is where
        // it is set either way.
        if (p.popup && p.popup->isVisible() && name != QLatin1String(p.name)) {
            p.popup->hide();
            m_.pointer.setClear(true);
        }
    }
}

// Handles a press at pos, in window coordinates. The panels are handed to the guard on each press,
// so one built since the last press takes part as well. The guard's answer then decides whether
// the press counts as used up.
void ToolOpeners::checkPress(QPoint pos)
{
    qDebug() << "Widget_Clear_check";
    // Panels not built yet are hidden: nothing to close or guard.
    PressGuard& guard = m_guard;
    for (int i = 0; i < 6; ++i) {
        guard.add(m_.pens[i].made(), PressGuard::ToolPopup);
        guard.add(m_.colours[i].made(), PressGuard::ToolPopup);
        guard.add(m_.erasers[i].made(), PressGuard::ToolPopup);
        // Figure popups are read for 0 to 4 only, while the pens, colours and erasers run to 5;
        // the seventh eraser popup is added after the loop.
        if (i < 5)
            guard.add(m_.figures[i].made(), PressGuard::ToolPopup);
    }
    guard.add(m_.erasers[6].made(), PressGuard::ToolPopup);
    guard.add(m_.toolPopup.made(), PressGuard::ToolPopup);
    guard.add(m_.addMenu.made(), PressGuard::ToolPopup);
    guard.add(m_.zoomPopup.made(), PressGuard::ToolPopup);
    guard.add(m_.pagePopup.made(), PressGuard::ToolPopup);
    // An open context bar keeps the press that closes it off the page.
    guard.add(m_.rightMenu.made(), PressGuard::Blocking);
    guard.add(m_.rightMenu2.made(), PressGuard::Blocking);
    guard.add(m_.multiWrite.made(), PressGuard::Blocking);
    guard.add(m_.imageSelect.made(), PressGuard::ToolPopup);
    guard.add(m_.imageLoad.made(), PressGuard::Blocking);
    // The older popups close like the newer ones; the clip art keeps the
    // press that closes it.
    for (int i = 0; i < 6; ++i) {
        guard.add(m_.oldPens[i].made(), PressGuard::ToolPopup);
        guard.add(m_.oldColours[i].made(), PressGuard::ToolPopup);
        guard.add(m_.oldErasers[i].made(), PressGuard::ToolPopup);
        if (i < 5)
            guard.add(m_.oldFigures[i].made(), PressGuard::ToolPopup);
    }
    guard.add(m_.oldToolPopup.made(), PressGuard::ToolPopup);
    guard.add(m_.oldZoomPopup.made(), PressGuard::ToolPopup);
    guard.add(m_.oldRightMenu.made(), PressGuard::Blocking);
    guard.add(m_.clipArt.made(), PressGuard::BlockingWhenClosed);
    // The master-mode panel goes on a press outside it and outside the
    // information panel, whose hidden label opens it.
    QWidget* window = &m_.window;
    QWidget* master = m_reads->builtPanel(QStringLiteral("m_MasterModedlg"));
    QWidget* info = m_reads->builtPanel(QStringLiteral("InfoWidget"));
    // The information panel protects the master panel only while it is visible itself. Both
    // rectangles are converted to window coordinates, as pos is; comparing with the panels' own
    // geometry would go wrong for a panel with another parent.
    if (master && master->isVisible() && !PressGuard::rectIn(master, window).contains(pos) &&
        !(info && info->isVisible() && PressGuard::rectIn(info, window).contains(pos)))
        master->hide();
    // This assignment overwrites any earlier flag, so a press that closes nothing blocking also
    // resets it.
    m_.pointer.setClear(guard.check(pos, window));
    // A press anywhere closes the second row of top-bar buttons while it shows.
    const Ui::Note_MainDialog* ui = m_.ui;
    // Btn_Blind stands for the whole row: visible and below gapX means that the second row is
    // showing. If the button sits in the first row, no signal is sent. This step leaves the clear
    // flag as the guard set it.
    if (ui && ui->Btn_Blind->isVisible() && ui->Btn_Blind->y() > m_.metrics.gapX)
        emit hiddenRowCloses();
    qDebug() << "Widget_Clear_check | DONE";
}

// Moves the popup next to the button at px, py and keeps its size. The rule for the position is in
// popupplace::place; this method only gathers what that needs.
void ToolOpeners::place(QWidget* popup, int px, int py, int minX)
{
    popupplace::Bar bar;
    bar.location = m_.settings.config().menu_location;
    bar.button = QPoint(px, py);
    // The sizes follow the screen scale and are cut to whole pixels: at a ratio of 1.25 the button
    // is 50 and the gap 12, from 12.5.
    bar.buttonSize = int(40 * m_.dpiRatio);
    bar.gap = int(10 * m_.dpiRatio);
    bar.windowWidth = m_.window.width();
    // Only location 5 uses the floating bar's centre. A bar at x 300 with width 81 gives 340, as
    // the half is cut to 40; without a bar the centre is 0.
    if (bar.location == 5)
        bar.floatingCentre = m_.floating ? m_.floating->x() + m_.floating->width() / 2 : 0;
    popup->setGeometry(QRect(popupplace::place(bar, popup->size(), minX), popup->size()));
    // Above the bar buttons it covers (the redo button beside undo among
    // them), so that a click on it never reaches a button under it.
    popup->raise();
}

// Asks for the pen kind that the popup has checked. No popup or no checked pen sends nothing, so
// the tool stays as it is.
void ToolOpeners::chooseShownPen()
{
    const Note_PenWidgetNew* pen = m_.pens[0];
    if (!pen)
        return;
    if (pen->FreePenChecked())
        emit drawChosen(QStringLiteral("ekFree"), 0, -1);
    else if (pen->BrushPenChecked())
        emit drawChosen(QStringLiteral("ekBrush"), 0, -1);
    else if (pen->TransPenChecked())
        emit drawChosen(QStringLiteral("ekTrans"), 0, -1);
}

// Works like chooseShownPen, with a table in place of the chain of tests. The first getter that
// returns true decides, and no checked figure sends nothing.
void ToolOpeners::chooseShownFigure()
{
    const Note_FigureWidgetNew* figure = m_.figures[0];
    if (!figure)
        return;
    using Getter = bool (Note_FigureWidgetNew::*)() const;
    // Each row pairs a getter of the popup with the kind name that goes out in the signal. A new
    // figure needs its row here, or choosing the figure tool again would not find it.
    static const struct {
        Getter checked;
        const char* kind;
    } order[] = {{&Note_FigureWidgetNew::LineChecked, "ekLine"},
                 {&Note_FigureWidgetNew::DotLineChecked, "ekDotLine"},
                 {&Note_FigureWidgetNew::RectChecked, "ekRect"},
                 {&Note_FigureWidgetNew::FillRectChecked, "ekFillRect"},
                 {&Note_FigureWidgetNew::EllipseChecked, "ekEllipse"},
                 {&Note_FigureWidgetNew::FillEllipseChecked, "ekFillEllipse"},
                 {&Note_FigureWidgetNew::BArrowChecked, "ekBArrow"},
                 {&Note_FigureWidgetNew::EArrowChecked, "ekEArrow"},
                 {&Note_FigureWidgetNew::SmartChecked, "ekSmartFigure"},
                 {&Note_FigureWidgetNew::TriangleChecked, "ekTriangle"},
                 {&Note_FigureWidgetNew::FillTriangleChecked, "ekFillTriangle"},
                 {&Note_FigureWidgetNew::RightTriangleChecked, "ekRightTriangle"},
                 {&Note_FigureWidgetNew::FillRightTriangleChecked, "ekFillRightTriangle"}};
    for (const auto& f : order) {
        if ((figure->*f.checked)()) {
            emit drawChosen(QString::fromLatin1(f.kind), 0, -1);
            return;
        }
    }
}

// Counts the use first and takes it back below if the press only toggles the popup. Opening with
// the eraser on chooses the pen and leaves the popup shut; a second press then opens it.
void ToolOpeners::openPen(int px, int py)
{
    const int location = m_.settings.config().menu_location;
    qDebug() << "call OptNewPen | " << px << py << location;
    emit useCounted(1002);
    // A press while another tool is chosen chooses the pen; the chosen pen
    // pressed again opens its popup.
    const bool checked = m_reads->draw().tools.state().barTool() != ToolState::BarTool::Pen;
    qDebug() << (location < 5    ? "call OptNewPen | AAA"
                 : location == 5 ? "call OptNewPen | BBB"
                                 : "call OptNewPen | CCC");
    if (location != 5 && m_.floating)
        m_.floating->SetBtnChecked(1, true);
    emit dockedBarsChecked(1);
    // The pen popup is named so that clear spares it. Were it hidden here, isVisible below would
    // be false each time and a second press could never close it.
    clear(QStringLiteral("PenWidgetNew"), 0, 0);

    if (checked) {
        qDebug() << "call OptNewPen | btnCheck : true";
        chooseShownPen();
        return;
    }
    qDebug() << "call OptNewPen | btnCheck : false";
    // Only a click that chooses the pen counts.
    emit useTakenBack(1002);
    Note_PenWidgetNew* popup = m_.pens[0];
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
        qDebug() << "OptNewPen | m_logFunctionData.main_pen | PenWidgetNew(hide) | REDUCTION";
    } else {
        place(popup, px, py, 0);
        popup->show();
        qDebug() << "OptNewPen | m_logFunctionData.main_pen | PenWidgetNew(show) | REDUCTION";
    }
}

// n counts the colour buttons from 1 and the slots count from 0, so button 3 is slot 2. n must be
// at least 1, because n - 1 indexes the slot colours.
void ToolOpeners::openColour(int n, int px, int py)
{
    // Colour button 1 writes no log lines.
    const bool log = n != 1;
    const QString tag = QStringLiteral("call OptNewColor%1 | ").arg(n);
    if (log)
        qDebug().noquote() << tag + "111";
    // The tools know the chosen slot: a press of another slot switches to
    // its colour, the chosen one pressed again opens the colours.
    ToolsController& tools = m_reads->draw().tools;
    // Must be read before chooseColorSlot. With slot 0 chosen, button 3 gives true and takes over;
    // pressed again it gives false and toggles the popup. Read afterwards, it would always look
    // like a second press.
    const bool checked = tools.state().m_checkedColorBtn != n - 1;
    if (log)
        qDebug().noquote() << tag + "222 | btnCheck : " << checked;
    // Colours chosen from now on belong to this button.
    tools.chooseColorSlot(n - 1);
    emit colourSlotShown();
    // The colour the slot holds now, used either to switch to it or to mark it in the popup.
    const int colorIdx = tools.state().m_colorBtnIndex[n - 1];
    clear(QStringLiteral("ColorWidgetNew"), 0, 0);

    Note_ColorWidgetNew* popup = m_.colours[0];
    if (checked) {
        if (log)
            qDebug().noquote() << tag + "333";
        // clear spared this popup by name, so a switch to another slot has to close it here.
        if (popup && popup->isVisible())
            popup->hide();
        emit colourChosen(colorIdx, -1);
    } else if (popup && popup->isVisible()) {
        if (log)
            qDebug().noquote() << tag + "444";
        popup->hide();
    } else if (popup) {
        if (log)
            qDebug().noquote() << tag + "555";
        place(popup, px, py, 0);
        // Marked before it is shown, so that the popup opens with the slot's present colour
        // checked.
        popup->SetBtnChecked(colorIdx);
        popup->show();
    }

    // A colour chosen while an eraser, the select or the zoom tool is on
    // switches to the pen; a figure keeps its tool.
    const ToolState::BarTool chosen = tools.state().barTool();
    const bool penOrFigure = chosen == ToolState::BarTool::Pen || chosen == ToolState::BarTool::Figure;
    if (log)
        qDebug().noquote() << tag + "666 | btnCheck : " << penOrFigure;
    if (!penOrFigure) {
        if (log)
            qDebug().noquote() << tag + "777";
        if (m_.floating)
            m_.floating->SetBtnChecked(1, true);
        emit dockedBarsChecked(1);
        // The pen comes after the colour, so the tool it switches to already has the new colour.
        chooseShownPen();
    }
}

// Follows the pattern of openPen, but the bar buttons and the cursor come last and apply whether
// the eraser was just chosen or its popup toggled. Without a popup the method ends early and
// leaves both alone.
void ToolOpeners::openEraser(int px, int py)
{
    qDebug() << "call OptNewErase()";
    emit useCounted(1008);
    const bool checked = m_reads->draw().tools.state().barTool() != ToolState::BarTool::Eraser;
    if (!checked)
        emit useTakenBack(1008);
    clear(QStringLiteral("EraseWidgetNew"), 0, 0);

    Note_EraseWidgetNew* popup = m_.erasers[0];
    if (!popup)
        return;
    // The popup's choice decides both the kind that is sent and the cursor. It is read once, so
    // the two always match.
    const bool freeEraser = popup->EraseObjectChecked();
    if (checked) {
        emit drawChosen(freeEraser ? QStringLiteral("ekFreeEraser") : QStringLiteral("ekAreaEraser"), 0, -1);
    } else if (popup->isVisible()) {
        popup->hide();
    } else {
        place(popup, px, py, 0);
        popup->show();
    }
    // Set after drawChosen, so a cursor change made by a directly connected receiver does not
    // outlast it.
    m_.window.setCursor(freeEraser ? m_.cursors.set().m_cursorEraserFree : m_.cursors.set().m_cursorEraserArea);
    if (m_.floating)
        m_.floating->SetBtnChecked(2, true);
    emit dockedBarsChecked(2);
}

// Takes the same steps as openPen: choose the shown figure if another tool was on, else toggle the
// popup.
void ToolOpeners::openFigure(int px, int py)
{
    qDebug() << "call OptNewFigure | " << px << py;
    emit useCounted(1013);
    const bool checked = m_reads->draw().tools.state().barTool() != ToolState::BarTool::Figure;
    if (!checked)
        emit useTakenBack(1013);
    // At location 5 the floating bar is not told here; the signal to the docked bars goes out in
    // either case.
    if (m_.settings.config().menu_location != 5 && m_.floating)
        m_.floating->SetBtnChecked(5, true);
    emit dockedBarsChecked(5);
    clear(QStringLiteral("FigureWidgetNew"), 0, 0);

    if (checked) {
        chooseShownFigure();
        return;
    }
    Note_FigureWidgetNew* popup = m_.figures[0];
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
    } else {
        // The only opener here that passes a minX other than 0: 30 pixels at a ratio of 1.5.
        place(popup, px, py, int(20 * m_.dpiRatio));
        popup->show();
    }
}

void ToolOpeners::openUndo(int px, int py)
{
    qDebug() << "OptNewUndo position:" << px << py << (m_.redo.isShown());
    // The order counts for direct connections: the redo button is asked for at the press position,
    // then the undo runs, and the last signal goes out when the undo has changed what can be
    // redone.
    emit redoBesideUndo(px, py);
    emit undoAsked();
    emit spentRedoHides();
}
