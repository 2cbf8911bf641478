#pragma once

// The window's open monitor choosers: those of the setting "SelectMonitor"
// (one per screen, closed together by the choice) and those of the
// recording-area tool.

#include <functional>
#include <vector>

class EnvSetDlg;
class LanguageTexts;
class MonitorSelectDlg;
class MonitorSelectDlg2;
class SettingsController;

class MonitorChooserSet
{
public:
    // The choosers talk to the window through its late rows.
    struct Parts {
        SettingsController* settings = nullptr;
        const LanguageTexts* texts = nullptr;
        std::function<void(MonitorSelectDlg2*)> wireSetting;
        std::function<void(MonitorSelectDlg2*)> unwireSetting;
        std::function<void(MonitorSelectDlg*)> unwireArea;
        std::function<EnvSetDlg*()> settingsWindow; // null while not built
    };

    void setParts(Parts parts);

    const std::vector<MonitorSelectDlg2*>& settingChoosers() const { return m_setting; }
    const std::vector<MonitorSelectDlg*>& areaChoosers() const { return m_area; }
    bool anyOpen() const { return !m_setting.empty() || !m_area.empty(); }

    // ---- the setting "SelectMonitor"
    // One chooser per screen; with one screen the choice is made at once.
    void openSettingChoice();
    void settingChosen(int index);
    // Closes the choosers (deleted later) and brings back the settings window
    // that hid itself for the choice.
    void endSettingChoice();
    void keepSettingChooser(MonitorSelectDlg2* dlg) { m_setting.push_back(dlg); }

    // ---- the recording-area tool
    void keepAreaChooser(MonitorSelectDlg* dlg) { m_area.push_back(dlg); }
    void closeAreaChoosers();

private:
    void closeSettingChoosers();

    Parts m_parts;
    std::vector<MonitorSelectDlg2*> m_setting;
    std::vector<MonitorSelectDlg*> m_area;
};
