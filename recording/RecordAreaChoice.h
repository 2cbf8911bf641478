#pragma once

// Choosing what an area recording captures, in the window: the area tool's
// frame and its monitor choosers, the record-screen flow of window mode with
// its own frame, and the edge frame shown around the recorded area.

#include <QPoint>
#include <QRect>

#include <functional>

class LanguageTexts;
class MonitorChooserSet;
class MonitorSelectDlg;
class Note_ScreenSelectWidgetNew;
class Note_WindowModeFloatingWidgetNew;
class QScreen;
class QWidget;
class RecordAreaWidget;
class RecordingController;
class SettingsController;

class RecordAreaChoice
{
public:
    // The frames and popups are the window's panels, built on first use
    // (`…()`) or read as they are (`…Made()`); the dialogs and frames made
    // here talk to the window through its late rows.
    struct Parts {
        QWidget* window = nullptr; // the messages' parent and the frames' owner
        RecordingController* recording = nullptr;
        SettingsController* settings = nullptr;
        MonitorChooserSet* choosers = nullptr;
        const LanguageTexts* texts = nullptr;
        std::function<double()> dpiRatio;
        std::function<bool()> initDone;
        std::function<RecordAreaWidget*()> areaFrame;
        std::function<RecordAreaWidget*()> areaFrameMade;
        std::function<RecordAreaWidget*()> edgeFrame;
        std::function<RecordAreaWidget*()> edgeFrameMade;
        std::function<void(RecordAreaWidget*)> setEdgeFrame;
        std::function<Note_ScreenSelectWidgetNew*()> screenPopup;
        std::function<Note_WindowModeFloatingWidgetNew*()> windowModeBar;
        std::function<void()> hidePopupsForScreenPopup;
        std::function<void(MonitorSelectDlg*)> wireRecordMonitor;
        std::function<void(MonitorSelectDlg*)> wireAreaMonitor;
        std::function<void(RecordAreaWidget*)> wireFlowFrame;
        std::function<void(MonitorSelectDlg*)> unwireAll;
    };

    void setParts(Parts parts);

    // The window-mode bar's screen popup beside the pressed button, or away.
    void toggleScreenPopup(QPoint pressed);

    // ---- the area tool
    void toggleAreaFrame();
    void chooseMonitor();
    void monitorChosen(int index);
    void areaMoved(const QRect& area);
    // The chosen area as the setting keeps it, clamped to its screen.
    void storeArea(int monitor, const QRect& area);

    // ---- the record-screen flow of window mode
    void resetFlowArea();
    void flowMonitorChosen(int index);
    void cancelFlow();
    void clearFlowChoosers();

    // ---- the frames around the recording
    void showEdge(const QRect& area);
    void hideFrames();

private:
    RecordAreaWidget* makeFlowFrame(QScreen* screen, const QRect& area);

    Parts m_parts;
};
