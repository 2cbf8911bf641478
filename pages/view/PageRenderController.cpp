/*
 * Changes the render state of the page view and tells listeners which aspect changed. Most setters
 * leave the comparison to setAndTell() and emit only when it answers true; the two picture setters
 * and markDrawn() decide for themselves. The signals carry no value and several fields share one,
 * so a listener reads state() to learn what is new.
 */
#include "pages/view/PageRenderController.h"

#include "core/state/SetAndTell.h"

void PageRenderController::setPdfRender(const std::shared_ptr<struct PdfRenderState>& v)
{
    if (setAndTell(m_state.m_pdfRender, v))
        emit renderChanged();
}

void PageRenderController::setInitImagePart(const QImage& v)
{
    // Pictures are not compared: each call emits, even with the same image.
    m_state.m_init_image_part = v;
    emit renderChanged();
}

void PageRenderController::setZoomImageBack(std::unique_ptr<QImage> v)
{
    // Null over null is no change and stays silent. Any other call emits; the controller takes
    // ownership and the earlier picture is destroyed, so a raw pointer to it must not be kept
    // across this call.
    if (!v && !m_state.m_p_zoom_image_back)
        return;
    m_state.m_p_zoom_image_back = std::move(v);
    emit renderChanged();
}

void PageRenderController::setZoomImageBackScale(double v)
{
    if (setAndTell(m_state.m_zoom_image_back_scale, v))
        emit renderChanged();
}

void PageRenderController::setTempViewShown(bool v)
{
    if (setAndTell(m_state.m_bTempViewShown, v))
        emit shownChanged();
}

void PageRenderController::setPageModified(bool v)
{
    if (setAndTell(m_state.m_bPageModified, v))
        emit drawnChanged();
}

void PageRenderController::setViewChanged(bool v)
{
    if (setAndTell(m_state.m_view_changed, v))
        emit drawnChanged();
}

void PageRenderController::setNewObjectDrawn(bool v)
{
    if (setAndTell(m_state.m_new_object_drawn, v))
        emit drawnChanged();
}

void PageRenderController::setMoveNaviFirst(bool v)
{
    if (setAndTell(m_state.m_bMoveNaviFirst, v))
        emit shownChanged();
}

void PageRenderController::setShowView(bool v)
{
    if (setAndTell(m_state.m_bShowView, v))
        emit shownChanged();
}

void PageRenderController::setLiveView(bool v)
{
    if (setAndTell(m_state.m_bLiveView, v))
        emit shownChanged();
}

void PageRenderController::setMultiselScrollOper(bool v)
{
    if (setAndTell(m_state.m_is_multisel_scroll_oper, v))
        emit multiselScrollChanged();
}

void PageRenderController::markDrawn()
{
    // Silent only when all three flags are set already. Otherwise all are set before one
    // drawnChanged(), so no listener sees them half set.
    if (m_state.m_view_changed && m_state.m_new_object_drawn && m_state.m_bPageModified)
        return;
    m_state.m_view_changed = m_state.m_new_object_drawn = m_state.m_bPageModified = true;
    emit drawnChanged();
}
