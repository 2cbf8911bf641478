// Eraser choice from every eraser popup, and erase-all, go to the eraser
// (drawing/window/EraserChoice.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/EraserChoice.h"

void Note_MainDialog::ClickEraseBtn(QString erase_name, int InstanceNum)
{
    Eraser().choose(erase_name, InstanceNum);
}

void Note_MainDialog::OptEraseBtn(bool)
{
    Eraser().useEraser();
}

void Note_MainDialog::NoteClear(bool is_delete)
{
    Eraser().clearNote(is_delete);
}
