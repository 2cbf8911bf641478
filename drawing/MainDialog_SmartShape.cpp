// The smart figure: at the release the drawn stroke gives way to the figure it
// resembles, recorded like any figure of the figure tools.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/SmartShape.h"

void Note_MainDialog::RecognizeSmartShape(int slot)
{
    DrawingEngine& e = Draw();
    if (slot < 0 || slot >= DrawingEngine::kPens)
        return;
    const SmartShape::Result shape = SmartShape::Recognize(e.m_smart_points);
    if (shape.kind == 0)
        return;
    e.tools.setKind(slot, shape.kind);
    if (shape.corners) {
        e.m_sp[slot] = shape.sp;
        e.m_cur_point[slot] = shape.cur;
    }
    InsertEventData(slot, 0xFFFF);
}
