#pragma once

// A recording's state and its start, pause, resume and stop on the engine,
// without the window: the window follows the phase through phaseChanged and
// reads the rest through state().

#include "core/records/NoteInfo.h"
#include "platform/kestrum/KestrumEngine.h"
#include "recording/clock/RecordClock.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/EncoderWait.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class MonitorSelectDlg;
class RecordAreaWidget;
class SelectDlg;
struct RecordRestoreJob;

// Idle → Starting → Recording ⇄ Paused → Saving → Idle; a resume passes
// through Starting again while the encoder opens its next piece.
enum class RecordPhase { Idle, Starting, Recording, Paused, Saving };

// Where a start stands while Starting, told with the phase for the window's
// own steps: the plan is taken (the area frame, the bars, the camera
// picture), no screen holds the window, or the encoder is on its way.
enum class RecordStartStep { None, Planned, NoScreen, EncoderStarted };

struct RecordingState {
    RecordPhase phase = RecordPhase::Idle;
    bool isRec = false;
    bool isRecScreen = false;
    bool isRecSound = false;
    bool isRecPause = false;
    bool isPreview = false;
    bool is_cam_preview_show = false;
    bool m_bRecEngineRunning = false;
    int m_nMediaDuration = -1;
    QRect m_rtScreenArea{100, 100, 300, 300};
    quintptr m_hEncoderPreviewWnd = 0;
    QString m_encoderPath;
    RecordClock m_recTime;
    std::atomic<bool> isRecActive{false}; // from a start's preparation to the stop; read by the tick task
    bool m_bRecStopping = false;          // from the stop until the encoder has closed the file
    int recPauseTime = 0;                 // clock position at which the current piece began
    int m_nRecSeconds = 0;
    int m_nRecSecondsTotal = 0; // seconds of the recordings stopped in this run; the usage report sends them
    bool m_bAutoStopped = false;
    bool m_bAbnormalStop = false;
    bool m_bRecTimeBlink = false;
    QString m_strRecTime = QStringLiteral("0:00:00"); // the time the bars show
    std::unique_ptr<kestrum::KestrumEngine> m_recEngine;
    std::function<bool(const QString&, const QStringList&)> m_runDetached;
    int m_nRecType = -1;
    QString m_rec_file;     // base name: ms since the epoch
    QString m_rec_filename; // base name and extension
    double m_dRecStartOffset = 0;
    int m_nRecEndTime = 0;
    bool m_bPreviewHiddenByPause = false;
    bool m_bPauseDialogOpen = false;
    QString m_qdc_SaveAs_PathName; // the prompt's path; the save replaces a file there only on success
    QString m_qdc_SaveAs_Folder;
    QString m_qdc_SaveAs_FileName;
    QString m_strMp4_fullpath, m_strMp4_filepath, m_strMp4_filename;
    QString m_strQDC_fullpath, m_strQDC_filepath, m_strQDC_filename;
    QString m_strRecSaveError; // what the last save could not do; empty when it all worked
    bool m_bRecSaveOk = true;
    // the view as it was at the stop, put back when the save has ended
    struct RecViewSnapshot {
        bool taken = false;
        QImage baseImage;
        QImage pageImage;
        NoteInfo note;
        double scale = 1.0;
        int hScroll = 0;
        int vScroll = 0;
    } m_recSnapshot;
    QPointer<QObject> m_recBusyLabel; // the busy picture of a start
    EncoderWait m_encoderWait;        // a start's or resume's wait for the encoder's first position
    bool m_bRecSuspending = false;    // a pause's piece is still being closed
    bool m_bResumeAfterSuspend = false; // resumed meanwhile: the next piece starts once it is closed
    bool m_bStopAfterSuspend = false;   // stopped meanwhile: the stop follows the close
    // area tool, record-screen area choice
    RecordAreaWidget* m_RecordAreaWidgetRec = nullptr;
    std::vector<MonitorSelectDlg*> m_ScreenInfoDlgs;
    int m_RecordMonitorIdx = 0;
    bool m_bRecordAreaFirstShow = true;
    SelectDlg* m_pSelectDlg = nullptr; // the finished dialog while it is open
    // recorded contents and the restore of cut recordings
    bool m_pdfOk = true; // the contents' page PDF of the last packing
    QString m_pdfError;
    QVector<QString> m_RestoreFileList;
    bool m_bRestoreChecked = false; // the restore question comes once per run
    std::shared_ptr<RecordRestoreJob> m_restoreJob;
    int m_nPauseCount = 0; // pauses of the running recording
    // the sequence's own
    bool m_bStartFailed = false; // the last start ended before its recording ran
    bool m_bResumeStart = false; // the running or last start is a resume
    int m_nPauseAt = 0;          // clock position of the last pause press
    int m_nPauseShift = 0;       // camera and sound: the last pause's event shift, from m_nPauseShiftFrom
    int m_nPauseShiftFrom = 0;
    RecordStartStep m_startStep = RecordStartStep::None; // set only while it is told
    recconfig::RecordPlan m_startPlan;                   // the plan of the running or last start
};

class RecordingController : public QObject
{
    Q_OBJECT

public:
    using Runner = std::function<bool(const QString&, const QStringList&)>;
    // What a start's plan is built from, asked once the start is taken.
    using InputsSource = std::function<recconfig::RecordInputs(int type)>;
    // What a press did: refused, kept for the end of a wait, or carried out.
    enum class Press { Refused, Held, Done };

    explicit RecordingController(QObject* parent = nullptr);

    const RecordingState& state() const { return m_state; }
    RecordPhase phase() const { return m_state.phase; }
    // The engine is a collaborator: the window asks it, the sequence drives it.
    kestrum::KestrumEngine* engine() const { return m_state.m_recEngine.get(); }

    // ---- the engine and what runs beside it
    void setEngine(std::unique_ptr<kestrum::KestrumEngine> engine);
    // The engine handed back; the recording is left without one.
    std::unique_ptr<kestrum::KestrumEngine> takeEngine();
    void setEncoderPath(const QString& path);
    void setDetachedRunner(Runner runner);
    // Ends an encoder a crashed or failed recording left running (only the engine's own child).
    void endLeftoverEncoder();

    void setStartInputs(InputsSource source);

    // ---- the sequence
    // The whole start: begin, the work folder's check, the plan, its names
    // and area, and the engine. False when refused or when it did not start
    // (then back to Idle).
    bool start(int type);
    // Idle → Starting; false while a recording starts, runs, pauses or saves.
    bool begin(int type);
    // The encoder is started; its first position is awaited from the event
    // loop. False (and back to Idle) when it did not start.
    bool startEngine(const kestrum::EngineConfig& config);
    // Starting → Idle: the start failed (failed) or was given up (!failed).
    void endStart(bool failed);
    // Recording → Paused, or Paused → resume; held while starting.
    // `workFolder`: where a camera or sound recording's pieces are measured.
    Press pause(const QString& workFolder = QString());
    // Paused → Starting → Recording; held while the paused piece closes.
    Press resume();
    // Recording or Paused → Saving; held while starting or resuming, and
    // while a camera or sound pause's piece closes (it ends at its length).
    Press stop();
    // The save has the recording's file: Saving → Idle. Any thread.
    void recordingEnded();
    // The save has ended: the next recording counts its pauses afresh. Any thread.
    void saveEnded();
    // The window closes: a wait ends now, the flags of a running recording go.
    void finishWaitNow();
    void endForClose();
    // An encoder that has ended on its own, or the set time reached.
    void markAbnormalStop(bool stopped = true);
    // Seconds recorded this run besides the stops counted here (a run told of them).
    void countRecordedSeconds(int seconds);
    void markAutoStopped(bool stopped);
    // The flags by themselves, for a window that is told of a recording.
    void setKindFlags(bool rec, bool screen, bool sound);
    void setPaused(bool paused);
    void setActive(bool active);
    void setPauseDialogOpen(bool open);

    // ---- the record clock: the start sets it to the encoder's position
    void startClock(double atMs);
    int pauseClock();
    void resumeClock(double encoderOffsetMs);
    int stopClock();

    // ---- the clock the bars show
    // The once-a-second tick: false while paused (the time blinks), else the
    // shown time follows the record clock.
    bool tickClock();
    // Stops at the set time (mode, h:m:s as the settings keep them) or when
    // the encoder has ended on its own; true when it stopped.
    bool stopWhenDue(int autoStopMode, int hour, int minute, int second);
    void showTime(const QString& text, int seconds);
    void showTime(const QString& text);
    bool toggleBlink();

    // ---- camera picture
    void setCamPreviewShown(bool shown);
    void setPreview(bool preview);
    void setEncoderPreviewWindow(quintptr window);

    // ---- names, area and outputs
    void setFileNames(const QString& baseName, const QString& fileName);
    void setSaveAs(const QString& path, const QString& folder, const QString& fileName);
    void clearSaveAs() { setSaveAs(QString(), QString(), QString()); }
    void setScreenArea(const QRect& area);
    void setRecordMonitor(int index);
    void setAreaShown();
    void setAreaWidget(RecordAreaWidget* widget);
    void addScreenInfoDlg(MonitorSelectDlg* dlg);
    void clearScreenInfoDlgs();
    void setVideoOutput(const QString& full, const QString& folder, const QString& name);
    void setContentsOutput(const QString& full, const QString& folder, const QString& name);
    void setSaveResult(bool ok, const QString& error);
    void setPdfResult(bool ok, const QString& error);
    void setSelectDialog(SelectDlg* dlg);
    void setBusyLabel(QObject* label);
    void setViewSnapshot(const RecordingState::RecViewSnapshot& snapshot);
    void dropViewSnapshot();

    // ---- restore of cut recordings
    void setRestoreList(const QVector<QString>& files);
    void setRestoreJob(std::shared_ptr<RecordRestoreJob> job);
    void setRestoreChecked(bool checked);

signals:
    // The phase and the flags that go with it (kind, pause, active, stopping).
    void phaseChanged(RecordPhase phase, RecordPhase before);
    // A pause's closing piece kept a resume; the bars say it is on its way.
    void resumeKept();
    // The encoder has closed the recording; ok false: it failed to.
    void encoderStopped(bool ok);
    // A camera or sound pause's piece is closed: its events move by m_nPauseShift.
    void pauseShifted();
    void clockChanged();
    void camPreviewChanged(bool shown);
    void areaChanged();
    void outputChanged();
    void restoreChanged();
    void engineChanged();

private:
    void setPhase(RecordPhase phase);
    void tellStartStep(RecordStartStep step);
    void finishStart(const EncoderWait::Result& r);
    void finishResume(const EncoderWait::Result& r);
    void suspended(int result);
    void pieceLengthAtPause(const QString& workFolder, int span);
    void stopped(int result);
    void carryOut(EncoderWait::Held held);
    // Signals of a change made on another thread come on this one.
    void notify(std::function<void()> emitter);

    RecordingState m_state;
    InputsSource m_startInputs;
};
