#pragma once

// Choosing what an area recording captures, in the window: the area tool's
// frame and its monitor choosers, the record-screen flow of window mode with
// its own frame, and the edge frame shown around the recorded area.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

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

class RecordAreaChoice : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the messages' parent and the frames' owner
        RecordingController* recording = nullptr;
        SettingsController* settings = nullptr;
        MonitorChooserSet* choosers = nullptr;
        const LanguageTexts* texts = nullptr;
    };
    // The frames and popups are the window's panels, built on first use
    // (`get()`) or read as they are (`made()`).
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual double dpiRatio() const = 0;
        virtual bool initDone() const = 0;
        // The area tool's frame.
        virtual LazyPanel<RecordAreaWidget>& areaFrame() = 0;
        // The edge frame around the recorded area, made afresh here.
        virtual LazyPanel<RecordAreaWidget>& edgeFrame() = 0;
        virtual Note_ScreenSelectWidgetNew* screenPopup() = 0;
        virtual Note_WindowModeFloatingWidgetNew* windowModeBar() const = 0;
    };

    explicit RecordAreaChoice(QObject* parent = nullptr);
    ~RecordAreaChoice() override;

    void setParts(Parts parts, std::unique_ptr<Reads> reads);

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

signals:
    void panelsCleared(const QString& except, int menuLevel, int instance);
    // The dialogs and frames made here talk to the window through its late
    // rows: each made gets them, each closed loses them.
    void recordMonitorChooserMade(MonitorSelectDlg* dlg);
    void areaMonitorChooserMade(MonitorSelectDlg* dlg);
    void flowFrameMade(RecordAreaWidget* frame);
    void chooserClosing(MonitorSelectDlg* dlg);

private:
    RecordAreaWidget* makeFlowFrame(QScreen* screen, const QRect& area);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
