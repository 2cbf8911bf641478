// The monitor choosers of the main window: the one for the setting
// "SelectMonitor" and the one of the recording-area tool.

#include "mainwindow/Note_MainDialog.h"

#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"

#include <QDebug>

void Note_MainDialog::Slot_MonitorSelected(int index)
{
    config_info.Select_monitor = index;
    Slot_ClearSelectMonitor();
}

void Note_MainDialog::Slot_ClearSelectMonitor()
{
    for (MonitorSelectDlg2* dlg : m_monitorSelectDlgs) {
        disconnect(dlg, &MonitorSelectDlg2::Signal_MonitorSelected, this,
                   &Note_MainDialog::Slot_MonitorSelected);
        disconnect(dlg, &MonitorSelectDlg2::Signal_MonitorCanceled, this,
                   &Note_MainDialog::Slot_ClearSelectMonitor);
        dlg->close();
        // Deleted later: this slot may run inside one of these dialogs' signals.
        dlg->deleteLater();
    }
    m_monitorSelectDlgs.clear();
}

void Note_MainDialog::ClearRecordMonitorSelect()
{
    for (MonitorSelectDlg* dlg : m_RecordMonitorSelectDlgs) {
        disconnect(dlg, nullptr, this, nullptr);
        dlg->close();
        dlg->deleteLater();
    }
    m_RecordMonitorSelectDlgs.clear();
}
