#include "drawing/CueMarkLog.h"

bool CueMarkLog::addMark(bool start, int t, int pauses, bool pcSound, qint64 area)
{
    if (!CueMarks::add(m_cueMarkList, start, CueMarks::markTime(t, pauses, pcSound, area)))
        return false;
    emit marksChanged();
    return true;
}

void CueMarkLog::clear()
{
    if (m_cueMarkList.isEmpty())
        return;
    m_cueMarkList.clear();
    emit marksChanged();
}
