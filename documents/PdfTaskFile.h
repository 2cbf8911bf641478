#pragma once
// A PDF file opened for one background task, with document and page handles
// of its own, so the page open in the view is left alone; the file stays open
// from page to page. stop() may come from any thread: it closes the file under
// a running render, which the renderer then ends between two drawing
// operators, and every later call of the task fails at once.

#include "documents/PdfLibraryBinding.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <mutex>

class PdfTaskFile
{
public:
    explicit PdfTaskFile(const PdfRendererApi* api);
    ~PdfTaskFile();
    PdfTaskFile(const PdfTaskFile&) = delete;
    PdfTaskFile& operator=(const PdfTaskFile&) = delete;

    // Opens `path` unless it is the open file: the renderer's load code, 0
    // when open (1 without a renderer or after stop()).
    int open(const QString& path);
    int pageCount() const;
    // Loads page `index` in place of the page loaded before; false when it
    // does not load.
    bool loadPage(int index, QSizeF* sizePixels);
    // Renders the loaded page onto `image` (its size) at `scale`; false when
    // the render failed or was stopped.
    bool render(double scale, QImage& image);
    void close();

    void stop();
    bool stopped() const { return m_stopped; }

private:
    void closeLocked(int* doc, int* page);

    const PdfRendererApi* m_api;
    mutable std::mutex m_mutex; // guards the handles, never held during a render
    QString m_path;
    int m_doc = 0;
    int m_page = 0;
    int m_pageCount = 0;
    std::atomic<bool> m_stopped{false};
};
