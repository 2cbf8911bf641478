// Copy, cut, paste and the page inversions of the selection's context bar;
// the work is the object menu's (pages/objects/ObjectMenuWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "pages/objects/ObjectClipboard.h"
#include "pages/objects/ObjectMenuWindow.h"
#include "pages/objects/SelectToolWindow.h"

void Note_MainDialog::CountUse(int code)
{
    // Uses are counted only while the window is visible and window mode is off; otherwise the code
    // is dropped.
    if (isVisible() && !WindowMode().state().m_bWindowModeActive)
        Slot_FunctionLog_Count(code);
}

bool Note_MainDialog::HasCopiedObjects() const
{
    // The order matters: both the clipboard and the drawing engine must exist before isEmpty is
    // called with the dereferenced engine. Until then the answer is false, which leaves paste
    // disabled.
    return Selection().state().m_clipboard && m_draw && !Selection().state().m_clipboard->isEmpty(*m_draw);
}

void Note_MainDialog::SelectToolOnActiveBars(bool checked)
{
    SelectWindow().showOnActiveBars(checked);
}

void Note_MainDialog::OptMenuCopy()
{
    ObjectMenu().copy();
}

void Note_MainDialog::OptMenuCut()
{
    ObjectMenu().cut();
}

// Takes the cut flag as a parameter and calls copyObjects, whereas the two menu slots above go
// through copy and cut.
void Note_MainDialog::CopyObject(bool bCut)
{
    ObjectMenu().copyObjects(bCut);
}

void Note_MainDialog::OptMenuPaste()
{
    ObjectMenu().paste();
}

void Note_MainDialog::PasteObject()
{
    ObjectMenu().pasteObjects();
}

void Note_MainDialog::OptMenuInvert()
{
    ObjectMenu().invert();
}

void Note_MainDialog::OptMenuGrayScaleInvert()
{
    ObjectMenu().grayInvert();
}

void Note_MainDialog::ClickRightMenuBtn(QString Btn_name)
{
    ObjectMenu().click(Btn_name);
}
