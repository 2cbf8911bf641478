// torva_pdf_renderer10: one-call and stepwise page rendering.
//
// Geometry: the page is sizeX x sizeY pixels (its size at scale 1 times the
// scale, cut toward zero) and its top-left corner lands at
// (-trunc(x * scale), -trunc(y * scale)) of the bitmap.

#include "pdflib/renderer/HandleTables.h"
#include "pdflib/renderer/RendererGlobals.h"
#include "pdflib/renderer/TprExports.h"

#include <QDebug>

#include <atomic>
#include <climits>
#include <cmath>

namespace
{

// Cuts toward zero, kept inside the int range so that absurd scales cannot
// overflow the conversion.
int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= -INT_MAX)
        return -INT_MAX;
    return static_cast<int>(value);
}

struct Geometry {
    int sizeX = 0;
    int sizeY = 0;
    int offsetX = 0; // stored positive, negated when used
    int offsetY = 0;
};

Geometry geometryFor(FPDF_PAGE page, double x, double y, double scale)
{
    Geometry g;
    g.sizeX = truncated(PageWidthPixels(page) * scale);
    g.sizeY = truncated(PageHeightPixels(page) * scale);
    g.offsetX = truncated(x * scale);
    g.offsetY = truncated(y * scale);
    return g;
}

// The lock on the page's document, if the document is still in the table.
// Closing the page takes the same lock, so the page stays valid while held.
std::unique_lock<std::mutex> lockDocumentOf(const PageRef& page, DocRef* docOut)
{
    DocRef doc = LookupDoc(page->document);
    if (docOut)
        *docOut = doc;
    if (!doc)
        return {};
    return std::unique_lock<std::mutex>(doc->use);
}

// The one stepwise render of the process.
struct StepRender {
    std::mutex mutex; // held by Start, Continue, Finish and Cancel
    Geometry geometry;
    QImage* target = nullptr;
    FPDF_BITMAP bitmap = nullptr;
    std::atomic<bool> pause{false}; // set from any thread, read by the engine
    QPoint dest;
    QSize size;
    IFSDK_PAUSE pauseBlock{};
    PageRef page;
};

StepRender g_step;

FPDF_BOOL needToPause(IFSDK_PAUSE*)
{
    return g_step.pause.load() ? 1 : 0;
}

int stepResult(int status)
{
    return status == FPDF_RENDER_TOBECONTINUED ? 100 : 101;
}

// Drops what a render left that was never finished or cancelled. The step
// mutex is held; the page's document lock is taken here.
void dropStepRender()
{
    if (g_step.page && g_step.bitmap) {
        auto lock = lockDocumentOf(g_step.page, nullptr);
        if (g_step.page->open)
            FPDF_RenderPage_Close(g_step.page->page);
    }
    if (g_step.bitmap)
        FPDFBitmap_Destroy(g_step.bitmap);
    g_step.bitmap = nullptr;
    g_step.target = nullptr;
    g_step.page.reset();
}

void copyOpaque(FPDF_BITMAP bitmap, const QSize& size, const QPoint& dest, QImage* target)
{
    const auto* buffer = static_cast<const unsigned char*>(FPDFBitmap_GetBuffer(bitmap));
    const int stride = FPDFBitmap_GetStride(bitmap);
    const int width = qMin(size.width(), FPDFBitmap_GetWidth(bitmap));
    const int height = qMin(size.height(), FPDFBitmap_GetHeight(bitmap));
    const bool direct = target->format() == QImage::Format_RGB32 ||
                        target->format() == QImage::Format_ARGB32 ||
                        target->format() == QImage::Format_ARGB32_Premultiplied;
    for (int r = 0; r < height; ++r) {
        const int ty = dest.y() + r;
        if (ty < 0 || ty >= target->height())
            continue;
        const unsigned char* src = buffer + static_cast<size_t>(r) * stride;
        QRgb* line = direct ? reinterpret_cast<QRgb*>(target->scanLine(ty)) : nullptr;
        for (int c = 0; c < width; ++c) {
            const int tx = dest.x() + c;
            if (tx < 0 || tx >= target->width())
                continue;
            const QRgb pixel = qRgb(src[4 * c + 2], src[4 * c + 1], src[4 * c]);
            if (line)
                line[tx] = pixel;
            else
                target->setPixel(tx, ty, pixel);
        }
    }
}

} // namespace

int TPR_RenderPage(int pageHandle, double x, double y, double scale, QImage* image)
{
    if (!image) {
        qDebug() << "TPR_RenderPage(): QImage is null.";
        qDebug() << "TPR_RenderPage(): return =" << 1;
        return 1;
    }
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage(): LookupPageHandle error";
        return 6;
    }
    DocRef doc;
    auto lock = lockDocumentOf(page, &doc);
    if (!doc || !doc->open) {
        qDebug() << "TPR_RenderPage(): LookupDoc error";
        return 6;
    }
    if (!page->open) {
        qDebug() << "TPR_RenderPage(): LookupPageHandle error";
        return 6;
    }
    // A stop asked before this render began was for a render before it; one
    // that closes the page or its document holds on through the flags.
    FPDF_ClearStop(page->stop);
    if (page->closing || doc->closing) {
        qDebug() << "TPR_RenderPage(): page is being closed";
        return 6;
    }

    const Geometry g = geometryFor(page->page, x, y, scale);
    const int width = image->width();
    const int height = image->height();
    FPDFPage_HasTransparency(page->page);
    // The bitmap lies over the pixels of the image handed back, which spares
    // copying them out of it afterwards. An unshared image of that format is
    // drawn into in place: its buffer is reused from page to page.
    const bool inPlace = image->format() == QImage::Format_RGB32 && image->isDetached();
    QImage result = inPlace ? QImage() : QImage(width, height, QImage::Format_RGB32);
    QImage& target = inPlace ? *image : result;
    FPDF_BITMAP bitmap = target.isNull() ? nullptr
                                         : FPDFBitmap_CreateEx(width, height, FPDFBitmap_BGRx, target.bits(),
                                                               static_cast<int>(target.bytesPerLine()));
    if (!bitmap) {
        qDebug() << "TPR_RenderPage(): Page was too large to be rendered.";
        qDebug() << "TPR_RenderPage(): return =" << 1;
        return 1;
    }
    FPDFBitmap_FillRect(bitmap, 0, 0, width, height, 0xFFFFFFFF);
    FPDF_RenderPageBitmap(bitmap, page->page, -g.offsetX, -g.offsetY, g.sizeX, g.sizeY, 0, 0);
    if (!FPDF_StopRequested(page->stop))
        FPDF_FFLDraw(doc->formHandle, bitmap, page->page, -g.offsetX, -g.offsetY, g.sizeX, g.sizeY, 0, 0);
    FPDFBitmap_Destroy(bitmap);
    if (FPDF_StopRequested(page->stop)) {
        // Stopped part way: no half-drawn page is handed back. An image drawn
        // in place is left white, as the page's own area starts.
        if (inPlace)
            image->fill(Qt::white);
        const int code = page->closing || doc->closing ? 6 : 1;
        qDebug() << "TPR_RenderPage(): render stopped";
        qDebug() << "TPR_RenderPage(): return =" << code;
        return code;
    }
    if (!inPlace)
        image->swap(result);
    return 0;
}

int TPR_RenderPage_Start(int pageHandle, double x, double y, double scale, QImage* target, QPoint dest,
                         QSize size)
{
    qDebug() << "";
    qDebug() << "TPR_RenderPage_Start(): pageHandle =" << pageHandle << "scale =" << scale
             << "widImage =" << (target ? target->width() : 0)
             << "hgtImage =" << (target ? target->height() : 0);
    if (!target) {
        qDebug() << "TPR_RenderPage_Start(): QImage is null.";
        qDebug() << "TPR_RenderPage_Start(): return =" << 1;
        return 1;
    }
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage_Start(): LookupPageHandle error";
        return 6;
    }
    std::lock_guard<std::mutex> stepLock(g_step.mutex);
    dropStepRender();
    auto lock = lockDocumentOf(page, nullptr);
    FPDF_ClearStop(page->stop);
    if (!page->open || page->closing) {
        qDebug() << "TPR_RenderPage_Start(): LookupPageHandle error";
        return 6;
    }

    g_step.geometry = geometryFor(page->page, x, y, scale);
    g_step.target = target;
    g_step.dest = dest;
    g_step.size = size;
    g_step.page = page;

    const bool transparent = FPDFPage_HasTransparency(page->page);
    g_step.bitmap = FPDFBitmap_Create(size.width(), size.height(), transparent ? 1 : 0);
    if (!g_step.bitmap) {
        g_step.target = nullptr;
        g_step.page.reset();
        qDebug() << "TPR_RenderPage_Start(): Page was too large to be rendered.";
        qDebug() << "TPR_RenderPage_Start(): return =" << 1;
        return 1;
    }
    FPDFBitmap_FillRect(g_step.bitmap, 0, 0, size.width(), size.height(),
                        transparent ? 0x00000000 : 0xFFFFFFFF);

    g_step.pause = false;
    g_step.pauseBlock.version = 1;
    g_step.pauseBlock.NeedToPauseNow = needToPause;
    g_step.pauseBlock.user = nullptr;
    const Geometry& g = g_step.geometry;
    const int status = FPDF_RenderPageBitmap_Start(g_step.bitmap, page->page, -g.offsetX, -g.offsetY, g.sizeX,
                                                   g.sizeY, 0, 0, &g_step.pauseBlock);
    qDebug() << "FPDF_RenderPageBitmap_Start(): return =" << status;
    return stepResult(status);
}

int TPR_RenderPage_Continue(int pageHandle)
{
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage_Continue(): LookupPageHandle error";
        return 6;
    }
    std::lock_guard<std::mutex> stepLock(g_step.mutex);
    auto lock = lockDocumentOf(page, nullptr);
    // A step cut off by a pause is done again from its start.
    FPDF_ClearStop(page->stop);
    if (!page->open || page->closing) {
        qDebug() << "TPR_RenderPage_Continue(): LookupPageHandle error";
        return 6;
    }
    const int status = FPDF_RenderPage_Continue(page->page, &g_step.pauseBlock);
    qDebug() << "FPDF_RenderPage_Continue(): return =" << status;
    return stepResult(status);
}

int TPR_RenderPage_SetPause(int pageHandle)
{
    // Takes no render lock: it is meant to stop a step running on another
    // thread, at the next band or between two drawing operators of the page.
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage_SetPause(): LookupPageHandle error";
        return 6;
    }
    g_step.pause = true;
    FPDF_RequestStop(page->stop);
    qDebug() << "TPR_RenderPage_SetPause(): return =" << 0;
    return 0;
}

int TPR_RenderPage_Finish(int pageHandle)
{
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage_Finish(): LookupPageHandle error";
        return 6;
    }
    std::lock_guard<std::mutex> stepLock(g_step.mutex);
    DocRef doc;
    auto lock = lockDocumentOf(page, &doc);
    if (!doc || !doc->open) {
        qDebug() << "TPR_RenderPage_Finish(): LookupDoc error";
        return 6;
    }
    if (!page->open) {
        qDebug() << "TPR_RenderPage_Finish(): LookupPageHandle error";
        return 6;
    }
    if (!g_step.bitmap || g_step.page != page) {
        qDebug() << "TPR_RenderPage_Finish(): no render of this page in progress";
        return 6;
    }
    const Geometry& g = g_step.geometry;
    FPDF_FFLDraw(doc->formHandle, g_step.bitmap, page->page, -g.offsetX, -g.offsetY, g.sizeX, g.sizeY, 0, 0);
    g_step.target->fill(Qt::white);
    copyOpaque(g_step.bitmap, g_step.size, g_step.dest, g_step.target);
    FPDF_RenderPage_Close(page->page);
    FPDFBitmap_Destroy(g_step.bitmap);
    g_step.bitmap = nullptr;
    g_step.target = nullptr;
    g_step.page.reset();
    qDebug() << "TPR_RenderPage_Finish(): return =" << 0;
    return 0;
}

int TPR_RenderPage_Cancel(int pageHandle)
{
    PageRef page = LookupPageHandle(pageHandle);
    if (!page) {
        qDebug() << "TPR_RenderPage_Cancel(): LookupPageHandle error";
        return 6;
    }
    // A step running on another thread ends at once instead of being waited for.
    FPDF_RequestStop(page->stop);
    std::lock_guard<std::mutex> stepLock(g_step.mutex);
    {
        auto lock = lockDocumentOf(page, nullptr);
        if (page->open)
            FPDF_RenderPage_Close(page->page);
    }
    dropStepRender();
    qDebug() << "TPR_RenderPage_Cancel(): return =" << 0;
    return 0;
}
