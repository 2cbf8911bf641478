// torva_pdf_renderer10: library set-up, documents and pages.

#include "pdflib/renderer/HandleTables.h"
#include "pdflib/renderer/RendererGlobals.h"
#include "pdflib/renderer/TprExports.h"

#include <QDebug>
#include <QImage>
#include <QSaveFile>

#include <atomic>

namespace
{

std::atomic<int> g_dpiX{96};
std::atomic<int> g_dpiY{96};

FPDF_LIBRARY_CONFIG g_config;
UNSUPPORT_INFO g_unsupportInfo;

const char* unsupportedName(int type)
{
    switch (type) {
    case FPDF_UNSP_DOC_XFAFORM:
        return "XFA";
    case FPDF_UNSP_DOC_PORTABLECOLLECTION:
        return "Portfolios_Packages";
    case FPDF_UNSP_DOC_ATTACHMENT:
    case FPDF_UNSP_ANNOT_ATTACHMENT:
        return "Attachment";
    case FPDF_UNSP_DOC_SECURITY:
        return "Rights_Management";
    case FPDF_UNSP_DOC_SHAREDREVIEW:
        return "Shared_Review";
    case FPDF_UNSP_DOC_SHAREDFORM_ACROBAT:
    case FPDF_UNSP_DOC_SHAREDFORM_FILESYSTEM:
    case FPDF_UNSP_DOC_SHAREDFORM_EMAIL:
        return "Shared_Form";
    case FPDF_UNSP_ANNOT_3DANNOT:
        return "3D";
    case FPDF_UNSP_ANNOT_MOVIE:
        return "Movie";
    case FPDF_UNSP_ANNOT_SOUND:
        return "Sound";
    case FPDF_UNSP_ANNOT_SCREEN_MEDIA:
    case FPDF_UNSP_ANNOT_SCREEN_RICHMEDIA:
        return "Screen";
    case FPDF_UNSP_ANNOT_SIG:
        return "Digital_Signature";
    default:
        return "Unknown";
    }
}

void unsupportedHandler(UNSUPPORT_INFO*, int type)
{
    qDebug("Unsupported feature: %s.\n", unsupportedName(type));
}

QString wide(FPDF_WIDESTRING text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// A document's scripts reach the host only through these, and they only log.
int jsAlert(IPDF_JSPLATFORM*, FPDF_WIDESTRING message, FPDF_WIDESTRING title, int type, int icon)
{
    QString line = wide(title);
    if (icon || type)
        line += QString::asprintf("[icon=%d,type=%d]", icon, type);
    line += QStringLiteral(": ") + wide(message) + QLatin1Char('\n');
    qDebug().noquote() << line;
    return 0;
}

void jsMail(IPDF_JSPLATFORM*, void*, int, FPDF_BOOL ui, FPDF_WIDESTRING to, FPDF_WIDESTRING subject,
            FPDF_WIDESTRING cc, FPDF_WIDESTRING bcc, FPDF_WIDESTRING message)
{
    qDebug().noquote() << QStringLiteral("Mail Msg: %1, to=%2, cc=%3, bcc=%4, subject=%5, body=%6\n")
                              .arg(ui)
                              .arg(wide(to), wide(cc), wide(bcc), wide(subject), wide(message));
}

void jsGotoPage(IPDF_JSPLATFORM*, int page)
{
    qDebug("Goto Page: %d\n", page);
}

struct SaveSink : FPDF_FILEWRITE {
    QSaveFile* file = nullptr;
};

FPDF_BOOL alwaysAvailable(FX_FILEAVAIL*, size_t, size_t)
{
    return 1;
}
void addSegment(FX_DOWNLOADHINTS*, size_t, size_t) {}

// Everything of a record that failed to open, in the order close uses.
void releaseBlocks(RenderDocRecord& record)
{
    record.fileAccess.reset();
    record.downloadHints.reset();
    record.fileAvail.reset();
    record.formInfo.reset();
    record.jsPlatform.reset();
    record.file.reset();
}

int writeToSaveFile(FPDF_FILEWRITE* sink, const void* data, unsigned long size)
{
    auto* target = static_cast<SaveSink*>(sink)->file;
    return target->write(static_cast<const char*>(data), static_cast<qint64>(size)) == qint64(size) ? 1 : 0;
}

int loadFailed(int code)
{
    qDebug() << "TPR_LoadDocument(): return =" << code;
    return code;
}

} // namespace

double PageWidthPixels(FPDF_PAGE page)
{
    return FPDF_GetPageWidth(page) * g_dpiX / 72.0;
}
double PageHeightPixels(FPDF_PAGE page)
{
    return FPDF_GetPageHeight(page) * g_dpiY / 72.0;
}

void TPR_InitLibrary()
{
    const QImage probe(1, 1, QImage::Format_ARGB32);
    g_dpiX = probe.logicalDpiX();
    g_dpiY = probe.logicalDpiY();

    g_config = FPDF_LIBRARY_CONFIG();
    g_config.version = 2;
    g_config.m_pUserFontPaths = nullptr;
    g_config.m_pIsolate = nullptr;
    g_config.m_v8EmbedderSlot = 0;
    FPDF_InitLibraryWithConfig(&g_config);

    g_unsupportInfo = UNSUPPORT_INFO();
    g_unsupportInfo.version = 1;
    g_unsupportInfo.FSDK_UnSupport_Handler = unsupportedHandler;
    FSDK_SetUnSpObjProcessHandler(&g_unsupportInfo);
}

void TPR_DestroyLibrary()
{
    FPDF_DestroyLibrary();
}

int TPR_LoadDocument(QString path, QString password, int* docHandle)
{
    qDebug() << "";
    qDebug() << "TPR_LoadDocument(): filename =" << path;
    if (!docHandle)
        return loadFailed(FPDF_ERR_UNKNOWN);
    *docHandle = 0;

    auto record = std::make_shared<RenderDocRecord>();
    record->file = std::make_unique<MemoryFile>();
    if (!record->file->read(path))
        return loadFailed(FPDF_ERR_FILE);

    record->jsPlatform = std::make_unique<IPDF_JSPLATFORM>();
    record->jsPlatform->version = 3;
    record->jsPlatform->app_alert = jsAlert;
    record->jsPlatform->Doc_mail = jsMail;
    record->jsPlatform->Doc_gotoPage = jsGotoPage;

    record->formInfo = std::make_unique<FPDF_FORMFILLINFO>();
    record->formInfo->version = 1;
    record->formInfo->m_pJsPlatform = record->jsPlatform.get();

    record->fileAccess = std::make_unique<FPDF_FILEACCESS>();
    record->fileAccess->m_FileLen = record->file->size();
    record->fileAccess->m_GetBlock = ReadMemoryBlock;
    record->fileAccess->m_Param = record->file.get();

    record->fileAvail = std::make_unique<FX_FILEAVAIL>();
    record->fileAvail->version = 1;
    record->fileAvail->IsDataAvail = alwaysAvailable;

    record->downloadHints = std::make_unique<FX_DOWNLOADHINTS>();
    record->downloadHints->version = 1;
    record->downloadHints->AddSegment = addSegment;

    record->avail = FPDFAvail_Create(record->fileAvail.get(), record->fileAccess.get());
    FPDF_DOCUMENT document = nullptr;
    if (record->avail && FPDFAvail_IsLinearized(record->avail) == PDF_LINEARIZED) {
        document = FPDFAvail_GetDocument(record->avail, nullptr);
        if (document) {
            int state = PDF_DATA_NOTAVAIL;
            while ((state = FPDFAvail_IsDocAvail(record->avail, record->downloadHints.get())) ==
                   PDF_DATA_NOTAVAIL) {
            }
            int form = PDF_FORM_AVAIL;
            if (state == PDF_DATA_ERROR) {
                qDebug() << "TPR_LoadDocument(): Unknown error in checking if doc was available.";
            } else {
                form = FPDFAvail_IsFormAvail(record->avail, record->downloadHints.get());
                if (form == PDF_FORM_ERROR || form == PDF_FORM_NOTAVAIL)
                    qDebug() << "TPR_LoadDocument(): Error" << form
                             << " was returned in checking if form was available.";
            }
            if (state == PDF_DATA_ERROR || form == PDF_FORM_ERROR || form == PDF_FORM_NOTAVAIL) {
                // The document was opened already; nothing of it may stay behind.
                FPDF_CloseDocument(document);
                FPDFAvail_Destroy(record->avail);
                releaseBlocks(*record);
                return loadFailed(FPDF_ERR_UNKNOWN);
            }
            record->linearized = true;
        }
    } else {
        document = FPDF_LoadCustomDocument(record->fileAccess.get(), password.toLocal8Bit().constData());
    }

    if (!document) {
        int code = static_cast<int>(FPDF_GetLastError());
        if (code == FPDF_ERR_SUCCESS) // a failure is never reported as success
            code = FPDF_ERR_UNKNOWN;
        FPDFAvail_Destroy(record->avail);
        releaseBlocks(*record);
        return loadFailed(code);
    }

    record->document = document;
    FPDF_GetDocPermissions(document);
    record->formHandle = FPDFDOC_InitFormFillEnvironment(document, record->formInfo.get());
    FPDF_SetFormFieldHighlightColor(record->formHandle, FPDF_FORMFIELD_UNKNOWN, 0xFFE4DD);
    FPDF_SetFormFieldHighlightAlpha(record->formHandle, 100);
    FORM_DoDocumentJSAction(record->formHandle);
    FORM_DoDocumentOpenAction(record->formHandle);

    const int handle = InsertDocHandle(record);
    *docHandle = handle;
    qDebug() << "TPR_LoadDocument(): docHandle =" << handle;
    qDebug() << "TPR_LoadDocument(): return =" << 0;
    return 0;
}

void TPR_CloseDocument(int docHandle)
{
    qDebug() << "";
    qDebug() << "TPR_CloseDocument(): docHandle =" << docHandle;
    DocRef record = TakeDocHandle(docHandle);
    if (!record) {
        qDebug() << "TPR_CloseDocument(): LookupDocHandle error";
        return;
    }
    record->closing = true;
    StopPagesOf(record->document);
    {
        // Waits for a render or page load of this document to end; the stop
        // makes a running render end at once.
        std::lock_guard<std::mutex> lock(record->use);
        record->open = false;
        FORM_DoDocumentAAction(record->formHandle, FPDFDOC_AACTION_WC);
        FPDFDOC_ExitFormFillEnvironment(record->formHandle);
        record->formHandle = nullptr;
        FPDF_CloseDocument(record->document);
        FPDFAvail_Destroy(record->avail);
        record->avail = nullptr;
        releaseBlocks(*record);
    }
    qDebug() << "TPR_CloseDocument(): normal end";
}

int TPR_GetPageCount(int docHandle)
{
    DocRef record = LookupDocHandle(docHandle);
    if (record) {
        std::lock_guard<std::mutex> lock(record->use);
        if (record->open)
            return FPDF_GetPageCount(record->document);
    }
    qDebug() << "TPR_GetPageCount(): LookupDocHandle error";
    return 0;
}

int TPR_LoadPage(int docHandle, int pageIndex, int* pageHandle)
{
    qDebug() << "";
    qDebug() << "TPR_LoadPage(): docHandle =" << docHandle << "pageIndex =" << pageIndex;
    if (pageHandle)
        *pageHandle = 0;
    DocRef doc = LookupDocHandle(docHandle);
    std::unique_lock<std::mutex> lock;
    if (doc)
        lock = std::unique_lock<std::mutex>(doc->use);
    if (!doc || !doc->open || doc->closing || !pageHandle) {
        qDebug() << "TPR_LoadPage(): return =" << 1;
        return 1;
    }
    if (doc->linearized) {
        int state = PDF_DATA_NOTAVAIL;
        while ((state = FPDFAvail_IsPageAvail(doc->avail, pageIndex, doc->downloadHints.get())) ==
               PDF_DATA_NOTAVAIL) {
        }
        if (state == PDF_DATA_ERROR) {
            qDebug() << "TPR_LoadPage(): Unknown error in checking if page" << pageIndex << "is available.";
            qDebug() << "TPR_LoadPage(): return =" << 6;
            return 6;
        }
    }
    FPDF_PAGE page = FPDF_LoadPage(doc->document, pageIndex);
    if (!page) {
        qDebug() << "TPR_LoadPage(): return =" << 6;
        return 6;
    }
    auto record = std::make_shared<RenderPageRecord>();
    record->page = page;
    record->document = doc->document;
    record->stop = FPDF_CreateStop();
    FPDF_SetRenderStop(page, record->stop);
    record->textPage = FPDFText_LoadPage(page);
    FORM_OnAfterLoadPage(page, doc->formHandle);
    FORM_DoPageAAction(page, doc->formHandle, FPDFPAGE_AACTION_OPEN);

    const int handle = InsertPageHandle(record);
    *pageHandle = handle;
    qDebug() << "TPR_LoadPage(): pageHandle =" << handle;
    qDebug() << "TPR_LoadPage(): return =" << 0;
    return 0;
}

void TPR_ClosePage(int pageHandle)
{
    qDebug() << "";
    qDebug() << "TPR_ClosePage(): pageHandle =" << pageHandle;
    DocRef doc;
    bool docMissing = false;
    PageRef page = TakePageHandle(pageHandle, true, &doc, &docMissing);
    if (docMissing) {
        qDebug() << "TPR_ClosePage(): LookupDoc error";
        return;
    }
    if (!page) {
        qDebug() << "TPR_ClosePage(): LookupPageHandle error";
        return;
    }
    page->closing = true;
    FPDF_RequestStop(page->stop);
    {
        std::lock_guard<std::mutex> docLock(doc->use);
        std::lock_guard<std::mutex> pageLock(page->use);
        page->open = false;
        // The document may have closed meanwhile; its form environment is gone then.
        if (doc->open) {
            FORM_DoPageAAction(page->page, doc->formHandle, FPDFPAGE_AACTION_CLOSE);
            FORM_OnBeforeClosePage(page->page, doc->formHandle);
        }
        FPDFText_ClosePage(page->textPage);
        FPDF_SetRenderStop(page->page, nullptr);
        FPDF_ClosePage(page->page);
        page->textPage = nullptr;
        page->page = nullptr;
    }
    qDebug() << "TPR_ClosePage(): normal end";
}

double TPR_GetPageWidth(int pageHandle)
{
    PageRef page = LookupPageHandle(pageHandle);
    if (page) {
        std::lock_guard<std::mutex> lock(page->use);
        if (page->open)
            return PageWidthPixels(page->page);
    }
    qDebug() << "TPR_GetPageWidth(): LookupPageHandle error";
    return 0;
}

double TPR_GetPageHeight(int pageHandle)
{
    PageRef page = LookupPageHandle(pageHandle);
    if (page) {
        std::lock_guard<std::mutex> lock(page->use);
        if (page->open)
            return PageHeightPixels(page->page);
    }
    qDebug() << "TPR_GetPageHeight(): LookupPageHandle error";
    return 0;
}

int TPR_SaveDocumentCopy(int docHandle, QString path)
{
    qDebug() << "";
    qDebug() << "TPR_SaveDocumentCopy(): docHandle =" << docHandle << "path =" << path;
    DocRef doc = LookupDocHandle(docHandle);
    std::unique_lock<std::mutex> lock;
    if (doc)
        lock = std::unique_lock<std::mutex>(doc->use);
    if (!doc || !doc->open || doc->closing) {
        qDebug() << "TPR_SaveDocumentCopy(): LookupDocHandle error";
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug() << "TPR_SaveDocumentCopy(): cannot write" << path << file.errorString();
        return 2;
    }
    SaveSink sink;
    sink.version = 1;
    sink.WriteBlock = writeToSaveFile;
    sink.file = &file;
    if (!FPDF_SaveAsCopy(doc->document, &sink, 0)) {
        // Either no copy could be made or a write failed; the file says which.
        const bool writeFailed = file.error() != QFileDevice::NoError;
        file.cancelWriting();
        qDebug() << "TPR_SaveDocumentCopy(): return =" << (writeFailed ? 2 : 1);
        return writeFailed ? 2 : 1;
    }
    if (!file.commit()) {
        qDebug() << "TPR_SaveDocumentCopy(): cannot write" << path << file.errorString();
        return 2;
    }
    qDebug() << "TPR_SaveDocumentCopy(): return =" << 0;
    return 0;
}
