#pragma once

// The save of a stopped recording, in the window: the save job run on the
// save task with the window's steps handed to the GUI thread, the view as it
// was at the stop taken and put back, and after the save the finished dialog
// or the action chosen for an automatic stop.

#include "mainwindow/startup/LazyPanel.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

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

class RecordSaveFlow
{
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
    // The window's own steps.
    struct Hooks {
        std::function<void(const std::function<void()>& step)> runOnGuiThread;
        std::function<DrawingEngine&()> draw;
        std::function<void(const QString& text, const QRect& area, int type)> showProgress;
        std::function<void(const QString& status, int value, int total)> progressStatus;
        std::function<void(int value)> progressValue;
        std::function<void(int from, int shift)> shiftEvents;
        std::function<void(const QString& media)> packContents;
        std::function<QString()> stamp;
        std::function<QPoint()> scroll;
        // A selection is let go and the page drawn without it.
        std::function<void()> dropSelection;
        std::function<void(const NoteInfo& note)> showPage;
        std::function<void(double scale, int h, int v)> zoomTo;
        std::function<void()> moveNavigator;
        std::function<void()> preloadPdf;
    };

    RecordSaveFlow(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    // On the save task: the pieces merged and placed, or packed.
    void save();
    // "Saving ..." over the window, or over the monitor of window mode.
    void showSaving();
    // Back on the GUI thread once the save task has ended.
    void finished();

    // The view as it was at the stop, taken by the save and put back after it.
    void takeViewSnapshot();
    void restoreViewSnapshot();

private:
    recsave::SaveRequest request(const QString& progressText);
    recsave::SaveHooks saveHooks();
    // True when the automatic stop's action ends the window (or sends the
    // machine to sleep) and nothing more is asked.
    bool runAutoStopAction();
    void askAfterSaved(int type, const QString& path, const QString& folder, const QString& file,
                       double ratio, QScreen* monitor);

    Parts m_parts;
    Hooks m_hooks;
};
