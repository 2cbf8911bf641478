#pragma once

// From a record button, a shortcut or the window-mode bar to a recording's
// start or stop, in the window: the record-kind popups, the pre-start checks
// with the no-microphone question and the file-name prompt, the monitor
// choice of window mode and the countdown. The window's own steps it asks
// for by its signals, and what it reads of the window through Reads.

#include "mainwindow/startup/LazyPanel.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "recording/control/RecordRoad.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <memory>

class BoardToolBar;
class CountDownWidget;
class DevicesController;
class LanguageTexts;
class MonitorChooserSet;
class MonitorSelectDlg;
class Note_CamPreviewWidget;
class Note_FileNameWidget;
class Note_RecordSelectWidget;
class Note_RecordSelectWidgetNew;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class ProjectStore;
class QScreen;
class QWidget;
class RecordAreaChoice;
class RecordAreaWidget;
class RecordingController;
class SettingsController;
class WindowModeController;
struct WindowTasks;

class RecordStartFlow : public QObject
{
    Q_OBJECT

public:
    // All owned by the window; the raw window-mode panels it may set later.
    struct Parts {
        QWidget* window = nullptr; // the questions' parent and the countdown's cursor
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        const DevicesController* devices = nullptr;
        const WindowModeController* windowMode = nullptr;
        RecordRoad* road = nullptr;
        const MonitorChooserSet* choosers = nullptr;
        RecordAreaChoice* area = nullptr;
        const WindowTasks* tasks = nullptr;
        ProjectStore* store = nullptr;
        const LanguageTexts* texts = nullptr;
        const double* dpiRatio = nullptr;
        const ScreenLayout::Metrics* metrics = nullptr; // where the older record popup goes
        LazyPanel<CountDownWidget>* countDown = nullptr;
        LazyPanel<RecordAreaWidget>* edgeFrame = nullptr;
        LazyPanel<Note_RecordSelectWidget>* olderPopup = nullptr;
        LazyPanel<Note_RecordSelectWidgetNew>* popup = nullptr;
        LazyPanel<Note_CamPreviewWidget>* camPreview = nullptr;
        LazyPanel<Note_FileNameWidget>* fileName = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        Note_WindowModeDialog* const* windowModeOverlay = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The tool bars shown, whose place the record popup keeps clear of.
        virtual QVector<BoardToolBar*> menuBars() const = 0;
        // The older record button of the window's form, if there is one.
        virtual QWidget* olderRecordButton() const = 0;
    };

    RecordStartFlow(const Parts& parts, std::unique_ptr<Reads> reads);
    ~RecordStartFlow() override;

    // The bar's record button at (px, py): the kinds' popup, or the stop.
    void recordPressed(int px, int py);
    // The older record button: its popup, or (nflag 0) the stop.
    void olderRecordPressed(bool clicked, int nflag);
    // A start of a kind through its checks and, when set, the countdown.
    void start(int type);
    // The window-mode bar's record button.
    void windowModeRecordPressed();
    // Window mode's area recording: the stored area framed and a monitor
    // chooser on every monitor.
    void chooseScreen();
    // The monitor chooser's start with the area chosen.
    void screenChosen(const QRect& area);
    // The no-microphone question and the file-name prompt; false when the
    // start is called off.
    bool checkBeforeStart(int type);
    QStringList countDownLines() const;
    // What the window shows of the record road under way.
    RecordRoad::Facts roadFacts() const;

signals:
    // The popups closed but the one named.
    void popupsClearWanted(const QString& keep, int level, int instance);
    void previewCloseWanted();
    void stopWanted();
    void startWanted(int type);
    // A countdown about to run; its end is wired afresh.
    void countDownReady(CountDownWidget* countDown);
    // A monitor chooser of the area recording, just shown.
    void screenChooserMade(MonitorSelectDlg* chooser);

private:
    bool microphoneNone(const QString& name) const;
    void runCountDown(int mode, QScreen* screen);
    void enableWindowModeBar(bool rec, bool exit);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
