/*
 * Registers the menu pictures once, from global functions because Qt's macro does not work inside
 * a namespace.
 */
#include "popups/menus/widgets/MenuResources.h"

#include <QtGlobal>

static void registerResources()
{
    Q_INIT_RESOURCE(popup_menus);
}

void initPopupMenuResources()
{
    static const bool done = [] {
        registerResources();
        return true;
    }();
    Q_UNUSED(done)
}
