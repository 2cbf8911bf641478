#pragma once

// The window's side of a recording: as the recording controller's phase
// moves on, the bars, the tray, the popups, the camera picture, the pause
// board and its question, the locks and the cursor highlight follow; the
// recording's own marks go into the board's events. The controller decides;
// this shows.

#include "mainwindow/startup/LazyPanel.h"
#include "recording/control/RecordingController.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace recconfig
{
struct RecordInputs;
struct RecordPlan;
} // namespace recconfig

struct ConfigInfo;
class BoardController;
class BoardToolBar;
class CueMarkLog;
class DevicesController;
class DrawingEngine;
class FormController;
class HighlightWidget;
class LanguageTexts;
class Note_CamPreviewWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_ImageSelectWidget;
class Note_MenuWidget;
class Note_PauseWidget;
class Note_RecordSelectWidgetNew;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class PageListQmlWidget;
class PageLogController;
class RecordAreaChoice;
class RecordAreaWidget;
class RecordTimeView;
class SettingsController;
class ViewController;
class WindowModeController;
class QAction;
class QSystemTrayIcon;
class QWidget;
template <typename T> class QFutureWatcher;

class RecordPhaseView : public QObject
{
    Q_OBJECT

public:
    // The window's panels and controllers; the bars are the window's
    // members, which it may set later.
    struct Parts {
        QWidget* window = nullptr; // the messages' parent, disabled while busy
        RecordingController* recording = nullptr;
        SettingsController* settings = nullptr;
        DevicesController* devices = nullptr;
        const WindowModeController* windowMode = nullptr;
        const BoardController* board = nullptr;
        const ViewController* view = nullptr;
        PageLogController* pageLog = nullptr;
        const FormController* form = nullptr;
        CueMarkLog* marks = nullptr;
        RecordAreaChoice* areaChoice = nullptr;
        RecordTimeView* timeView = nullptr;
        const LanguageTexts* texts = nullptr;
        QFutureWatcher<void>* saveTask = nullptr;
        QFutureWatcher<void>* timeTask = nullptr;
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        Note_WindowModeDialog* const* overlay = nullptr;
        LazyPanel<Note_CamPreviewWidget>* camPreview = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_ImageSelectWidget>* imageSelect = nullptr;
        LazyPanel<Note_PauseWidget>* pauseBoard = nullptr;
        LazyPanel<Note_RecordSelectWidgetNew>* recordSelect = nullptr;
        LazyPanel<RecordAreaWidget>* edgeFrame = nullptr; // the frame around the recorded area
        HighlightWidget* const* highlight = nullptr;
        QSystemTrayIcon* const* trayIcon = nullptr;
        QAction* const* trayPause = nullptr;
    };
    // What the steps read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        // The board's (horizontal, vertical) scroll; none before the form is built.
        virtual std::optional<QPoint> scroll() const = 0;
        // The cursor highlight's colour over a pen of that colour.
        virtual QColor highlightColor(const QColor& pen) const = 0;
        // A tray entry's text with its shortcut.
        virtual QString trayText(int key, int shortcut) const = 0;
        virtual PageListQmlWidget* pageList() const = 0;
        // The global mouse hook is set.
        virtual bool mouseHookSet() const = 0;
    };

    explicit RecordPhaseView(QObject* parent = nullptr);
    ~RecordPhaseView() override;

    void setParts(Parts parts, std::unique_ptr<Reads> reads);

    // ---- the presses
    void start(int type);
    void pause();
    void resume();
    // The overlay's resume, as the first bar's pause button would.
    void resumeFromOverlay();
    void stop();

    // ---- the controller's notices
    void phaseChanged(RecordPhase phase, RecordPhase before);
    void pauseShifted();
    void encoderStopped(bool ok);

    // What the recording plan is built from: the devices, the settings and
    // the screens.
    recconfig::RecordInputs startInputs(int type);
    // The board's events count as made before the recording.
    void markStartEvents();
    // The events of the piece that began at `from` move by `shift` ms.
    void shiftEventTimes(int from, int shift);
    // Starts the once-a-second tick of a running recording.
    void startTimeTask();

signals:
    // What the window does for the steps.
    void panelsCleared(const QString& except, int menuLevel, int instance);
    void preloadStop();
    void barsPlaceWanted();
    void trayMenuWanted(bool recording);
    // One tick of the record clock, sent from the tick task's thread.
    void clockTicked();
    void camPreviewWanted(bool clicked);
    void camPreviewCloseWanted();
    void microphoneChanged(const QString& microphone);
    void micLevelStopWanted();
    void highlightCentreWanted();
    void cursorBack();
    void savingShown();
    // The recording's save: on the save task's thread unless the last run crashed.
    void saveWanted();

private:
    QVector<BoardToolBar*> allBars() const;
    QVector<BoardToolBar*> recordBars() const;
    Note_WindowModeFloatingWidgetNew* windowModeBar() const { return *m_parts.windowModeBar; }
    bool windowModeActive() const;
    const ConfigInfo& config() const;
    const RecordingState& rec() const { return m_parts.recording->state(); }

    void appendMark(int kind, int mediaPos, quint16 stringData, bool withScroll);
    void showBusy(bool show);
    void showStarting(bool starting);
    void startFailed();
    void prepare(int type);
    void bringOverlayForward(int type);
    void showStartStep(RecordStartStep step);
    void showPlanned(int type, const recconfig::RecordPlan& plan);
    void takeCameraPictureAlong();
    void showButtonsStarted(int type);
    void showStarted(int type);
    void enterRecordingState(int type);
    void startPageVisits();
    void lockForRecording(int type);
    void startHighlight();
    void showPaused();
    void showResuming();
    void showResumed();
    void showStopped();

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
