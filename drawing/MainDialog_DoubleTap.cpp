// Which presses reach the page (the tool openers), and the double tap that
// undoes the dots it drew and brings the floating bar to the tap (the input routing).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"
#include "drawing/window/WindowInput.h"

void Note_MainDialog::Widget_Clear_check(QPoint pos)
{
    Openers().checkPress(pos);
}

void Note_MainDialog::SetDoubleTabState(QPoint dtab_pos, bool run_undo)
{
    if (m_input)
        m_input->doubleTapAt(dtab_pos, run_undo);
}

void Note_MainDialog::DoubleTabMoveFloatingMenu(int x, int y, bool run_undo)
{
    if (m_input)
        m_input->moveFloatingBar(x, y, run_undo);
}
