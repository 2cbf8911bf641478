#pragma once

#include "drawing/DrawingEngine.h"

#include <QString>
#include <QtGlobal>

namespace ViewEventLog
{

// Appends a zoom or scroll of the view to the page's event list, so that the
// replay moves the view at this moment. Does nothing once the ids run out.
inline void Append(DrawingEngine& e, int kind, double scale, int vScroll, int hScroll,
                   const QString& noteName, quint16 sd)
{
    const int id = e.store.nextEventId(0);
    if (id < 0)
        return;
    EventMaster em;
    em.EI = quint16(id);
    em.KD = kind;
    em.MP = e.recordingClock();
    em.SC = scale;
    em.VS = quint16(qBound(0, vScroll, 0xFFFF));
    em.HS = quint16(qBound(0, hScroll, 0xFFFF));
    em.NoteName = noteName;
    em.SD = sd;
    e.store.EMList[0].append(em);
    e.store.advanceEventId(0);
}

} // namespace ViewEventLog
