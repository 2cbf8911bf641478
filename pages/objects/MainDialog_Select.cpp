// The select tool's slots in the main window; the work is the select tool's
// (pages/objects/SelectTool.h) and its window part's
// (pages/objects/SelectToolWindow.h); the guide buttons at the corners of the
// frame are ObjectGuideWindow's.

#include "mainwindow/Note_MainDialog.h"

#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectToolWindow.h"

#include <QDebug>

void Note_MainDialog::Init_obj_select_btns(double ratio)
{
    // The guides are made once; a later call with another ratio keeps the existing ones.
    if (!Selection().state().m_objectGuides)
        Selection().setObjectGuides(MakeObjectGuides(ratio));
}

SelectTool& Note_MainDialog::Select()
{
    return SelectWindow().tool();
}

void Note_MainDialog::SelectListClear()
{
    Select().clearSelection();
}

void Note_MainDialog::DrawSelectObjectArea()
{
    // The view is synchronised before the select tool works, here and in both searches below, so
    // that the tool does not use an outdated view.
    SyncViewToDrawing();
    Select().drawFrame();
}

// The second point is ignored. It is there because the search signal carries two points and a
// type, and a press sends the same point twice.
void Note_MainDialog::FindObjectFromPoint(int x, int y, int, int, int type)
{
    SyncViewToDrawing();
    Select().findAtPoint(QPoint(x, y), type);
}

void Note_MainDialog::FindObjectFromArea(int x1, int y1, int x2, int y2, int type)
{
    SyncViewToDrawing();
    Select().findInArea(QPoint(x1, y1), QPoint(x2, y2), type);
}

void Note_MainDialog::OptLassoToolOnOff(bool is_on)
{
    qDebug() << "call OptLassoToolOnOff() | is_on : " << is_on;
    Select().lassoOn = is_on;
}

void Note_MainDialog::OptObjectBtn(bool bChecked)
{
    // The checked state is only logged; the object tool is chosen whether the button goes on or
    // off.
    qDebug() << "call OptObjectBtn | bChecked : " << bChecked;
    SelectWindow().chooseObjectTool();
}

void Note_MainDialog::OptNewSelectBtn(int px, QString btnName)
{
    SelectWindow().chooseTool(px, btnName);
}

void Note_MainDialog::OptMenuDelete()
{
    SelectWindow().deleteSelection();
}

void Note_MainDialog::OptMenuAll()
{
    SelectWindow().selectAll();
}

void Note_MainDialog::OptMenuReset()
{
    SelectWindow().resetSelection();
}

void Note_MainDialog::Slot_ObjSelect_Delete()
{
    qDebug() << "call Slot_ObjSelect_Delete";
    // Goes through the menu's slot, so the delete button on the frame and the menu entry share one
    // path.
    OptMenuDelete();
}

void Note_MainDialog::Slot_ObjSelect_Menu()
{
    // The guides do not exist until Init_obj_select_btns has made them, so an early click does
    // nothing.
    if (Selection().state().m_objectGuides)
        Selection().state().m_objectGuides->toggleMenuBar();
}

void Note_MainDialog::Slot_ObjSelect_Rotate()
{
    qDebug() << "call Slot_ObjSelect_Rotate";
}

void Note_MainDialog::Slot_ObjSelect_Resize()
{
    qDebug() << "call Slot_ObjSelect_Resize";
}
