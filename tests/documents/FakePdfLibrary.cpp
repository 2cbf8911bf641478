// A stand-in for one of the PDF libraries that exports every function of its
// table except one, chosen when it is built. Its functions are never called.

#define FAKE_EXPORT extern "C" __attribute__((visibility("default"))) void

#define FAKE_FN(name)                                                                                        \
    FAKE_EXPORT name() {}

#if defined(FAKE_RENDERER)
FAKE_FN(TPR_InitLibrary)
FAKE_FN(TPR_DestroyLibrary)
FAKE_FN(TPR_LoadDocument)
FAKE_FN(TPR_CloseDocument)
FAKE_FN(TPR_GetPageCount)
FAKE_FN(TPR_LoadPage)
FAKE_FN(TPR_ClosePage)
FAKE_FN(TPR_GetPageWidth)
FAKE_FN(TPR_GetPageHeight)
// no TPR_RenderPage
#elif defined(FAKE_EXPORTER)
FAKE_FN(TPX_LoadPDF)
FAKE_FN(TPX_NewPDF)
FAKE_FN(TPX_SavePDF)
FAKE_FN(TPX_Close)
FAKE_FN(TPX_NewPDFFrom)
FAKE_FN(TPX_SetImageConvOption)
FAKE_FN(TPX_MergePDF)
FAKE_FN(TPX_PainterSetPage)
FAKE_FN(TPX_PainterFinishPage)
FAKE_FN(TPX_PainterSetPage_Pre)
FAKE_FN(TPX_PainterSetPage_Save)
FAKE_FN(TPX_PainterFinishPage_Restore)
FAKE_FN(TPX_PainterFinishPage_Post)
FAKE_FN(TPX_SetPenColor)
FAKE_FN(TPX_SetPenStyle)
FAKE_FN(TPX_SetBrushColor)
FAKE_FN(TPX_Rotate)
FAKE_FN(TPX_DrawFreePen)
FAKE_FN(TPX_DrawRect)
FAKE_FN(TPX_DrawCircle)
FAKE_FN(TPX_DrawEllipse)
FAKE_FN(TPX_DrawImage)
// no TPX_DrawTriangle
#elif defined(FAKE_EDITOR)
FAKE_FN(TPE_ExtractPage)
FAKE_FN(TPE_ExtractPageMulti)
// no TPE_Linearize
#endif
