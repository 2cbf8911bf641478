// Undo and redo of the page on screen.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QPushButton>

void Note_MainDialog::SetUndoRedoBtnState()
{
    if (!ui)
        return;
    const UndoList& u = Draw().undo;
    ui->Btn_Undo->setEnabled(u.canUndo());
    ui->Btn_Redo->setEnabled(u.canRedo());
}

void Note_MainDialog::OptUndo()
{
    qDebug() << "[OptUndo Call~~] | m_nClientLevel: " << 0;
    Widget_Clear(QString());
    is_save_proj = true;
    SyncViewToDrawing();
    Draw().OptUndo();
    SetUndoRedoBtnState();
}

void Note_MainDialog::OptRedo()
{
    qDebug() << "[OptRedo Call~~] | m_nClientLevel : " << 0;
    Widget_Clear(QString());
    is_save_proj = true;
    SyncViewToDrawing();
    Draw().OptRedo();
    SetUndoRedoBtnState();
}
