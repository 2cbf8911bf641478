// Tool buttons of the board-mode bars open their popups through the tool
// openers (drawing/window/ToolOpeners.h), which also close what a press or a
// newly opened popup leaves behind.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"
#include "toolbar/Note_FloatingWidgetNew.h"

void Note_MainDialog::Widget_Clear(const QString& name, int MenuLevel, int MultiWrite_InstanceNum)
{
    Openers().clear(name, MenuLevel, MultiWrite_InstanceNum);
}

// The floating bar when it is the bar in use.
Note_FloatingWidgetNew* Note_MainDialog::SourceBar(int px) const
{
    return qobject_cast<Note_FloatingWidgetNew*>(MenuBarAt(px));
}

void Note_MainDialog::OptNewPen(int px, int py)
{
    Openers().openPen(px, py);
}

void Note_MainDialog::OptNewColor1(int px, int py)
{
    Openers().openColour(1, px, py);
}

void Note_MainDialog::OptNewColor2(int px, int py)
{
    Openers().openColour(2, px, py);
}

void Note_MainDialog::OptNewColor3(int px, int py)
{
    Openers().openColour(3, px, py);
}

void Note_MainDialog::OptNewErase(int px, int py)
{
    Openers().openEraser(px, py);
}

void Note_MainDialog::OptNewFigure(int px, int py)
{
    Openers().openFigure(px, py);
}

void Note_MainDialog::OptNewUndo(int px, int py)
{
    Openers().openUndo(px, py);
}

// Closes the popups the press at pos misses; m_isClear then says whether it must stop.
void Note_MainDialog::CloseOpenSubButtons(QPoint pos)
{
    Widget_Clear_check(pos);
}
