/*
 * Runs undo and redo through the drawing engine and keeps the buttons of the bars and the form in
 * step with its undo list. Both steps close the panels, mark the board changed and sync the view
 * before the engine acts, then end in showState, which reads the list as the step left it.
 */
#include "drawing/window/UndoButtons.h"

#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "pages/BoardController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QPushButton>

UndoButtons::UndoButtons(UndoButtonsParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void UndoButtons::showState()
{
    const UndoList& u = m_reads->draw().undo;
    if (m_.floating)
        m_.floating->SetBtnDisable(1, !u.canUndo());
    for (Note_HorizontalWidget* bar : {m_.docked, m_.docked2})
        if (bar)
            bar->SetBtnDisable(1, !u.canUndo());
    // Nothing left to redo: the redo button beside Undo goes.
    emit spentRedoHides();
    // The form's pointer may still be null; the bars above do not need it.
    if (!m_.ui)
        return;
    m_.ui->Btn_Undo->setEnabled(u.canUndo());
    m_.ui->Btn_Redo->setEnabled(u.canRedo());
}

void UndoButtons::undo()
{
    qDebug() << "[OptUndo Call~~] | m_nClientLevel: " << 0;
    // Undos made by a double tap lower this flag first, so they are not counted as use.
    if (m_.pointer.state().m_bUndoCheck)
        emit useCounted(1052);
    emit panelsClose();
    m_.board.markChanged();
    emit viewSynced();
    m_reads->draw().OptUndo();
    showState();
}

void UndoButtons::redo()
{
    qDebug() << "[OptRedo Call~~] | m_nClientLevel : " << 0;
    emit useCounted(1053);
    emit panelsClose();
    m_.board.markChanged();
    emit viewSynced();
    m_reads->draw().OptRedo();
    showState();
}
