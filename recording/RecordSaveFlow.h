#pragma once

// The save of a stopped recording, in the window: the save job run on the
// save task with the window's steps handed to the GUI thread, the view as it
// was at the stop taken and put back, and after the save the finished dialog
// or the action chosen for an automatic stop. The window's own steps it asks
// for by its signals, and what it reads of the window through Reads.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class BoardController;
class CueMarkLog;
class DrawingEngine;
class FormController;
class LanguageTexts;
class Note_BgWidget2;
class Note_ProgressWidget2;
class Note_WindowModeFloatingWidgetNew;
class QScreen;
class QWidget;
class RecordingController;
class SettingsController;
class ViewController;
class WindowModeController;
struct NoteInfo;

namespace recsave
{
struct SaveRequest;
struct SaveHooks;
} // namespace recsave

class RecordSaveFlow : public QObject
{
    Q_OBJECT

public:
    // All owned by the window.
    struct Parts {
        QWidget* window = nullptr; // disabled during the save, the dialogs' parent
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        const WindowModeController* windowMode = nullptr;
        FormController* form = nullptr;
        CueMarkLog* marks = nullptr;
        BoardController* board = nullptr;
        ViewController* view = nullptr;
        const LanguageTexts* texts = nullptr;
        const double* dpiRatio = nullptr;
        LazyPanel<Note_BgWidget2>* backdrop = nullptr;
        LazyPanel<Note_ProgressWidget2>* progress = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        // The save's time stamp, asked on the save task.
        virtual QString stamp() = 0;
        // The page view's scroll position.
        virtual QPoint scroll() const = 0;
        // Something is selected on the page.
        virtual bool hasSelection() const = 0;
    };

    RecordSaveFlow(const Parts& parts, std::unique_ptr<Reads> reads);
    ~RecordSaveFlow() override;

    // On the save task: the pieces merged and placed, or packed.
    void save();
    // "Saving ..." over the window, or over the monitor of window mode.
    void showSaving();
    // Back on the GUI thread once the save task has ended.
    void finished();

    // The view as it was at the stop, taken by the save and put back after it.
    void takeViewSnapshot();
    void restoreViewSnapshot();

signals:
    // Asked on the save task: run on the GUI thread while the task waits.
    void guiStepWanted(const std::function<void()>& step);
    void progressShown(const QString& text, const QRect& area, int type);
    // Asked on the save task.
    void progressStatus(const QString& status, int value, int total);
    void progressValue(int value);
    // Asked on the save task: the page events after `from` move by `shift` ms.
    void eventsShiftWanted(int from, int shift);
    // Asked on the save task: the media packed with the pages; the outcome
    // is in the recording's state when it returns.
    void contentsPackWanted(const QString& media);
    // The selection let go and the page drawn without it.
    void selectionCleared();
    void redrawWanted(bool all, bool exportFlag);
    void pageShowWanted(const NoteInfo& note);
    void zoomWanted(double scale, int h, int v);
    void naviPlaceWanted();
    void pdfPreloadWanted();

private:
    recsave::SaveRequest request(const QString& progressText);
    recsave::SaveHooks saveHooks();
    // True when the automatic stop's action ends the window (or sends the
    // machine to sleep) and nothing more is asked.
    bool runAutoStopAction();
    void askAfterSaved(int type, const QString& path, const QString& folder, const QString& file,
                       double ratio, QScreen* monitor);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
