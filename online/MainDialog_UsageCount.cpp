// Usage counters of the run, reported when the window closes.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::Slot_FunctionLog_Count(int type)
{
    m_session.countUse(type, Rec().isRecActive);
}

void Note_MainDialog::FunctionLog_TakeBack(int type)
{
    m_session.takeBackUse(type);
}

void Note_MainDialog::StartFunctionLog()
{
    m_session.startCounting(Config().BasePage, Config().PentipType, Config().menu_location);
}
