#pragma once

#include "mainwindow/buttons/ButtonData.h"

class QAbstractButton;

namespace BarButtons
{

// Paints one bar button: the SVG picture of `key` in `state`, rendered at the
// exact icon size, a small style sheet, the row's tooltip and the arrow cursor.
// A "PixmapSize:N" marker in the button's whatsThis text fixes the icon at N
// times the ratio and gives the button the dark rounded style.
void SetBtnStyle(const ButtonTable& table, double ratio, QAbstractButton* button, int width, int height,
                 const QString& key, int state);

} // namespace BarButtons
