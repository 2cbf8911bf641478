#pragma once

#include <QImage>
#include <memory>

#include <QObject>

// The background render of the page view and what the view shows meanwhile.
struct PageRenderState {
    std::shared_ptr<struct PdfRenderState> m_pdfRender; // watchers, flags and the jobs' results
    QImage m_init_image_part;                           // visible part rendered in the background
    std::unique_ptr<QImage> m_p_zoom_image_back;        // the zoomed picture a new zoom is cut from
    double m_zoom_image_back_scale = 1.0;               // its scale
    bool m_bTempViewShown = false;                      // the temporary view is on screen
    bool m_bPageModified = false;                       // the page's drawing changed since it was rendered
    bool m_view_changed = false;                        // the view holds drawing the page image lacks
    bool m_new_object_drawn = false;                    // an object was finished since the last scroll
    bool m_bMoveNaviFirst = true;                       // the navigator has not been placed yet
    bool m_bShowView = true;                            // clear: the pinch preview is shown instead
    bool m_bLiveView = true;                            // clear: the navigator is fed a frozen picture
    bool m_is_multisel_scroll_oper = false;             // a turned group frame follows the scroll
};

// Owns the render state of the page view; it changes only through the methods
// below, each telling its aspect.
class PageRenderController : public QObject
{
    Q_OBJECT

public:
    const PageRenderState& state() const { return m_state; }

    void setPdfRender(const std::shared_ptr<struct PdfRenderState>& v);
    void setInitImagePart(const QImage& v);
    void setZoomImageBack(std::unique_ptr<QImage> v);
    void setZoomImageBackScale(double v);
    void setTempViewShown(bool v);
    void setPageModified(bool v);
    void setViewChanged(bool v);
    void setNewObjectDrawn(bool v);
    void setMoveNaviFirst(bool v);
    void setShowView(bool v);
    void setLiveView(bool v);
    void setMultiselScrollOper(bool v);
    // The drawing changed: the view and the page image lack it.
    void markDrawn();

signals:
    // The render jobs, the rendered part or the picture a new zoom is cut from.
    void renderChanged();
    // What is on screen: the temporary view, the view or the pinch preview, the navigator.
    void shownChanged();
    // Drawing the page image or the view lacks.
    void drawnChanged();
    void multiselScrollChanged();

private:
    PageRenderState m_state;
};
