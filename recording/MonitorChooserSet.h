#pragma once

// The window's open monitor choosers: those of the setting "SelectMonitor"
// (one per screen, closed together by the choice) and those of the
// recording-area tool.

#include <QObject>

#include <memory>
#include <vector>

class EnvSetDlg;
class LanguageTexts;
class MonitorSelectDlg;
class MonitorSelectDlg2;
class SettingsController;

class MonitorChooserSet : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        SettingsController* settings = nullptr;
        const LanguageTexts* texts = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Null while not built.
        virtual EnvSetDlg* settingsWindow() const = 0;
    };

    explicit MonitorChooserSet(QObject* parent = nullptr);
    ~MonitorChooserSet() override;

    void setParts(Parts parts, std::unique_ptr<Reads> reads);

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

signals:
    // The choosers talk to the window through its late rows.
    void settingChooserMade(MonitorSelectDlg2* dlg);
    void settingChooserClosing(MonitorSelectDlg2* dlg);
    void areaChooserClosing(MonitorSelectDlg* dlg);

private:
    void closeSettingChoosers();

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
    std::vector<MonitorSelectDlg2*> m_setting;
    std::vector<MonitorSelectDlg*> m_area;
};
