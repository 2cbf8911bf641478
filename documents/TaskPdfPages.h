#pragma once

#include "documents/PdfLibraryBinding.h"
#include "pages/PageComposer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// Ends a worker's PDF renders from another thread: the running one between
// two drawing operators, and every later one before it begins.
struct TaskPdfStop {
    const PdfRendererApi* api = nullptr;
    std::atomic<bool> requested{false};
    std::atomic<int> page{0}; // the page being rendered, 0 between renders

    // Safe to call again, as a render that begins just after the first call
    // may have cleared its pause.
    void request()
    {
        requested = true;
        const int p = page;
        if (api && p > 0 && api->TPR_RenderPage_SetPause)
            api->TPR_RenderPage_SetPause(p);
    }

    // Renders `page` unless a stop was asked; false when it was, before or
    // during the render.
    bool render(int pageHandle, double scale, QImage& target)
    {
        if (!api || pageHandle <= 0 || requested)
            return false;
        page = pageHandle;
        const bool drawn = api->TPR_RenderPage(pageHandle, 0, 0, scale, &target) == 0;
        page = 0;
        return drawn && !requested;
    }

    // The stops of the tasks running now, for a close to end them all; a
    // task lists its stop while the guard lives.
    class Listed
    {
    public:
        explicit Listed(std::shared_ptr<TaskPdfStop> stop) : m_stop(std::move(stop))
        {
            std::lock_guard<std::mutex> lock(mutex());
            listed().push_back(m_stop);
        }
        ~Listed()
        {
            std::lock_guard<std::mutex> lock(mutex());
            auto& l = listed();
            l.erase(std::remove(l.begin(), l.end(), m_stop), l.end());
        }
        Listed(const Listed&) = delete;
        Listed& operator=(const Listed&) = delete;

    private:
        std::shared_ptr<TaskPdfStop> m_stop;
    };

    // Asks every listed stop; again on each call, as request() may need.
    static void requestAll()
    {
        std::lock_guard<std::mutex> lock(mutex());
        for (const auto& stop : listed())
            stop->request();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::shared_ptr<TaskPdfStop>>& listed()
    {
        static std::vector<std::shared_ptr<TaskPdfStop>> l;
        return l;
    }
};

// PDF pages for a worker task, with document and page handles of its own, so
// that the page open in the view is left alone.
struct TaskPdf {
    const PdfRendererApi* api = nullptr;
    int doc = 0;
    int page = 0;
    std::shared_ptr<TaskPdfStop> stop; // optional

    ~TaskPdf() { close(); }
    void close()
    {
        if (api && page > 0)
            api->TPR_ClosePage(page);
        if (api && doc > 0)
            api->TPR_CloseDocument(doc);
        page = doc = 0;
    }
    PageComposer::PdfSource source()
    {
        PageComposer::PdfSource s;
        if (!api)
            return s;
        s.open = [this](const QString& file, int index, QSizeF& size) {
            close();
            if (api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
                return false;
            if (api->TPR_LoadPage(doc, index, &page) != 0 || page <= 0)
                return false;
            size = QSizeF(api->TPR_GetPageWidth(page), api->TPR_GetPageHeight(page));
            return true;
        };
        s.render = [this](double scale, QImage& target) {
            if (page <= 0 || (stop && stop->requested))
                return false;
            if (stop)
                stop->page = page;
            const bool drawn = api->TPR_RenderPage(page, 0, 0, scale, &target) == 0;
            if (stop)
                stop->page = 0;
            return drawn && !(stop && stop->requested);
        };
        return s;
    }
};

// One page of `source` as a PDF of its own at `target`, on any thread; false
// leaves no file behind.
inline bool extractSinglePage(const PdfEditorApi* api, const QString& source, int page, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (api && api->TPE_ExtractPage && api->TPE_ExtractPage(source, page, target) == 0)
        return true;
    QFile::remove(target);
    return false;
}
