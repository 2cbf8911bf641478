#pragma once
// The renderer's two slot tables. A handle is the 1-based index of its slot;
// slots only grow and an emptied slot is never filled again, so a closed
// handle never comes to mean another document or page.
//
// Calls may come from several threads (the page view renders in the
// background). The tables are guarded by one mutex held only briefly; a record
// in use is kept alive by its shared pointer and guarded by its own mutex, so
// closing a document waits for a render of one of its pages to end. Closing
// marks the record first and stops the page's running render, so that wait is
// short, and no render starts on a record being closed.

#include "pdflib/renderer/MemoryFile.h"
#include "platform/pdfium/Pdfium.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>

struct RenderDocRecord {
    FPDF_DOCUMENT document = nullptr;
    FPDF_FORMHANDLE formHandle = nullptr;
    FPDF_AVAIL avail = nullptr;
    std::unique_ptr<MemoryFile> file;
    std::unique_ptr<IPDF_JSPLATFORM> jsPlatform;
    std::unique_ptr<FPDF_FORMFILLINFO> formInfo;
    std::unique_ptr<FX_FILEAVAIL> fileAvail;
    std::unique_ptr<FX_DOWNLOADHINTS> downloadHints;
    bool linearized = false;
    // Read by the engine for as long as the document is open.
    std::unique_ptr<FPDF_FILEACCESS> fileAccess;

    // Held while the document or one of its pages is worked on.
    std::mutex use;
    bool open = true; // written under use
    std::atomic<bool> closing{false};
};

struct RenderPageRecord {
    RenderPageRecord() = default;
    RenderPageRecord(const RenderPageRecord&) = delete;
    RenderPageRecord& operator=(const RenderPageRecord&) = delete;
    ~RenderPageRecord() { FPDF_DestroyStop(stop); }

    FPDF_PAGE page = nullptr;
    FPDF_DOCUMENT document = nullptr;
    FPDF_TEXTPAGE textPage = nullptr;
    // Attached to the page: requested, it ends the page's running render.
    FPDF_STOP stop = nullptr;
    std::atomic<bool> closing{false};

    // Held while the page is closed or measured; a render holds its
    // document's mutex instead, which closing the page takes as well.
    std::mutex use;
    bool open = true; // written under both mutexes
};

using DocRef = std::shared_ptr<RenderDocRecord>;
using PageRef = std::shared_ptr<RenderPageRecord>;

// Appends the record and gives its handle; a document already in the table
// gives its existing handle. A null document gives 0.
int InsertDocHandle(const DocRef& record);
int InsertPageHandle(const PageRef& record);

// Null for a handle below 1, past the table's end or naming an emptied slot.
DocRef LookupDocHandle(int docHandle);
PageRef LookupPageHandle(int pageHandle);

// The open document record holding this engine document, with its handle
// (0 and null if none).
DocRef LookupDoc(FPDF_DOCUMENT document, int* docHandle = nullptr);

// Looks the handle up and empties its slot in one step, so two closes of one
// handle cannot both succeed. With requireDoc, a page whose document is no
// longer in the table is left in place and reported through *docMissing.
DocRef TakeDocHandle(int docHandle);
// Marks every page of the document as closing and stops its running render.
void StopPagesOf(FPDF_DOCUMENT document);
PageRef TakePageHandle(int pageHandle, bool requireDoc, DocRef* doc, bool* docMissing);
