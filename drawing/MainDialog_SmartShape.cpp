// The smart figure: at the release the drawn stroke gives way to the figure
// it resembles (drawing/window/PointerPipeline.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/PointerPipeline.h"

void Note_MainDialog::RecognizeSmartShape(int slot)
{
    Pipeline().smartShape(slot);
}
