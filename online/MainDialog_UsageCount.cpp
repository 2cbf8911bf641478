// Usage counters of the run, reported when the window closes.

#include "mainwindow/Note_MainDialog.h"

#include <QDebug>

void Note_MainDialog::Slot_FunctionLog_Count(int type)
{
    qDebug() << "call Slot_FunctionLog_Count | type : " << type;
    if (!m_is_function_log_start) {
        qDebug() << "==> Slot_FunctionLog_Count | m_is_function_log_start == false";
        return;
    }
    // The window-mode record button counts only the start, not the stop.
    if (type == 112 && Rec().isRecActive)
        return;
    m_UserLogData.Count(type);
}

void Note_MainDialog::FunctionLog_TakeBack(int type)
{
    if (m_is_function_log_start)
        m_UserLogData.TakeBack(type);
}

void Note_MainDialog::StartFunctionLog()
{
    m_is_function_log_start = true;
    m_UserLogData.o_base_board.clear();
    m_UserLogData.o_pen_point.clear();
    m_UserLogData.o_toolbar.clear();
    m_UserLogData.SetBaseBoardName(config_info.BasePage);
    m_UserLogData.SetPenPointName(config_info.PentipType);
    m_UserLogData.SetToolbarName(config_info.menu_location);
}
