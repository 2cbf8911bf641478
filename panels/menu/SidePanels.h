#pragma once

// The stack of side panels that open from the menu: their nesting level, the
// slot that hides one at the end of its closing slide, and the slide's
// rectangles. Window-free, so the rules are tested without a window.

#include <QRect>
#include <QString>
#include <QStringList>

class SidePanels
{
public:
    // Nesting level of a panel name: 1 the menu, 2 its sub-panels, 3 the
    // panels beside those, 4 the recording-settings panels; 0 for a name that
    // is no side panel.
    static int level(const QString& name);
    // Panels a clear for `level` closes (every side panel of that level or
    // deeper), menu first.
    static QStringList closedBy(int level);
    // Main-window slot that hides a panel after its closing slide, as a
    // method name; empty for a name that has none.
    static QString hideSlot(const QString& name);
    // Member name a panel is registered under, where it differs from its name.
    static QString memberName(const QString& name);

    // Slides. `offset` is the sum of the widths of the panels to the left,
    // each less one pixel.
    static bool isMenu(const QString& name) { return name == QLatin1String("MenuWidget"); }
    static QRect openFrom(const QString& name, int width, int height);
    static QRect openTo(const QString& name, int width, int height, int offset);
    static QRect closeTo(const QRect& current, int offset) { return current.translated(-offset, 0); }
    static constexpr int kSlideMs = 50;
};
