#include "drawing/UndoList.h"

#include "drawing/EventStore.h"
#include "drawing/Geometry.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace
{

bool isStroke(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

// Maps one axis from rectangle `from` into `to`. A zero extent of `from`
// leaves that axis alone instead of dividing by zero.
double mapAxis(double v, int fromPos, int fromLen, int toPos, int toLen)
{
    if (fromLen == 0)
        return v;
    return toPos + (v - fromPos) * double(toLen) / double(fromLen);
}

void mapStrokePoints(QVector<FP>& pts, const QRect& from, const QRect& to)
{
    for (FP& p : pts) {
        p.MX = mapAxis(p.MX, from.x(), from.width(), to.x(), to.width());
        p.MY = mapAxis(p.MY, from.y(), from.height(), to.y(), to.height());
    }
}

} // namespace

void UndoList::reset()
{
    m_URCur_Idx = 0;
    m_URGroup_Idx = 0;
    URList.clear();
}

void UndoList::clearTimeline()
{
    for (int i = 0; i < kPens; ++i) {
        EPList[i].clear();
        MPList[i].clear();
    }
}

void UndoList::InsertURList(const QVector<MultiSelData>& undo_datas, const QVector<MultiSelData>& redo_datas,
                            UndoRedoKind UK, int PenIdx, const EventMaster& em, const EventDetail& ed,
                            const ErasePoint& ep, const PreData& pd, int nGroup_CurIdx, int nGroup_Total,
                            QPoint fpp_add_val, const Context& ctx)
{
    qDebug() << "InsertURList | m_URGroup_Idx : " << m_URGroup_Idx;
    if (m_URGroup_Idx > kMaxGroups - 1 && !URList.isEmpty()) {
        const int h = std::min(URList.first().nGroup_Total, URList.size());
        URList.remove(0, h);
        m_URCur_Idx -= h;
        for (UndoRedo& ur : URList)
            --ur.GI;
        m_URGroup_Idx = kMaxGroups - 1;
    }
    if (!URList.isEmpty()) {
        if (m_URCur_Idx < 0) {
            URList.clear();
            m_URGroup_Idx = 0;
        } else {
            const int g = URList[m_URCur_Idx].GI;
            qDebug() << "m_URCur_Idx:" << m_URCur_Idx << "nCur_Group_Idx:" << g
                     << "m_URGroup_Idx:" << m_URGroup_Idx << "URList->size:" << URList.size();
            if (g < m_URGroup_Idx - 1) {
                int count = 0;
                for (const UndoRedo& ur : URList)
                    if (ur.GI > g)
                        ++count;
                URList.remove(m_URCur_Idx + 1, std::min(count, URList.size() - m_URCur_Idx - 1));
                m_URGroup_Idx = g + 1;
            }
        }
    }

    UndoRedo ur;
    ur.UK = UK;
    ur.NoteName = ctx.noteKey;
    ur.PenIdx = PenIdx;
    ur.GI = m_URGroup_Idx;
    ur.nGroup_CurIdx = nGroup_CurIdx;
    ur.nGroup_Total = nGroup_Total;
    ur.KD = PenIdx >= 0 ? ctx.penKind : 0;
    ur.MK = undoChangeKind(UK);
    ur.EK = ep.EK;
    ur.EI = ed.EI;
    ur.MX = ed.MX;
    ur.MY = ed.MY;
    ur.CX = ed.CX;
    ur.CY = ed.CY;
    ur.B = ed.B;
    ur.AG = ed.AG;
    ur.BD = ed.BD;
    ur.Modified = ed.Modified;
    ur.SD = em.SD;
    ur.pMX = pd.MX;
    ur.pMY = pd.MY;
    ur.pCX = pd.CX;
    ur.pCY = pd.CY;
    ur.pB = pd.B;
    ur.pAG = pd.AG;
    ur.fpp_MX = fpp_add_val.x();
    ur.fpp_MY = fpp_add_val.y();
    if (UK == ukRotateGrp || UK == ukResizeGrp) {
        ur.undo_datas = undo_datas;
        ur.redo_datas = redo_datas;
    }
    URList.append(ur);
    m_URCur_Idx = URList.size() - 1;
    if (nGroup_CurIdx == nGroup_Total)
        ++m_URGroup_Idx;
}

QRect UndoList::Group_Rect(const QRect& pre, const QRect& add, double angle)
{
    QPoint c[4] = {QPoint(add.x(), add.y()), QPoint(add.x() + add.width(), add.y()),
                   QPoint(add.x() + add.width(), add.y() + add.height()),
                   QPoint(add.x(), add.y() + add.height())};
    if (angle != 0.0) {
        const QPoint ctr = add.center();
        for (QPoint& p : c)
            p = Geometry::RotatePoint(p.x(), p.y(), angle, ctr.x(), ctr.y());
    }
    int minX = c[0].x(), maxX = c[0].x(), minY = c[0].y(), maxY = c[0].y();
    for (const QPoint& p : c) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    QRect r;
    const int x = std::min(minX, pre.x());
    const int y = std::min(minY, pre.y());
    r.setX(x);
    r.setY(y);
    r.setWidth(std::abs(x - std::max(maxX, pre.x() + pre.width())));
    r.setHeight(std::abs(y - std::max(maxY, pre.y() + pre.height())));
    return r;
}

QRect UndoList::groupRectFor(const QRect& r, float angle, int pos, int n)
{
    const QRect none(-1, -1, -1, -1);
    if (n <= 1)
        return none;
    if (pos == 1) {
        m_group_rect = Group_Rect(r, r, angle);
        return none;
    }
    m_group_rect = Group_Rect(m_group_rect, r, angle);
    return pos == n ? m_group_rect : none;
}

void UndoList::UR_Update_fpp(EventStore& store, const UndoRedo& ur, const EventMaster& em, bool bUndo)
{
    const QString key = objectKey(ur.PenIdx, ur.EI);
    if (!isStroke(em.KD))
        return;
    auto it = store.m_fpp_map.find(key);
    if (it == store.m_fpp_map.end())
        return;
    const int s = bUndo ? -1 : 1;
    QVector<FP> pts = it.value();
    for (FP& p : pts) {
        p.MX = int(p.MX) + s * ur.fpp_MX;
        p.MY = int(p.MY) + s * ur.fpp_MY;
    }
    store.m_fpp_map.remove(key);
    store.m_fpp_map.insert(key, pts);
}

void UndoList::applyGroup(EventStore& store, const QVector<MultiSelData>& datas)
{
    for (const MultiSelData& d : datas) {
        const int dash = d.key.indexOf(QLatin1Char('-'));
        bool okP = false, okE = false;
        const int p = d.key.left(dash).toInt(&okP);
        const int e = d.key.mid(dash + 1).toInt(&okE);
        if (dash < 0 || !okP || !okE || p < 0 || p >= kPens)
            continue;
        EventDetail* ed = store.findED(p, e);
        if (!ed)
            continue;
        auto copyGeometry = [&] {
            ed->B = d.ed.B;
            ed->AG = d.ed.AG;
            ed->MX = d.ed.MX;
            ed->MY = d.ed.MY;
            ed->CX = d.ed.CX;
            ed->CY = d.ed.CY;
        };
        if (!isStroke(d.em.KD)) {
            copyGeometry();
            continue;
        }
        if (!store.m_fpp_map.contains(d.key))
            continue;
        copyGeometry();
        store.storeStrokePoints(p, e, d.key, d.fpp_datas);
    }
}

void UndoList::applySingle(EventStore& store, const UndoRedo& ur, bool undo, int pos, int n,
                           const Timeline& tl)
{
    const int p = ur.PenIdx;
    EventDetail* ed = store.findED(p, ur.EI);
    EventMaster* em = ed ? store.findEM(p, ur.EI) : nullptr;
    if (!ed || !em) {
        qDebug() << "UndoList | object not found, skipped | key :" << objectKey(p, ur.EI);
        return;
    }
    const int mk = ur.nGroup_Total == 1 ? 0 : 2;

    auto erase = [&](int eraseKind) {
        if (!ed->BD) {
            ed->BD = 1;
            ed->Erased = 1;
        }
        if (tl.recording) {
            ErasePoint e;
            e.EI = ur.EI;
            e.MP = tl.t;
            e.EK = eraseKind;
            e.B = ed->B;
            e.AG = ed->AG;
            e.GI = pos;
            e.GT = n;
            e.GroupRect = groupRectFor(ed->B, ed->AG, pos, n);
            EPList[p].append(e);
        }
    };
    // The record of a change made while recording, as the object now stands.
    auto modifyPoint = [&](const QRect& P, float PG, const QRect& groupRect) {
        ModifyPoint m;
        m.EI = ur.EI;
        m.MP = tl.t;
        m.KD = em->KD;
        m.MK = mk;
        m.MX = ed->MX;
        m.MY = ed->MY;
        m.CX = ed->CX;
        m.CY = ed->CY;
        m.B = ed->B;
        m.SD = em->SD;
        m.AG = ed->AG;
        m.P = P;
        m.PG = PG;
        m.GI = pos;
        m.GT = n;
        m.GroupRect = groupRect;
        MPList[p].append(m);
        ed->Modified = 1;
    };
    auto reappear = [&] {
        ed->BD = 0;
        if (tl.recording)
            modifyPoint(QRect(-1, -1, -1, -1), -1.0f, QRect(-1, -1, -1, -1));
    };

    const bool addLike = (ur.UK == ukAdd) == undo; // undo of an add, or redo of a delete
    if (ur.UK == ukAdd || ur.UK == ukDelete) {
        if (addLike)
            erase(undo ? mk : ur.EK);
        else
            reappear();
        return;
    }
    if (ur.UK != ukResize && ur.UK != ukMove && ur.UK != ukRotate)
        return;

    const QRect targetB = undo ? ur.pB : ur.B;
    ed->MX = undo ? ur.pMX : ur.MX;
    ed->MY = undo ? ur.pMY : ur.MY;
    ed->CX = undo ? ur.pCX : ur.CX;
    ed->CY = undo ? ur.pCY : ur.CY;
    ed->B = targetB;
    ed->AG = undo ? ur.pAG : ur.AG;
    if (isStroke(em->KD)) {
        const QString key = objectKey(p, ur.EI);
        if (ur.UK == ukResize) {
            auto it = store.m_fpp_map.find(key);
            if (it != store.m_fpp_map.end()) {
                QVector<FP> pts = it.value();
                mapStrokePoints(pts, undo ? ur.B : ur.pB, targetB);
                store.m_fpp_map.remove(key);
                store.m_fpp_map.insert(key, pts);
            }
        } else {
            UR_Update_fpp(store, ur, *em, undo);
        }
    }
    if (tl.recording) {
        const QRect P = undo ? ur.B : ur.pB;
        const float PG = undo ? ur.AG : ur.pAG;
        modifyPoint(P, PG, groupRectFor(P, PG, pos, n));
    }
}

bool UndoList::undo(EventStore& store, const Timeline& tl)
{
    if (m_URCur_Idx < 0 || URList.isEmpty())
        return false;
    const int n = URList[m_URCur_Idx].nGroup_Total;
    for (int i = 0; i < n && m_URCur_Idx >= 0; ++i) {
        const UndoRedo& ur = URList[m_URCur_Idx];
        if (ur.UK == ukRotateGrp || ur.UK == ukResizeGrp) {
            qDebug() << (ur.UK == ukRotateGrp ? "OptUndo | ukRotateGrp | " : "OptUndo | ukResizeGrp | ")
                     << ur.undo_datas.size();
            applyGroup(store, ur.undo_datas);
        } else {
            applySingle(store, ur, true, i + 1, n, tl);
        }
        --m_URCur_Idx;
    }
    return true;
}

bool UndoList::redo(EventStore& store, const Timeline& tl)
{
    if (URList.isEmpty() || m_URCur_Idx + 1 >= URList.size() ||
        URList[m_URCur_Idx + 1].GI > m_URGroup_Idx - 1)
        return false;
    const int n = URList[m_URCur_Idx + 1].nGroup_Total;
    for (int i = 0; i < n && m_URCur_Idx + 1 < URList.size(); ++i) {
        ++m_URCur_Idx;
        const UndoRedo& ur = URList[m_URCur_Idx];
        if (ur.UK == ukRotateGrp || ur.UK == ukResizeGrp) {
            qDebug() << (ur.UK == ukRotateGrp ? "OptRedo | ukRotateGrp | " : "OptRedo | ukResizeGrp | ")
                     << ur.redo_datas.size();
            applyGroup(store, ur.redo_datas);
        } else {
            applySingle(store, ur, false, i + 1, n, tl);
        }
    }
    return true;
}
