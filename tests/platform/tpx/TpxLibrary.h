#pragma once
// The built exporter, loaded by path the way the program loads it.

#include "platform/tpx/TpxExports.h"

#include <QLibrary>

struct TpxLibrary {
    QLibrary lib{QStringLiteral(VISTREL_BINARY_DIR "/lib/libtorva_pdf_exporter10.so")};

#define TPX_FN(name) decltype(&::name) name = nullptr
    TPX_FN(TPX_LoadPDF);
    TPX_FN(TPX_NewPDF);
    TPX_FN(TPX_SavePDF);
    TPX_FN(TPX_Close);
    TPX_FN(TPX_NewPDFFrom);
    TPX_FN(TPX_SetImageConvOption);
    TPX_FN(TPX_MergePDF);
    TPX_FN(TPX_PainterSetPage);
    TPX_FN(TPX_PainterFinishPage);
    TPX_FN(TPX_PainterSetPage_Pre);
    TPX_FN(TPX_PainterSetPage_Save);
    TPX_FN(TPX_PainterFinishPage_Restore);
    TPX_FN(TPX_PainterFinishPage_Post);
    TPX_FN(TPX_SetPenColor);
    TPX_FN(TPX_SetPenStyle);
    TPX_FN(TPX_SetBrushColor);
    TPX_FN(TPX_Rotate);
    TPX_FN(TPX_DrawFreePen);
    TPX_FN(TPX_DrawRect);
    TPX_FN(TPX_DrawCircle);
    TPX_FN(TPX_DrawEllipse);
    TPX_FN(TPX_DrawImage);
    TPX_FN(TPX_DrawTriangle);
#undef TPX_FN

    // True when the library loaded and every function was found.
    bool load()
    {
        if (!lib.load())
            return false;
        int missing = 0;
#define TPX_RESOLVE(name)                                                                                    \
    name = reinterpret_cast<decltype(name)>(lib.resolve(#name));                                             \
    missing += name ? 0 : 1
        TPX_RESOLVE(TPX_LoadPDF);
        TPX_RESOLVE(TPX_NewPDF);
        TPX_RESOLVE(TPX_SavePDF);
        TPX_RESOLVE(TPX_Close);
        TPX_RESOLVE(TPX_NewPDFFrom);
        TPX_RESOLVE(TPX_SetImageConvOption);
        TPX_RESOLVE(TPX_MergePDF);
        TPX_RESOLVE(TPX_PainterSetPage);
        TPX_RESOLVE(TPX_PainterFinishPage);
        TPX_RESOLVE(TPX_PainterSetPage_Pre);
        TPX_RESOLVE(TPX_PainterSetPage_Save);
        TPX_RESOLVE(TPX_PainterFinishPage_Restore);
        TPX_RESOLVE(TPX_PainterFinishPage_Post);
        TPX_RESOLVE(TPX_SetPenColor);
        TPX_RESOLVE(TPX_SetPenStyle);
        TPX_RESOLVE(TPX_SetBrushColor);
        TPX_RESOLVE(TPX_Rotate);
        TPX_RESOLVE(TPX_DrawFreePen);
        TPX_RESOLVE(TPX_DrawRect);
        TPX_RESOLVE(TPX_DrawCircle);
        TPX_RESOLVE(TPX_DrawEllipse);
        TPX_RESOLVE(TPX_DrawImage);
        TPX_RESOLVE(TPX_DrawTriangle);
#undef TPX_RESOLVE
        return missing == 0;
    }
};
