#include "documents/PdfTaskFile.h"

PdfTaskFile::PdfTaskFile(const PdfRendererApi* api) : m_api(api) {}

PdfTaskFile::~PdfTaskFile()
{
    close();
}

// Takes the handles out under the lock; they are closed by the caller
// outside it, so a close that waits for a stopped render holds no lock.
void PdfTaskFile::closeLocked(int* doc, int* page)
{
    *doc = m_doc;
    *page = m_page;
    m_doc = m_page = m_pageCount = 0;
    m_path.clear();
}

int PdfTaskFile::open(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_api || m_stopped)
        return 1;
    if (m_doc > 0 && m_path == path)
        return 0;
    int oldDoc = 0, oldPage = 0;
    closeLocked(&oldDoc, &oldPage);
    if (oldPage > 0)
        m_api->TPR_ClosePage(oldPage);
    if (oldDoc > 0)
        m_api->TPR_CloseDocument(oldDoc);
    int doc = 0;
    const int code = m_api->TPR_LoadDocument(path, QString(), &doc);
    if (code != 0 || doc <= 0)
        return code != 0 ? code : 1;
    m_doc = doc;
    m_path = path;
    m_pageCount = m_api->TPR_GetPageCount(doc);
    return 0;
}

int PdfTaskFile::pageCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pageCount;
}

bool PdfTaskFile::loadPage(int index, QSizeF* sizePixels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_api || m_stopped || m_doc <= 0)
        return false;
    if (m_page > 0)
        m_api->TPR_ClosePage(m_page);
    m_page = 0;
    int page = 0;
    if (index < 0 || index >= m_pageCount || m_api->TPR_LoadPage(m_doc, index, &page) != 0 || page <= 0)
        return false;
    m_page = page;
    if (sizePixels)
        *sizePixels = QSizeF(m_api->TPR_GetPageWidth(page), m_api->TPR_GetPageHeight(page));
    return true;
}

bool PdfTaskFile::render(double scale, QImage& image)
{
    int page = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_api || m_stopped)
            return false;
        page = m_page;
    }
    // A stop closes the page meanwhile: the render ends, and a handle closed
    // before it began is refused (handles are never given out again).
    return page > 0 && !image.isNull() && m_api->TPR_RenderPage(page, 0, 0, scale, &image) == 0 && !m_stopped;
}

void PdfTaskFile::close()
{
    int doc = 0, page = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closeLocked(&doc, &page);
    }
    if (m_api && page > 0)
        m_api->TPR_ClosePage(page);
    if (m_api && doc > 0)
        m_api->TPR_CloseDocument(doc);
}

void PdfTaskFile::stop()
{
    m_stopped = true;
    close();
}
