/*
 * Collects one note's marks from every pen's lists, leaving out images, as positions in those
 * lists. Targets hold indices, not records, so they go stale once entries are inserted or removed.
 */
#include "drawing/EraseAllPlan.h"

#include "core/records/EventKind.h"
#include "drawing/EventStore.h"

namespace EraseAllPlan
{

bool operator==(const Target& a, const Target& b)
{
    return a.pen == b.pen && a.em == b.em && a.ed == b.ed;
}

QVector<Target> targets(const EventStore& store, const QString& noteKey)
{
    QVector<Target> out;
    for (int pen = 0; pen < EventStore::kPens; ++pen) {
        const QVector<EventMaster>& marks = store.EMList[pen];
        const QVector<EventDetail>& datas = store.EDList[pen];
        for (int m = 0; m < marks.size(); ++m) {
            const EventMaster& em = marks[m];
            if (em.KD == ekImage || em.NoteName != noteKey)
                continue;
            int d = 0;
            while (d < datas.size() && datas[d].EI != em.EI)
                ++d;
            // d equals the size when no data has the mark's EI; testing that first keeps datas[d]
            // in range.
            if (d == datas.size() || datas[d].BD)
                continue;
            out.append({pen, m, d});
        }
    }
    return out;
}

int eraseType(const QString& eraserName)
{
    return eraserName == QLatin1String("ekFreeEraser") ? 2 : 1;
}

} // namespace EraseAllPlan
