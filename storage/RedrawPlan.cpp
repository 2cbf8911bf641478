#include "storage/RedrawPlan.h"

#include "core/records/EventKind.h"

RedrawPlanner::RedrawPlanner(const ProjectEvents& events, const QStringList& strDatas)
    : m_events(events), m_strDatas(strDatas)
{
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        const QVector<EventDetail>& list = events.EDList[p];
        // From the back, so that the first detail of an id wins.
        for (int k = list.size() - 1; k >= 0; --k)
            m_firstED[p].insert(list[k].EI, k);
        const QVector<EventMaster>& ems = events.EMList[p];
        for (int k = 0; k < ems.size(); ++k)
            m_notes[p][ems[k].NoteName].append(k);
    }
}

QVector<RedrawItem> RedrawPlanner::plan(const QString& noteKey) const
{
    QVector<RedrawItem> items;
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        const auto ofNote = m_notes[p].constFind(noteKey);
        if (ofNote == m_notes[p].constEnd())
            continue;
        for (const int k : ofNote.value()) {
            const EventMaster& em = m_events.EMList[p][k];
            const auto found = m_firstED[p].constFind(em.EI);
            if (found == m_firstED[p].constEnd())
                continue;
            const EventDetail& ed = m_events.EDList[p][found.value()];
            if (ed.BD)
                continue;
            RedrawItem item;
            item.pen = p;
            item.em = em;
            item.ed = ed;
            if (ed.TP != 255)
                item.ed.PC.setAlpha(qBound(0, int(ed.TP), 255));
            switch (em.KD) {
            case ekFree:
            case ekBrush: {
                const auto pts = m_events.fpMap.constFind(objectKey(p, em.EI));
                if (pts == m_events.fpMap.constEnd())
                    continue;
                item.kind = em.KD == ekFree ? RedrawItem::FreePen : RedrawItem::Brush;
                item.points = pts.value();
                break;
            }
            case ekImage:
                if (em.SD >= m_strDatas.size())
                    continue;
                item.kind = RedrawItem::Image;
                item.imagePath = m_strDatas[em.SD];
                break;
            case ekNoteChange:
            case ekZoom:
            case ekScroll:
            case ekStartRec:
            case ekEndRec:
                continue;
            default:
                item.kind = RedrawItem::Shape;
                break;
            }
            items.append(item);
        }
    }
    return items;
}
