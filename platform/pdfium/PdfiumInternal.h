#pragma once
// What lies behind the opaque handles of Pdfium.h. Only this layer sees MuPDF.
//
// MuPDF objects may be used from any thread, but each context by one thread at
// a time and each document by one thread at a time. So every document gets its
// own context cloned from the library's base context, and every call that
// touches a document, its pages or its form handle holds the document's mutex
// and uses that context. Documents on different threads render in parallel.

#include "platform/pdfium/Pdfium.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <atomic>
#include <memory>
#include <mutex>

namespace pdfium_layer
{

struct Progressive;

struct StopCore {
    // The engine reads abort while it draws; progress and errors are its own.
    fz_cookie cookie{};
};

struct DocCore {
    std::recursive_mutex mutex;
    fz_context* ctx = nullptr;
    pdf_document* pdf = nullptr;
    // False once the document is closed; pages still open then refuse work.
    bool open = true;
    // The document handle, each page, form handle and availability provider.
    std::atomic<int> refs{1};
};

struct PageCore {
    PageCore();
    ~PageCore();
    DocCore* doc = nullptr; // holds a reference
    pdf_page* page = nullptr;
    int index = 0;
    fz_rect bounds{};  // crop box in page space, rotation applied
    double width = 0;  // points
    double height = 0; // points
    bool transparency = false;
    StopCore* stop = nullptr; // the caller's, written under the document's mutex
    std::unique_ptr<Progressive> progressive;
};

struct TextPageCore {
    // Nothing in this layer reads text yet, so the text page only ties
    // itself to its page; the text is extracted when something asks for it.
    PageCore* page = nullptr;
};

struct BitmapCore {
    int width = 0;
    int height = 0;
    int stride = 0;
    bool alpha = false;
    // Without alpha: every filler byte is known to be 0xFF, so drawing need
    // not set them first.
    bool opaqueFiller = false;
    // Every pixel has red equal to blue (a grey or white fill), so the
    // engine's red-first order and the caller's blue-first order agree.
    bool redIsBlue = false;
    unsigned char* pixels = nullptr;
    std::unique_ptr<unsigned char[]> owned; // null over a caller's buffer
};

struct FormCore {
    DocCore* doc = nullptr; // holds a reference
    FPDF_FORMFILLINFO* info = nullptr;
    bool highlight = false;
    unsigned long highlightColor = 0; // 0xRRGGBB
    unsigned char highlightAlpha = 0;
};

struct AvailCore {
    FX_FILEAVAIL* fileAvail = nullptr;
    FPDF_FILEACCESS* access = nullptr;
    DocCore* doc = nullptr; // the document handed out, holds a reference
};

inline DocCore* docCore(FPDF_DOCUMENT d)
{
    return reinterpret_cast<DocCore*>(d);
}
inline PageCore* pageCore(FPDF_PAGE p)
{
    return reinterpret_cast<PageCore*>(p);
}
inline BitmapCore* bitmapCore(FPDF_BITMAP b)
{
    return reinterpret_cast<BitmapCore*>(b);
}
inline FormCore* formCore(FPDF_FORMHANDLE f)
{
    return reinterpret_cast<FormCore*>(f);
}
inline AvailCore* availCore(FPDF_AVAIL a)
{
    return reinterpret_cast<AvailCore*>(a);
}
inline StopCore* stopCore(FPDF_STOP s)
{
    return reinterpret_cast<StopCore*>(s);
}

// The cookie a render of the page hands the engine, null without a stop.
inline fz_cookie* cookieOf(const PageCore* page)
{
    return page->stop ? &page->stop->cookie : nullptr;
}
inline bool stopped(const fz_cookie* cookie)
{
    return cookie && __atomic_load_n(&cookie->abort, __ATOMIC_SEQ_CST);
}

// A context cloned from the base context, or null before the library is
// initialised (or when memory runs out).
fz_context* cloneBaseContext();
void releaseDoc(DocCore* doc);
void setLastError(unsigned long code);
void reportUnsupported(int type);

// Page space to bitmap: the page's crop box lands on the rectangle
// (startX, startY, sizeX, sizeY), turned by rotate quarter turns clockwise.
fz_matrix pageToDevice(const PageCore* page, int startX, int startY, int sizeX, int sizeY, int rotate);

// Whether the page may be drawn straight into a blue-first pixmap. The engine
// builds transparency groups in RGB and would convert each one into a BGR
// target; pages without transparency have none, so they need no turning.
bool drawsInCallerOrder(const PageCore* page);

// Wraps a bitmap as a premultiplied pixmap, BGRA when callerOrder; else RGBA,
// and the pixels of area are turned to red-first order here and must be
// turned back with toCallerOrder once drawing there ends. A bitmap without
// alpha has its filler bytes set opaque first, so drawing composites over its
// contents.
fz_pixmap* wrapBitmap(fz_context* ctx, BitmapCore* bitmap, const fz_irect& area, bool callerOrder);
void toCallerOrder(BitmapCore* bitmap, const fz_irect& area, bool callerOrder);
void premultiply(BitmapCore* bitmap);
void unpremultiply(BitmapCore* bitmap);

} // namespace pdfium_layer
