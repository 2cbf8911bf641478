#pragma once

// The configuration hub's entries and their places, without any widget.

#include <QString>
#include <QVector>

class ConfigLayout
{
public:
    struct Entry {
        QString button;
        int configKey;    // caption, group "Config"
        QString checkKey; // empty for the reset entry
        int top;          // in scroll-content pixels
    };
    // The five shown entries top to bottom at the given ratio.
    static QVector<Entry> entries(double ratio);
    static int entryHeight(double ratio) { return int(40 * ratio); }
    static int scrollTop(double ratio) { return int(57 * ratio + 18 * ratio); }
    // The allowance for the scroll bar, raised to 2 pixels once the panel is
    // resized.
    static double scrollBarAllowance(double current, bool afterResize)
    {
        return afterResize && current < 2 ? 2 : current;
    }

    // The panels that slide out beside the menu: the hub beside the menu,
    // the others beside the hub.
    enum class Panel { Hub, Folders, UseEnv, Languages };
    struct Slide {
        QString name;
        int width;
        int level;       // the menu's level the panel opens at
        int besideMenu;  // x past the menu
        int besideHub;   // x past the hub, 0 for the hub itself
    };
    // A panel's slide; the menu's and the hub's widths as built.
    static Slide slide(Panel panel, double ratio, int menuWidth, int hubWidth);
};
