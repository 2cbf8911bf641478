/*
 * Applies a chosen pen, figure, colour or width to the engine's tool state, then brings the bars,
 * popups and window cursor into line with it. A kind enters at clickDraw; for instance 0 it goes
 * straight on to applyDraw, which settles the event kinds, cursor and selection, while for other
 * instances it is only announced by signal. Colours enter at clickColour, which stores the slot
 * first and reads the resulting colour back for the signals and the pen cursor. The class keeps no
 * copy of the current tool, so every decision reads the state afresh through Reads.
 */
#include "drawing/window/ToolChoice.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolButtonRules.h"
#include "drawing/ToolCursors.h"
#include "drawing/window/ToolOpeners.h"
#include "pages/view/ViewController.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MainDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QPushButton>

using ToolButtonRules::Cursor;

namespace
{

// The result is a reference, which the callers hand to the window at once. showPen matters for
// Draw alone. Cross leaves the switch by break, so the last return serves it and any value without
// a case.
const QCursor& cursorOf(Cursor c, const ToolCursors& cursors, bool showPen)
{
    switch (c) {
    case Cursor::Draw:
        return cursors.drawCursor(showPen);
    case Cursor::Lasso:
        return cursors.set().m_cursorLasso;
    case Cursor::SizeAll:
        return cursors.set().m_cursorSizeAll;
    case Cursor::Arrow:
        return cursors.set().m_cursorArrow;
    case Cursor::EraserFree:
        return cursors.set().m_cursorEraserFree;
    case Cursor::EraserArea:
        return cursors.set().m_cursorEraserArea;
    case Cursor::Cross:
        break;
    }
    return cursors.set().m_cursorCross;
}

} // namespace

// The parts are references, some of them to pointers, so a docked bar or form set later is still
// seen here. What they refer to has to outlive this object.
ToolChoice::ToolChoice(ToolChoiceParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void ToolChoice::clickDraw(const QString& draw_name, int InstanceNum)
{
    qDebug() << QString("OptDrawBtn draw_name : %1, InstanceNum : %2").arg(draw_name).arg(InstanceNum);
    // The tools take the choice first and report what is to be shown; a negative popupWidth means
    // there is no width to show.
    const ToolState::Choice c = m_reads->draw().tools.clickDraw(draw_name, InstanceNum);
    // The popup shows the kind's stored width and sends it back to ChangePenWidth.
    if (c.popupWidth >= 0 && InstanceNum >= 0 && InstanceNum < ToolState::kBars && m_.pens[InstanceNum])
        m_.pens[InstanceNum]->OptPenWidth(c.popupWidth);
    // The popup's width change counted a use that the pen choice is not.
    if (c.popupWidth >= 0)
        emit useTakenBack(1006);
    // The tests are separate and take the instance too, so a choice can leave the bars' pen, their
    // figure or both as they were.
    const bool showPen = ToolButtonRules::barsShowPen(c.penType, InstanceNum);
    const bool showFigure = ToolButtonRules::barsShowFigure(c.figureType, InstanceNum);
    if (m_.floating) {
        if (showPen)
            m_.floating->SetPenType(c.penType);
        if (showFigure)
            m_.floating->SetFigureType(c.figureType);
    }
    for (Note_HorizontalWidget* bar : {m_.docked, m_.docked2}) {
        if (!bar)
            continue;
        if (showPen)
            bar->SetPenType(c.penType);
        if (showFigure)
            bar->SetFigureType(c.figureType);
    }
    emit writerChoiceShown(InstanceNum, draw_name);
    // The board's tool changes at once. For another instance the signal above is the last step
    // here, and writerDraw later reads the kind from that writer's bar.
    if (InstanceNum == 0)
        applyDraw();
}

void ToolChoice::applyDraw()
{
    DrawingEngine& e = m_reads->draw();
    // This has to come before setCursor, which picks the cursor from event_kind[0].
    e.tools.applyDrawNames();
    qDebug() << "event_kind[0] :" << e.tools.state().event_kind[0];
    setCursor();
    // A drawing tool ends the selection and the lasso of the select tool.
    emit selectionClears();
    emit lassoOff();
    // The flag falls before the redraw is asked for, so a directly connected receiver already
    // paints without the boundary.
    if (e.m_draw_boundary) {
        e.m_draw_boundary = false;
        emit redrawn(true, false);
    }
}

void ToolChoice::setMode(const QString& Mode)
{
    // Buttons 1 and 5 are the numbers ToolOpeners checks for pen and figure too. Any other mode
    // gives 0 and changes nothing.
    const int button = Mode == QLatin1String("Pen") ? 1 : (Mode == QLatin1String("Figure") ? 5 : 0);
    if (button == 0)
        return;
    for (Note_HorizontalWidget* bar : {m_.docked, m_.docked2})
        if (bar)
            bar->SetBtnChecked(button, true);
    if (m_.floating)
        m_.floating->SetBtnChecked(button, true);
    // The pen or figure the instance-0 popup shows is chosen again.
    if (button == 1)
        m_reads->openers().chooseShownPen();
    else
        m_reads->openers().chooseShownFigure();
}

void ToolChoice::writerDraw(int idx, int InstanceNum)
{
    if (idx < 0 || idx >= ToolState::kPens)
        return;
    DrawingEngine& e = m_reads->draw();
    // Without a writer bar the pen keeps its kind, and the cursor below still follows that kind.
    if (const Note_MultiWriteBtnsWidgetNew* bar = m_reads->writerBar(InstanceNum))
        e.tools.setKind(idx, bar->GetEvent_Kind());
    const Cursor c = ToolButtonRules::writerCursor(e.tools.state().event_kind[idx]);
    m_.window.setCursor(cursorOf(c, m_.cursors, m_.settings.config().cursor));
}

void ToolChoice::setCursor()
{
    const ToolState& t = m_reads->draw().tools.state();
    // While writers share the board the window cursor is left to writerDraw.
    if (t.m_writerCount != 0)
        return;
    const Cursor c = ToolButtonRules::boardCursor(t.event_kind[0]);
    m_.window.setCursor(cursorOf(c, m_.cursors, m_.settings.config().cursor));
}

void ToolChoice::clickColour(int colorIdx, int penIdx)
{
    qDebug() << "ClickColorBtnNew | colorIdx : " << colorIdx << " | penIdx : " << penIdx;
    if (m_.window.isVisible() && !m_.windowMode.state().m_bWindowModeActive) {
        qDebug() << "ClickColorBtnNew | 1007";
        emit useCounted(1007);
    }
    ToolsController& tools = m_reads->draw().tools;
    // A refused index ends the call before any signal or cursor change.
    if (!tools.setColorIndex(colorIdx, penIdx)) {
        qWarning() << "ERROR-ClickColorBtnNew() | colorIdx index invalid";
        return;
    }
    const QColor colour = tools.state().m_pencolor;
    qDebug() << "m_pencolor :" << colour;
    if (penIdx == -1)
        emit colourButtonShown(colour, colorIdx);
    emit edgeColour(colour);
    // The pen cursor takes the pen's colour.
    const QCursor coloured = iUtil::GetPenCursor(colorIdx, colour, m_.dpiRatio);
    m_.cursors.setPenCursor(coloured);
    // The coloured cursor is stored whatever the tool is, but shown at once only for these two
    // kinds; with an eraser on, the window keeps the eraser's cursor.
    const int k = tools.state().event_kind[0];
    if (k == ekFree || k == ekBrush)
        m_.window.setCursor(m_.cursors.drawCursor(m_.settings.config().cursor));
}

void ToolChoice::clickColourValue(const QColor& colour, int penIdx)
{
    m_reads->draw().tools.setColor(colour, penIdx);
    if (penIdx == -1)
        emit colourValueShown(colour);
}

void ToolChoice::changePenWidth(int val, int InstanceNum)
{
    ToolsController& t = m_reads->draw().tools;
    // The width belongs to the pen the instance-0 popup shows; none shown, none stored.
    const Note_PenWidgetNew* pen = m_.pens[0];
    // With a figure as the tool this is false, so changePenWidth is told that no popup pen takes
    // the width, even if the popup has a pen checked.
    const bool barPen = t.state().barTool() == ToolState::BarTool::Pen;
    const ToolButtonRules::WidthPen shown = ToolButtonRules::widthPen(
        pen, pen && pen->BrushPenChecked(), pen && pen->TransPenChecked(), pen && pen->FreePenChecked());
    t.changePenWidth(val, InstanceNum, shown.shown && barPen, shown.type);
    qDebug() << "m_penwidth" << t.state().m_penwidth
             << " | m_trans_penwidth : " << t.state().m_trans_penwidth;
}

void ToolChoice::setDisplayData(int idx)
{
    ToolsController& tools = m_reads->draw().tools;
    qDebug() << "SetDisplayData | AAA | " << tools.state().m_trans_penwidth;
    m_.view.setScale(1.0);
    // A new board starts with colour button 1.
    tools.setDisplayData(idx);
    emit colourSlotShown();
    // Index 0 is button 1. The call must follow tools.setDisplayData, since it uses the slot
    // colour left by that step.
    clickColour(tools.state().m_colorBtnIndex[0], -1);
    qDebug() << "SetDisplayData | BBB | " << tools.state().m_trans_penwidth;
}

namespace
{

// An unknown name gives null. preCheck uses the result directly, so every name in preCheckOrder
// needs an entry here.
QPushButton* formButton(Ui::Note_MainDialog* ui, const QString& name)
{
    return name == QLatin1String("MoveAll")  ? ui->Btn_MoveAll
           : name == QLatin1String("Object") ? ui->Btn_Object
           : name == QLatin1String("Pen")    ? ui->Btn_Pen
           : name == QLatin1String("Eraser") ? ui->Btn_Eraser
           : name == QLatin1String("Figure") ? ui->Btn_Figure
           : name == QLatin1String("Zoom")   ? ui->Btn_Zoom
                                             : nullptr;
}

} // namespace

void ToolChoice::preCheck(const QString& tool)
{
    if (!m_.ui)
        return;
    // The first checked button in the order wins. With none checked, the name remembered earlier
    // stays.
    for (const QString& name : ToolButtonRules::preCheckOrder(tool)) {
        if (formButton(m_.ui, name)->isChecked()) {
            m_reads->draw().tools.setPreCheckButton(name);
            return;
        }
    }
}

void ToolChoice::preCheckClick()
{
    if (!m_.ui)
        return;
    // click() acts like a press by the user, so the button's own handlers choose the tool again.
    if (QPushButton* b = formButton(m_.ui, m_reads->draw().tools.state().m_pre_check_btn))
        b->click();
}
