// Bitmaps, page rendering, form-field drawing and progressive rendering.
//
// A progressive render first records the page into a display list, then
// draws it band by band, asking the pause callback between bands; a paused
// render resumes at the next band. A step ended by the page's stop resumes by
// recording again, or by drawing its band again over the rows it had before.

#include "platform/pdfium/PdfiumInternal.h"

#include <QDebug>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pdfium_layer
{

// State of a render that may span several calls, owned by its page from
// FPDF_RenderPageBitmap_Start until dropProgressive. The destructor does not release the display
// list, because that needs the document's context; dropProgressive has to do it first.
struct Progressive {
    // Borrowed: the bitmap must outlive the render, since every further step writes to its pixels.
    BitmapCore* bitmap = nullptr;
    // Null until recording has run to its end, which is how runBands knows whether to record
    // first; null again once the render is done.
    fz_display_list* list = nullptr;
    fz_matrix ctm{};
    fz_irect area{};          // what is drawn: the page's rectangle cut to the bitmap
    bool callerOrder = false; // drawn straight in blue-first order
    int flags = 0;
    // First bitmap row not yet finished. It moves on only after a whole band succeeds, so a
    // stopped band is drawn again from its top.
    int nextRow = 0;
    int status = FPDF_RENDER_READY;
};

// Defined here and not in the header because the unique_ptr member needs the complete Progressive
// type to be destroyed.
PageCore::PageCore() = default;
PageCore::~PageCore() = default;

namespace
{

// Upper limit on the rows drawn between two pause checks, and on the rows drawBand must copy when
// a stop is attached.
constexpr int kBandRows = 128;

// Needs the document's mutex, as it uses the document's context. Does nothing when the page has no
// render.
void dropProgressive(PageCore* page)
{
    if (!page->progressive)
        return;
    fz_drop_display_list(page->doc->ctx, page->progressive->list);
    page->progressive.reset();
}

// Cuts the requested rectangle to the bitmap. For a bitmap 100 wide, startX -50 and sizeX 200 give
// x0 0 and x1 100. A rectangle wholly outside comes back with its edges crossed, so callers test
// the result with isEmpty before touching pixels.
fz_irect targetArea(const BitmapCore* bitmap, int startX, int startY, int sizeX, int sizeY)
{
    fz_irect area;
    area.x0 = startX < 0 ? 0 : startX;
    area.y0 = startY < 0 ? 0 : startY;
    // Summed in 64 bits, because a large start plus a large size would overflow int before it
    // could be cut.
    const long long right = static_cast<long long>(startX) + sizeX;
    const long long bottom = static_cast<long long>(startY) + sizeY;
    area.x1 = static_cast<int>(right > bitmap->width ? bitmap->width : right);
    area.y1 = static_cast<int>(bottom > bitmap->height ? bitmap->height : bottom);
    return area;
}

bool isEmpty(const fz_irect& r)
{
    // Crossed edges count as empty too, which targetArea yields for a rectangle off the bitmap.
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

// Draws the page's form fields, and the highlight over those the user may
// fill in.
void drawWidgets(fz_context* ctx, FormCore* form, PageCore* page, fz_device* dev, fz_matrix ctm)
{
    // The fields go first: the highlight is translucent and has to composite over their
    // appearance.
    pdf_run_page_widgets(ctx, page->page, dev, ctm, cookieOf(page));
    if (!form->highlight || form->highlightAlpha == 0)
        return;
    // Each byte becomes a fraction of one: 0xFF8000 gives about 1.0, 0.502 and 0.0.
    const float color[3] = {((form->highlightColor >> 16) & 0xFF) / 255.0f,
                            ((form->highlightColor >> 8) & 0xFF) / 255.0f,
                            (form->highlightColor & 0xFF) / 255.0f};
    const float alpha = form->highlightAlpha / 255.0f;
    for (pdf_annot* w = pdf_first_widget(ctx, page->page); w; w = pdf_next_widget(ctx, w)) {
        if (pdf_annot_flags(ctx, w) & (PDF_ANNOT_IS_HIDDEN | PDF_ANNOT_IS_NO_VIEW))
            continue;
        if (pdf_widget_type(ctx, w) == PDF_WIDGET_TYPE_SIGNATURE)
            continue;
        // Read-only fields cannot be filled in, so they get no highlight; the flag is read from
        // the field's own object, not from the annotation flags tested above.
        if (pdf_field_flags(ctx, pdf_annot_obj(ctx, w)) & PDF_FIELD_IS_READ_ONLY)
            continue;
        const fz_rect r = pdf_bound_widget(ctx, w);
        fz_path* path = fz_new_path(ctx);
        fz_try(ctx)
        {
            fz_rectto(ctx, path, r.x0, r.y0, r.x1, r.y1);
            // The rectangle is in page space like the fields, so the same matrix places both.
            fz_fill_path(ctx, dev, path, 0, ctm, fz_device_rgb(ctx), color, alpha, fz_default_color_params);
        }
        fz_always(ctx)
        {
            fz_drop_path(ctx, path);
        }
        fz_catch(ctx)
        {
            // Passed on once the path is freed, so the fz_try in drawIntoBitmap catches and logs
            // it.
            fz_rethrow(ctx);
        }
    }
}

// How one step of a progressive render ended. Stopped keeps nothing of the step, so it can be
// repeated; Failed ends the render.
enum class Step { Done, Stopped, Failed };

// Records the page into the render's display list.
Step recordList(PageCore* page, Progressive* p)
{
    fz_context* ctx = page->doc->ctx;
    fz_cookie* cookie = cookieOf(page);
    fz_display_list* list = nullptr;
    fz_device* dev = nullptr;
    bool ok = true;
    // MuPDF's exceptions are longjmps. Without fz_var, values assigned inside fz_try could be lost
    // by the time the always and catch blocks read them.
    fz_var(ok);
    fz_var(list);
    fz_var(dev);
    fz_try(ctx)
    {
        list = fz_new_display_list(ctx, page->bounds);
        dev = fz_new_list_device(ctx, list);
        // Recorded with the identity matrix, in page space; drawBand applies the render's own
        // matrix on replay, so one recording serves every band.
        pdf_run_page_contents(ctx, page->page, dev, fz_identity, cookie);
        if (p->flags & FPDF_ANNOT)
            pdf_run_page_annots(ctx, page->page, dev, fz_identity, cookie);
        // Closing completes the list; dropping the device alone, as on the error path, does not.
        fz_close_device(ctx, dev);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    // A list cut short would draw part of the page: it is made again.
    if (!ok || stopped(cookie)) {
        fz_drop_display_list(ctx, list);
        // An error outranks a stop: if both happened the render fails and is not tried again.
        return ok ? Step::Stopped : Step::Failed;
    }
    // Stored only when complete, so a list held by the render can be replayed as it is.
    p->list = list;
    return Step::Done;
}

// Draws one band of a progressive render. A band the stop cut short gets its
// rows back as they were, so that drawing it again composites only once.
Step drawBand(PageCore* page, Progressive* p, fz_irect band)
{
    fz_context* ctx = page->doc->ctx;
    fz_cookie* cookie = cookieOf(page);
    BitmapCore* bitmap = p->bitmap;
    const size_t rowBytes = static_cast<size_t>(bitmap->stride);
    // Whole strides are saved, so the copy also covers pixels left and right of the drawn area.
    const size_t bytes = rowBytes * static_cast<size_t>(band.y1 - band.y0);
    unsigned char* rows = bitmap->pixels + static_cast<size_t>(band.y0) * rowBytes;
    std::unique_ptr<unsigned char[]> before;
    // Only a stop can cut a band short without an error, so without a cookie the copy is spared.
    if (cookie) {
        before.reset(new (std::nothrow) unsigned char[bytes]);
        if (!before)
            return Step::Failed;
        // Taken before wrapBitmap turns the pixels, so the copy holds the caller's byte order, the
        // same order the rows are in again when it is put back.
        std::memcpy(before.get(), rows, bytes);
    }
    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    bool ok = true;
    fz_var(ok);
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx)
    {
        pix = wrapBitmap(ctx, bitmap, band, p->callerOrder);
        dev = fz_new_draw_device_with_bbox(ctx, fz_identity, pix, &band);
        // The list is clipped to the band, so objects outside it can be skipped.
        fz_run_display_list(ctx, p->list, dev, p->ctm, fz_rect_from_irect(band), cookie);
        fz_close_device(ctx, dev);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev);
        // A null pixmap means wrapBitmap threw before it turned any pixels; swapping then would
        // exchange red and blue in untouched rows.
        if (pix)
            toCallerOrder(bitmap, band, p->callerOrder);
        fz_drop_pixmap(ctx, pix);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    if (!ok)
        return Step::Failed;
    if (stopped(cookie)) {
        // The copy exists here: stopped is false for a null cookie, and with a cookie a failed
        // allocation has already returned.
        std::memcpy(rows, before.get(), bytes);
        return Step::Stopped;
    }
    return Step::Done;
}

// Ends the render for good: FPDF_RenderPage_Continue then just returns this status. The bitmap
// leaves premultiplied form here because runBands will not reach its own conversion.
int failRender(PageCore* page)
{
    Progressive* p = page->progressive.get();
    p->status = FPDF_RENDER_FAILED;
    if (p->bitmap->alpha)
        unpremultiply(p->bitmap);
    return p->status;
}

// Runs the render until it is done, paused, stopped or failed. The caller holds the document's
// mutex. On a pause or stop an alpha bitmap stays premultiplied, ready for the next band; only the
// two endings convert it back.
int runBands(PageCore* page, IFSDK_PAUSE* pause)
{
    Progressive* p = page->progressive.get();
    if (!p->list) {
        const Step s = recordList(page, p);
        if (s == Step::Failed)
            return failRender(page);
        if (s == Step::Stopped)
            return p->status = FPDF_RENDER_TOBECONTINUED;
        // An area can be empty in width alone and still span rows, so the loop below is skipped
        // explicitly and the render counts as done.
        if (isEmpty(p->area))
            p->nextRow = p->area.y1;
    }
    while (p->nextRow < p->area.y1) {
        fz_irect band = p->area;
        band.y0 = p->nextRow;
        // For 300 rows from row 0 the bands are 0 to 128, 128 to 256 and 256 to 300.
        band.y1 = p->nextRow + kBandRows < p->area.y1 ? p->nextRow + kBandRows : p->area.y1;
        const Step s = drawBand(page, p, band);
        if (s == Step::Failed)
            return failRender(page);
        if (s == Step::Stopped)
            return p->status = FPDF_RENDER_TOBECONTINUED;
        p->nextRow = band.y1;
        // Asked only after a finished band and only while rows remain, so each call that gets past
        // recording draws at least one band and the last band never ends in a pause.
        if (p->nextRow < p->area.y1 && pause && pause->NeedToPauseNow && pause->NeedToPauseNow(pause)) {
            p->status = FPDF_RENDER_TOBECONTINUED;
            return p->status;
        }
    }
    if (p->bitmap->alpha)
        unpremultiply(p->bitmap);
    // The list is no longer needed, but the render itself stays on the page so that a further
    // continue call can report it as done.
    fz_drop_display_list(page->doc->ctx, p->list);
    p->list = nullptr;
    p->status = FPDF_RENDER_DONE;
    return p->status;
}

} // namespace

// Built in order: crop box to the origin, quarter turns, scaling to the target size, then the move
// to the start position. Moving before scaling would scale the offset as well.
fz_matrix pageToDevice(const PageCore* page, int startX, int startY, int sizeX, int sizeY, int rotate)
{
    const float w = static_cast<float>(page->width);
    const float h = static_cast<float>(page->height);
    fz_matrix m = fz_translate(-page->bounds.x0, -page->bounds.y0);
    float outW = w, outH = h;
    // The mask keeps other values in range: 5 turns like 1, and -1 like 3.
    switch (rotate & 3) {
    case 1:
        // Maps (x, y) to (h - y, x). On a 600 by 800 page the top left corner goes to (800, 0),
        // the top right, and the turned page is 800 wide and 600 high.
        m = fz_concat(m, fz_make_matrix(0, 1, -1, 0, h, 0));
        outW = h;
        outH = w;
        break;
    case 2:
        m = fz_concat(m, fz_make_matrix(-1, 0, 0, -1, w, h));
        break;
    case 3:
        // Maps (x, y) to (y, w - x), so the top left corner lands at the bottom left.
        m = fz_concat(m, fz_make_matrix(0, -1, 1, 0, 0, w));
        outW = h;
        outH = w;
        break;
    default:
        break;
    }
    // A page without width or height is left unscaled, which avoids a division by zero.
    if (outW > 0 && outH > 0)
        m = fz_concat(m, fz_scale(sizeX / outW, sizeY / outH));
    return fz_concat(m, fz_translate(static_cast<float>(startX), static_cast<float>(startY)));
}

namespace
{

// Exchanges the lowest and third bytes and keeps the other two: 0xFF112233 becomes 0xFF332211.
// Applying it twice restores the value, so one function serves both directions.
uint32_t swapped(uint32_t v)
{
    return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
}

// A whole page passes through here after every render, so four pixels are
// turned at a time where the processor allows it.
void swapRedAndBlue(BitmapCore* bitmap, const fz_irect& area)
{
    const int count = area.x1 - area.x0;
    for (int y = area.y0; y < area.y1; ++y) {
        unsigned char* row = bitmap->pixels + static_cast<size_t>(y) * bitmap->stride + 4 * area.x0;
        int x = 0;
#if defined(__SSE2__)
        const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m128i lowByte = _mm_set1_epi32(0xFF);
        // Takes full groups of four only; with 10 pixels it handles 8 and the loop below the last
        // 2.
        for (; x + 4 <= count; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + 4 * x);
            // The unaligned load is needed because a row may start at any pixel and the caller
            // chooses the stride.
            const __m128i v = _mm_loadu_si128(at);
            const __m128i red = _mm_and_si128(_mm_srli_epi32(v, 16), lowByte);
            const __m128i blue = _mm_slli_epi32(_mm_and_si128(v, lowByte), 16);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(v, greenAlpha), _mm_or_si128(red, blue)));
        }
#endif
        for (; x < count; ++x) {
            uint32_t v;
            // Copied through memcpy because the row is a byte buffer with no promised alignment
            // for a 32-bit access.
            std::memcpy(&v, row + 4 * x, 4);
            v = swapped(v);
            std::memcpy(row + 4 * x, &v, 4);
        }
    }
}

} // namespace

bool drawsInCallerOrder(const PageCore* page)
{
    return !page->transparency;
}

fz_pixmap* wrapBitmap(fz_context* ctx, BitmapCore* bitmap, const fz_irect& area, bool callerOrder)
{
    if (!bitmap->alpha && !bitmap->opaqueFiller) {
        bitmap->opaqueFiller = true;
        // The flag speaks for the whole bitmap, so all its rows are set even when area is a single
        // band.
        for (int y = 0; y < bitmap->height; ++y) {
            unsigned char* row = bitmap->pixels + static_cast<size_t>(y) * bitmap->stride;
            for (int x = 0; x < bitmap->width; ++x)
                row[4 * x + 3] = 0xFF;
        }
    }
    // The pixmap borrows the pixels; dropping it later does not free them. This call may throw, so
    // it comes before the swap: callers turn pixels back only if they got a pixmap.
    fz_pixmap* pix =
        fz_new_pixmap_with_data(ctx, callerOrder ? fz_device_bgr(ctx) : fz_device_rgb(ctx), bitmap->width,
                                bitmap->height, nullptr, 1, bitmap->stride, bitmap->pixels);
    if (!callerOrder && !bitmap->redIsBlue)
        swapRedAndBlue(bitmap, area);
    return pix;
}

void toCallerOrder(BitmapCore* bitmap, const fz_irect& area, bool callerOrder)
{
    // Not skipped for a grey bitmap as in wrapBitmap: the engine has now drawn red-first pixels
    // into it. The area must be the one given to wrapBitmap, or some pixels would be turned only
    // once.
    if (!callerOrder)
        swapRedAndBlue(bitmap, area);
    bitmap->redIsBlue = false; // the drawing may have put colour in it
}

// Scales colour by alpha with rounding, in place: 200 at alpha 128 becomes (25600 + 127) / 255 =
// 100. At alpha 0 the colour becomes 0. It must run once per drawing, since a second pass would
// darken the pixels again.
void premultiply(BitmapCore* bitmap)
{
    for (int y = 0; y < bitmap->height; ++y) {
        unsigned char* p = bitmap->pixels + static_cast<size_t>(y) * bitmap->stride;
        for (int x = 0; x < bitmap->width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255)
                continue;
            p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
            p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
            p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
        }
    }
}

void unpremultiply(BitmapCore* bitmap)
{
    for (int y = 0; y < bitmap->height; ++y) {
        unsigned char* p = bitmap->pixels + static_cast<size_t>(y) * bitmap->stride;
        for (int x = 0; x < bitmap->width; ++x, p += 4) {
            const unsigned a = p[3];
            // Opaque pixels need no change, and alpha 0 would divide by zero.
            if (a == 255 || a == 0)
                continue;
            for (int c = 0; c < 3; ++c) {
                // 100 at alpha 128 gives (25500 + 64) / 128 = 199, so a round trip from 200 may
                // lose a step. Colour greater than alpha would exceed 255 and is clamped.
                const unsigned v = (p[c] * 255 + a / 2) / a;
                p[c] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
        }
    }
}

} // namespace pdfium_layer

using namespace pdfium_layer;

// ---- bitmaps ----

FPDF_BITMAP FPDFBitmap_Create(int width, int height, int alpha)
{
    // The width limit keeps width * 4, the stride, within int.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4)
        return nullptr;
    // The pixels are not cleared, so the caller has to fill the bitmap before relying on its
    // contents.
    std::unique_ptr<unsigned char[]> pixels(
        new (std::nothrow) unsigned char[static_cast<size_t>(width) * 4 * height]);
    if (!pixels)
        return nullptr;
    FPDF_BITMAP bitmap = FPDFBitmap_CreateEx(width, height, alpha ? FPDFBitmap_BGRA : FPDFBitmap_BGRx,
                                             pixels.get(), width * 4);
    // Ownership moves only once the bitmap exists; if creation fails, the local pointer frees the
    // pixels.
    if (bitmap)
        bitmapCore(bitmap)->owned = std::move(pixels);
    return bitmap;
}

FPDF_BITMAP FPDFBitmap_CreateEx(int width, int height, int format, void* first_scan, int stride)
{
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 || stride < width * 4 || !first_scan)
        return nullptr;
    if (format != FPDFBitmap_BGRx && format != FPDFBitmap_BGRA)
        return nullptr;
    auto* bitmap = new (std::nothrow) BitmapCore;
    if (!bitmap)
        return nullptr;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->stride = stride;
    bitmap->alpha = format == FPDFBitmap_BGRA;
    // Borrowed: a caller's buffer must stay valid as long as the bitmap is used, and destroying
    // the bitmap does not free it.
    bitmap->pixels = static_cast<unsigned char*>(first_scan);
    return reinterpret_cast<FPDF_BITMAP>(bitmap);
}

void FPDFBitmap_Destroy(FPDF_BITMAP bitmap)
{
    delete bitmapCore(bitmap);
}

// Overwrites the pixels, alpha included, and does not blend.
void FPDFBitmap_FillRect(FPDF_BITMAP b, int left, int top, int width, int height, FPDF_DWORD color)
{
    BitmapCore* bitmap = bitmapCore(b);
    if (!bitmap || width <= 0 || height <= 0)
        return;
    const fz_irect area = targetArea(bitmap, left, top, width, height);
    // The filler byte of a bitmap without alpha is always written opaque.
    const bool filler = !bitmap->alpha;
    if (filler && area.x0 == 0 && area.y0 == 0 && area.x1 == bitmap->width && area.y1 == bitmap->height)
        bitmap->opaqueFiller = true;
    if (filler)
        color |= 0xFF000000ul;
    // The colour is 0xAARRGGBB and is stored blue first: 0x80FF0000 becomes the bytes 00 00 FF 80,
    // or 00 00 FF FF without alpha.
    const unsigned char pixel[4] = {
        static_cast<unsigned char>(color & 0xFF), static_cast<unsigned char>((color >> 8) & 0xFF),
        static_cast<unsigned char>((color >> 16) & 0xFF), static_cast<unsigned char>((color >> 24) & 0xFF)};
    if (isEmpty(area))
        return;
    const bool whole = area.x0 == 0 && area.y0 == 0 && area.x1 == bitmap->width && area.y1 == bitmap->height;
    // Only a fill of the whole bitmap can prove it grey; a partial one can only disprove it,
    // because the other pixels are unknown.
    if (whole)
        bitmap->redIsBlue = pixel[0] == pixel[2];
    else if (pixel[0] != pixel[2])
        bitmap->redIsBlue = false;
    // One row is built, then copied; a fill of equal bytes is a plain memset.
    const size_t rowBytes = static_cast<size_t>(area.x1 - area.x0) * 4;
    unsigned char* first = bitmap->pixels + static_cast<size_t>(area.y0) * bitmap->stride + 4 * area.x0;
    const bool sameBytes = pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[2] == pixel[3];
    // One memset over all rows is right only if the stride has no padding, which may belong to the
    // caller.
    if (sameBytes && whole && static_cast<size_t>(bitmap->stride) == rowBytes) {
        std::memset(first, pixel[0], rowBytes * bitmap->height);
        return;
    }
    if (sameBytes)
        std::memset(first, pixel[0], rowBytes);
    else
        for (size_t x = 0; x < rowBytes; x += 4)
            std::memcpy(first + x, pixel, 4);
    for (int y = area.y0 + 1; y < area.y1; ++y)
        std::memcpy(bitmap->pixels + static_cast<size_t>(y) * bitmap->stride + 4 * area.x0, first, rowBytes);
}

void* FPDFBitmap_GetBuffer(FPDF_BITMAP b)
{
    BitmapCore* bitmap = bitmapCore(b);
    if (!bitmap)
        return nullptr;
    bitmap->opaqueFiller = false; // the caller may write to it
    bitmap->redIsBlue = false;
    return bitmap->pixels;
}
int FPDFBitmap_GetWidth(FPDF_BITMAP bitmap)
{
    return bitmap ? bitmapCore(bitmap)->width : 0;
}
int FPDFBitmap_GetHeight(FPDF_BITMAP bitmap)
{
    return bitmap ? bitmapCore(bitmap)->height : 0;
}
int FPDFBitmap_GetStride(FPDF_BITMAP bitmap)
{
    return bitmap ? bitmapCore(bitmap)->stride : 0;
}

int FPDFBitmap_GetFormat(FPDF_BITMAP bitmap)
{
    if (!bitmap)
        return FPDFBitmap_Unknown;
    return bitmapCore(bitmap)->alpha ? FPDFBitmap_BGRA : FPDFBitmap_BGRx;
}

// ---- pages ----

void FPDF_ClosePage(FPDF_PAGE p)
{
    PageCore* page = pageCore(p);
    if (!page)
        return;
    // Read before the page is deleted, since the reference it holds is given up last.
    DocCore* doc = page->doc;
    {
        std::lock_guard<std::recursive_mutex> lock(doc->mutex);
        dropProgressive(page);
        fz_drop_page(doc->ctx, &page->page->super);
    }
    delete page;
    // Outside the lock's scope on purpose: this may be the last reference, and deleting the
    // document would destroy a mutex still held.
    releaseDoc(doc);
}

// ---- rendering ----

namespace
{

// Draws into the caller's bitmap through one draw device clipped to the
// target area; `run` puts the content on the device. `what` names it in the
// log when the engine gives up part way.
template <typename Run>
void drawIntoBitmap(BitmapCore* bitmap, PageCore* page, int start_x, int start_y, int size_x, int size_y,
                    int rotate, bool callerOrder, const char* what, Run run)
{
    DocCore* doc = page->doc;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    if (!doc->open)
        return;
    const fz_irect area = targetArea(bitmap, start_x, start_y, size_x, size_y);
    if (isEmpty(area))
        return;
    fz_context* ctx = doc->ctx;
    const fz_matrix ctm = pageToDevice(page, start_x, start_y, size_x, size_y, rotate);
    // Comes after the early returns, which leave the pixels untouched, and is paired with the
    // conversion at the end, which is reached after an engine error too.
    if (bitmap->alpha)
        premultiply(bitmap);
    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx)
    {
        pix = wrapBitmap(ctx, bitmap, area, callerOrder);
        dev = fz_new_draw_device_with_bbox(ctx, fz_identity, pix, &area);
        run(ctx, dev, ctm);
        // Completes the drawing before the device is dropped; an exception skips it.
        fz_close_device(ctx, dev);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev);
        if (pix)
            toCallerOrder(bitmap, area, callerOrder);
        fz_drop_pixmap(ctx, pix);
    }
    fz_catch(ctx)
    {
        qDebug().noquote() << "PDF engine:" << what << page->index
                           << "not fully drawn:" << fz_caught_message(ctx);
    }
    // A stop raises no exception, as the engine merely returns early. Unlike in drawBand, what was
    // drawn so far stays in the bitmap.
    if (stopped(cookieOf(page)))
        qDebug().noquote() << "PDF engine:" << what << page->index << "stopped before its end";
    if (bitmap->alpha)
        unpremultiply(bitmap);
}

} // namespace

void FPDF_RenderPageBitmap(FPDF_BITMAP b, FPDF_PAGE p, int start_x, int start_y, int size_x, int size_y,
                           int rotate, int flags)
{
    BitmapCore* bitmap = bitmapCore(b);
    PageCore* page = pageCore(p);
    if (!bitmap || !page || size_x <= 0 || size_y <= 0)
        return;
    drawIntoBitmap(bitmap, page, start_x, start_y, size_x, size_y, rotate, drawsInCallerOrder(page), "page",
                   [&](fz_context* ctx, fz_device* dev, const fz_matrix& ctm) {
                       fz_cookie* cookie = cookieOf(page);
                       // Contents first, so that annotations lie on top of them.
                       pdf_run_page_contents(ctx, page->page, dev, ctm, cookie);
                       if (flags & FPDF_ANNOT && !stopped(cookie))
                           pdf_run_page_annots(ctx, page->page, dev, ctm, cookie);
                   });
}

void FPDF_FFLDraw(FPDF_FORMHANDLE hHandle, FPDF_BITMAP b, FPDF_PAGE p, int start_x, int start_y, int size_x,
                  int size_y, int rotate, int flags)
{
    Q_UNUSED(flags);
    FormCore* form = formCore(hHandle);
    BitmapCore* bitmap = bitmapCore(b);
    PageCore* page = pageCore(p);
    // The form must belong to the page's document, because drawing uses that document's context
    // and lock.
    if (!form || !bitmap || !page || form->doc != page->doc || size_x <= 0 || size_y <= 0)
        return;
    {
        // Most pages have no fields: spare them the drawing set-up.
        std::lock_guard<std::recursive_mutex> lock(page->doc->mutex);
        // The lock is released before drawIntoBitmap takes it again, so the document may close in
        // between; that is why open is tested once more there.
        if (!page->doc->open || !pdf_first_widget(page->doc->ctx, page->page))
            return;
    }
    // Field appearances are not looked at for transparency when the page
    // loads, so they are drawn in the engine's own order.
    drawIntoBitmap(bitmap, page, start_x, start_y, size_x, size_y, rotate, false, "form fields of page",
                   [&](fz_context* ctx, fz_device* dev, const fz_matrix& ctm) {
                       drawWidgets(ctx, form, page, dev, ctm);
                   });
}

int FPDF_RenderPageBitmap_Start(FPDF_BITMAP b, FPDF_PAGE p, int start_x, int start_y, int size_x, int size_y,
                                int rotate, int flags, IFSDK_PAUSE* pause)
{
    BitmapCore* bitmap = bitmapCore(b);
    PageCore* page = pageCore(p);
    if (!bitmap || !page)
        return FPDF_RENDER_FAILED;
    DocCore* doc = page->doc;
    std::lock_guard<std::recursive_mutex> lock(doc->mutex);
    // A page has one progressive render at a time; starting another discards the earlier one.
    dropProgressive(page);
    if (!doc->open)
        return FPDF_RENDER_FAILED;
    auto progressive = std::make_unique<Progressive>();
    progressive->bitmap = bitmap;
    progressive->ctm = pageToDevice(page, start_x, start_y, size_x, size_y, rotate);
    // A size that is not positive gives an empty area: the page is recorded but nothing is drawn,
    // and the render ends as done.
    progressive->area = size_x > 0 && size_y > 0 ? targetArea(bitmap, start_x, start_y, size_x, size_y)
                                                 : fz_irect{0, 0, 0, 0};
    progressive->nextRow = progressive->area.y0;
    progressive->callerOrder = drawsInCallerOrder(page);
    progressive->flags = flags;
    page->progressive = std::move(progressive);
    // Done once here for all bands; continue calls must not repeat it.
    if (bitmap->alpha)
        premultiply(bitmap);
    return runBands(page, pause);
}

int FPDF_RenderPage_Continue(FPDF_PAGE p, IFSDK_PAUSE* pause)
{
    PageCore* page = pageCore(p);
    if (!page)
        return FPDF_RENDER_FAILED;
    std::lock_guard<std::recursive_mutex> lock(page->doc->mutex);
    if (!page->progressive)
        return FPDF_RENDER_FAILED;
    // Only an unfinished render goes on; a finished or failed one reports its status again without
    // drawing.
    if (page->progressive->status != FPDF_RENDER_TOBECONTINUED)
        return page->progressive->status;
    if (!page->doc->open) {
        page->progressive->status = FPDF_RENDER_FAILED;
        return FPDF_RENDER_FAILED;
    }
    return runBands(page, pause);
}

void FPDF_RenderPage_Close(FPDF_PAGE p)
{
    PageCore* page = pageCore(p);
    if (!page)
        return;
    std::lock_guard<std::recursive_mutex> lock(page->doc->mutex);
    dropProgressive(page);
}

// ---- stops ----

FPDF_STOP FPDF_CreateStop()
{
    return reinterpret_cast<FPDF_STOP>(new (std::nothrow) StopCore);
}

// Pages keep a plain pointer to the stop, so detach it with FPDF_SetRenderStop(page, nullptr)
// before destroying it.
void FPDF_DestroyStop(FPDF_STOP stop)
{
    delete stopCore(stop);
}

// Takes no mutex, because the rendering thread holds the document's mutex while it draws and the
// request has to reach it meanwhile; hence the atomic store.
void FPDF_RequestStop(FPDF_STOP stop)
{
    if (StopCore* s = stopCore(stop))
        __atomic_store_n(&s->cookie.abort, 1, __ATOMIC_SEQ_CST);
}

// Needed before continuing a stopped render with the same stop: while the request stands, each
// step is cut short again and no rows advance.
void FPDF_ClearStop(FPDF_STOP stop)
{
    if (StopCore* s = stopCore(stop))
        __atomic_store_n(&s->cookie.abort, 0, __ATOMIC_SEQ_CST);
}

FPDF_BOOL FPDF_StopRequested(FPDF_STOP stop)
{
    StopCore* s = stopCore(stop);
    return s && stopped(&s->cookie);
}

void FPDF_SetRenderStop(FPDF_PAGE p, FPDF_STOP stop)
{
    PageCore* page = pageCore(p);
    if (!page)
        return;
    // Waits for a drawing call in progress on this document, so a new stop takes effect from the
    // next step. A null stop detaches the old one.
    std::lock_guard<std::recursive_mutex> lock(page->doc->mutex);
    page->stop = stopCore(stop);
}
