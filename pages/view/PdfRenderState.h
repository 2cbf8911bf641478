#pragma once
// The main window's background renders and preload: their watchers, the
// flags their tasks read, and the job of the render in progress.

#include "pages/view/PageShows.h"
#include "pages/view/PdfBackgroundRender.h"

#include <QFutureWatcher>
#include <QMetaObject>

#include <atomic>
#include <memory>

class Note_MainDialog;

// What the renders and the preload share with their tasks. The flags live in
// shared blocks of their own, so a task never outlives what it reads.
struct PdfRenderState {
    struct Flags {
        std::atomic<bool> partRunning{false};
        std::atomic<bool> allRunning{false};
        std::atomic<bool> preloadStop{false};
    };
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    QFutureWatcher<void> part;
    QFutureWatcher<void> all;
    // Each task fills its own result; the view takes the images out of it.
    std::shared_ptr<PdfBackgroundRender::PartResult> partResult;
    std::shared_ptr<PdfBackgroundRender::AllResult> allResult;
    QFutureWatcher<void> preload;
    PdfBackgroundRender::Job job;
    // A whole-page render that finished under a held press, kept for its release.
    std::unique_ptr<PdfBackgroundRender::AllResult> heldAll;
    int naviObjects = -1; // objects on the page when the navigator last got its picture
    PageShows shows;      // the view's page shows, for posted work to check
    // Pages shown for their place only (a PDF export's): not rendered.
    bool layoutOnly = false;
    // The export's one-page PDF being made, and the note it was last tried for.
    QFutureWatcher<bool> exportExtract;
    int exportTried = -1;

    ~PdfRenderState()
    {
        flags->partRunning = false;
        flags->allRunning = false;
        flags->preloadStop = true;
        part.waitForFinished();
        all.waitForFinished();
        preload.waitForFinished();
        exportExtract.waitForFinished();
    }
};

PdfRenderState& pdfRenderState(Note_MainDialog* w);
