// Undo and redo of the page on screen.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QPushButton>

void Note_MainDialog::SetUndoRedoBtnState()
{
    const UndoList& u = Draw().undo;
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnDisable(1, !u.canUndo());
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnDisable(1, !u.canUndo());
    // Nothing left to redo: the redo button beside Undo goes.
    HideSpentRedo();
    if (!ui)
        return;
    ui->Btn_Undo->setEnabled(u.canUndo());
    ui->Btn_Redo->setEnabled(u.canRedo());
}

void Note_MainDialog::OptUndo()
{
    qDebug() << "[OptUndo Call~~] | m_nClientLevel: " << 0;
    if (m_pointer.state().m_bUndoCheck)
        CountUse(1052);
    Widget_Clear(QString());
    m_board.markChanged();
    SyncViewToDrawing();
    Draw().OptUndo();
    SetUndoRedoBtnState();
}

void Note_MainDialog::OptRedo()
{
    qDebug() << "[OptRedo Call~~] | m_nClientLevel : " << 0;
    CountUse(1053);
    Widget_Clear(QString());
    m_board.markChanged();
    SyncViewToDrawing();
    Draw().OptRedo();
    SetUndoRedoBtnState();
}
