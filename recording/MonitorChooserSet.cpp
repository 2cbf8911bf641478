/*
 * Keeps the open monitor-choosing dialogs in two lists and closes each list as a whole.
 * openSettingChoice fills the setting list, settingChosen stores the index, and endSettingChoice
 * empties the list and may show the settings window again. The area list is filled by callers
 * through keepAreaChooser. setParts must come before a choice, which needs the settings and the
 * texts.
 */
#include "recording/MonitorChooserSet.h"

#include "core/language/LanguageTexts.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "settings/SettingsController.h"
#include "settings/dialog/EnvSetDlg.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

MonitorChooserSet::MonitorChooserSet(QObject* parent) : QObject(parent) {}

MonitorChooserSet::~MonitorChooserSet() = default;

void MonitorChooserSet::setParts(Parts parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

void MonitorChooserSet::settingChosen(int index)
{
    m_parts.settings->setRecordOption(&ConfigInfo::Select_monitor, index);
    endSettingChoice();
}

void MonitorChooserSet::openSettingChoice()
{
    closeSettingChoosers();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "screen count : " << screens.size();
    if (screens.size() == 1) {
        // Index 0 is the sole screen; going through settingChosen also brings the settings window
        // back.
        settingChosen(0);
        return;
    }
    for (int i = 0; i < screens.size(); ++i) {
        auto* dlg = new MonitorSelectDlg2(nullptr);
        dlg->init(i, screens[i], m_parts.texts->m_lang_messages);
        dlg->show();
        dlg->raise();
        emit settingChooserMade(dlg);
        m_setting.push_back(dlg);
    }
}

void MonitorChooserSet::closeSettingChoosers()
{
    for (MonitorSelectDlg2* dlg : m_setting) {
        // Announced before the close, while listeners can still reach the dialog.
        emit settingChooserClosing(dlg);
        dlg->close();
        // Deleted later: this may run inside one of these dialogs' signals.
        dlg->deleteLater();
    }
    // Emptied so that a later close does not touch dialogs already due for deletion.
    m_setting.clear();
}

void MonitorChooserSet::endSettingChoice()
{
    closeSettingChoosers();
    EnvSetDlg* settings = m_reads ? m_reads->settingsWindow() : nullptr;
    if (settings && settings->m_reopen_after_monitor) {
        // Cleared first, so one request reopens the window once.
        settings->m_reopen_after_monitor = false;
        if (!settings->isVisible())
            settings->show();
    }
}

void MonitorChooserSet::closeAreaChoosers()
{
    for (MonitorSelectDlg* dlg : m_area) {
        emit areaChooserClosing(dlg);
        dlg->close();
        dlg->deleteLater();
    }
    m_area.clear();
}
