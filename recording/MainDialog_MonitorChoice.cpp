// The monitor choosers of the main window: the one for the setting
// "SelectMonitor" and the one of the recording-area tool.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "settings/dialog/EnvSetDlg.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

void Note_MainDialog::Slot_MonitorSelected(int index)
{
    m_settings.setRecordOption(&ConfigInfo::Select_monitor, index);
    Slot_ClearSelectMonitor();
}

void Note_MainDialog::OptSelectMonitor()
{
    CloseMonitorChoosers();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "screen count : " << screens.size();
    if (screens.size() == 1) {
        m_settings.setRecordOption(&ConfigInfo::Select_monitor, 0);
        Slot_ClearSelectMonitor();
    } else if (screens.size() > 1) {
        for (int i = 0; i < screens.size(); ++i) {
            auto* dlg = new MonitorSelectDlg2(nullptr);
            dlg->init(i, screens[i], m_lang_messages);
            dlg->show();
            dlg->raise();
            wiring::wire(*this, dlg, wiring::kMonitorChoiceRows);
            m_monitorSelectDlgs.push_back(dlg);
        }
    }
}

void Note_MainDialog::CloseMonitorChoosers()
{
    for (MonitorSelectDlg2* dlg : m_monitorSelectDlgs) {
        wiring::unwire(*this, dlg, wiring::kMonitorChoiceRows);
        dlg->close();
        // Deleted later: this may run inside one of these dialogs' signals.
        dlg->deleteLater();
    }
    m_monitorSelectDlgs.clear();
}

void Note_MainDialog::Slot_ClearSelectMonitor()
{
    CloseMonitorChoosers();
    // The settings window hid itself for the choice; it comes back now.
    if (m_envset_dlg && m_envset_dlg->m_reopen_after_monitor) {
        m_envset_dlg->m_reopen_after_monitor = false;
        if (!m_envset_dlg->isVisible())
            m_envset_dlg->show();
    }
}

void Note_MainDialog::ClearRecordMonitorSelect()
{
    for (MonitorSelectDlg* dlg : m_RecordMonitorSelectDlgs) {
        wiring::unwireAll(*this, dlg);
        dlg->close();
        dlg->deleteLater();
    }
    m_RecordMonitorSelectDlgs.clear();
}
