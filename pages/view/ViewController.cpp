/*
 * Holds the page view's state and announces changes by aspect, so several setters share one
 * signal: the zoom and the fitting scale both emit scaleChanged, while sizes, placement and images
 * emit pageChanged. The setters built on setAndTell emit when it returns true; the three image
 * setters emit on every call. The setters for the PDF handles all end in setPdf, which compares
 * four values at once.
 */
#include "pages/view/ViewController.h"

#include "core/state/SetAndTell.h"

#include <utility>

void ViewController::setScale(double v)
{
    if (setAndTell(m_state.m_scale, v))
        emit scaleChanged();
}

void ViewController::setFitScale(double v)
{
    if (setAndTell(m_state.m_fit_scale, v))
        emit scaleChanged();
}

void ViewController::setTempZooming(bool v)
{
    if (setAndTell(m_state.m_bTempZooming, v))
        emit tempZoomChanged();
}

void ViewController::setTempScroll(const QPoint& v)
{
    if (setAndTell(m_state.m_temp_scroll, v))
        emit tempZoomChanged();
}

void ViewController::setZoomCommand(const QString& v)
{
    if (setAndTell(m_state.m_curr_zoombtn, v))
        emit zoomCommandChanged();
}

void ViewController::setRecordZoom(bool v)
{
    if (setAndTell(m_state.m_bRecordZoom, v))
        emit zoomCommandChanged();
}

void ViewController::setZoomRepeatCount(int v)
{
    if (setAndTell(m_state.m_zoom_repeat_count, v))
        emit zoomCommandChanged();
}

void ViewController::setMultiselMidHs(int v)
{
    if (setAndTell(m_state.m_multisel_mid_hs, v))
        emit scrollChanged();
}

void ViewController::setMultiselMidVs(int v)
{
    if (setAndTell(m_state.m_multisel_mid_vs, v))
        emit scrollChanged();
}

void ViewController::setMultiselDiffHs(int v)
{
    if (setAndTell(m_state.m_multisel_diff_hs, v))
        emit scrollChanged();
}

void ViewController::setMultiselDiffVs(int v)
{
    if (setAndTell(m_state.m_multisel_diff_vs, v))
        emit scrollChanged();
}

void ViewController::setLastScroll(const QPoint& v)
{
    if (setAndTell(m_state.m_last_scroll, v))
        emit scrollChanged();
}

void ViewController::setZoomRect(const QRect& v)
{
    if (setAndTell(m_state.m_zoom_rect, v))
        emit zoomRectChanged();
}

void ViewController::setZoomLabel(const QPointer<QLabel>& v)
{
    if (setAndTell(m_state.m_zoomLabel, v))
        emit zoomRectChanged();
}

void ViewController::setExportCancel(bool v)
{
    if (setAndTell(m_state.m_bExportCancel, v))
        emit exportCancelChanged();
}

void ViewController::setPageSize(const QSize& v)
{
    if (setAndTell(m_state.m_page_size, v))
        emit pageChanged();
}

void ViewController::setPageRect(const QRect& v)
{
    if (setAndTell(m_state.m_page_rect, v))
        emit pageChanged();
}

// There is no comparison with the old image, so setting the same image again also emits
// pageChanged.
void ViewController::setInitImageOrg(const QImage& v)
{
    m_state.m_init_image_org = v;
    emit pageChanged();
}

void ViewController::setZoomImageOrg(const QImage& v)
{
    m_state.m_zoom_image_org = v;
    emit pageChanged();
}

void ViewController::setLoadImage(const QImage& v)
{
    m_state.m_load_image = v;
    emit pageChanged();
}

// All four fields are written before the single pdfChanged, so a directly connected slot does not
// meet a half-written set. Passing the four current values again emits nothing.
void ViewController::setPdf(int document, int page, int pageCount, int pageIndex)
{
    if (m_state.m_nPdfDocument == document && m_state.m_nPdfPage == page &&
        m_state.m_nPdfPageCount == pageCount && m_state.m_nPdfPageIndex == pageIndex)
        return;
    m_state.m_nPdfDocument = document;
    m_state.m_nPdfPage = page;
    m_state.m_nPdfPageCount = pageCount;
    m_state.m_nPdfPageIndex = pageIndex;
    emit pdfChanged();
}

// Passes the current page handle and index through, so they stay as they are until setPdfPage or
// setPdf replaces them.
void ViewController::setPdfDocument(int document, int pageCount)
{
    setPdf(document, m_state.m_nPdfPage, pageCount, m_state.m_nPdfPageIndex);
}

void ViewController::setPdfPage(int page, int pageIndex)
{
    setPdf(m_state.m_nPdfDocument, page, m_state.m_nPdfPageCount, pageIndex);
}

// The field is emptied before the signal goes out, so a slot that calls this again gets a null
// image. With nothing waiting, it returns a null image and emits nothing.
QImage ViewController::takeLoadImage()
{
    if (m_state.m_load_image.isNull())
        return QImage();
    QImage taken = std::exchange(m_state.m_load_image, QImage());
    emit pageChanged();
    return taken;
}
