// Library set-up over MuPDF: one base context with real locks, cloned per
// document; the last error per thread; the unsupported-feature handler.

#include "platform/pdfium/PdfiumInternal.h"

#include <QDebug>

namespace pdfium_layer
{
namespace
{

// MuPDF asks for FZ_LOCK_MAX mutexes shared by every context cloned from the
// base. They live as long as the process, so a context that outlives
// FPDF_DestroyLibrary still locks real mutexes.
std::mutex g_fzLocks[FZ_LOCK_MAX];

void lockFz(void*, int lock)
{
    g_fzLocks[lock].lock();
}
void unlockFz(void*, int lock)
{
    g_fzLocks[lock].unlock();
}

const fz_locks_context g_locksContext = {nullptr, lockFz, unlockFz};

std::mutex g_engineMutex;
fz_context* g_baseCtx = nullptr;
UNSUPPORT_INFO* g_unsupported = nullptr;

thread_local unsigned long t_lastError = FPDF_ERR_SUCCESS;

void logEngineMessage(void*, const char* message)
{
    qDebug().noquote() << "PDF engine:" << message;
}

void routeMessages(fz_context* ctx)
{
    fz_set_error_callback(ctx, logEngineMessage, nullptr);
    fz_set_warning_callback(ctx, logEngineMessage, nullptr);
}

} // namespace

fz_context* cloneBaseContext()
{
    std::lock_guard<std::mutex> lock(g_engineMutex);
    if (!g_baseCtx)
        return nullptr;
    fz_context* ctx = fz_clone_context(g_baseCtx);
    if (ctx)
        routeMessages(ctx);
    return ctx;
}

void releaseDoc(DocCore* doc)
{
    if (!doc || --doc->refs > 0)
        return;
    if (doc->pdf)
        pdf_drop_document(doc->ctx, doc->pdf);
    fz_drop_context(doc->ctx);
    delete doc;
}

void setLastError(unsigned long code)
{
    t_lastError = code;
}

void reportUnsupported(int type)
{
    UNSUPPORT_INFO* info;
    {
        std::lock_guard<std::mutex> lock(g_engineMutex);
        info = g_unsupported;
    }
    if (info && info->FSDK_UnSupport_Handler)
        info->FSDK_UnSupport_Handler(info, type);
}

} // namespace pdfium_layer

using namespace pdfium_layer;

void FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config)
{
    // User font paths and script isolates have no meaning here: fonts come
    // from the engine's built-in set and scripts are never run.
    Q_UNUSED(config);
    std::lock_guard<std::mutex> lock(g_engineMutex);
    if (g_baseCtx)
        return;
    g_baseCtx = fz_new_context(nullptr, &g_locksContext, FZ_STORE_DEFAULT);
    if (!g_baseCtx) {
        qDebug() << "PDF engine: cannot create the engine context";
        return;
    }
    routeMessages(g_baseCtx);
    // Antialiasing of text and line art at the engine's full 8 bits.
    fz_set_aa_level(g_baseCtx, 8);
}

void FPDF_DestroyLibrary()
{
    std::lock_guard<std::mutex> lock(g_engineMutex);
    // Contexts cloned for documents still open keep what they share alive.
    fz_drop_context(g_baseCtx);
    g_baseCtx = nullptr;
    g_unsupported = nullptr;
}

FPDF_BOOL FSDK_SetUnSpObjProcessHandler(UNSUPPORT_INFO* unsp_info)
{
    if (!unsp_info || unsp_info->version != 1)
        return 0;
    std::lock_guard<std::mutex> lock(g_engineMutex);
    g_unsupported = unsp_info;
    return 1;
}

unsigned long FPDF_GetLastError()
{
    return t_lastError;
}
