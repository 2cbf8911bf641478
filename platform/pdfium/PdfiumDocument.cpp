// Documents, availability, form environment and pages over MuPDF. The file is
// read only through the caller's block reader, as the interface promises.

#include "platform/pdfium/PdfiumInternal.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace pdfium_layer;

namespace
{

// A seekable MuPDF stream over FPDF_FILEACCESS.
struct AccessStream {
    FPDF_FILEACCESS* access;
    unsigned char buffer[64 * 1024];
};

int accessNext(fz_context* ctx, fz_stream* stm, size_t)
{
    auto* state = static_cast<AccessStream*>(stm->state);
    const unsigned long length = state->access->m_FileLen;
    if (stm->pos < 0 || static_cast<unsigned long>(stm->pos) >= length)
        return EOF;
    const unsigned long position = static_cast<unsigned long>(stm->pos);
    unsigned long count = length - position;
    if (count > sizeof state->buffer)
        count = sizeof state->buffer;
    if (!state->access->m_GetBlock(state->access->m_Param, position, state->buffer, count))
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read %lu bytes at %lu", count, position);
    stm->rp = state->buffer;
    stm->wp = state->buffer + count;
    stm->pos += static_cast<int64_t>(count);
    return *stm->rp++;
}

void accessSeek(fz_context*, fz_stream* stm, int64_t offset, int whence)
{
    auto* state = static_cast<AccessStream*>(stm->state);
    const int64_t length = static_cast<int64_t>(state->access->m_FileLen);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target = stm->pos - (stm->wp - stm->rp) + offset;
    else if (whence == SEEK_END)
        target = length + offset;
    if (target < 0)
        target = 0;
    if (target > length)
        target = length;
    stm->pos = target;
    stm->rp = stm->wp = state->buffer;
}

void accessDrop(fz_context*, void* state)
{
    delete static_cast<AccessStream*>(state);
}

unsigned long errorFromMessage(const char* message)
{
    // The engine tells failures apart by text only; an encryption scheme it
    // does not know is the one case the caller distinguishes.
    if (message && (std::strstr(message, "encryption") || std::strstr(message, "crypt")))
        return FPDF_ERR_SECURITY;
    return FPDF_ERR_FORMAT;
}

void reportDocumentFeatures(fz_context* ctx, pdf_document* pdf)
{
    pdf_obj* root = nullptr;
    bool xfa = false, collection = false, attachments = false;
    fz_var(xfa);
    fz_var(collection);
    fz_var(attachments);
    fz_try(ctx)
    {
        root = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
        xfa = pdf_dict_getp(ctx, root, "AcroForm/XFA") != nullptr;
        collection = pdf_dict_get(ctx, root, PDF_NAME(Collection)) != nullptr;
        attachments = pdf_dict_getp(ctx, root, "Names/EmbeddedFiles") != nullptr;
    }
    fz_catch(ctx)
    {
        return;
    }
    if (xfa)
        reportUnsupported(FPDF_UNSP_DOC_XFAFORM);
    if (collection)
        reportUnsupported(FPDF_UNSP_DOC_PORTABLECOLLECTION);
    if (attachments)
        reportUnsupported(FPDF_UNSP_DOC_ATTACHMENT);
}

void reportPageFeatures(fz_context* ctx, pdf_page* page)
{
    int found[8] = {};
    int count = 0;
    fz_var(count);
    fz_try(ctx)
    {
        for (pdf_annot* a = pdf_first_annot(ctx, page); a && count < 8; a = pdf_next_annot(ctx, a)) {
            int type = 0;
            switch (pdf_annot_type(ctx, a)) {
            case PDF_ANNOT_3D:
                type = FPDF_UNSP_ANNOT_3DANNOT;
                break;
            case PDF_ANNOT_MOVIE:
                type = FPDF_UNSP_ANNOT_MOVIE;
                break;
            case PDF_ANNOT_SOUND:
                type = FPDF_UNSP_ANNOT_SOUND;
                break;
            case PDF_ANNOT_SCREEN:
                type = FPDF_UNSP_ANNOT_SCREEN_MEDIA;
                break;
            case PDF_ANNOT_RICH_MEDIA:
                type = FPDF_UNSP_ANNOT_SCREEN_RICHMEDIA;
                break;
            case PDF_ANNOT_FILE_ATTACHMENT:
                type = FPDF_UNSP_ANNOT_ATTACHMENT;
                break;
            default:
                break;
            }
            if (type)
                found[count++] = type;
        }
        for (pdf_annot* w = pdf_first_widget(ctx, page); w && count < 8; w = pdf_next_widget(ctx, w))
            if (pdf_widget_type(ctx, w) == PDF_WIDGET_TYPE_SIGNATURE)
                found[count++] = FPDF_UNSP_ANNOT_SIG;
    }
    fz_catch(ctx)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
        reportUnsupported(found[i]);
}

// Whether a kid of a page tree node is a node itself, decided as the engine's
// page lookup decides it; every other kid is a page.
bool isTreeNode(fz_context* ctx, pdf_obj* kid)
{
    pdf_obj* type = pdf_dict_get(ctx, kid, PDF_NAME(Type));
    if (type)
        return pdf_name_eq(ctx, type, PDF_NAME(Pages));
    return pdf_dict_get(ctx, kid, PDF_NAME(Kids)) && !pdf_dict_get(ctx, kid, PDF_NAME(MediaBox));
}

// Counts the pages the tree really holds and writes each node's count into the
// document in memory, so that the engine's count and its page lookup (which
// skip subtrees by their counts) agree with the file's contents instead of
// what the file claims. A kid leading back to a node being counted is taken
// out of its list. Each node is counted once, and no count exceeds the
// file's number of objects, so a tree whose nodes share subtrees cannot make
// the count, the time or the memory grow past the file's size. False when the
// engine fails on the tree.
bool countPageTree(fz_context* ctx, pdf_document* pdf, pdf_obj* root)
{
    struct Frame {
        pdf_obj* node;
        int next;
        long long count;
    };
    // Declared before the engine's try: its errors jump back past no
    // destructor.
    std::vector<Frame> stack;
    std::unordered_map<const void*, int> counted; // finished nodes
    std::unordered_set<const void*> onPath;
    bool ok = true;
    fz_var(ok);
    fz_try(ctx)
    {
        const long long cap = std::max(1, pdf_xref_len(ctx, pdf) - 1);
        // Indirect objects are known by number, a direct one by its address.
        auto key = [ctx](pdf_obj* obj) -> const void* {
            const int num = pdf_to_num(ctx, obj);
            return num > 0 ? reinterpret_cast<const void*>(static_cast<intptr_t>(num))
                           : static_cast<const void*>(pdf_resolve_indirect(ctx, obj));
        };
        stack.push_back({root, 0, 0});
        onPath.insert(key(root));
        while (!stack.empty()) {
            Frame& top = stack.back();
            pdf_obj* kids = pdf_dict_get(ctx, top.node, PDF_NAME(Kids));
            if (top.next < pdf_array_len(ctx, kids)) {
                const int index = top.next++;
                pdf_obj* kid = pdf_array_get(ctx, kids, index);
                if (!isTreeNode(ctx, kid)) {
                    top.count = std::min(top.count + 1, cap);
                    continue;
                }
                const void* k = key(kid);
                if (onPath.count(k)) {
                    pdf_array_delete(ctx, kids, index);
                    --top.next;
                    continue;
                }
                const auto done = counted.find(k);
                if (done != counted.end()) {
                    top.count = std::min(top.count + done->second, cap);
                    continue;
                }
                onPath.insert(k);
                stack.push_back({kid, 0, 0});
                continue;
            }
            const int count = static_cast<int>(top.count);
            pdf_obj* node = top.node;
            pdf_obj* claimed = pdf_dict_get(ctx, node, PDF_NAME(Count));
            if (!pdf_is_int(ctx, claimed) || pdf_to_int(ctx, claimed) != count)
                pdf_dict_put_int(ctx, node, PDF_NAME(Count), count);
            const void* k = key(node);
            onPath.erase(k);
            counted.emplace(k, count);
            stack.pop_back();
            if (!stack.empty())
                stack.back().count = std::min(stack.back().count + count, cap);
        }
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    return ok;
}

// A document needs a catalog and a page tree: FPDF_ERR_FORMAT without them.
unsigned long checkPageTree(fz_context* ctx, pdf_document* pdf)
{
    pdf_obj* pages = nullptr;
    fz_var(pages);
    fz_try(ctx)
    {
        pdf_obj* catalog = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
        if (pdf_is_dict(ctx, catalog))
            pages = pdf_dict_get(ctx, catalog, PDF_NAME(Pages));
        if (!pdf_is_dict(ctx, pages))
            pages = nullptr;
    }
    fz_catch(ctx)
    {
        pages = nullptr;
    }
    if (!pages || !countPageTree(ctx, pdf, pages))
        return FPDF_ERR_FORMAT;
    return FPDF_ERR_SUCCESS;
}

// Opens the document behind a file-access block; null with the last error set.
DocCore* openDocument(FPDF_FILEACCESS* fileAccess, FPDF_BYTESTRING password)
{
    if (!fileAccess || !fileAccess->m_GetBlock) {
        setLastError(FPDF_ERR_FILE);
        return nullptr;
    }
    fz_context* ctx = cloneBaseContext();
    if (!ctx) {
        setLastError(FPDF_ERR_UNKNOWN);
        return nullptr;
    }
    auto* state = new AccessStream;
    state->access = fileAccess;

    fz_stream* stm = nullptr;
    pdf_document* pdf = nullptr;
    unsigned long error = FPDF_ERR_SUCCESS;
    fz_var(stm);
    fz_var(pdf);
    fz_var(error);
    fz_try(ctx)
    {
        stm = fz_new_stream(ctx, state, accessNext, accessDrop);
        stm->seek = accessSeek;
        pdf = pdf_open_document_with_stream(ctx, stm);
        if (pdf_needs_password(ctx, pdf) && !pdf_authenticate_password(ctx, pdf, password ? password : ""))
            error = FPDF_ERR_PASSWORD;
    }
    fz_always(ctx)
    {
        fz_drop_stream(ctx, stm);
    }
    fz_catch(ctx)
    {
        // The stream owns its state from its creation on, even when creation fails.
        error = errorFromMessage(fz_caught_message(ctx));
    }
    if (error == FPDF_ERR_SUCCESS)
        error = checkPageTree(ctx, pdf);
    if (error != FPDF_ERR_SUCCESS) {
        pdf_drop_document(ctx, pdf);
        fz_drop_context(ctx);
        setLastError(error);
        return nullptr;
    }
    reportDocumentFeatures(ctx, pdf);
    auto* doc = new DocCore;
    doc->ctx = ctx;
    doc->pdf = pdf;
    setLastError(FPDF_ERR_SUCCESS);
    return doc;
}

// Reads the action's kind; JavaScript is never run, other actions go to the
// host's callbacks when it set them.
void performAction(DocCore* doc, FormCore* form, pdf_obj* action, const char* what)
{
    fz_context* ctx = doc->ctx;
    char kind[32] = "";
    char text[1024] = "";
    int page = -1;
    fz_var(page);
    fz_try(ctx)
    {
        if (pdf_is_array(ctx, action)) { // an explicit destination
            fz_strlcpy(kind, "GoTo", sizeof kind);
            page = pdf_lookup_page_number(ctx, doc->pdf, pdf_array_get(ctx, action, 0));
        } else if (pdf_is_dict(ctx, action)) {
            fz_strlcpy(kind, pdf_to_name(ctx, pdf_dict_get(ctx, action, PDF_NAME(S))), sizeof kind);
            if (!std::strcmp(kind, "URI"))
                fz_strlcpy(text, pdf_dict_get_text_string(ctx, action, PDF_NAME(URI)), sizeof text);
            else if (!std::strcmp(kind, "Named"))
                fz_strlcpy(text, pdf_to_name(ctx, pdf_dict_get(ctx, action, PDF_NAME(N))), sizeof text);
            else if (!std::strcmp(kind, "GoTo")) {
                pdf_obj* dest = pdf_dict_get(ctx, action, PDF_NAME(D));
                if (pdf_is_array(ctx, dest))
                    page = pdf_lookup_page_number(ctx, doc->pdf, pdf_array_get(ctx, dest, 0));
            }
        }
    }
    fz_catch(ctx)
    {
        return;
    }
    if (!kind[0])
        return;
    FPDF_FORMFILLINFO* info = form ? form->info : nullptr;
    if (!std::strcmp(kind, "JavaScript")) {
        qDebug().noquote() << "PDF engine:" << what << "JavaScript not run";
    } else if (!std::strcmp(kind, "URI")) {
        if (info && info->FFI_DoURIAction)
            info->FFI_DoURIAction(info, text);
    } else if (!std::strcmp(kind, "Named")) {
        if (info && info->FFI_ExecuteNamedAction)
            info->FFI_ExecuteNamedAction(info, text);
    } else if (!std::strcmp(kind, "GoTo")) {
        if (info && info->FFI_DoGoToAction && page >= 0)
            info->FFI_DoGoToAction(info, page, 0, nullptr, 0);
    }
}

pdf_obj* catalogEntry(DocCore* doc, const char* path)
{
    pdf_obj* obj = nullptr;
    fz_var(obj);
    fz_try(doc->ctx)
    {
        obj = pdf_dict_getp(doc->ctx, pdf_dict_get(doc->ctx, pdf_trailer(doc->ctx, doc->pdf), PDF_NAME(Root)),
                            path);
    }
    fz_catch(doc->ctx)
    {
        obj = nullptr;
    }
    return obj;
}

const char* documentActionKey(int aaType)
{
    switch (aaType) {
    case FPDFDOC_AACTION_WC:
        return "AA/WC";
    case FPDFDOC_AACTION_WS:
        return "AA/WS";
    case FPDFDOC_AACTION_DS:
        return "AA/DS";
    case FPDFDOC_AACTION_WP:
        return "AA/WP";
    case FPDFDOC_AACTION_DP:
        return "AA/DP";
    default:
        return nullptr;
    }
}

} // namespace

// ---- documents ----

FPDF_DOCUMENT FPDF_LoadCustomDocument(FPDF_FILEACCESS* pFileAccess, FPDF_BYTESTRING password)
{
    return reinterpret_cast<FPDF_DOCUMENT>(openDocument(pFileAccess, password));
}

void FPDF_CloseDocument(FPDF_DOCUMENT document)
{
    DocCore* doc = docCore(document);
    if (!doc)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(doc->mutex);
        doc->open = false;
    }
    releaseDoc(doc);
}

int FPDF_GetPageCount(FPDF_DOCUMENT document)
{
    DocCore* doc = docCore(document);
    if (!doc)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open)
        return 0;
    int count = 0;
    fz_var(count);
    fz_try(doc->ctx)
    {
        count = pdf_count_pages(doc->ctx, doc->pdf);
    }
    fz_catch(doc->ctx)
    {
        count = 0;
    }
    return count;
}

unsigned long FPDF_GetDocPermissions(FPDF_DOCUMENT document)
{
    DocCore* doc = docCore(document);
    if (!doc)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open || !doc->pdf->crypt)
        return 0xFFFFFFFFul;
    return static_cast<unsigned long>(
        static_cast<unsigned int>(pdf_crypt_permissions(doc->ctx, doc->pdf->crypt)));
}

// ---- availability ----
// The whole file sits behind the block reader; what is "available" is what
// the caller's availability callback says.

FPDF_AVAIL FPDFAvail_Create(FX_FILEAVAIL* file_avail, FPDF_FILEACCESS* file)
{
    if (!file_avail || !file || !file->m_GetBlock)
        return nullptr;
    auto* avail = new AvailCore;
    avail->fileAvail = file_avail;
    avail->access = file;
    return reinterpret_cast<FPDF_AVAIL>(avail);
}

void FPDFAvail_Destroy(FPDF_AVAIL a)
{
    AvailCore* avail = availCore(a);
    if (!avail)
        return;
    releaseDoc(avail->doc);
    delete avail;
}

int FPDFAvail_IsLinearized(FPDF_AVAIL a)
{
    AvailCore* avail = availCore(a);
    if (!avail)
        return PDF_LINEARIZATION_UNKNOWN;
    // The linearisation dictionary is the first object of the file, within
    // its first kilobyte.
    const unsigned long length = avail->access->m_FileLen < 1024 ? avail->access->m_FileLen : 1024;
    if (length < 32 || !avail->fileAvail->IsDataAvail(avail->fileAvail, 0, length))
        return PDF_LINEARIZATION_UNKNOWN;
    QByteArray head(static_cast<int>(length), '\0');
    if (!avail->access->m_GetBlock(avail->access->m_Param, 0, reinterpret_cast<unsigned char*>(head.data()),
                                   length))
        return PDF_LINEARIZATION_UNKNOWN;
    if (!head.startsWith("%PDF"))
        return PDF_NOT_LINEARIZED;
    const int obj = head.indexOf(" obj");
    if (obj < 0)
        return PDF_LINEARIZATION_UNKNOWN;
    const int end = head.indexOf("endobj", obj);
    const int mark = head.indexOf("/Linearized", obj);
    if (mark >= 0 && (end < 0 || mark < end))
        return PDF_LINEARIZED;
    return end < 0 ? PDF_LINEARIZATION_UNKNOWN : PDF_NOT_LINEARIZED;
}

FPDF_DOCUMENT FPDFAvail_GetDocument(FPDF_AVAIL a, FPDF_BYTESTRING password)
{
    AvailCore* avail = availCore(a);
    if (!avail) {
        setLastError(FPDF_ERR_UNKNOWN);
        return nullptr;
    }
    DocCore* doc = openDocument(avail->access, password);
    if (doc) {
        releaseDoc(avail->doc);
        ++doc->refs;
        avail->doc = doc;
    }
    return reinterpret_cast<FPDF_DOCUMENT>(doc);
}

static int wholeFileAvail(AvailCore* avail, FX_DOWNLOADHINTS* hints)
{
    const unsigned long length = avail->access->m_FileLen;
    if (avail->fileAvail->IsDataAvail(avail->fileAvail, 0, length))
        return PDF_DATA_AVAIL;
    if (hints && hints->AddSegment)
        hints->AddSegment(hints, 0, length);
    return PDF_DATA_NOTAVAIL;
}

int FPDFAvail_IsDocAvail(FPDF_AVAIL a, FX_DOWNLOADHINTS* hints)
{
    AvailCore* avail = availCore(a);
    return avail ? wholeFileAvail(avail, hints) : PDF_DATA_ERROR;
}

int FPDFAvail_IsFormAvail(FPDF_AVAIL a, FX_DOWNLOADHINTS* hints)
{
    AvailCore* avail = availCore(a);
    if (!avail || !avail->doc)
        return PDF_FORM_ERROR;
    if (wholeFileAvail(avail, hints) != PDF_DATA_AVAIL)
        return PDF_FORM_NOTAVAIL;
    std::lock_guard<std::recursive_mutex> lock(avail->doc->mutex);
    if (!avail->doc->open)
        return PDF_FORM_ERROR;
    return catalogEntry(avail->doc, "AcroForm") ? PDF_FORM_AVAIL : PDF_FORM_NOTEXIST;
}

int FPDFAvail_IsPageAvail(FPDF_AVAIL a, int page_index, FX_DOWNLOADHINTS* hints)
{
    AvailCore* avail = availCore(a);
    if (!avail || page_index < 0)
        return PDF_DATA_ERROR;
    return wholeFileAvail(avail, hints);
}

// ---- form fill environment ----

FPDF_FORMHANDLE FPDFDOC_InitFormFillEnvironment(FPDF_DOCUMENT document, FPDF_FORMFILLINFO* formInfo)
{
    DocCore* doc = docCore(document);
    if (!doc || !formInfo)
        return nullptr;
    auto* form = new FormCore;
    ++doc->refs;
    form->doc = doc;
    form->info = formInfo;
    return reinterpret_cast<FPDF_FORMHANDLE>(form);
}

void FPDFDOC_ExitFormFillEnvironment(FPDF_FORMHANDLE hHandle)
{
    FormCore* form = formCore(hHandle);
    if (!form)
        return;
    if (form->info && form->info->Release)
        form->info->Release(form->info);
    releaseDoc(form->doc);
    delete form;
}

void FPDF_SetFormFieldHighlightColor(FPDF_FORMHANDLE hHandle, int fieldType, unsigned long color)
{
    FormCore* form = formCore(hHandle);
    if (!form)
        return;
    // One colour serves every field type; a single type sets it as well.
    Q_UNUSED(fieldType);
    std::lock_guard<std::recursive_mutex> lock(form->doc->mutex);
    form->highlight = true;
    form->highlightColor = color & 0xFFFFFFul;
}

void FPDF_SetFormFieldHighlightAlpha(FPDF_FORMHANDLE hHandle, unsigned char alpha)
{
    FormCore* form = formCore(hHandle);
    if (!form)
        return;
    std::lock_guard<std::recursive_mutex> lock(form->doc->mutex);
    form->highlightAlpha = alpha;
}

void FORM_DoDocumentJSAction(FPDF_FORMHANDLE hHandle)
{
    FormCore* form = formCore(hHandle);
    if (!form)
        return;
    std::lock_guard<std::recursive_mutex> lock(form->doc->mutex);
    if (form->doc->open && catalogEntry(form->doc, "Names/JavaScript"))
        qDebug() << "PDF engine: document JavaScript not run";
}

void FORM_DoDocumentOpenAction(FPDF_FORMHANDLE hHandle)
{
    FormCore* form = formCore(hHandle);
    if (!form)
        return;
    std::lock_guard<std::recursive_mutex> lock(form->doc->mutex);
    if (!form->doc->open)
        return;
    if (pdf_obj* action = catalogEntry(form->doc, "OpenAction"))
        performAction(form->doc, form, action, "open action:");
}

void FORM_DoDocumentAAction(FPDF_FORMHANDLE hHandle, int aaType)
{
    FormCore* form = formCore(hHandle);
    const char* key = documentActionKey(aaType);
    if (!form || !key)
        return;
    std::lock_guard<std::recursive_mutex> lock(form->doc->mutex);
    if (!form->doc->open)
        return;
    if (pdf_obj* action = catalogEntry(form->doc, key))
        performAction(form->doc, form, action, "document action:");
}

void FORM_DoPageAAction(FPDF_PAGE p, FPDF_FORMHANDLE hHandle, int aaType)
{
    PageCore* page = pageCore(p);
    FormCore* form = formCore(hHandle);
    if (!page || !form || form->doc != page->doc)
        return;
    DocCore* doc = page->doc;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open)
        return;
    pdf_obj* action = nullptr;
    fz_var(action);
    fz_try(doc->ctx)
    {
        action = pdf_dict_getp(doc->ctx, page->page->obj, aaType == FPDFPAGE_AACTION_OPEN ? "AA/O" : "AA/C");
    }
    fz_catch(doc->ctx)
    {
        action = nullptr;
    }
    if (action)
        performAction(doc, form, action, "page action:");
}

// Interactive forms keep no per-page state here: widgets are read from the
// page when they are drawn.
void FORM_OnAfterLoadPage(FPDF_PAGE, FPDF_FORMHANDLE) {}
void FORM_OnBeforeClosePage(FPDF_PAGE, FPDF_FORMHANDLE) {}

// ---- pages ----

FPDF_PAGE FPDF_LoadPage(FPDF_DOCUMENT document, int page_index)
{
    DocCore* doc = docCore(document);
    if (!doc || page_index < 0)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open)
        return nullptr;
    fz_context* ctx = doc->ctx;
    pdf_page* page = nullptr;
    fz_rect bounds{};
    fz_var(page);
    fz_try(ctx)
    {
        if (page_index >= pdf_count_pages(ctx, doc->pdf))
            fz_throw(ctx, FZ_ERROR_GENERIC, "page %d out of range", page_index);
        page = pdf_load_page(ctx, doc->pdf, page_index);
        bounds = pdf_bound_page(ctx, page);
    }
    fz_catch(ctx)
    {
        fz_drop_page(ctx, page ? &page->super : nullptr);
        return nullptr;
    }
    reportPageFeatures(ctx, page);
    auto* core = new PageCore;
    ++doc->refs;
    core->doc = doc;
    core->page = page;
    core->index = page_index;
    core->bounds = bounds;
    core->width = bounds.x1 - bounds.x0;
    core->height = bounds.y1 - bounds.y0;
    core->transparency = page->transparency != 0;
    return reinterpret_cast<FPDF_PAGE>(core);
}

double FPDF_GetPageWidth(FPDF_PAGE page)
{
    return page ? pageCore(page)->width : 0;
}
double FPDF_GetPageHeight(FPDF_PAGE page)
{
    return page ? pageCore(page)->height : 0;
}
FPDF_BOOL FPDFPage_HasTransparency(FPDF_PAGE page)
{
    return page && pageCore(page)->transparency;
}

FPDF_TEXTPAGE FPDFText_LoadPage(FPDF_PAGE page)
{
    if (!page)
        return nullptr;
    auto* text = new TextPageCore;
    text->page = pageCore(page);
    return reinterpret_cast<FPDF_TEXTPAGE>(text);
}

void FPDFText_ClosePage(FPDF_TEXTPAGE text_page)
{
    delete reinterpret_cast<TextPageCore*>(text_page);
}

// ---- saving ----

namespace
{

pdf_write_options copyOptions()
{
    pdf_write_options opts{};
    opts.do_garbage = 1;
    // Streams are decoded as the engine reads them and coded again, so a
    // stream cut short or damaged is written whole from what could be read.
    opts.do_decompress = 1;
    opts.do_compress = 1;
    opts.do_compress_images = 1;
    opts.do_compress_fonts = 1;
    return opts;
}

// The document written into memory; null with the engine's complaint logged
// when it cannot be.
fz_buffer* writeToBuffer(fz_context* ctx, pdf_document* pdf)
{
    fz_buffer* buffer = nullptr;
    fz_output* out = nullptr;
    fz_var(buffer);
    fz_var(out);
    fz_try(ctx)
    {
        buffer = fz_new_buffer(ctx, 64 * 1024);
        out = fz_new_output_with_buffer(ctx, buffer);
        const pdf_write_options opts = copyOptions();
        pdf_write_document(ctx, pdf, out, &opts);
        fz_close_output(ctx, out);
    }
    fz_always(ctx)
    {
        fz_drop_output(ctx, out);
    }
    fz_catch(ctx)
    {
        qDebug().noquote() << "PDF engine: document not written:" << fz_caught_message(ctx);
        fz_drop_buffer(ctx, buffer);
        buffer = nullptr;
    }
    return buffer;
}

// Appends page `index` of `src` to `dst`, or an empty page of its size (A4
// when not even that is known) when it cannot be copied; false when neither.
bool copyPage(fz_context* ctx, pdf_graft_map* map, pdf_document* dst, pdf_document* src, int index)
{
    fz_try(ctx)
    {
        pdf_graft_mapped_page(ctx, map, -1, src, index);
    }
    fz_catch(ctx)
    {
        qDebug().noquote() << "PDF engine: page" << index << "not copied:" << fz_caught_message(ctx);
        fz_rect box = fz_make_rect(0, 0, 595, 842);
        fz_var(box);
        fz_try(ctx)
        {
            pdf_page* page = pdf_load_page(ctx, src, index);
            box = pdf_bound_page(ctx, page);
            fz_drop_page(ctx, &page->super);
        }
        fz_catch(ctx)
        {
        }
        pdf_obj* blank = nullptr;
        bool ok = true;
        fz_var(blank);
        fz_var(ok);
        fz_try(ctx)
        {
            blank = pdf_add_page(ctx, dst, fz_make_rect(0, 0, box.x1 - box.x0, box.y1 - box.y0), 0, nullptr,
                                 nullptr);
            pdf_insert_page(ctx, dst, -1, blank);
        }
        fz_always(ctx)
        {
            pdf_drop_obj(ctx, blank);
        }
        fz_catch(ctx)
        {
            ok = false;
        }
        return ok;
    }
    return true;
}

// A new document holding each page of `src` in turn, or null.
pdf_document* rebuildPages(fz_context* ctx, pdf_document* src)
{
    pdf_document* dst = nullptr;
    pdf_graft_map* map = nullptr;
    int count = 0;
    fz_var(dst);
    fz_var(map);
    fz_var(count);
    fz_try(ctx)
    {
        dst = pdf_create_document(ctx);
        map = pdf_new_graft_map(ctx, dst);
        count = pdf_count_pages(ctx, src);
    }
    fz_catch(ctx)
    {
        pdf_drop_graft_map(ctx, map);
        pdf_drop_document(ctx, dst);
        return nullptr;
    }
    bool ok = true;
    for (int i = 0; i < count && ok; ++i)
        ok = copyPage(ctx, map, dst, src, i);
    pdf_drop_graft_map(ctx, map);
    if (!ok) {
        pdf_drop_document(ctx, dst);
        return nullptr;
    }
    return dst;
}

} // namespace

FPDF_BOOL FPDF_SaveAsCopy(FPDF_DOCUMENT document, FPDF_FILEWRITE* pFileWrite, FPDF_DWORD flags)
{
    Q_UNUSED(flags);
    DocCore* doc = docCore(document);
    if (!doc || !pFileWrite || !pFileWrite->WriteBlock)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open)
        return 0;
    fz_context* ctx = doc->ctx;
    fz_buffer* buffer = writeToBuffer(ctx, doc->pdf);
    if (!buffer) {
        if (pdf_document* rebuilt = rebuildPages(ctx, doc->pdf)) {
            buffer = writeToBuffer(ctx, rebuilt);
            pdf_drop_document(ctx, rebuilt);
        }
    }
    if (!buffer)
        return 0;
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, buffer, &data);
    bool written = true;
    constexpr size_t kChunk = 1 << 20;
    for (size_t at = 0; at < size && written; at += kChunk) {
        const size_t n = size - at < kChunk ? size - at : kChunk;
        written = pFileWrite->WriteBlock(pFileWrite, data + at, static_cast<unsigned long>(n)) != 0;
    }
    fz_drop_buffer(ctx, buffer);
    return written ? 1 : 0;
}
