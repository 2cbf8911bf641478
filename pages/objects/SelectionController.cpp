/*
 * Holds the shared selection state and announces its changes. Each setter passes its field and the
 * new value to setAndTell and emits only when that returns true. Related fields share one signal
 * without arguments, so listeners must read the state to learn what changed.
 */
#include "pages/objects/SelectionController.h"

#include "core/state/SetAndTell.h"

void SelectionController::setSelectTool(const std::shared_ptr<class SelectTool>& v)
{
    if (setAndTell(m_state.m_selectTool, v))
        emit toolsChanged();
}

// Null is allowed: the select tool's hooks test this pointer at each call.
void SelectionController::setObjectGuides(class ObjectGuideWindow* v)
{
    if (setAndTell(m_state.m_objectGuides, v))
        emit toolsChanged();
}

void SelectionController::setClipboard(const std::shared_ptr<class ObjectClipboard>& v)
{
    if (setAndTell(m_state.m_clipboard, v))
        emit toolsChanged();
}

void SelectionController::setRightMenuPaste(bool v)
{
    if (setAndTell(m_state.m_is_right_menu_paste, v))
        emit pasteChanged();
}

void SelectionController::setPastePoint(const QPoint& v)
{
    if (setAndTell(m_state.m_paste_point, v))
        emit pasteChanged();
}

void SelectionController::setInvert(bool v)
{
    if (setAndTell(m_state.m_is_invert, v))
        emit inversionChanged();
}

void SelectionController::setGrayInvert(bool v)
{
    if (setAndTell(m_state.m_is_gray_invert, v))
        emit inversionChanged();
}
