/*
 * Keeps the list of selected keys in step with the Selected flags in the store, works out the
 * frame round the objects, and records deletions. Keys are looked up again at each use, and one
 * whose records are gone is passed over. select() and clear() change the list, computeFrame()
 * derives the view rectangle from it, and pressPolygon() and contains() test against that
 * rectangle. The erasing functions write the undo entry and, while recording, the timeline record
 * before they flag the object as erased.
 */
#include "pages/objects/ObjectSelection.h"

#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "drawing/FigureGeometry.h"

#include <QDebug>
#include <algorithm>

using namespace ObjectGeometry;

void ObjectSelection::clear(EventStore& store)
{
    qDebug() << "call SelectListClear()";
    for (const QString& key : m_select_list) {
        int pen = 0, ei = 0;
        if (!parseKey(store, key, pen, ei))
            continue;
        if (findEM(store, pen, ei) < 0)
            continue;
        const int d = findED(store, pen, ei);
        if (d >= 0)
            store.EDList[pen][d].Selected = 0;
    }
    if (!m_select_list.isEmpty()) {
        m_select_list.clear();
        groupRotated = false;
        m_multisel_preAngle = 0;
    }
    // selectedEM, m_sel_angle and the corner arrays keep their last values here; the next select()
    // overwrites them.
    m_selected_boundary = QRect(0, 0, 0, 0);
}

// Called once per hit, so after several calls selectedEM, the angle and the corners describe the
// last object. The indices in o are used unchecked and must be valid in this store; a key is not
// checked for being listed already.
void ObjectSelection::select(EventStore& store, const ObjectRef& o)
{
    EventDetail& ed = store.EDList[o.pen][o.ed];
    ed.Selected = 1;
    m_select_list.append(o.key);
    selectedEM = store.EMList[o.pen][o.em];
    m_sel_angle = ed.AG;
    outerCorners(ed.B, m_obj_before_pt);
    outerCorners(ed.B, m_obj_after_pt);
}

bool ObjectSelection::computeFrame(const EventStore& store, const ViewMap& map)
{
    if (m_select_list.isEmpty()) {
        qDebug() << "=== DrawSelectObjectArea | m_select_list.size() == 0 ===";
        return false;
    }
    int margin = 3;
    QPainterPath path;
    // The extremes start reversed, so that the first corner between 0 and 10000 replaces them.
    // They are used for the box of a group alone.
    double minX = 10000.0, minY = 10000.0, maxX = -1.0, maxY = -1.0;
    bool lastIsStroke = false;
    bool any = false;
    for (const QString& key : m_select_list) {
        int pen = 0, ei = 0;
        if (!parseKey(store, key, pen, ei))
            continue;
        selPen = pen;
        const int m = findEM(store, pen, ei);
        const int d = findED(store, pen, ei);
        if (m < 0 || d < 0)
            continue;
        any = true;
        const EventMaster& em = store.EMList[pen][m];
        const EventDetail& ed = store.EDList[pen][d];
        // The frame stands at least 3 pixels off the box, more for a thick pen: PW 8 gives a
        // margin of 8.
        margin = std::max(margin, int(ed.PW));
        lastIsStroke = isStroke(em.KD);
        // A stroke enters the path point by point, already in view pixels, while a figure enters
        // it in page units. That is why the box of a lone figure is mapped and scaled below and
        // that of a lone stroke is taken as it is.
        if (lastIsStroke) {
            const auto it = store.m_fpp_map.constFind(key);
            if (it != store.m_fpp_map.constEnd() && !it->isEmpty()) {
                path.moveTo(map.toView(it->first().MX, it->first().MY));
                for (int k = 1; k < it->size(); ++k)
                    path.lineTo(map.toView(it->at(k).MX, it->at(k).MY));
            }
        } else {
            FigureGeometry::BuildFigurePath(em.KD, QPointF(ed.MX, ed.MY), QPointF(ed.CX, ed.CY), path, 0,
                                            1.0);
        }
        // Each bound rectangle is turned by its object's own angle first, so the group's box also
        // encloses corners that stick out after a turn.
        for (const QPoint& c : rotated(corners(ed.B), ed.AG, ed.B.center())) {
            minX = std::min(minX, double(c.x()));
            minY = std::min(minY, double(c.y()));
            maxX = std::max(maxX, double(c.x()));
            maxY = std::max(maxY, double(c.y()));
        }
    }
    // Keys were listed but none could be resolved; the previous boundary stays untouched.
    if (!any)
        return false;

    QRectF box;
    if (m_select_list.size() >= 2) {
        box = QRectF(map.toView(minX, minY), map.toView(maxX, maxY));
    } else if (lastIsStroke) {
        box = path.boundingRect();
    } else {
        const QRectF b = path.boundingRect();
        box = QRectF(map.toView(b.x(), b.y()), QSizeF(b.width() * map.scale, b.height() * map.scale));
    }
    // setCoords() takes inclusive edges: a box from 10 with width 20 and margin 3 gives left 7 and
    // right 33, so the QRect is 27 wide.
    m_selected_boundary.setCoords(int(box.left()) - margin, int(box.top()) - margin,
                                  int(box.left() + box.width()) + margin,
                                  int(box.top() + box.height()) + margin);
    qDebug() << "DrawSelectObjectArea | m_selected_boundary : " << m_selected_boundary
             << " | cpt : " << m_selected_boundary.center();

    const QRect& frame =
        groupRotated && m_select_list.size() >= 2 ? m_multisel_rotate_rt : m_selected_boundary;
    // An unturned group starts its next rotation from the fresh boundary at 0 degrees. A turned
    // one keeps its rectangle and angle, because the boundary computed above is upright.
    if (m_select_list.size() >= 2 && !groupRotated) {
        m_multisel_rotate_rt = m_selected_boundary;
        m_apply_degree = 0.0;
    }
    if (m_select_list.size() >= 2) {
        // rotateStep() and rotateUp() take a group's centre from these corners.
        const QVector<QPoint> c = corners(frame);
        std::copy(c.begin(), c.end(), m_frame_corner_pts);
    }
    framePolygon = QPolygon(corners(m_selected_boundary));
    return true;
}

QPolygon ObjectSelection::pressPolygon() const
{
    const bool group = groupRotated && m_select_list.size() >= 2;
    const QRect frame = group ? m_multisel_rotate_rt : m_selected_boundary;
    // A turned group uses the group's angle, an unturned group 0, and a single object its own
    // angle.
    const double angle = group ? float(m_apply_degree) : (m_select_list.size() > 1 ? 0.0 : m_sel_angle);
    return QPolygon(rotated(corners(frame), angle, frame.center()));
}

bool ObjectSelection::contains(QPoint pt) const
{
    if (m_select_list.isEmpty())
        return false;
    QVector<QPoint> c = corners(m_selected_boundary);
    if (m_select_list.size() == 1 && m_sel_angle != 0)
        c = rotated(c, m_sel_angle, m_selected_boundary.center());
    c.append(c.first());
    const bool in = QPolygon(c).containsPoint(pt, Qt::OddEvenFill);
    if (in)
        qDebug() << "=> IsPointInBoundaryArea | sel obj boundary | IN";
    return in;
}

// Gives one item per detail record with the key's index, so a key can yield several items, or none
// when its master record is missing.
QVector<SelectListItem> ObjectSelection::items(const EventStore& store, const QStringList& keys)
{
    qDebug() << "call GetEmEdFromSelectList | sel_list : " << keys;
    QVector<SelectListItem> out;
    for (const QString& key : keys) {
        int pen = 0, ei = 0;
        if (!parseKey(store, key, pen, ei))
            continue;
        const int m = findEM(store, pen, ei);
        if (m < 0)
            continue;
        for (const EventDetail& ed : store.EDList[pen])
            if (ed.EI == ei)
                out.append(SelectListItem{key, store.EMList[pen][m], ed});
    }
    return out;
}

// Must be called with pos running from 1 to n in order, since groupRectStep() builds on the call
// before.
void deleteListedObject(DrawingEngine& e, int pen, int m, int d, int pos, int n, int t)
{
    EventDetail& ed = e.store.EDList[pen][d];
    ErasePoint ep;
    ep.EI = ed.EI;
    ep.MP = t;
    ep.EK = n != 1 ? 2 : 0;
    ep.B = ed.B;
    ep.AG = ed.AG;
    ep.GI = pos;
    ep.GT = n;
    ep.GroupRect = groupRectStep(e, ed.B, ed.AG, pos, n);
    e.InsertURList({}, {}, ukDelete, pen, e.store.EMList[pen][m], ed, ep, PreData(), pos, n, QPoint());
    if (!ed.BD) {
        if (t >= 0)
            e.undo.EPList[pen].append(ep);
        ed.BD = 1;
        ed.Erased = 1;
    }
}

int recordingTime(const DrawingEngine& e)
{
    return e.recordingClock();
}

// Builds the rectangle in e.undo.m_group_rect over n calls: pos 1 starts it from r, later calls
// extend the stored one, and the call with pos == n returns it. With n = 3, calls 1 and 2 return
// the (-1, -1, -1, -1) rectangle and call 3 the group's. The calls of two groups must not be
// mixed, as they share the stored rectangle.
QRect groupRectStep(DrawingEngine& e, const QRect& r, float angle, int pos, int n)
{
    const QRect none(-1, -1, -1, -1);
    if (n <= 1)
        return none;
    e.undo.m_group_rect = UndoList::Group_Rect(pos == 1 ? r : e.undo.m_group_rect, r, angle);
    return pos == n ? e.undo.m_group_rect : none;
}

void eraseObject(DrawingEngine& e, const ObjectRef& o, int k, int n, int eraseKind, int t)
{
    e.markModified();
    EventMaster& em = e.store.EMList[o.pen][o.em];
    EventDetail& ed = e.store.EDList[o.pen][o.ed];
    ErasePoint ep;
    ep.EI = ed.EI;
    ep.MP = t;
    ep.EK = eraseKind;
    ep.B = ed.B;
    ep.AG = ed.AG;
    ep.GI = k;
    ep.GT = n;
    ep.GroupRect = groupRectStep(e, ed.B, ed.AG, k, n);
    // Inserted while ed still has its old flags; setting Erased and BD first would hand over an
    // object already marked as deleted.
    e.InsertURList({}, {}, ukDelete, o.pen, em, ed, ep, PreData(), k, n, QPoint());
    if (t >= 0)
        e.undo.EPList[o.pen].append(ep);
    ed.Erased = 1;
    ed.BD = 1;
}
