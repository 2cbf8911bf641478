#pragma once

// The packing of a camera or sound recording with the pages it was made over
// into the recorded-contents archive, on the window's side. The save task
// runs it off the GUI thread; what it reads of the board is copied on the GUI
// thread first, and its outcome goes to the recording controller.

#include "recording/contents/ContentsJob.h"

#include <QString>

#include <functional>

namespace contentsarchive
{
struct Job;
struct Result;
} // namespace contentsarchive

class BoardController;
class DrawingEngine;
class LanguageTexts;
class PageLogController;
class ProjectStore;
class RecordingController;
class SettingsController;
class QWidget;
template <typename T> class QFutureWatcher;

class ContentsPackRun
{
public:
    struct Parts {
        QWidget* window = nullptr; // the PDF editor's loader and the message's parent
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        BoardController* board = nullptr;
        const PageLogController* pageLog = nullptr;
        const ProjectStore* store = nullptr;
        const LanguageTexts* texts = nullptr;
        QFutureWatcher<void>* saveTask = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
        const double* dpiRatio = nullptr;
    };
    struct Hooks {
        std::function<DrawingEngine&()> draw;
        // Runs a step on the GUI thread and waits for it; skipped when the window closes.
        std::function<void(const std::function<void()>&)> onGuiThread;
        std::function<int()> fittedBarDepth;
        std::function<void()> storeCurrentPage;
        std::function<QString()> stamp;
        ContentsProgress progress;
    };

    void setParts(const Parts& parts, Hooks hooks);

    // Called by the save task, off the GUI thread.
    void pack(const QString& mediaFile);

private:
    void fillJob(contentsarchive::Job& job, const QString& mediaFile);
    void setPageSources(contentsarchive::Job& job);
    void takeResult(const contentsarchive::Result& r);

    Parts m_parts;
    Hooks m_hooks;
};
