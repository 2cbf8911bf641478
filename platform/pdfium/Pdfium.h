#pragma once
// The PDF engine interface the renderer library is written against: documents,
// availability, form fill, pages, bitmaps and progressive rendering. Handles are
// opaque; the structures below are filled in by the caller and must stay valid
// for as long as the object they were handed to.

#include <cstddef>
#include <cstdint>

extern "C" {

typedef int FPDF_BOOL;
typedef unsigned long FPDF_DWORD;
typedef const char* FPDF_BYTESTRING;
typedef const char* FPDF_STRING;
// UTF-16LE, zero-terminated.
typedef const unsigned short* FPDF_WIDESTRING;

typedef struct fpdf_document_t__* FPDF_DOCUMENT;
typedef struct fpdf_page_t__* FPDF_PAGE;
typedef struct fpdf_textpage_t__* FPDF_TEXTPAGE;
typedef struct fpdf_bitmap_t__* FPDF_BITMAP;
typedef struct fpdf_form_handle_t__* FPDF_FORMHANDLE;
typedef struct fpdf_avail_t__* FPDF_AVAIL;

// Last-error numbers.
enum {
    FPDF_ERR_SUCCESS = 0,
    FPDF_ERR_UNKNOWN = 1,
    FPDF_ERR_FILE = 2,
    FPDF_ERR_FORMAT = 3,
    FPDF_ERR_PASSWORD = 4,
    FPDF_ERR_SECURITY = 5,
    FPDF_ERR_PAGE = 6,
};

// Bitmap formats.
enum {
    FPDFBitmap_Unknown = 0,
    FPDFBitmap_Gray = 1,
    FPDFBitmap_BGR = 2,
    FPDFBitmap_BGRx = 3,
    FPDFBitmap_BGRA = 4,
};

// Linearisation and availability answers.
enum {
    PDF_LINEARIZATION_UNKNOWN = -1,
    PDF_NOT_LINEARIZED = 0,
    PDF_LINEARIZED = 1,
};
enum {
    PDF_DATA_ERROR = -1,
    PDF_DATA_NOTAVAIL = 0,
    PDF_DATA_AVAIL = 1,
};
enum {
    PDF_FORM_ERROR = -1,
    PDF_FORM_NOTAVAIL = 0,
    PDF_FORM_AVAIL = 1,
    PDF_FORM_NOTEXIST = 2,
};

// Progressive render status.
enum {
    FPDF_RENDER_READY = 0,
    FPDF_RENDER_TOBECONTINUED = 1,
    FPDF_RENDER_DONE = 2,
    FPDF_RENDER_FAILED = 3,
};

// Render flags. Only FPDF_ANNOT is understood: with it the page's annotations
// are drawn with the contents; other bits are ignored.
enum { FPDF_ANNOT = 0x01 };

// Form field types for highlighting; 0 means all of them.
enum { FPDF_FORMFIELD_UNKNOWN = 0 };

// Document and page additional actions.
enum {
    FPDFDOC_AACTION_WC = 0x10,
    FPDFDOC_AACTION_WS = 0x11,
    FPDFDOC_AACTION_DS = 0x12,
    FPDFDOC_AACTION_WP = 0x13,
    FPDFDOC_AACTION_DP = 0x14,
};
enum {
    FPDFPAGE_AACTION_OPEN = 0,
    FPDFPAGE_AACTION_CLOSE = 1,
};

// Features the engine meets but does not handle.
enum {
    FPDF_UNSP_DOC_XFAFORM = 1,
    FPDF_UNSP_DOC_PORTABLECOLLECTION = 2,
    FPDF_UNSP_DOC_ATTACHMENT = 3,
    FPDF_UNSP_DOC_SECURITY = 4,
    FPDF_UNSP_DOC_SHAREDREVIEW = 5,
    FPDF_UNSP_DOC_SHAREDFORM_ACROBAT = 6,
    FPDF_UNSP_DOC_SHAREDFORM_FILESYSTEM = 7,
    FPDF_UNSP_DOC_SHAREDFORM_EMAIL = 8,
    FPDF_UNSP_ANNOT_3DANNOT = 11,
    FPDF_UNSP_ANNOT_MOVIE = 12,
    FPDF_UNSP_ANNOT_SOUND = 13,
    FPDF_UNSP_ANNOT_SCREEN_MEDIA = 14,
    FPDF_UNSP_ANNOT_SCREEN_RICHMEDIA = 15,
    FPDF_UNSP_ANNOT_ATTACHMENT = 16,
    FPDF_UNSP_ANNOT_SIG = 17,
};

typedef struct FPDF_LIBRARY_CONFIG_ {
    int version; // 2
    const char** m_pUserFontPaths;
    void* m_pIsolate;
    unsigned int m_v8EmbedderSlot;
} FPDF_LIBRARY_CONFIG;

typedef struct _UNSUPPORT_INFO {
    int version; // 1
    void (*FSDK_UnSupport_Handler)(struct _UNSUPPORT_INFO* pThis, int nType);
} UNSUPPORT_INFO;

// Reads size bytes at position into pBuf; returns non-zero on success.
typedef struct {
    unsigned long m_FileLen;
    int (*m_GetBlock)(void* param, unsigned long position, unsigned char* pBuf, unsigned long size);
    void* m_Param;
} FPDF_FILEACCESS;

typedef struct _FX_FILEAVAIL {
    int version; // 1
    FPDF_BOOL (*IsDataAvail)(struct _FX_FILEAVAIL* pThis, size_t offset, size_t size);
} FX_FILEAVAIL;

typedef struct _FX_DOWNLOADHINTS {
    int version; // 1
    void (*AddSegment)(struct _FX_DOWNLOADHINTS* pThis, size_t offset, size_t size);
} FX_DOWNLOADHINTS;

typedef struct _IFSDK_PAUSE {
    int version; // 1
    FPDF_BOOL (*NeedToPauseNow)(struct _IFSDK_PAUSE* pThis);
    void* user;
} IFSDK_PAUSE;

struct _FPDF_FORMFILLINFO;

// What a document's scripts may ask of the host.
typedef struct _IPDF_JsPlatform {
    int version; // 3
    int (*app_alert)(struct _IPDF_JsPlatform* pThis, FPDF_WIDESTRING Msg, FPDF_WIDESTRING Title, int Type,
                     int Icon);
    void (*app_beep)(struct _IPDF_JsPlatform* pThis, int nType);
    int (*app_response)(struct _IPDF_JsPlatform* pThis, FPDF_WIDESTRING Question, FPDF_WIDESTRING Title,
                        FPDF_WIDESTRING Default, FPDF_WIDESTRING cLabel, FPDF_BOOL bPassword, void* response,
                        int length);
    int (*Doc_getFilePath)(struct _IPDF_JsPlatform* pThis, void* filePath, int length);
    void (*Doc_mail)(struct _IPDF_JsPlatform* pThis, void* mailData, int length, FPDF_BOOL bUI,
                     FPDF_WIDESTRING To, FPDF_WIDESTRING Subject, FPDF_WIDESTRING CC, FPDF_WIDESTRING BCC,
                     FPDF_WIDESTRING Msg);
    void (*Doc_print)(struct _IPDF_JsPlatform* pThis, FPDF_BOOL bUI, int nStart, int nEnd, FPDF_BOOL bSilent,
                      FPDF_BOOL bShrinkToFit, FPDF_BOOL bPrintAsImage, FPDF_BOOL bReverse,
                      FPDF_BOOL bAnnotations);
    void (*Doc_submitForm)(struct _IPDF_JsPlatform* pThis, void* formData, int length, FPDF_WIDESTRING URL);
    void (*Doc_gotoPage)(struct _IPDF_JsPlatform* pThis, int nPageNum);
    int (*Field_browse)(struct _IPDF_JsPlatform* pThis, void* filePath, int length);
    struct _FPDF_FORMFILLINFO* m_pFormfillinfo;
    void* m_isolate;
    unsigned int m_v8EmbedderSlot;
} IPDF_JSPLATFORM;

// Host services for interactive forms. Empty callbacks are simply not called.
typedef struct _FPDF_FORMFILLINFO {
    int version; // 1
    void (*Release)(struct _FPDF_FORMFILLINFO* pThis);
    void (*FFI_Invalidate)(struct _FPDF_FORMFILLINFO* pThis, FPDF_PAGE page, double left, double top,
                           double right, double bottom);
    void (*FFI_ExecuteNamedAction)(struct _FPDF_FORMFILLINFO* pThis, FPDF_BYTESTRING namedAction);
    void (*FFI_DoURIAction)(struct _FPDF_FORMFILLINFO* pThis, FPDF_BYTESTRING bsURI);
    void (*FFI_DoGoToAction)(struct _FPDF_FORMFILLINFO* pThis, int nPageIndex, int zoomMode, float* fPosArray,
                             int sizeofArray);
    IPDF_JSPLATFORM* m_pJsPlatform;
} FPDF_FORMFILLINFO;

// Library.
void FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);
void FPDF_DestroyLibrary();
FPDF_BOOL FSDK_SetUnSpObjProcessHandler(UNSUPPORT_INFO* unsp_info);
unsigned long FPDF_GetLastError();

// Documents.
FPDF_DOCUMENT FPDF_LoadCustomDocument(FPDF_FILEACCESS* pFileAccess, FPDF_BYTESTRING password);
void FPDF_CloseDocument(FPDF_DOCUMENT document);
int FPDF_GetPageCount(FPDF_DOCUMENT document);
unsigned long FPDF_GetDocPermissions(FPDF_DOCUMENT document);

// Availability of a file that arrives in pieces.
FPDF_AVAIL FPDFAvail_Create(FX_FILEAVAIL* file_avail, FPDF_FILEACCESS* file);
void FPDFAvail_Destroy(FPDF_AVAIL avail);
int FPDFAvail_IsLinearized(FPDF_AVAIL avail);
FPDF_DOCUMENT FPDFAvail_GetDocument(FPDF_AVAIL avail, FPDF_BYTESTRING password);
int FPDFAvail_IsDocAvail(FPDF_AVAIL avail, FX_DOWNLOADHINTS* hints);
int FPDFAvail_IsFormAvail(FPDF_AVAIL avail, FX_DOWNLOADHINTS* hints);
int FPDFAvail_IsPageAvail(FPDF_AVAIL avail, int page_index, FX_DOWNLOADHINTS* hints);

// Form fill environment.
FPDF_FORMHANDLE FPDFDOC_InitFormFillEnvironment(FPDF_DOCUMENT document, FPDF_FORMFILLINFO* formInfo);
void FPDFDOC_ExitFormFillEnvironment(FPDF_FORMHANDLE hHandle);
void FPDF_SetFormFieldHighlightColor(FPDF_FORMHANDLE hHandle, int fieldType, unsigned long color);
void FPDF_SetFormFieldHighlightAlpha(FPDF_FORMHANDLE hHandle, unsigned char alpha);
void FORM_DoDocumentJSAction(FPDF_FORMHANDLE hHandle);
void FORM_DoDocumentOpenAction(FPDF_FORMHANDLE hHandle);
void FORM_DoDocumentAAction(FPDF_FORMHANDLE hHandle, int aaType);
void FORM_DoPageAAction(FPDF_PAGE page, FPDF_FORMHANDLE hHandle, int aaType);
void FORM_OnAfterLoadPage(FPDF_PAGE page, FPDF_FORMHANDLE hHandle);
void FORM_OnBeforeClosePage(FPDF_PAGE page, FPDF_FORMHANDLE hHandle);
void FPDF_FFLDraw(FPDF_FORMHANDLE hHandle, FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y,
                  int size_x, int size_y, int rotate, int flags);

// Pages. Sizes are in points, crop box with the page rotation applied.
FPDF_PAGE FPDF_LoadPage(FPDF_DOCUMENT document, int page_index);
void FPDF_ClosePage(FPDF_PAGE page);
double FPDF_GetPageWidth(FPDF_PAGE page);
double FPDF_GetPageHeight(FPDF_PAGE page);
FPDF_BOOL FPDFPage_HasTransparency(FPDF_PAGE page);
FPDF_TEXTPAGE FPDFText_LoadPage(FPDF_PAGE page);
void FPDFText_ClosePage(FPDF_TEXTPAGE text_page);

// Bitmaps: four bytes per pixel, blue, green, red, then alpha or filler.
FPDF_BITMAP FPDFBitmap_Create(int width, int height, int alpha);
// Over the caller's buffer, which must outlive the bitmap; format is
// FPDFBitmap_BGRx or FPDFBitmap_BGRA.
FPDF_BITMAP FPDFBitmap_CreateEx(int width, int height, int format, void* first_scan, int stride);
void FPDFBitmap_Destroy(FPDF_BITMAP bitmap);
void FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width, int height, FPDF_DWORD color);
void* FPDFBitmap_GetBuffer(FPDF_BITMAP bitmap);
int FPDFBitmap_GetWidth(FPDF_BITMAP bitmap);
int FPDFBitmap_GetHeight(FPDF_BITMAP bitmap);
int FPDFBitmap_GetStride(FPDF_BITMAP bitmap);
int FPDFBitmap_GetFormat(FPDF_BITMAP bitmap);

// Rendering. The page is mapped onto the rectangle (start_x, start_y, size_x,
// size_y) of the bitmap; rotate is in quarter turns.
void FPDF_RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x,
                           int size_y, int rotate, int flags);
int FPDF_RenderPageBitmap_Start(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x,
                                int size_y, int rotate, int flags, IFSDK_PAUSE* pause);
int FPDF_RenderPage_Continue(FPDF_PAGE page, IFSDK_PAUSE* pause);
void FPDF_RenderPage_Close(FPDF_PAGE page);

// Saving. The document is written whole, as the engine reads it: a file that
// was repaired while it was read is written repaired, every stream coded
// afresh, objects no page reaches left out. flags is ignored (a copy is never
// incremental). Where the document cannot be written so, each of its pages is
// copied into a new document instead, and a page that cannot be copied
// becomes an empty page of its size, so the pages keep their numbers. Nothing
// reaches pFileWrite unless the whole copy was made.
typedef struct FPDF_FILEWRITE_ {
    int version; // 1
    int (*WriteBlock)(struct FPDF_FILEWRITE_* pThis, const void* pData, unsigned long size);
} FPDF_FILEWRITE;
FPDF_BOOL FPDF_SaveAsCopy(FPDF_DOCUMENT document, FPDF_FILEWRITE* pFileWrite, FPDF_DWORD flags);

// Stopping renders from another thread: this layer's own calls, not part of
// the engine interface above. A stop is made and owned by the caller and may be
// attached to pages; every render of a page with a set stop (one-call, form
// fields, each progressive step) ends at the engine's next check, between
// drawing operators. A one-call render ended so leaves the bitmap part drawn; a
// progressive step ended so answers "to be continued" and the next step does
// again what was cut off. Requesting and asking may come from any thread; the
// stop must outlive the pages it is attached to.
typedef struct fpdf_stop_t__* FPDF_STOP;
FPDF_STOP FPDF_CreateStop();
void FPDF_DestroyStop(FPDF_STOP stop);
void FPDF_RequestStop(FPDF_STOP stop);
void FPDF_ClearStop(FPDF_STOP stop);
FPDF_BOOL FPDF_StopRequested(FPDF_STOP stop);
// Null detaches. Takes the document's lock, so it waits for a running render.
void FPDF_SetRenderStop(FPDF_PAGE page, FPDF_STOP stop);

} // extern "C"
