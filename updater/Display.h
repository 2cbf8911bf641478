#pragma once

// Layout helpers shared by Renewel's dialogs: they are designed at 96 DPI
// and scaled by s = DPI / 96.

#include <QPixmap>
#include <QSize>
#include <QString>

class QFrame;
class QWidget;

namespace renewel::display
{

int screenDpi();
double scale();
// int(k * s), truncated towards zero.
inline int scaled(double k, double s)
{
    return int(k * s);
}

// Outside a Korean locale the forms' Korean font makes way for "Segoe UI".
void applyUiFont(QWidget* w);
QPixmap svgPixmap(const QString& resource, const QSize& size);
void scaleGeometry(QWidget* w, double s, bool recentre);
void moveWidgetBy(QWidget* w, int dx);
// The dark rounded panel with its soft glow that the dialogs sit on: the
// dialog and the frame scaled by s, the frame at (21, 21).
void styleDialogFrame(QWidget* dialog, QFrame* frame, double s);
// Shows a window centred on the screen under the pointer (the primary one
// when none is): the dialogs are children of a window that is never shown,
// so nothing else places them.
void showCentred(QWidget* w);

} // namespace renewel::display
