/*
 * Applies one table row to a button and sets its size; a null button is ignored.
 */
#include "popups/widgets/OlderPopupButtons.h"

#include <QAbstractButton>

namespace OlderPopupButtons
{

void SetBtnStyle(const PopupButtonTable& table, QAbstractButton* button, int width, int height,
                 const QString& key)
{
    if (!button)
        return;
    QString toolTip;
    const QString sheet = table.GetBtnStyleSheet(key, toolTip);
    button->resize(width, height);
    button->setStyleSheet(sheet);
    // An empty tooltip keeps the one the button already has.
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setCursor(Qt::ArrowCursor);
}

} // namespace OlderPopupButtons
