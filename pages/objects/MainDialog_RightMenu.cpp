// The context bar of the selection: the window's slots, worked by
// pages/objects/ContextBarWindow.

#include "mainwindow/Note_MainDialog.h"

bool Note_MainDialog::IsPointInBoundaryArea(QPoint pt)
{
    return ContextBar().inSelection(pt);
}

void Note_MainDialog::OptRightMenu(QPoint pt)
{
    ContextBar().open(pt);
}
