// Undo and redo of the page on screen go to the undo buttons
// (drawing/window/UndoButtons.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/UndoButtons.h"

void Note_MainDialog::SetUndoRedoBtnState()
{
    Undo().showState();
}

void Note_MainDialog::OptUndo()
{
    Undo().undo();
}

void Note_MainDialog::OptRedo()
{
    Undo().redo();
}
