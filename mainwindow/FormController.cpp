/*
 * Guards the window's flags with setters that compare first and signal only on a change, after the
 * fields they touch are written. Related flags share one signal that carries no value, so a
 * listener reads state() to learn what changed. The running flag stands apart: it is atomic, and
 * its signal carries the new value.
 */
#include "mainwindow/FormController.h"

#include "core/state/SetAndTell.h"

void FormController::setAppRunning(bool running)
{
    // exchange returns the old value in one atomic step, so of two threads setting the same new
    // value only one signals.
    if (m_bAppRunning.exchange(running) != running)
        emit runningChanged(running);
}

void FormController::offerUpdate(bool offer)
{
    if (setAndTell(m_state.m_bUpdate, offer))
        emit startChanged();
}

void FormController::setDual(bool wanted, bool spans)
{
    // Both are stored before the test; calls placed inside the || would skip the second once the
    // first had changed.
    const bool a = setAndTell(m_state.m_isdualmode, wanted);
    const bool b = setAndTell(m_state.m_bFlag_dual, spans);
    if (a || b)
        emit startChanged();
}

void FormController::setPortrait(bool portrait)
{
    if (setAndTell(m_state.m_bPortrait, portrait))
        emit startChanged();
}

void FormController::setInitDone(bool done)
{
    if (setAndTell(m_state.m_bInitDone, done))
        emit startChanged();
}

void FormController::dropPdf(const QString& path)
{
    // A different path replaces one still waiting and signals again; the same path signals nothing
    // until takeDroppedPdf has cleared the flag.
    const bool a = setAndTell(m_state.m_bDropPdf, true);
    const bool b = setAndTell(m_state.m_strDropPdfPath, path);
    if (a || b)
        emit dropChanged();
}

void FormController::takeDroppedPdf()
{
    if (setAndTell(m_state.m_bDropPdf, false))
        emit dropChanged();
}

void FormController::setDriverWindow(const brand::WindowName& name)
{
    if (m_state.m_hDriverWnd.windowClass == name.windowClass && m_state.m_hDriverWnd.title == name.title)
        return;
    m_state.m_hDriverWnd = name;
    emit driverWindowChanged();
}

void FormController::setHiddenButtonsOpen(bool open)
{
    if (setAndTell(m_state.m_bHiddenBtnsOpen, open))
        emit slidesChanged();
}

void FormController::setPageListShown(bool shown)
{
    if (setAndTell(m_state.m_is_PLW_show, shown))
        emit slidesChanged();
}

void FormController::setCrashed(bool crashed)
{
    if (setAndTell(m_state.m_bCrashed, crashed))
        emit closingChanged();
}

void FormController::markConfigSaved()
{
    if (setAndTell(m_state.m_bConfigSaved, true))
        emit closingChanged();
}

void FormController::setCloseFromOutside(bool outside)
{
    if (setAndTell(m_state.m_bCloseFromOutside, outside))
        emit closingChanged();
}

void FormController::setUsageSaved(bool saved)
{
    if (setAndTell(m_state.m_bUserLogSaveDone, saved))
        emit closingChanged();
}

void FormController::setUsagePosting(bool posting)
{
    if (setAndTell(m_state.m_bUserLogPosting, posting))
        emit closingChanged();
}

void FormController::setAutoExit(bool autoExit)
{
    if (setAndTell(m_state.m_bAutoExit, autoExit))
        emit closingChanged();
}

void FormController::keepWorkForRecovery()
{
    if (setAndTell(m_state.m_bKeepWorkForRecovery, true))
        emit closingChanged();
}

void FormController::setAfterSaveAction(int action)
{
    if (setAndTell(m_state.m_nAfterSaveAction, action))
        emit closingChanged();
}

bool FormController::waitCloseForTasks(bool fromOutside)
{
    // A first close from inside starts the wait and gets true. A second, from outside, gets false
    // but raises the outside mark and signals; a third changes nothing. The mark is not lowered
    // while the wait lasts.
    const bool starts = !m_state.m_bCloseWaitsForTasks;
    const bool outside = m_state.m_bCloseWaitFromOutside || fromOutside;
    if (!starts && outside == m_state.m_bCloseWaitFromOutside)
        return false;
    m_state.m_bCloseWaitsForTasks = true;
    m_state.m_bCloseWaitFromOutside = outside;
    emit closingChanged();
    return starts;
}

void FormController::endCloseWait()
{
    if (!m_state.m_bCloseWaitsForTasks)
        return;
    // Copied before the wait is cleared, then written over m_bCloseFromOutside even when false.
    // The signal comes last, so listeners see the wait over and the origin set together.
    const bool outside = m_state.m_bCloseWaitFromOutside;
    m_state.m_bCloseWaitsForTasks = false;
    m_state.m_bCloseWaitFromOutside = false;
    m_state.m_bCloseFromOutside = outside;
    emit closingChanged();
}
