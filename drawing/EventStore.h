#pragma once

#include "core/records/EventRecords.h"
#include "core/records/PointList.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

// The event records of the open project, in eleven parallel sets, one per pen
// instance (0 mouse and tablet pen, 1..9 touch points and outside pens, 10 a
// touch point without a free slot). Entry 11 of the mark and data lists is the
// copy buffer of copy and paste.
class EventStore
{
public:
    static constexpr int kPens = 11;
    static constexpr int kCopyBuffer = 11;

    QVector<EventMaster> EMList[kPens + 1];
    QVector<EventDetail> EDList[kPens + 1];
    QVector<FP> FPList[kPens];            // points of the stroke being drawn
    PointList FPList_New[kPens];          // points of all strokes, in drawing order
    qint32 m_event_id[kPens] = {};        // next event id of each instance
    QMap<QString, QVector<FP>> m_fpp_map; // stored strokes' points by object key
    qint32 m_nFPList_rollbackCnt = 0;     // points instance 0 added for the open stroke

    // Empties every list and sets the counters to 0 (a new board or project).
    void clear();

    // The event id the next object of instance i gets. Ids are 16 bits wide;
    // once the counter has passed 65535 the next id not in use by the instance
    // is taken, so ids stay unique. -1 when all 65536 are in use.
    int nextEventId(int i);
    // Marks the id of the object just stored as used.
    void advanceEventId(int i) { ++m_event_id[i]; }
    // After loading page files: the counter of i is at least maxEI + 1.
    void raiseEventId(int i, int ei);

    // Takes back the open stroke of instance 0 (tap-and-hold, smart shape).
    void rollbackStroke();

    // A stroke's new points: into instance i's list of all points, from the
    // object's first entry on and only into entries of the object, and as
    // the object's point set under `key`.
    void storeStrokePoints(int i, int ei, const QString& key, const QVector<FP>& pts);

    // The event data of instance i with the given id, or null.
    EventDetail* findED(int i, int ei);
    EventMaster* findEM(int i, int ei);

    static QString key(int penIdx, int ei) { return objectKey(penIdx, ei); }
};

// Index of the first record of each event id in one list, for the redraw.
template <typename Rec> QHash<quint16, int> indexById(const QVector<Rec>& list)
{
    QHash<quint16, int> idx;
    idx.reserve(list.size());
    // From the back, so the first record of an id wins, as a front search finds it.
    for (int k = list.size() - 1; k >= 0; --k)
        idx.insert(list[k].EI, k);
    return idx;
}
