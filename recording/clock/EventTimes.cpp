#include "recording/clock/EventTimes.h"

#include "drawing/EventStore.h"
#include "drawing/UndoList.h"

#include <QSet>

namespace eventtimes
{

void MarkRecordStart(EventStore& store, UndoList& undo)
{
    for (int p = 0; p < EventStore::kPens; ++p) {
        QSet<quint16> deleted;
        for (EventDetail& ed : store.EDList[p]) {
            ed.ContSX = ed.MX;
            ed.ContSY = ed.MY;
            ed.ContEX = ed.CX;
            ed.ContEY = ed.CY;
            ed.ContO = ed.B;
            ed.ContAG = ed.AG;
            ed.Erased = 0;
            ed.Modified = 0;
            if (ed.BD)
                deleted.insert(ed.EI);
        }
        for (EventMaster& em : store.EMList[p])
            em.MP = deleted.contains(em.EI) ? -2 : -1;
        undo.EPList[p].clear();
        undo.MPList[p].clear();
        PointList& points = store.FPList_New[p];
        for (int k = 0; k < points.size(); ++k) {
            FP& fp = points[k];
            fp.MP = deleted.contains(fp.EI) ? -2 : -1;
            fp.SX = fp.MX;
            fp.SY = fp.MY;
        }
    }
}

namespace
{

template <typename Rec> void shiftList(QVector<Rec>& list, int pieceStart, int shift)
{
    for (Rec& r : list) {
        if (r.MP > pieceStart && r.MP > 0)
            r.MP += shift;
    }
}

// Only the points that move are written, so blocks shared with the strokes stay shared.
void shiftList(PointList& list, int pieceStart, int shift)
{
    for (int k = 0; k < list.size(); ++k) {
        const int mp = list.at(k).MP;
        if (mp > pieceStart && mp > 0)
            list[k].MP += shift;
    }
}

} // namespace

void ShiftEventTimes(EventStore& store, UndoList& undo, int pieceStart, int shift, QStringList& accessTimes)
{
    for (int p = 0; p < EventStore::kPens; ++p) {
        shiftList(store.EMList[p], pieceStart, shift);
        shiftList(undo.MPList[p], pieceStart, shift);
        shiftList(undo.EPList[p], pieceStart, shift);
        shiftList(store.FPList_New[p], pieceStart, shift);
    }
    for (QString& t : accessTimes) {
        const int value = t.toInt();
        if (value > pieceStart)
            t = QString::number(value + shift);
    }
}

bool AppendMark(EventStore& store, EventMaster mark)
{
    const int id = store.nextEventId(0);
    if (id < 0)
        return false;
    mark.EI = quint16(id);
    store.EMList[0].append(mark);
    store.advanceEventId(0);
    return true;
}

} // namespace eventtimes
