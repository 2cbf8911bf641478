// Tool, colour and width choices of the bars and popups go to the tool
// choices (drawing/window/ToolChoice.h), applied to the pen indices through
// the tools controller.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/window/ToolChoice.h"

// Passes the choices made on bars and popups to Tools(), mostly with a pen or instance index.
// Colour application, highlight and width application skip it and go straight to the engine's
// tools controller through Draw(), so they can be what first makes the engine.
void Note_MainDialog::ClickDrawBtn(QString draw_name, int InstanceNum, int)
{
    Tools().clickDraw(draw_name, InstanceNum);
}

// None of the arguments is used; applyDraw() works without them, so callers cannot steer it from
// here.
void Note_MainDialog::OptDrawBtn(int, bool, bool, int)
{
    Tools().applyDraw();
}

void Note_MainDialog::OptSetMode(QString Mode)
{
    Tools().setMode(Mode);
}

void Note_MainDialog::SetMultiWriteDraw(int idx, int InstanceNum)
{
    Tools().writerDraw(idx, InstanceNum);
}

void Note_MainDialog::OptSetCursor()
{
    Tools().setCursor();
}

void Note_MainDialog::ClickColorBtnNew(int colorIdx, int penIdx)
{
    Tools().clickColour(colorIdx, penIdx);
}

void Note_MainDialog::ClickColorBtn(QColor setColor, int penIdx)
{
    Tools().clickColourValue(setColor, penIdx);
}

void Note_MainDialog::OptColorBtn(int penIdx)
{
    Draw().tools.applyColor(penIdx);
}

void Note_MainDialog::OptTransBtnCheck(bool bTrans)
{
    Draw().tools.setHighlight(bTrans);
}

// Only the width and the instance number are passed on; the unnamed flag is ignored.
void Note_MainDialog::ChangePenWidth(int val, int InstanceNum, bool)
{
    Tools().changePenWidth(val, InstanceNum);
}

void Note_MainDialog::ApplyPenWidth(bool)
{
    Draw().tools.applyPenWidth();
}

void Note_MainDialog::SetDisplayData(int idx)
{
    Tools().setDisplayData(idx);
}

void Note_MainDialog::OptPreCheckBtn(QString strBtn)
{
    Tools().preCheck(strBtn);
}

void Note_MainDialog::OptPreCheckBtnClick()
{
    Tools().preCheckClick();
}
