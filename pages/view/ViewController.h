#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <QObject>

// Zoom and scroll of the page view, the page it shows and the open PDF.
struct ViewState {
    double m_scale = 1.0;        // zoom of the view, 1.0 fits the page
    double m_fit_scale = 1.0;    // page units to view pixels at zoom 1.0
    bool m_bTempZooming = false; // a new zoom renders in the background
    QPoint m_temp_scroll;        // scroll position while a new zoom renders
    QString m_curr_zoombtn;      // kind name of the last zoom command
    bool m_bRecordZoom = false;  // the next zoom is a timed event of the recording
    int m_zoom_repeat_count = 0;
    int m_multisel_mid_hs = 0; // scroll values that centre the zoomed page
    int m_multisel_mid_vs = 0;
    int m_multisel_diff_hs = 0; // those less the current values
    int m_multisel_diff_vs = 0;
    QPoint m_last_scroll;         // where the view was last cut from the page
    QRect m_zoom_rect;            // the dragged zoom rectangle
    QPointer<QLabel> m_zoomLabel; // its picture while it grows
    bool m_bExportCancel = false; // the running page export stops before its next page
    QSize m_page_size;            // the page's source size
    QRect m_page_rect;            // where the picture or PDF page lies in the base image
    QImage m_init_image_org;      // base image at zoom 1.0
    QImage m_zoom_image_org;      // page with its objects at zoom 1.0
    QImage m_load_image;          // base image the project loader asks for
    int m_nPdfDocument = 0;       // handles of the open PDF in the renderer
    int m_nPdfPage = 0;
    int m_nPdfPageCount = 0;
    int m_nPdfPageIndex = 0;
};

// Owns the page view's state; it changes only through the methods below, each
// telling its aspect.
class ViewController : public QObject
{
    Q_OBJECT

public:
    const ViewState& state() const { return m_state; }

    void setScale(double v);
    void setFitScale(double v);
    void setTempZooming(bool v);
    void setTempScroll(const QPoint& v);
    void setZoomCommand(const QString& v);
    void setRecordZoom(bool v);
    void setZoomRepeatCount(int v);
    void setMultiselMidHs(int v);
    void setMultiselMidVs(int v);
    void setMultiselDiffHs(int v);
    void setMultiselDiffVs(int v);
    void setLastScroll(const QPoint& v);
    void setZoomRect(const QRect& v);
    void setZoomLabel(const QPointer<QLabel>& v);
    void setExportCancel(bool v);
    void setPageSize(const QSize& v);
    void setPageRect(const QRect& v);
    void setInitImageOrg(const QImage& v);
    void setZoomImageOrg(const QImage& v);
    void setLoadImage(const QImage& v);
    // The loader's base image, handed over once.
    QImage takeLoadImage();
    // Handles of the open PDF (0: none) and the index of its loaded page.
    void setPdf(int document, int page, int pageCount, int pageIndex);
    void setPdfDocument(int document, int pageCount);
    void setPdfPage(int page, int pageIndex);

signals:
    // The zoom or the fitting scale.
    void scaleChanged();
    // The background zoom began or ended, or its scroll position moved.
    void tempZoomChanged();
    // The last zoom command, its repeat count or whether it is recorded.
    void zoomCommandChanged();
    // Where the view is cut from the zoomed page.
    void scrollChanged();
    // The dragged zoom rectangle or its picture.
    void zoomRectChanged();
    void exportCancelChanged();
    // The page's size, placement or its images at zoom 1.0.
    void pageChanged();
    // The open PDF's document, page, page count or page index.
    void pdfChanged();

private:
    ViewState m_state;
};
