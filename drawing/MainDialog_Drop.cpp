// Drags onto the page go to the page drop (drawing/window/PageDrop.h); the
// debug overlay's pointer position is the pointer pipeline's.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DropPayload.h"
#include "drawing/window/PageDrop.h"
#include "drawing/window/PointerPipeline.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

void Note_MainDialog::dragEnterEvent(QDragEnterEvent* ev)
{
    DropPayload::AnswerEnter(*ev);
}

void Note_MainDialog::dragMoveEvent(QDragMoveEvent* ev)
{
    DropPayload::AnswerMove(*ev);
}

void Note_MainDialog::dropEvent(QDropEvent* ev)
{
    Drop().drop(ev);
}

void Note_MainDialog::ShowDebugPosition(QPoint pos)
{
    Pipeline().showDebugPosition(pos);
}
