// The docked bars' slots; their places are DockedBarPlaces'.

#include "mainwindow/Note_MainDialog.h"

#include "toolbar/docked/DockedBarPlaces.h"

void Note_MainDialog::InstallBarPlacement()
{
    DockedBars().installPlacement();
}

void Note_MainDialog::OptConfig_MenuLocation(int value, bool is_log_include)
{
    DockedBars().setMenuLocation(value, is_log_include);
}

void Note_MainDialog::MenuMoveAdjust()
{
    DockedBars().moveAdjust();
}

void Note_MainDialog::MenuWidgetAdjustForVistrel()
{
    DockedBars().adjustForRecording();
}

void Note_MainDialog::PlaceBarsAfterResize()
{
    DockedBars().placeAfterResize();
}

QVector<BoardToolBar*> Note_MainDialog::MenuBars() const
{
    return DockedBars().menuBars();
}

BoardToolBar* Note_MainDialog::MenuBarAt(int px) const
{
    return DockedBars().menuBarAt(px);
}

void Note_MainDialog::CheckDockedBars(int kind)
{
    DockedBars().checkDocked(kind);
}

void Note_MainDialog::ShowColorSlot()
{
    DockedBars().showColorSlot();
}
