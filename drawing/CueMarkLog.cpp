#include "drawing/CueMarkLog.h"

bool CueMarkLog::addMark(bool start, int t, bool pcSound, qint64 area)
{
    if (!CueMarks::add(m_cueMarkList, start, CueMarks::markTime(t, m_nPauseCount, pcSound, area)))
        return false;
    emit marksChanged();
    return true;
}

void CueMarkLog::countPause()
{
    ++m_nPauseCount;
    emit pausesChanged();
}

void CueMarkLog::clearMarks()
{
    if (m_cueMarkList.isEmpty())
        return;
    m_cueMarkList.clear();
    emit marksChanged();
}

void CueMarkLog::clear()
{
    const bool hadMarks = !m_cueMarkList.isEmpty();
    const bool hadPauses = m_nPauseCount != 0;
    m_cueMarkList.clear();
    m_nPauseCount = 0;
    if (hadMarks)
        emit marksChanged();
    if (hadPauses)
        emit pausesChanged();
}
