/*
 * Copies object records into the event store's buffer lists and pastes them back as new objects of
 * instance 0. The buffer holds only the master and detail records; stroke points are fetched from
 * the point map at paste time by the source key remembered for each record. Paste works on copies,
 * so the buffer stays as it was and can be pasted again. The caller picks the shift with groupRect
 * and one of the two offset functions.
 */
#include "pages/objects/ObjectClipboard.h"

#include "drawing/DrawingEngine.h"
#include "pages/objects/ObjectGeometry.h"
#include "pages/objects/ObjectSelection.h"

#include <QDebug>

using namespace ObjectGeometry;

namespace
{
constexpr int kBuffer = EventStore::kCopyBuffer;
}

void ObjectClipboard::copy(DrawingEngine& e, const QStringList& keys, bool cut)
{
    // An empty selection returns before anything is cleared, so the earlier buffer survives.
    if (keys.isEmpty())
        return;
    const int t = recordingTime(e);
    EventStore& s = e.store;
    s.EMList[kBuffer].clear();
    s.EDList[kBuffer].clear();
    m_select_id_str.clear();
    m_sourceKeys.clear();
    m_pasteCount = 0;
    const int n = keys.size();
    for (int i = 0; i < n; ++i) {
        const QString& key = keys[i];
        m_select_id_str.append(key);
        qDebug().noquote() << QStringLiteral("Copy : m_select_id_str[%1] : %2").arg(i).arg(key);
        int pen = 0, ei = 0;
        if (!parseKey(s, key, pen, ei))
            continue;
        const int m = findEM(s, pen, ei);
        const int d = findED(s, pen, ei);
        if (m < 0 || d < 0)
            continue;
        s.EMList[kBuffer].append(s.EMList[pen][m]);
        s.EDList[kBuffer].append(s.EDList[pen][d]);
        // Appended together with the two records, after the skips, so index i means the same
        // object in all three lists. m_select_id_str also holds skipped keys and cannot serve for
        // this.
        m_sourceKeys.append(key);
        // The records are buffered before the object is deleted, so the buffer holds its state
        // from before the cut.
        if (cut)
            deleteListedObject(e, pen, m, d, i + 1, n, t);
    }
}

bool ObjectClipboard::isEmpty(const DrawingEngine& e) const
{
    // Paste needs both records of an object, so one empty list is enough to count as empty.
    return e.store.EMList[kBuffer].isEmpty() || e.store.EDList[kBuffer].isEmpty();
}

QRect ObjectClipboard::groupRect(const DrawingEngine& e)
{
    const QVector<EventDetail>& eds = e.store.EDList[kBuffer];
    if (eds.isEmpty())
        return QRect();
    // Starts from the first rectangle, not from an empty one, which would pull the union towards
    // the origin.
    QRect r = eds.first().B;
    for (int i = 1; i < eds.size(); ++i) {
        const QRect& b = eds[i].B;
        r.setLeft(qMin(r.left(), b.left()));
        r.setTop(qMin(r.top(), b.top()));
        r.setRight(qMax(r.right(), b.right()));
        r.setBottom(qMax(r.bottom(), b.bottom()));
    }
    return r;
}

QPoint ObjectClipboard::centreOffset(const QRect& g, QSize window, double scale, int hs, int vs)
{
    // Window sizes and scroll values are divided by the scale to get page units. Window 1000 wide,
    // scale 2, scroll 100, group at x 100 and 200 wide: 250 - 100 + 50 - 100 = 100, which puts the
    // group's centre at 300, the middle of the visible 50 to 550.
    const int dx = int(window.width() / scale * 0.5 - g.width() / 2 + hs / scale - g.x());
    const int dy = int(window.height() / scale * 0.5 - g.height() / 2 + vs / scale - g.y());
    return QPoint(dx, dy);
}

QPoint ObjectClipboard::pointOffset(const QRect& g, QPoint windowPt, double scale, int hs, int vs)
{
    const QPoint p(int(windowPt.x() / scale + hs / scale), int(windowPt.y() / scale + vs / scale));
    return p - g.center();
}

ObjectClipboard::Pasted ObjectClipboard::paste(DrawingEngine& e, QPoint offset, const QString& noteKey)
{
    Pasted out;
    EventStore& s = e.store;
    const QVector<EventMaster> ems = s.EMList[kBuffer];
    const QVector<EventDetail> eds = s.EDList[kBuffer];
    const int n = qMin(ems.size(), eds.size());
    if (n == 0)
        return out;
    ++m_pasteCount;
    qDebug() << "PasteObject | paste count" << m_pasteCount;
    const int t = recordingTime(e);
    const double dx = offset.x(), dy = offset.y();
    for (int i = 0; i < n; ++i) {
        const int id = s.nextEventId(0);
        // Running out of ids ends the paste; objects already added stay and are counted in the
        // result.
        if (id < 0) {
            qWarning() << "PasteObject | no free event id left";
            break;
        }
        s.advanceEventId(0);

        EventMaster em = ems[i];
        em.EI = quint16(id);
        em.MP = t;
        em.NoteName = noteKey;
        em.Extra = QString();
        s.EMList[0].append(em);

        EventDetail ed = eds[i];
        ed.EI = quint16(id);
        // The S and E points are computed before M and C are shifted, so both pairs end at the
        // same place. Swapping the order would apply the offset twice to S and E.
        ed.SX = ed.MX + dx;
        ed.SY = ed.MY + dy;
        ed.EX = ed.CX + dx;
        ed.EY = ed.CY + dy;
        ed.MX += dx;
        ed.MY += dy;
        ed.CX += dx;
        ed.CY += dy;
        ed.B.translate(offset);
        ed.O = ed.B;
        ed.ContAG = ed.AG;
        ed.Erased = 0;
        // The state flags are reset so that the new object does not inherit erased, deleted or
        // modified marks from its source.
        ed.BD = 0;
        ed.Modified = 0;
        ed.Selected = 1;
        s.EDList[0].append(ed);
        e.InsertURList({}, {}, ukAdd, 0, em, ed, ErasePoint(), PreData(), i + 1, n, QPoint());
        ++out.count;

        if (em.KD == ekImage) {
            qDebug() << "paste | ekImage";
            out.image = true;
            out.lastImage = ed.B;
        } else if (em.KD == ekFree || em.KD == ekBrush) {
            // By the buffered object's own key: a skipped key must not shift
            // the points onto the next stroke.
            const QString src = m_sourceKeys.value(i);
            qDebug().noquote() << QStringLiteral("Paste : m_select_id_str[%1] : %2").arg(i).arg(src);
            const auto it = s.m_fpp_map.constFind(src);
            if (it == s.m_fpp_map.constEnd())
                continue;
            QVector<FP> pts = it.value();
            for (FP& p : pts) {
                p.EI = quint16(id);
                p.MP = t;
                p.SX = p.MX + dx;
                p.SY = p.MY + dy;
                p.MX += dx;
                p.MY += dy;
                s.FPList_New[0].append(p);
            }
            // Stored under the new object's key, where later moves and resizes look up its points.
            s.m_fpp_map.insert(EventStore::key(0, id), pts);
        }
    }
    return out;
}
