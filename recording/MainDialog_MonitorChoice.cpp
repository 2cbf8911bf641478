// The monitor choosers of the main window: the window's slots hand over to
// its choosers (recording/MonitorChooserSet.h).

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::Slot_MonitorSelected(int index)
{
    m_monitorChoosers.settingChosen(index);
}

void Note_MainDialog::OptSelectMonitor()
{
    m_monitorChoosers.openSettingChoice();
}

void Note_MainDialog::Slot_ClearSelectMonitor()
{
    m_monitorChoosers.endSettingChoice();
}

void Note_MainDialog::ClearRecordMonitorSelect()
{
    m_monitorChoosers.closeAreaChoosers();
}
