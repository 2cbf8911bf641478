#pragma once

#include "popups/PopupButtonTable.h"

class QAbstractButton;

// Buttons of the older, light popups: pictures come from border-image style
// sheets, so hover and checked looks need no event filter.
namespace OlderPopupButtons
{

// Resizes the button, gives it the key's style sheet and tooltip (when the row
// has one) and the arrow cursor. An unknown key leaves it without pictures.
void SetBtnStyle(const PopupButtonTable& table, QAbstractButton* button, int width, int height,
                 const QString& key);

} // namespace OlderPopupButtons
