#include "pdflib/renderer/HandleTables.h"

#include <vector>

namespace
{

// Freed at library unload; records still open then are not closed.
std::mutex g_tableMutex;
std::vector<DocRef> g_docSlots;
std::vector<PageRef> g_pageSlots;

template <typename Ref> Ref slotAt(const std::vector<Ref>& table, int handle)
{
    if (handle < 1 || static_cast<size_t>(handle) > table.size())
        return nullptr;
    return table[static_cast<size_t>(handle) - 1];
}

DocRef findDocLocked(FPDF_DOCUMENT document, int* docHandle)
{
    for (size_t i = 0; i < g_docSlots.size(); ++i) {
        if (g_docSlots[i] && g_docSlots[i]->document == document) {
            if (docHandle)
                *docHandle = static_cast<int>(i + 1);
            return g_docSlots[i];
        }
    }
    if (docHandle)
        *docHandle = 0;
    return nullptr;
}

} // namespace

int InsertDocHandle(const DocRef& record)
{
    if (!record || !record->document)
        return 0;
    std::lock_guard<std::mutex> lock(g_tableMutex);
    int existing = 0;
    if (findDocLocked(record->document, &existing))
        return existing;
    g_docSlots.push_back(record);
    return static_cast<int>(g_docSlots.size());
}

int InsertPageHandle(const PageRef& record)
{
    if (!record || !record->page)
        return 0;
    std::lock_guard<std::mutex> lock(g_tableMutex);
    for (size_t i = 0; i < g_pageSlots.size(); ++i)
        if (g_pageSlots[i] && g_pageSlots[i]->page == record->page)
            return static_cast<int>(i + 1);
    g_pageSlots.push_back(record);
    return static_cast<int>(g_pageSlots.size());
}

DocRef LookupDocHandle(int docHandle)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    return slotAt(g_docSlots, docHandle);
}

PageRef LookupPageHandle(int pageHandle)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    return slotAt(g_pageSlots, pageHandle);
}

DocRef LookupDoc(FPDF_DOCUMENT document, int* docHandle)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    return findDocLocked(document, docHandle);
}

DocRef TakeDocHandle(int docHandle)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    DocRef record = slotAt(g_docSlots, docHandle);
    if (record)
        g_docSlots[static_cast<size_t>(docHandle) - 1].reset();
    return record;
}

PageRef TakePageHandle(int pageHandle, bool requireDoc, DocRef* doc, bool* docMissing)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    if (docMissing)
        *docMissing = false;
    PageRef record = slotAt(g_pageSlots, pageHandle);
    if (!record)
        return nullptr;
    DocRef owner = findDocLocked(record->document, nullptr);
    if (requireDoc && !owner) {
        if (docMissing)
            *docMissing = true;
        return nullptr;
    }
    if (doc)
        *doc = owner;
    g_pageSlots[static_cast<size_t>(pageHandle) - 1].reset();
    return record;
}

void StopPagesOf(FPDF_DOCUMENT document)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    for (const PageRef& page : g_pageSlots) {
        if (page && page->document == document) {
            page->closing = true;
            FPDF_RequestStop(page->stop);
        }
    }
}
