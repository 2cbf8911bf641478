#include "panels/images/PanelImages.h"

#include <QtGlobal>

void InitPanelImages()
{
    // A static library's resources stay out of the program unless named here.
    static const bool done = [] {
        Q_INIT_RESOURCE(panels);
        return true;
    }();
    Q_UNUSED(done)
}
