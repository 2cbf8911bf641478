// Tool, colour and width choices of the bars and popups, applied to the pen
// indices through ToolState.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"

#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MainDialog.h"

#include <QPushButton>

#include <QDebug>

void Note_MainDialog::ClickDrawBtn(QString draw_name, int InstanceNum, int penIdx)
{
    Q_UNUSED(penIdx)
    qDebug() << QString("OptDrawBtn draw_name : %1, InstanceNum : %2").arg(draw_name).arg(InstanceNum);
    const ToolState::Choice c = Draw().tools.clickDraw(draw_name, InstanceNum);
    // The popup shows the kind's stored width and sends it back to ChangePenWidth.
    if (c.popupWidth >= 0 && InstanceNum >= 0 && InstanceNum < ToolState::kBars && PenWidgetNew[InstanceNum])
        PenWidgetNew[InstanceNum]->OptPenWidth(c.popupWidth);
    // The popup's width change counted a use that the pen choice is not.
    if (c.popupWidth >= 0)
        FunctionLog_TakeBack(1006);
    // Brush and highlighter show on the board bar whatever the instance; the
    // free pen and the figures only for the board bars' own instance.
    const bool showPen = c.penType > 1 || (c.penType == 1 && InstanceNum == 0);
    const bool showFigure = c.figureType > 0 && InstanceNum == 0;
    if (FloatingWidgetNew) {
        if (showPen)
            FloatingWidgetNew->SetPenType(c.penType);
        if (showFigure)
            FloatingWidgetNew->SetFigureType(c.figureType);
    }
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2}) {
        if (!bar)
            continue;
        if (showPen)
            bar->SetPenType(c.penType);
        if (showFigure)
            bar->SetFigureType(c.figureType);
    }
    ShowWriterChoice(InstanceNum, draw_name);
    if (InstanceNum == 0)
        OptDrawBtn(0, true, true, 0);
}

void Note_MainDialog::OptDrawBtn(int, bool, bool, int)
{
    DrawingEngine& e = Draw();
    e.tools.applyDrawNames();
    qDebug() << "event_kind[0] :" << e.tools.state().event_kind[0];
    OptSetCursor();
    // A drawing tool ends the selection and the lasso of the select tool.
    SelectListClear();
    OptLassoToolOnOff(false);
    if (e.m_draw_boundary) {
        e.m_draw_boundary = false;
        RedrawFromEventData(true, false);
    }
}

void Note_MainDialog::OptSetMode(QString Mode)
{
    const int button = Mode == QLatin1String("Pen") ? 1 : (Mode == QLatin1String("Figure") ? 5 : 0);
    if (button == 0)
        return;
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChecked(button, true);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(button, true);
    // The pen or figure the instance-0 popup shows is chosen again.
    if (button == 1)
        Openers().chooseShownPen();
    else
        Openers().chooseShownFigure();
}

void Note_MainDialog::SetMultiWriteDraw(int idx, int InstanceNum)
{
    if (idx < 0 || idx >= ToolState::kPens)
        return;
    if (const Note_MultiWriteBtnsWidgetNew* bar = WriterBar(InstanceNum))
        Draw().tools.setKind(idx, bar->GetEvent_Kind());
    const int k = Draw().tools.state().event_kind[idx];
    if (k == ekFree || k == ekBrush)
        setCursor(m_cursors.drawCursor(Config().cursor));
    else if (k == ekFreeEraser)
        setCursor(m_cursors.set().m_cursorEraserFree);
    else if (k == ekAreaEraser)
        setCursor(m_cursors.set().m_cursorEraserArea);
    else
        setCursor(m_cursors.set().m_cursorCross);
}

void Note_MainDialog::OptSetCursor()
{
    if (Draw().tools.state().m_writerCount != 0)
        return;
    const int k = Draw().tools.state().event_kind[0];
    if (k == ekSelect)
        setCursor(m_cursors.set().m_cursorLasso);
    else if (k == ekMoveAll)
        setCursor(m_cursors.set().m_cursorSizeAll);
    else if (k == ekFreeEraser || k == ekAreaEraser)
        setCursor(m_cursors.set().m_cursorArrow);
    else if (k == ekFree || k == ekBrush)
        setCursor(m_cursors.drawCursor(Config().cursor));
    else
        setCursor(m_cursors.set().m_cursorCross);
}

void Note_MainDialog::ClickColorBtnNew(int colorIdx, int penIdx)
{
    qDebug() << "ClickColorBtnNew | colorIdx : " << colorIdx << " | penIdx : " << penIdx;
    if (isVisible() && !WindowMode().state().m_bWindowModeActive) {
        qDebug() << "ClickColorBtnNew | 1007";
        Slot_FunctionLog_Count(1007);
    }
    if (!Draw().tools.setColorIndex(colorIdx, penIdx)) {
        qWarning() << "ERROR-ClickColorBtnNew() | colorIdx index invalid";
        return;
    }
    const QColor colour = Draw().tools.state().m_pencolor;
    qDebug() << "m_pencolor :" << colour;
    if (penIdx == -1)
        SetColorBtnNew(colour, colorIdx);
    Slot_PreviewAssist_SetEdgeColor(colour);
    // The pen cursor takes the pen's colour.
    const QCursor coloured = iUtil::GetPenCursor(colorIdx, colour, dpiRatio);
    m_cursors.setPenCursor(coloured);
    const int k = Draw().tools.state().event_kind[0];
    if (k == ekFree || k == ekBrush)
        setCursor(m_cursors.drawCursor(Config().cursor));
}

void Note_MainDialog::ClickColorBtn(QColor setColor, int penIdx)
{
    Draw().tools.setColor(setColor, penIdx);
    if (penIdx == -1)
        SetColorBtn(setColor);
}

void Note_MainDialog::OptColorBtn(int penIdx)
{
    Draw().tools.applyColor(penIdx);
}

void Note_MainDialog::OptTransBtnCheck(bool bTrans)
{
    Draw().tools.setHighlight(bTrans);
}

void Note_MainDialog::ChangePenWidth(int val, int InstanceNum, bool bFlag_SocketSend)
{
    qDebug() << "=>call Note_MainDialog::ChangePenWidth() | val : " << val
             << " | InstanceNum : " << InstanceNum << " | b_Flag_SocketSend : " << bFlag_SocketSend;
    ToolsController& t = Draw().tools;
    // The width belongs to the pen the instance-0 popup shows; none shown, none stored.
    const Note_PenWidgetNew* pen = PenWidgetNew[0];
    const bool barPen = t.state().barTool() == ToolState::BarTool::Pen;
    bool shown = true;
    ToolState::PenType type = ToolState::ptFree;
    if (pen && pen->BrushPenChecked() && !pen->FreePenChecked())
        type = ToolState::ptBrush;
    else if (pen && pen->TransPenChecked() && !pen->FreePenChecked())
        type = ToolState::ptTrans;
    else
        shown = pen && pen->FreePenChecked();
    t.changePenWidth(val, InstanceNum, shown && barPen, type);
    qDebug() << "m_penwidth" << t.state().m_penwidth
             << " | m_trans_penwidth : " << t.state().m_trans_penwidth;
}

void Note_MainDialog::ApplyPenWidth(bool)
{
    Draw().tools.applyPenWidth();
}

void Note_MainDialog::SetDisplayData(int idx)
{
    qDebug() << "SetDisplayData | AAA | " << Draw().tools.state().m_trans_penwidth;
    View().setScale(1.0);
    // A new board starts with colour button 1.
    Draw().tools.setDisplayData(idx);
    ShowColorSlot();
    ClickColorBtnNew(Draw().tools.state().m_colorBtnIndex[0], -1);
    qDebug() << "SetDisplayData | BBB | " << Draw().tools.state().m_trans_penwidth;
}

void Note_MainDialog::OptPreCheckBtn(QString strBtn)
{
    if (!ui)
        return;
    QVector<QPair<QPushButton*, const char*>> order;
    if (strBtn == QLatin1String("Object"))
        order = {{ui->Btn_MoveAll, "MoveAll"},
                 {ui->Btn_Pen, "Pen"},
                 {ui->Btn_Eraser, "Eraser"},
                 {ui->Btn_Figure, "Figure"},
                 {ui->Btn_Zoom, "Zoom"}};
    else if (strBtn == QLatin1String("MoveAll"))
        order = {{ui->Btn_Object, "Object"},
                 {ui->Btn_Pen, "Pen"},
                 {ui->Btn_Eraser, "Eraser"},
                 {ui->Btn_Figure, "Figure"},
                 {ui->Btn_Zoom, "Zoom"}};
    for (const auto& b : order) {
        if (b.first->isChecked()) {
            Draw().tools.setPreCheckButton(QString::fromLatin1(b.second));
            return;
        }
    }
}

void Note_MainDialog::OptPreCheckBtnClick()
{
    if (!ui)
        return;
    const QString& name = Draw().tools.state().m_pre_check_btn;
    QPushButton* b = name == QLatin1String("MoveAll")  ? ui->Btn_MoveAll
                     : name == QLatin1String("Object") ? ui->Btn_Object
                     : name == QLatin1String("Pen")    ? ui->Btn_Pen
                     : name == QLatin1String("Eraser") ? ui->Btn_Eraser
                     : name == QLatin1String("Figure") ? ui->Btn_Figure
                     : name == QLatin1String("Zoom")   ? ui->Btn_Zoom
                                                       : nullptr;
    if (b)
        b->click();
}
