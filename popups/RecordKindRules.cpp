/*
 * Decides what the record button does, which recordings can be offered and where the popup goes,
 * purely from the values passed in.
 */
#include "popups/RecordKindRules.h"

namespace RecordKindRules
{

Kinds offered(bool cameraListed, bool microphoneListed, bool previewShown)
{
    if (previewShown)
        return {};
    return {cameraListed && microphoneListed, microphoneListed, true};
}

Press press(bool recording, bool popupShown)
{
    // A running recording comes first, so the press stops it even while the popup is open.
    if (recording)
        return Press::StopRecording;
    return popupShown ? Press::ClosePopup : Press::OpenPopup;
}

QRect popupPlace(const QRect& button, const QRect& bar, const QSize& popup, const QRect& window, int gap)
{
    QPoint at;
    if (bar.width() >= bar.height()) {
        const bool below = bar.center().y() <= window.center().y();
        // QRect::bottom() is the last row inside, hence the + 1: a bar at y 0 with height 60 and
        // gap 10 puts the popup at 70.
        at = QPoint(button.x() + (button.width() - popup.width()) / 2,
                    below ? bar.bottom() + 1 + gap : bar.top() - gap - popup.height());
    } else {
        const bool right = bar.center().x() <= window.center().x();
        at = QPoint(right ? bar.right() + 1 + gap : bar.left() - gap - popup.width(),
                    button.y() + (button.height() - popup.height()) / 2);
    }
    // The inner qMax keeps the bounds in order when the popup is larger than the window; it then
    // starts at the window's left edge.
    at.setX(qBound(window.left(), at.x(), qMax(window.left(), window.right() + 1 - popup.width())));
    at.setY(qBound(window.top(), at.y(), qMax(window.top(), window.bottom() + 1 - popup.height())));
    return QRect(at, popup);
}

} // namespace RecordKindRules
