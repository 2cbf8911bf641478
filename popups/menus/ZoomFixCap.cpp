/*
 * Maps a cap level to the fixed zooms left enabled; flags start true, so each case only clears
 * those beyond the cap.
 */
#include "popups/menus/ZoomFixCap.h"

namespace ZoomFixCap
{

Enabled enabledFor(int level)
{
    Enabled e;
    switch (level) {
    case 2:
        e.fix2 = false;
        e.fix3 = false;
        e.fix4 = false;
        break;
    case 3:
        e.fix3 = false;
        e.fix4 = false;
        break;
    case 4:
        e.fix4 = false;
        break;
    default:
        break;
    }
    return e;
}

} // namespace ZoomFixCap
