// The pointer pipeline of the main window goes to the pipeline
// (drawing/window/PointerPipeline.h); the engine is made on first use
// (mainwindow/startup/MainDialog_DrawingParts.cpp).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/window/PointerPipeline.h"

// Passes pointer input and redraw requests from the window to the object returned by Pipeline(),
// keeping no stroke state here. Presses, moves and releases carry a pen index that tells
// concurrent strokes apart. The numbered MultiPointer entries all meet in MultiPointerAll, which
// hands them on as outside pointers. Draw() returns the engine in m_draw, or has
// MakeDrawingEngine() supply it while m_draw is still null.
DrawingEngine& Note_MainDialog::Draw()
{
    return m_draw ? *m_draw : MakeDrawingEngine();
}

void Note_MainDialog::SyncViewToDrawing()
{
    Pipeline().syncView();
}

// Goes through Draw(), so even this question can cause the engine to be made.
bool Note_MainDialog::IsDrawOperation(int penIdx)
{
    return Draw().IsDrawOperation(penIdx);
}

void Note_MainDialog::MousePressOpt(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    Pipeline().press(penIdx, x, y, useStoredTime, synthetic);
}

void Note_MainDialog::MouseMoveOpt(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    Pipeline().move(penIdx, x, y, useStoredTime, synthetic);
}

void Note_MainDialog::MouseReleaseOpt(int penIdx, int x, int y, bool useStoredTime)
{
    Pipeline().release(penIdx, x, y, useStoredTime);
}

bool Note_MainDialog::InsertEventData(int index, int sd)
{
    return Pipeline().insert(index, sd);
}

// The unnamed first argument has no effect; only bExport reaches the pipeline.
void Note_MainDialog::RedrawFromEventData(bool, bool bExport)
{
    Pipeline().redraw(bExport);
}

void Note_MainDialog::RedrawFromEventData_ViewOnly(bool useGivenScroll, int h, int v, QImage* target,
                                                   bool repaint, double scale)
{
    Pipeline().redrawViewOnly(useGivenScroll, h, v, target, repaint, scale);
}

void Note_MainDialog::MultiPointerAll(int penid, int event, int xpnt, int ypnt)
{
    Pipeline().outsidePointer(penid, event, xpnt, ypnt);
}

// Each numbered entry fixes its own pen id, from 1 to 9: MultiPointer3(event, x, y) becomes
// MultiPointerAll(3, event, x, y). Index 0 has no entry here.
void Note_MainDialog::MultiPointer1(int event, int x, int y)
{
    MultiPointerAll(1, event, x, y);
}
void Note_MainDialog::MultiPointer2(int event, int x, int y)
{
    MultiPointerAll(2, event, x, y);
}
void Note_MainDialog::MultiPointer3(int event, int x, int y)
{
    MultiPointerAll(3, event, x, y);
}
void Note_MainDialog::MultiPointer4(int event, int x, int y)
{
    MultiPointerAll(4, event, x, y);
}
void Note_MainDialog::MultiPointer5(int event, int x, int y)
{
    MultiPointerAll(5, event, x, y);
}
void Note_MainDialog::MultiPointer6(int event, int x, int y)
{
    MultiPointerAll(6, event, x, y);
}
void Note_MainDialog::MultiPointer7(int event, int x, int y)
{
    MultiPointerAll(7, event, x, y);
}
void Note_MainDialog::MultiPointer8(int event, int x, int y)
{
    MultiPointerAll(8, event, x, y);
}
void Note_MainDialog::MultiPointer9(int event, int x, int y)
{
    MultiPointerAll(9, event, x, y);
}
