/*
 * Renders single PDF pages on pool threads and passes each result to a callback on the owner's
 * thread. start() stores the callback and launches renderPage(); the watcher's finished signal
 * then takes the callback out and calls it. stop() withdraws the callback before it halts the file
 * and waits, so a stopped render reports nothing.
 */
#include "documents/PdfPageTasks.h"

#include <QtConcurrent>

namespace
{

// Each early return shows how far the page got: a nonzero loadCode, then `loaded` false, then a
// null image.
PdfPageTasks::Rendered renderPage(const std::shared_ptr<PdfTaskFile>& file, const QString& path, int page,
                                  const PdfPageTasks::Planner& plan)
{
    PdfPageTasks::Rendered r;
    r.loadCode = file->open(path);
    if (r.loadCode != 0)
        return r;
    r.loaded = file->loadPage(page, &r.pageSize);
    if (!r.loaded)
        return r;
    const PdfPageTasks::Plan p = plan(r.pageSize);
    // The planner can decline a page with a zero scale or an empty size; the page then counts as
    // loaded, without a picture.
    if (p.scale <= 0 || p.size.isEmpty())
        return r;
    QImage image(p.size, QImage::Format_RGB32);
    if (!image.isNull() && file->render(p.scale, image))
        r.image = image;
    return r;
}

} // namespace

PdfPageTasks::PdfPageTasks(QObject* parent) : QObject(parent)
{
    for (Kind* kind : {&m_import, &m_preview}) {
        connect(&kind->watcher, &QFutureWatcher<Rendered>::finished, this, [kind] {
            // A stopped render (its file stopped, or a newer one started)
            // hands nothing back.
            if (!kind->file || kind->file->stopped() || !kind->done)
                return;
            // The callback is moved out before it is called, because it may start the next page
            // and store a new one; clearing the slot afterwards would wipe that.
            const Done done = std::move(kind->done);
            kind->done = nullptr;
            done(kind->watcher.result());
        });
    }
}

PdfPageTasks::~PdfPageTasks()
{
    stopAll();
}

void PdfPageTasks::start(Kind& kind, const PdfRendererApi* api, const QString& path, int page, Planner plan,
                         Done done)
{
    // The open file is reused from page to page; a stopped one, or one made for another function
    // table, is replaced.
    if (!kind.file || kind.file->stopped() || kind.api != api) {
        kind.file = std::make_shared<PdfTaskFile>(api);
        kind.api = api;
    }
    kind.done = std::move(done);
    // The task holds its own reference, so the file outlives a reset of kind.file.
    std::shared_ptr<PdfTaskFile> file = kind.file;
    kind.watcher.setFuture(
        QtConcurrent::run([file, path, page, plan] { return renderPage(file, path, page, plan); }));
}

void PdfPageTasks::stop(Kind& kind)
{
    // Cleared first, so a finished signal still waiting in the event queue finds nothing to call.
    kind.done = nullptr;
    if (kind.file)
        kind.file->stop();
    // The stopped render ends within moments; nothing of it is used.
    kind.watcher.waitForFinished();
    kind.file.reset();
}

void PdfPageTasks::renderImportPage(const PdfRendererApi* api, const QString& path, int page, bool last,
                                    Planner plan, Done done)
{
    if (m_import.watcher.isRunning())
        stop(m_import);
    m_importLast = last;
    start(m_import, api, path, page, std::move(plan), std::move(done));
}

bool PdfPageTasks::importRendering() const
{
    return m_import.watcher.isRunning();
}

bool PdfPageTasks::endImport()
{
    // A render whose result is still to be handed back counts as running.
    const bool lastStopped = m_import.done && m_importLast;
    // stop() clears the callback, so `lastStopped` has to be read before it. A last page already
    // rendered but not yet delivered gives true as well.
    stop(m_import);
    m_importLast = false;
    return lastStopped;
}

void PdfPageTasks::renderPreview(const PdfRendererApi* api, const QString& path, int page, Planner plan,
                                 Done done)
{
    // The request before is no longer wanted: a running render of it ends.
    if (m_preview.watcher.isRunning())
        stop(m_preview);
    start(m_preview, api, path, page, std::move(plan), std::move(done));
}

bool PdfPageTasks::previewRendering() const
{
    return m_preview.watcher.isRunning();
}

void PdfPageTasks::stopAll()
{
    stop(m_import);
    stop(m_preview);
}
