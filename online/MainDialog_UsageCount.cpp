// Usage counters of the run, reported when the window closes.

#include "mainwindow/Note_MainDialog.h"

#include <QDebug>

void Note_MainDialog::Slot_FunctionLog_Count(int type)
{
    qDebug() << "call Slot_FunctionLog_Count | type : " << type;
    if (!Session().state().m_is_function_log_start) {
        qDebug() << "==> Slot_FunctionLog_Count | m_is_function_log_start == false";
        return;
    }
    // The window-mode record button counts only the start, not the stop.
    if (type == 112 && Rec().isRecActive)
        return;
    m_session.countUse(type);
}

void Note_MainDialog::FunctionLog_TakeBack(int type)
{
    m_session.takeBackUse(type);
}

void Note_MainDialog::StartFunctionLog()
{
    m_session.startCounting(Config().BasePage, Config().PentipType, Config().menu_location);
}
