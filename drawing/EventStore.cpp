#include "drawing/EventStore.h"

#include <QSet>

void EventStore::clear()
{
    for (int i = 0; i <= kPens; ++i) {
        EMList[i].clear();
        EDList[i].clear();
    }
    for (int i = 0; i < kPens; ++i) {
        FPList[i].clear();
        FPList_New[i].clear();
        m_event_id[i] = 0;
    }
    m_fpp_map.clear();
    m_nFPList_rollbackCnt = 0;
}

int EventStore::nextEventId(int i)
{
    if (i < 0 || i >= kPens)
        return -1;
    if (m_event_id[i] >= 0 && m_event_id[i] <= 0xFFFF)
        return m_event_id[i];
    // The counter has passed the 16 bits of a stored id: find a free one,
    // starting where the low bits point, so ids keep growing where they can.
    QSet<quint16> used;
    used.reserve(EMList[i].size() + EDList[i].size());
    for (const EventMaster& em : EMList[i])
        used.insert(em.EI);
    for (const EventDetail& ed : EDList[i])
        used.insert(ed.EI);
    const int start = m_event_id[i] & 0xFFFF;
    for (int k = 0; k <= 0xFFFF; ++k) {
        const int id = (start + k) & 0xFFFF;
        if (!used.contains(quint16(id))) {
            m_event_id[i] = 0x10000 | id; // stay in the searching range
            return id;
        }
    }
    return -1;
}

void EventStore::raiseEventId(int i, int ei)
{
    if (i >= 0 && i < kPens && ei + 1 > m_event_id[i])
        m_event_id[i] = ei + 1;
}

void EventStore::storeStrokePoints(int i, int ei, const QString& key, const QVector<FP>& pts)
{
    PointList& all = FPList_New[i];
    int s = 0;
    for (int k = 0; k < all.size(); ++k)
        if (all.at(k).EI == ei) {
            s = k;
            break;
        }
    for (int k = 0; k < pts.size(); ++k) {
        if (s + k < all.size() && all.at(s + k).EI == ei) {
            all[s + k].MX = pts[k].MX;
            all[s + k].MY = pts[k].MY;
        }
    }
    m_fpp_map.remove(key);
    m_fpp_map.insert(key, pts);
}

void EventStore::rollbackStroke()
{
    PointList& all = FPList_New[0];
    const int n = qMin(m_nFPList_rollbackCnt, all.size());
    if (n > 0)
        all.remove(all.size() - n, n);
    FPList[0].clear();
    m_nFPList_rollbackCnt = 0;
}

EventDetail* EventStore::findED(int i, int ei)
{
    if (i < 0 || i > kPens)
        return nullptr;
    for (EventDetail& ed : EDList[i])
        if (ed.EI == ei)
            return &ed;
    return nullptr;
}

EventMaster* EventStore::findEM(int i, int ei)
{
    if (i < 0 || i > kPens)
        return nullptr;
    for (EventMaster& em : EMList[i])
        if (em.EI == ei)
            return &em;
    return nullptr;
}
