/*
 * Changes the picture and capture state and tells listeners of it by one signal per aspect. Nearly
 * every setter stays silent when nothing changes, so a listener may call back without starting a
 * loop; the page overlay's setter tells each time. The signal comes after the fields are written,
 * so a slot reading state() sees the new values.
 */
#include "pages/images/PictureController.h"

#include "core/state/SetAndTell.h"

void PictureController::setImageFolder(const QString& v)
{
    if (setAndTell(m_state.m_image_folder, v))
        emit imageFolderChanged();
}

void PictureController::setCaptureToPage(bool v)
{
    if (setAndTell(m_state.m_bCaptureToPage, v))
        emit captureToPageChanged();
}

void PictureController::setPageCaptureOverlay(const QPointer<class Note_CaptureAreaWidget>& v)
{
    m_state.m_page_capture_overlay = v;
    emit overlaysChanged();
}

// Takes ownership; the overlay held before is destroyed by the assignment, before the signal goes
// out.
void PictureController::setScreenCaptureOverlay(std::unique_ptr<QWidget> v)
{
    if (!v && !m_state.m_screen_capture_overlay)
        return;
    m_state.m_screen_capture_overlay = std::move(v);
    emit overlaysChanged();
}

void PictureController::setDrop(QPoint pos)
{
    if (m_state.m_bDropImage && m_state.m_drop_image_pos == pos)
        return;
    m_state.m_bDropImage = true;
    m_state.m_drop_image_pos = pos;
    emit dropChanged();
}

// The old position stays in the state and means nothing while the flag is off.
void PictureController::clearDrop()
{
    if (!m_state.m_bDropImage)
        return;
    m_state.m_bDropImage = false;
    emit dropChanged();
}

void PictureController::addScreenCapture(const QString& path)
{
    m_state.m_capture_all_list.append(path);
    emit capturesChanged();
}

void PictureController::addAreaCapture(const QString& path)
{
    m_state.m_capture_area_list.append(path);
    emit capturesChanged();
}

void PictureController::removeCapture(const QString& path)
{
    // removeAll takes out repeated entries too, and one signal covers both lists.
    const int gone = m_state.m_capture_all_list.removeAll(path) + m_state.m_capture_area_list.removeAll(path);
    if (gone)
        emit capturesChanged();
}

void PictureController::clearCaptures()
{
    if (m_state.m_capture_all_list.isEmpty() && m_state.m_capture_area_list.isEmpty())
        return;
    m_state.m_capture_all_list.clear();
    m_state.m_capture_area_list.clear();
    emit capturesChanged();
}
