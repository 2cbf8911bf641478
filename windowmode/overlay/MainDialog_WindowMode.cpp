// The main window's window-mode slots; the work is the window-mode window's
// (windowmode/overlay/WindowModeWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "windowmode/overlay/WindowModeWindow.h"

__attribute__((weak)) void Note_MainDialog::SendDriveMode(const QString& mode)
{
    WinModeWindow().sendDriveMode(mode);
}

void Note_MainDialog::OptWindowMode()
{
    WinModeWindow().enter();
}

void Note_MainDialog::GotoWindowMode()
{
    WinModeWindow().gotoWindowMode();
}

void Note_MainDialog::GotoPanserMode()
{
    WinModeWindow().gotoPanserMode();
}

void Note_MainDialog::ReCreateWinModePanserDlg()
{
    WinModeWindow().rebuildOverlay();
}

void Note_MainDialog::SeWindowModePenData()
{
    WinModeWindow().applyPenData();
}

void Note_MainDialog::Slot_WindowMode_PenInfo(int pen_type)
{
    WinModeWindow().choosePen(pen_type);
}

void Note_MainDialog::Slot_SetLaserMode(bool flag)
{
    WinModeWindow().setLaserMode(flag);
}

void Note_MainDialog::Slot_LaserView_ShowHide(bool bFlag, bool bDeleteAll)
{
    WinModeWindow().showLaserView(bFlag, bDeleteAll);
}

void Note_MainDialog::Slot_LaserView_Color(QColor color)
{
    WinModeWindow().setLaserColour(color);
}

void Note_MainDialog::Slot_WindowModeColorSet()
{
    WinModeWindow().keepColourChoice();
}

void Note_MainDialog::Slot_WindowModeColorLog()
{
    WinModeWindow().countColourUse();
}

void Note_MainDialog::Slot_WinMode_LabelMode_Change(LabelState state)
{
    WinModeWindow().labelModeChanged(state);
}

void Note_MainDialog::OptWinModeVisible(bool visible)
{
    WinModeWindow().setBarVisible(visible);
}

void Note_MainDialog::ShowWinModeWidget()
{
    WinModeWindow().showBar();
}

void Note_MainDialog::Slot_CloseFromWindowMode(QRect screen_rt)
{
    WindowMode().askCloseFromWindowMode(screen_rt);
    close();
}

void Note_MainDialog::OptMainDlgShow()
{
    WinModeWindow().showBoardWindow();
}
