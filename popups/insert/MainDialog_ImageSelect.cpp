// The image insert popup's slot; the opener is PopupOpeners'.

#include "mainwindow/Note_MainDialog.h"

#include "popups/PopupOpeners.h"

void Note_MainDialog::OptImage()
{
    Popups().image();
}
