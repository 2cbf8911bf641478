#include "pages/BoardController.h"

void BoardController::markChanged()
{
    m_state.is_save_proj = true;
    emit unsavedMarked(true);
}

void BoardController::markSaved()
{
    m_state.is_save_proj = false;
    emit unsavedMarked(false);
}
