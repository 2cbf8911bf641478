/*
 * Keeps the flags of the update offer and answers from them whether to ask and whether to hand
 * over. The setters return early on an unchanged value, so a slot that sets the same value again
 * starts no loop of signals.
 */
#include "online/web/UpdateOffer.h"

void UpdateOffer::beginCheck()
{
    putOff(false);
}

void UpdateOffer::putOff(bool untilNextCheck)
{
    if (m_state.m_bNextTimeCheck == untilNextCheck)
        return;
    // Stored before the signal goes out, so a slot that reads state() sees the new value.
    m_state.m_bNextTimeCheck = untilNextCheck;
    emit putOffChanged(untilNextCheck);
}

void UpdateOffer::setManagerStarted(bool started)
{
    if (m_state.m_bManagerStart == started)
        return;
    m_state.m_bManagerStart = started;
    emit managerStartChanged(started);
}

void UpdateOffer::setUpdateStarted(bool started)
{
    if (m_state.m_bUpdateStarted == started)
        return;
    m_state.m_bUpdateStarted = started;
    emit updateStartedChanged(started);
}

// Only the low byte counts: 0x101 asks, 0x100 does not.
bool UpdateOffer::asks(int serverAnswer) const
{
    return !m_state.m_bManagerStart && (serverAnswer & 0xFF) == 1;
}

bool UpdateOffer::handsOver(bool yes) const
{
    return yes && !m_state.m_bNextTimeCheck;
}
