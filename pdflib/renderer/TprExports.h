#pragma once
// The exported interface of torva_pdf_renderer10. The program loads the
// library by file name and takes these functions by name.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#define TPR_EXPORT extern "C" __attribute__((visibility("default")))

TPR_EXPORT void TPR_InitLibrary();
TPR_EXPORT void TPR_DestroyLibrary();
TPR_EXPORT int TPR_LoadDocument(QString path, QString password, int* docHandle);
TPR_EXPORT void TPR_CloseDocument(int docHandle);
TPR_EXPORT int TPR_GetPageCount(int docHandle);
TPR_EXPORT int TPR_LoadPage(int docHandle, int pageIndex, int* pageHandle);
TPR_EXPORT void TPR_ClosePage(int pageHandle);
TPR_EXPORT double TPR_GetPageWidth(int pageHandle);
TPR_EXPORT double TPR_GetPageHeight(int pageHandle);
// Writes the open document as it was read, repaired if it had to be, to path
// (replaced only by a whole copy): 0 written, 1 a bad handle or no copy could
// be made, 2 path could not be written.
TPR_EXPORT int TPR_SaveDocumentCopy(int docHandle, QString path);

TPR_EXPORT int TPR_RenderPage(int pageHandle, double x, double y, double scale, QImage* image);
TPR_EXPORT int TPR_RenderPage_Start(int pageHandle, double x, double y, double scale, QImage* target,
                                    QPoint dest, QSize size);
TPR_EXPORT int TPR_RenderPage_Continue(int pageHandle);
TPR_EXPORT int TPR_RenderPage_SetPause(int pageHandle);
TPR_EXPORT int TPR_RenderPage_Finish(int pageHandle);
TPR_EXPORT int TPR_RenderPage_Cancel(int pageHandle);
