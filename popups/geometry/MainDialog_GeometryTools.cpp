// The geometry tools' slots and their choosers'; the openers are PopupOpeners'.

#include "mainwindow/Note_MainDialog.h"

#include "popups/PopupOpeners.h"

void Note_MainDialog::ClickToolBtn(QString tool_name)
{
    Popups().toggleTool(tool_name);
}

void Note_MainDialog::OptNewTool(int px, int py)
{
    Popups().toolChooser(px, py);
}

void Note_MainDialog::OptAddMenu(int px, int py)
{
    Popups().addMenu(px, py);
}
