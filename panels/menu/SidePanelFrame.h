#pragma once

// The frame the menu's side panels share: back colour, logo, back button and
// title on top, a scroll area below, and the panel's own event handling.

#include <QRect>

#include <functional>

class QEvent;
class QLabel;
class QObject;
class QScrollArea;
class QWidget;

namespace SidePanelFrame
{

// Transparent scroll area that scrolls by dragging.
void styleScrollArea(QScrollArea* area, QWidget* contents);
// The logo picture and the scroll area.
void styleBody(QWidget* logo, QScrollArea* area, QWidget* contents);
void placeHeader(QWidget* panel, double ratio, QLabel* back, QWidget* logo, QWidget* close, QWidget* title);
// Width of the scroll contents beside the scroll bar. A row as wide as the
// panel would lose its right end, where a sub-panel row's arrow is.
inline int contentsWidth(int panelWidth, double ratio, double scrollBarWidth)
{
    return int(panelWidth - scrollBarWidth - 2 * ratio);
}
// The scroll area fills the panel below `top`; its contents end 20 pixels
// under `last`.
void layOut(QWidget* panel, double ratio, int top, const QRect& last, double scrollBarWidth,
            QScrollArea* area, QWidget* contents, QLabel* back);
// For the panel's own event filter: lays out again on a resize, shows the
// menu cursor on enter.
void filterEvent(QWidget* panel, QObject* watched, QEvent* event, const std::function<void()>& onResize);

} // namespace SidePanelFrame
