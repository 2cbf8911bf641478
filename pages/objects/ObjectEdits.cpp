/*
 * Writes finished moves, resizes and rotations of selected objects into the event store. Each
 * commit finds the records by key, keeps the old values, changes the detail record and, for
 * strokes, the point list, then records the change for undo. If recordingTime gives a value of
 * zero or more, a modify point is added as well. Moves and single edits insert an undo entry per
 * object, while group resize and rotate gather before and after snapshots into one entry. The
 * selection supplies the keys and some of the geometry, and gets updated frame data back.
 */
#include "pages/objects/ObjectEdits.h"

#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"

#include <QDebug>
#include <QTransform>

using namespace ObjectGeometry;

namespace ObjectEdits
{

namespace
{

// Must be taken before the record is changed; the undo entry and the modify point both get their
// old values from it.
PreData preOf(const EventDetail& ed)
{
    PreData pd;
    pd.MX = ed.MX;
    pd.MY = ed.MY;
    pd.CX = ed.CX;
    pd.CY = ed.CY;
    pd.B = ed.B;
    pd.AG = ed.AG;
    return pd;
}

// Called after the edit: the new geometry is read from ed and the old rectangle and angle from
// pre. pos counts from 1 within a group of n. The Modified flag is set here, so it stays untouched
// when no recording time is available.
void appendModify(DrawingEngine& e, int pen, const EventMaster& em, EventDetail& ed, int t, int mk,
                  const PreData& pre, int pos, int n)
{
    ModifyPoint m;
    m.EI = ed.EI;
    m.MP = t;
    m.KD = em.KD;
    m.MK = mk;
    m.MX = ed.MX;
    m.MY = ed.MY;
    m.CX = ed.CX;
    m.CY = ed.CY;
    m.B = ed.B;
    m.SD = em.SD;
    m.AG = ed.AG;
    m.P = pre.B;
    m.PG = pre.AG;
    m.GI = pos;
    m.GT = n;
    m.GroupRect = groupRectStep(e, pre.B, pre.AG, pos, n);
    e.undo.MPList[pen].append(m);
    ed.Modified = 1;
}

// Objects a resize leaves alone: deleted, of another note, or a stroke without points.
bool leftOut(const DrawingEngine& e, const EventMaster& em, const EventDetail& ed, const QString& key)
{
    return ed.BD || em.NoteName != e.noteKey || (isStroke(em.KD) && !e.store.m_fpp_map.contains(key));
}

// Group edits take two of these per object, one from the old record and points and one from the
// new, for the undo and redo lists.
MultiSelData snapshot(const EventMaster& em, const EventDetail& ed, const QString& key,
                      const QVector<FP>& pts)
{
    MultiSelData d;
    d.em = em;
    d.ed = ed;
    d.key = key;
    d.fpp_datas = pts;
    return d;
}

QPointF mapPoint(const QTransform& t, double x, double y)
{
    return t.map(QPointF(x, y));
}

} // namespace

double scaleAxis(double v, int fromPos, int fromLen, int toPos, int toLen)
{
    // Without an extent there is no ratio, so the value stays. Otherwise its relative place is
    // kept: v 30 in a span from 10 with length 40, mapped to a span from 20 with length 80, gives
    // 20 + 20 * 80 / 40 = 60.
    if (fromLen == 0)
        return v;
    return toPos + (v - fromPos) * double(toLen) / double(fromLen);
}

void commitMove(DrawingEngine& e, ObjectSelection& sel, double dxs, double dys)
{
    const int t = recordingTime(e);
    const int n = sel.size();
    for (int k = 0; k < n; ++k) {
        const QString& key = sel.m_select_list[k];
        int pen = 0, ei = 0;
        if (!parseKey(e.store, key, pen, ei))
            continue;
        const int m = findEM(e.store, pen, ei);
        const int d = findED(e.store, pen, ei);
        if (m < 0 || d < 0)
            continue;
        const EventMaster& em = e.store.EMList[pen][m];
        // A reference into the store, so the edits below take effect at once; pre is a separate
        // copy of the old values.
        EventDetail& ed = e.store.EDList[pen][d];
        const PreData pre = preOf(ed);

        if (isStroke(em.KD)) {
            // The points are changed in a local copy and handed back through storeStrokePoints;
            // the map is not edited in place.
            QVector<FP> pts = e.store.m_fpp_map.value(key);
            for (FP& p : pts) {
                p.MX += dxs;
                p.MY += dys;
            }
            e.store.storeStrokePoints(pen, ei, key, pts);
        } else {
            ed.MX += dxs;
            ed.MY += dys;
            ed.CX += dxs;
            ed.CY += dys;
        }
        QPoint c[4];
        outerCorners(ed.B, c);
        // Overwritten for each object, so after a group move these corners describe the last
        // object handled.
        for (int j = 0; j < 4; ++j) {
            sel.m_obj_before_pt[j] = c[j];
            sel.m_obj_after_pt[j] = QPoint(int(c[j].x() + dxs), int(c[j].y() + dys));
        }
        // The rectangle has whole coordinates and drops the fraction, while points keep it: x 10
        // moved by 2.7 becomes 12 here but 12.7 in a point. Width and height are passed on
        // unchanged, so repeated moves cannot alter the size.
        ed.B = QRect(int(ed.B.x() + dxs), int(ed.B.y() + dys), ed.B.width(), ed.B.height());
        if (t >= 0)
            appendModify(e, pen, em, ed, t, n > 1 ? 2 : 0, pre, k + 1, n);
        // Runs with or without a recording time, so the move can be undone either way. k + 1 of n
        // ties the entries of one move together; skipped keys still count in n.
        e.InsertURList({}, {}, ukMove, pen, em, ed, ErasePoint(), pre, k + 1, n, QPoint(int(dxs), int(dys)));
    }
}

// Needs the new corners in m_obj_after_pt and the selected object in selectedEM before the call.
// False means that nothing was stored: not exactly one object, a record that was not found, or an
// object that leftOut excludes.
bool commitResizeSingle(DrawingEngine& e, ObjectSelection& sel)
{
    if (sel.size() != 1)
        return false;
    qDebug() << "ResizeObject_Up_Update | m_select_list.size() == 1 | Process Data~";
    int pen = 0, ei = 0;
    if (!parseKey(e.store, sel.m_select_list[0], pen, ei))
        return false;
    const int m = findEM(e.store, pen, sel.selectedEM.EI);
    const int d = m < 0 ? -1 : findED(e.store, pen, e.store.EMList[pen][m].EI);
    if (m < 0 || d < 0)
        return false;
    const EventMaster& em = e.store.EMList[pen][m];
    EventDetail& ed = e.store.EDList[pen][d];
    const QString key = objectKey(pen, em.EI);
    if (leftOut(e, em, ed, key))
        return false;

    const PreData pre = preOf(ed);
    const QRect b0 = ed.B;
    const QPoint* p = sel.m_obj_after_pt;
    // Corner 0 gives the top left, corner 1 the right edge and corner 3 the bottom. Corners
    // dragged past each other give a zero size, not a negative one: left 20 and right 100 make 80,
    // left 100 and right 20 make 0.
    const QRect b(p[0].x(), p[0].y(), std::max(0, p[1].x() - p[0].x()), std::max(0, p[3].y() - p[0].y()));
    auto sx = [&](double x) { return scaleAxis(x, b0.x(), b0.width(), b.x(), b.width()); };
    auto sy = [&](double y) { return scaleAxis(y, b0.y(), b0.height(), b.y(), b.height()); };
    if (isStroke(em.KD)) {
        QVector<FP> pts = e.store.m_fpp_map.value(key);
        for (FP& fp : pts) {
            fp.MX = sx(fp.MX);
            fp.MY = sy(fp.MY);
        }
        e.store.storeStrokePoints(pen, em.EI, key, pts);
    } else {
        // A zero extent keeps that axis: a flat figure stays where it is
        // instead of dividing by zero.
        ed.MX = sx(ed.MX);
        ed.CX = sx(ed.CX);
        ed.MY = sy(ed.MY);
        ed.CY = sy(ed.CY);
    }
    ed.B = b;
    const int t = recordingTime(e);
    if (t >= 0)
        appendModify(e, pen, em, ed, t, 0, pre, 1, 1);
    e.InsertURList({}, {}, ukResize, pen, em, ed, ErasePoint(), pre, 1, 1, QPoint());
    return true;
}

// Takes g by value because its sizes are converted in place; the caller's copy keeps the window
// values.
void commitResizeGroup(DrawingEngine& e, ObjectSelection& sel, GroupResize g)
{
    QPointF a = g.pts[0];
    qDebug() << "ResizeObject_Up_Update | m_select_list.size() > 1 | Process Data~ | scale_pt : " << a;
    const double scale = e.view.scale;
    // Above scale 1 the anchor and the sizes go from window to page units: x 300 with scroll 100
    // at scale 2 becomes 200. At scale 1 or below they are used as they come.
    if (scale > 1.0) {
        const QPoint s = e.scrollValues();
        a = QPointF(int((a.x() + s.x()) / scale), int((a.y() + s.y()) / scale));
        g.oldSize = QSizeF(float(g.oldSize.width() / scale), float(g.oldSize.height() / scale));
        g.newSize = QSizeF(float(g.newSize.width() / scale), float(g.newSize.height() / scale));
    }
    // A group without width or height keeps a factor of 1 on that axis, which avoids a division by
    // zero.
    const float sx = g.oldSize.width() != 0 ? float(g.newSize.width()) / float(g.oldSize.width()) : 1.f;
    const float sy = g.oldSize.height() != 0 ? float(g.newSize.height()) / float(g.oldSize.height()) : 1.f;
    auto about = [&](double fx, double fy) {
        // Qt applies the last call first: the anchor goes to the origin, the scale acts, and the
        // anchor goes back. With the anchor at x 100 and a factor of 2, x 150 becomes 200 and the
        // anchor itself stays.
        return QTransform().translate(a.x(), a.y()).scale(fx, fy).translate(-a.x(), -a.y());
    };
    const QTransform S = about(sx, sy), Sx = about(sx, 1), Sy = about(1, sy);

    const QVector<SelectListItem> items = ObjectSelection::items(e.store, sel.m_select_list);
    QVector<MultiSelData> undoData, redoData;
    const int t = recordingTime(e);
    const int n = items.size();
    for (int k = 0; k < n; ++k) {
        const SelectListItem& it = items[k];
        int pen = 0, ei = 0;
        if (!parseKey(e.store, it.key, pen, ei))
            continue;
        const int d = findED(e.store, pen, ei);
        if (d < 0)
            continue;
        EventDetail& ed = e.store.EDList[pen][d];
        if (leftOut(e, it.em, ed, it.key))
            continue;
        const EventDetail old = ed;
        const PreData pre = preOf(ed);
        QTransform T = S;
        if (isLine(it.em.KD))
            T = old.MX == old.CX ? Sy : (old.MY == old.CY ? Sx : S);
        ed.B = T.mapRect(ed.B);
        const QPointF m = mapPoint(T, ed.MX, ed.MY), c = mapPoint(T, ed.CX, ed.CY);
        ed.MX = m.x();
        ed.MY = m.y();
        ed.CX = c.x();
        ed.CY = c.y();
        QVector<FP> before, after;
        if (isStroke(it.em.KD)) {
            qDebug() << "ResizeObject_Up_Update | m_select_list.size() > 1 | ekFree or ekBrush | oriStr : "
                     << it.key << " | old_ed_rt:" << old.B << " | new_ed_rt:" << ed.B;
            before = e.store.m_fpp_map.value(it.key);
            after = before;
            for (FP& fp : after) {
                const QPointF q = mapPoint(S, fp.MX, fp.MY);
                fp.MX = q.x();
                fp.MY = q.y();
            }
            e.store.storeStrokePoints(pen, ei, it.key, after);
        }
        if (t >= 0)
            appendModify(e, pen, it.em, ed, t, 2, pre, k + 1, n);
        undoData.append(snapshot(it.em, old, it.key, before));
        redoData.append(snapshot(it.em, ed, it.key, after));
    }
    // One entry for the whole group, made after the loop. The pen of -1 and the empty records go
    // with it because the real data is in the two lists.
    e.InsertURList(undoData, redoData, ukResizeGrp, -1, EventMaster(), EventDetail(), ErasePoint(), PreData(),
                   1, 1, QPoint());

    if (sel.groupRotated) {
        QSizeF sz = g.newSize;
        // The size was divided by the scale above, so it is multiplied back for the frame;
        // afterCentre was never converted. Centre (200, 100) and size 100 x 40 give 150 to 250 by
        // 80 to 120, widened by 3 on each side.
        if (scale > 1.0)
            sz *= scale;
        const QPointF c = g.afterCentre;
        const double w2 = float(sz.width()) / 2.f, h2 = float(sz.height()) / 2.f;
        sel.m_multisel_rotate_rt = QRectF(QPointF(c.x() - w2, c.y() - h2), QPointF(c.x() + w2, c.y() + h2))
                                       .adjusted(-3, -3, 3, 3)
                                       .toRect();
        qDebug() << "ResizeObject_Up_Update | size > 1 |  m_multisel_rotate_rt : "
                 << sel.m_multisel_rotate_rt;
    }
    qDebug() << "ResizeObject_Up_Update | m_select_list.size() > 1 | Process Data~ DONE";
}

bool commitRotateSingle(DrawingEngine& e, ObjectSelection& sel, double angle)
{
    if (sel.size() != 1)
        return false;
    int pen = 0, ei = 0;
    if (!parseKey(e.store, sel.m_select_list[0], pen, ei))
        return false;
    qDebug() << "RotateObject_Up | D : " << angle;
    // The snapped angle is stored in the selection before the records are looked up, so it changes
    // even when the function returns false later.
    sel.m_apply_degree = snapAngle(angle);
    sel.m_sel_angle = float(sel.m_apply_degree);
    const int m = findEM(e.store, pen, sel.selectedEM.EI);
    const int d = m < 0 ? -1 : findED(e.store, pen, e.store.EMList[pen][m].EI);
    if (m < 0 || d < 0)
        return false;
    const EventMaster& em = e.store.EMList[pen][m];
    EventDetail& ed = e.store.EDList[pen][d];
    // An unchanged angle leaves no undo entry. The angle is absolute and replaces the old one;
    // points and rectangle are left alone.
    if (ed.AG == sel.m_sel_angle)
        return false;
    const PreData pre = preOf(ed);
    ed.AG = sel.m_sel_angle;
    const int t = recordingTime(e);
    if (t >= 0)
        appendModify(e, pen, em, ed, t, 0, pre, 1, 1);
    e.InsertURList({}, {}, ukRotate, pen, em, ed, ErasePoint(), pre, 1, 1, QPoint());
    return true;
}

void commitRotateGroup(DrawingEngine& e, ObjectSelection& sel, QPointF cp)
{
    const double apply = snapAngle(sel.m_apply_degree);
    sel.m_apply_degree = apply;
    qDebug() << "====> RotateObject_Up | size > 1 | apply_degree :  " << apply;
    // Folds a full turn to 0, so that 360 and 0 are not stored as two different angles.
    auto wrapTurn = [](double a) {
        a = wrapAngle(a);
        return a == 360 ? 0.0 : a;
    };
    const QVector<SelectListItem> items = ObjectSelection::items(e.store, sel.m_select_list);
    QVector<MultiSelData> undoData, redoData;
    const int t = recordingTime(e);
    const int n = items.size();
    for (int k = 0; k < n; ++k) {
        const SelectListItem& it = items[k];
        // The group angle is absolute, so the turn is its difference from the angle before the
        // drag: 90 now and 30 before turn the objects by 60, and an object at 20 ends at 80.
        const double turn = wrapTurn(apply - sel.m_multisel_preAngle);
        const QPointF oc = it.ed.B.center();
        const QPointF nc = iUtil::RotatePointF(oc, turn, cp);
        // The object is shifted as a whole by the distance its centre travels; its own tilt goes
        // into AG, so stroke points are moved but not rotated.
        const float xoff = float(nc.x() - oc.x()), yoff = float(nc.y() - oc.y());
        const float newAngle = float(wrapTurn(double(it.ed.AG) + apply - sel.m_multisel_preAngle));
        qDebug() << QString(
                        "RotateObject_Up | size > 1 | oriStr : %1 | oriED.Angle:%2 | new_angle:%3 | xoff:%4 "
                        "| yoff:%5")
                        .arg(it.key)
                        .arg(double(it.ed.AG), 0, 'g', -1)
                        .arg(double(newAngle), 0, 'g', -1)
                        .arg(double(xoff), 0, 'g', -1)
                        .arg(double(yoff), 0, 'g', -1);
        int pen = 0, ei = 0;
        const int d = parseKey(e.store, it.key, pen, ei) ? findED(e.store, pen, ei) : -1;
        if (d < 0) {
            qDebug() << "ERROR | RotateObject_Up | Invalid ED~";
            continue;
        }
        EventDetail& ed = e.store.EDList[pen][d];
        const bool stroke = isStroke(it.em.KD);
        // Checked before the first change, so a stroke without points is left entirely as it was.
        if (stroke && !e.store.m_fpp_map.contains(it.key))
            continue;
        const EventDetail old = ed;
        const PreData pre = preOf(ed);
        // The whole-number rectangle drops the fraction of the shift, which the M and C points
        // keep.
        ed.B.translate(int(xoff), int(yoff));
        ed.AG = newAngle;
        ed.MX += xoff;
        ed.CX += xoff;
        ed.MY += yoff;
        ed.CY += yoff;
        QVector<FP> before, after;
        if (stroke) {
            before = e.store.m_fpp_map.value(it.key);
            after = before;
            for (FP& fp : after) {
                fp.MX += xoff;
                fp.MY += yoff;
            }
            e.store.storeStrokePoints(pen, ei, it.key, after);
        }
        if (t >= 0)
            appendModify(e, pen, it.em, ed, t, 2, pre, k + 1, n);
        undoData.append(snapshot(it.em, old, it.key, before));
        redoData.append(snapshot(it.em, ed, it.key, after));
    }
    e.InsertURList(undoData, redoData, ukRotateGrp, -1, EventMaster(), EventDetail(), ErasePoint(), PreData(),
                   1, 1, QPoint());
    sel.m_multisel_rotate_rt = QRect(sel.m_frame_corner_pts[0], sel.m_frame_corner_pts[2]);
    // Makes a later commitResizeGroup recompute the rotated frame's rectangle.
    sel.groupRotated = true;
}

} // namespace ObjectEdits
