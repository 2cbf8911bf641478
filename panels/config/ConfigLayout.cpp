/*
 * Computes the places of the hub's entries and the slide values of the configuration panels from
 * the ratio and the given widths alone.
 */
#include "panels/config/ConfigLayout.h"

QVector<ConfigLayout::Entry> ConfigLayout::entries(double ratio)
{
    // Entries follow each other with a 2 u gap; the usage-environment,
    // upload and shortcut entries of the form take no place.
    const double step = 40 * ratio + 2 * ratio;
    // The step is multiplied before it is cut to whole pixels, so rounding does not add up: ratio
    // 1.25 gives 52.5 and tops 0, 52, 105, 157 and 210.
    return {{"Btn_Folder", 301, "Folder", 0},
            {"Btn_SetContents", 320, "SetContents", int(step)},
            {"Btn_Option", 332, "Option", int(2 * step)},
            {"Btn_Language", 331, "Language", int(3 * step)},
            {"Btn_Init", 389, {}, int(4 * step)}};
}

ConfigLayout::Slide ConfigLayout::slide(Panel panel, double ratio, int menuWidth, int hubWidth)
{
    switch (panel) {
    case Panel::Hub:
        // The minus one overlaps the neighbour by a pixel: a menu 60 wide gives 59.
        return {QStringLiteral("ConfigWidget"), int(240 * ratio), 2, menuWidth - 1, 0};
    case Panel::Folders:
        return {QStringLiteral("FolderWidget"), int(335 * ratio), 3, menuWidth - 1, hubWidth - 1};
    case Panel::UseEnv:
        return {QStringLiteral("UseEnvWidget"), int(335 * ratio), 3, menuWidth - 1, hubWidth - 1};
    case Panel::Languages:
        return {QStringLiteral("LanguageWidget"), int(335 * ratio), 3, menuWidth - 1, hubWidth - 1};
    }
    return {};
}
