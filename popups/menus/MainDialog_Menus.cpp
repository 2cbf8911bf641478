// The zoom and page background popups' slots and the redo button's; the
// openers are PopupOpeners'.

#include "mainwindow/Note_MainDialog.h"

#include "popups/PopupOpeners.h"

void Note_MainDialog::OptNewZoom(int px, int py)
{
    Popups().zoom(px, py);
}

void Note_MainDialog::OptNewAddPage(int px, int py)
{
    Popups().addPage(px, py);
}

void Note_MainDialog::OptNewAddPage3()
{
    Popups().addPageCentred();
}

void Note_MainDialog::ClickNoteBtn(QString note_name)
{
    Popups().chooseNoteKind(note_name);
}

void Note_MainDialog::ShowRedoBesideUndo(int px, int py)
{
    Popups().showRedoBesideUndo(px, py);
}

void Note_MainDialog::HideSpentRedo()
{
    Popups().hideSpentRedo();
}

void Note_MainDialog::OptRedoWidgetMove(int px, int py)
{
    Popups().moveRedo(px, py);
}
