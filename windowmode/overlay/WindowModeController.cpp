/*
 * Guards the shared window-mode state behind setters that pass the field and its new value to
 * setAndTell and emit only when it returns true. The three place setters share one signal without
 * arguments, so a listener has to read state() again. The close request is handled by hand,
 * outside that pattern.
 */
#include "windowmode/overlay/WindowModeController.h"

#include "core/state/SetAndTell.h"

void WindowModeController::setActive(bool active)
{
    if (setAndTell(m_state.m_bWindowModeActive, active))
        emit activeChanged(active);
}

void WindowModeController::setLaserMode(bool laser)
{
    if (setAndTell(m_state.m_bLaserMode, laser))
        emit laserModeChanged(laser);
}

void WindowModeController::setSwitchBusy(bool busy)
{
    if (setAndTell(m_state.m_bShortcutWinModeBusy, busy))
        emit switchBusyChanged(busy);
}

void WindowModeController::setMinimising(bool minimising)
{
    if (setAndTell(m_state.m_bMinimising, minimising))
        emit minimisingChanged(minimising);
}

// Every ask emits, even a repeated one. An invalid rectangle, such as the default argument, leaves
// m_closeScreenRect as it was.
void WindowModeController::askCloseFromWindowMode(const QRect& screen)
{
    m_state.m_bCloseFromWindowMode = true;
    if (screen.isValid())
        m_state.m_closeScreenRect = screen;
    emit closeAskedChanged(true);
}

void WindowModeController::cancelCloseFromWindowMode()
{
    if (!m_state.m_bCloseFromWindowMode)
        return;
    m_state.m_bCloseFromWindowMode = false;
    emit closeAskedChanged(false);
}

void WindowModeController::setMainMaximized(bool maximized)
{
    if (setAndTell(m_state.m_bMainMaximized, maximized))
        emit placesChanged();
}

void WindowModeController::setOverlayGeometry(const QRect& geometry)
{
    if (setAndTell(m_state.m_rtWindowModeOverlay, geometry))
        emit placesChanged();
}

void WindowModeController::setBarHome(const QPoint& home)
{
    if (setAndTell(m_state.m_ptWindowModeBar, home))
        emit placesChanged();
}
