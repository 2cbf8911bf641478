#pragma once
// The PDF pages the window waits for, rendered on pool threads so that it goes
// on painting and answering meanwhile: each page of a running import (its
// page-list picture) and the import panels' preview. Each kind has a file of
// its own (PdfTaskFile), kept open from page to page. A new preview stops the
// one before; ending the import stops its running render at once. Results come
// back on the thread that owns this object, never for a stopped render.

#include "documents/PdfTaskFile.h"

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

// What a page task hands back.
struct PdfTaskPage {
    int loadCode = 0;    // the file's load code; 0 when it opened
    bool loaded = false; // the page loaded
    QSizeF pageSize;     // pixels at scale 1
    QImage image;        // null when the page did not render
};

class PdfPageTasks : public QObject
{
    Q_OBJECT

public:
    using Rendered = PdfTaskPage;
    // The scale and picture size for a page of this size (pixels at scale 1);
    // called on the pool thread, so it must use nothing but its argument.
    struct Plan {
        double scale = 0;
        QSize size;
    };
    using Planner = std::function<Plan(QSizeF)>;
    using Done = std::function<void(const Rendered&)>;

    explicit PdfPageTasks(QObject* parent = nullptr);
    ~PdfPageTasks() override;

    // One page of an import at a time: the import hands its pages over one by
    // one and waits for each. `last`: no page follows this one.
    void renderImportPage(const PdfRendererApi* api, const QString& path, int page, bool last, Planner plan,
                          Done done);
    bool importRendering() const;
    // Stops a running render of the import and closes its file. True when
    // the render it stopped was of the last page: nothing comes back of it,
    // so the caller ends the import.
    bool endImport();

    void renderPreview(const PdfRendererApi* api, const QString& path, int page, Planner plan, Done done);
    bool previewRendering() const;

    // Stops everything and waits until no render runs; the window calls it
    // before the renderer library goes.
    void stopAll();

private:
    struct Kind {
        std::shared_ptr<PdfTaskFile> file;
        const PdfRendererApi* api = nullptr;
        QFutureWatcher<Rendered> watcher;
        Done done;
    };
    void start(Kind& kind, const PdfRendererApi* api, const QString& path, int page, Planner plan, Done done);
    void stop(Kind& kind);

    Kind m_import;
    Kind m_preview;
    bool m_importLast = false; // the import's page being rendered is its last
};
