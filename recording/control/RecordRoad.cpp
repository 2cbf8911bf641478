/*
 * Decides what a record press does from the window's facts plus a count of open questions; nested
 * questions emit changed() only when the count leaves or returns to zero.
 */
#include "recording/control/RecordRoad.h"

RecordRoad::Press RecordRoad::press(const Facts& facts) const
{
    if (facts.recording)
        return Press::Stop;
    return underWay(facts) ? Press::Ignore : Press::Start;
}

bool RecordRoad::underWay(const Facts& f) const
{
    return asking() || f.choosing || f.framed || f.counting || f.recording || f.saving;
}

void RecordRoad::beginAsking()
{
    ++m_asking;
    if (m_asking == 1)
        emit changed();
}

void RecordRoad::endAsking()
{
    if (m_asking == 0)
        return;
    --m_asking;
    if (m_asking == 0)
        emit changed();
}
