#pragma once

// The packing of a camera or sound recording with the pages it was made over
// into the recorded-contents archive, on the window's side. The save task
// runs it off the GUI thread; what it reads of the board is copied on the GUI
// thread first, and its outcome goes to the recording controller.

#include "recording/contents/ContentsJob.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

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

class ContentsPackRun : public QObject
{
    Q_OBJECT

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
    // What the pack reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual const DrawingEngine& draw() = 0;
        // Depth of the docked bars over a fitted page.
        virtual int fittedBarDepth() const = 0;
        // The date and time the archive's name is stamped with.
        virtual QString stamp() = 0;
    };

    explicit ContentsPackRun(QObject* parent = nullptr);
    ~ContentsPackRun() override;

    void setParts(const Parts& parts, std::unique_ptr<Reads> reads);

    // Called by the save task, off the GUI thread.
    void pack(const QString& mediaFile);

signals:
    // Runs a step on the GUI thread and waits for it; skipped when the
    // window closes. Sent from the save task's thread.
    void guiStepWanted(const std::function<void()>& step);
    // The shown page's picture is stored first, on the GUI thread.
    void pageImageSaves(bool redraw);
    // The pack's progress, sent from the save task's thread.
    void progressStatus(const QString& text, int value, int total);
    void progressText(const QString& text);
    void progressValue(int percent);

private:
    void onGuiThread(const std::function<void()>& step) { emit guiStepWanted(step); }
    void fillJob(contentsarchive::Job& job, const QString& mediaFile);
    void setPageSources(contentsarchive::Job& job);
    void takeResult(const contentsarchive::Result& r);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
