/*
 * Decides which objects a click, a dragged rectangle, a lasso or an eraser step takes, by
 * comparing shapes in view pixels. The four searches walk liveObjects and reach each mark and data
 * record through the indices in ObjectRef, so results hold only while those lists keep their
 * order. Strokes are tested by their stored points, which strokePointInView turns with the object.
 * Figures are built unturned, and the point, area, lasso or trace is turned back by the object's
 * angle instead.
 */
#include "pages/objects/ObjectFinder.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/EventStore.h"
#include "drawing/FigureGeometry.h"

#include <QPolygon>
#include <cmath>
#include <cstdlib>

using namespace ObjectGeometry;

namespace
{

QPolygonF toPolygonF(const QVector<QPoint>& pts)
{
    QPolygonF poly;
    for (const QPoint& p : pts)
        poly << QPointF(p);
    return poly;
}

QPainterPath polygonPath(const QPolygon& poly)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(poly));
    path.closeSubpath();
    return path;
}

// The path with every element turned about centre, the way points are turned
// elsewhere (integer results).
QPainterPath rotatedPath(const QPainterPath& src, double angle, QPoint centre)
{
    QPainterPath out = src;
    // Curve control points are elements too, so curves turn along with straight edges. Fractions
    // are dropped before the turn: 10.9 counts as 10.
    for (int k = 0; k < out.elementCount(); ++k) {
        const QPainterPath::Element e = out.elementAt(k);
        const QPoint t = iUtil::RotatePoint(QPoint(int(e.x), int(e.y)), angle, centre);
        out.setElementPositionAt(k, t.x(), t.y());
    }
    return out;
}

} // namespace

// The result points into the store's own map, so use it before that map changes. Null means that
// no points are stored under the key.
const QVector<FP>* ObjectFinder::points(const ObjectRef& o) const
{
    const auto it = m_store.m_fpp_map.constFind(o.key);
    return it == m_store.m_fpp_map.constEnd() ? nullptr : &it.value();
}

QPolygon ObjectFinder::traceQuad(QPoint p1, QPoint p2)
{
    // The ends move outward along x: (10, 20) to (30, 25) gives (9, 19), (9, 21), (31, 26) and
    // (31, 24). Equal ends at (10, 10) still give a square from 9 to 11, so a step without
    // movement has an area.
    const bool rightwards = p1.x() <= p2.x();
    const int x1 = rightwards ? p1.x() - 1 : p1.x() + 1;
    const int x2 = rightwards ? p2.x() + 1 : p2.x() - 1;
    QPolygon q;
    q << QPoint(x1, p1.y() - 1) << QPoint(x1, p1.y() + 1) << QPoint(x2, p2.y() + 1) << QPoint(x2, p2.y() - 1)
      << QPoint(x1, p1.y() - 1);
    return q;
}

bool ObjectFinder::hitsPoint(const ObjectRef& o, QPoint p) const
{
    const EventMaster& em = m_store.EMList[o.pen][o.em];
    const EventDetail& ed = m_store.EDList[o.pen][o.ed];
    const int t = tolerance(ed);
    if (isStroke(em.KD)) {
        const QVector<FP>* pts = points(o);
        if (!pts)
            return false;
        const QRect square(QPoint(p.x() - t, p.y() - t), QPoint(p.x() + t, p.y() + t));
        for (const FP& fp : *pts)
            if (square.contains(strokePointInView(fp, ed, m_map)))
                return true;
        return false;
    }

    // Turning the click back by the object's angle lets the shapes below be built unturned; both
    // must use the same centre.
    const QPoint test = ed.AG > 0 ? iUtil::RotatePoint(p, -ed.AG, figureViewCentre(ed, m_map)) : p;
    if (isLine(em.KD)) {
        const QPoint s = m_map.toViewI(ed.MX, ed.MY);
        QPoint e = m_map.toViewI(ed.CX, ed.CY);
        // A line within 10 pixels of level or upright is tested as exactly that: (10, 100) to
        // (200, 107) is tested as ending at (200, 100). Level is checked first.
        if (std::abs(s.y() - e.y()) <= 10)
            e.setY(s.y());
        else if (std::abs(s.x() - e.x()) <= 10)
            e.setX(s.x());
        // With t = 7, a level line from (0, 50) to (100, 50) gives the corners (-7, 43), (93, 43),
        // (107, 57) and (7, 57).
        QPolygon area;
        area << QPoint(s.x() - t, s.y() - t) << QPoint(e.x() - t, e.y() - t) << QPoint(e.x() + t, e.y() + t)
             << QPoint(s.x() + t, s.y() + t);
        if (polygonPath(area).contains(QPointF(test)))
            return true;
        // Ends offset along (t, t) give a line along that diagonal no area;
        // the band offset along (t, -t) covers it.
        QPolygon across;
        across << QPoint(s.x() - t, s.y() + t) << QPoint(e.x() - t, e.y() + t) << QPoint(e.x() + t, e.y() - t)
               << QPoint(s.x() + t, s.y() - t);
        return polygonPath(across).contains(QPointF(test));
    }
    // The figure grown by t must contain the point; for outline kinds the figure shrunk by t must
    // then not contain it, which leaves a ring around the line.
    if (!figurePathInView(em.KD, ed, m_map, t).contains(QPointF(test)))
        return false;
    if (isSolidForPoint(em.KD))
        return true;
    // An outline figure is hit on its line only, not in its empty middle.
    return !figurePathInView(em.KD, ed, m_map, -t).contains(QPointF(test));
}

// If pen 0 has an older and a newer figure under p and pen 1 a stroke, the result is the newer
// figure, then the stroke, and later pens are not tried. Skipping by donePen relies on liveObjects
// listing each pen's objects together.
QVector<ObjectRef> ObjectFinder::atPoint(QPoint p) const
{
    QVector<ObjectRef> hits;
    const QVector<ObjectRef> all = liveObjects(m_store, m_note, true);
    int donePen = -1;
    for (const ObjectRef& o : all) {
        if (o.pen == donePen)
            continue;
        if (!hitsPoint(o, p))
            continue;
        hits.append(o);
        if (isStroke(m_store.EMList[o.pen][o.em].KD))
            break;
        donePen = o.pen;
    }
    return hits;
}

QPainterPath ObjectFinder::outline(const ObjectRef& o) const
{
    const EventMaster& em = m_store.EMList[o.pen][o.em];
    const EventDetail& ed = m_store.EDList[o.pen][o.ed];
    QPainterPath path;
    if (isStroke(em.KD)) {
        const QVector<FP>* pts = points(o);
        if (!pts || pts->isEmpty())
            return path;
        path.moveTo(strokePointInView(pts->first(), ed, m_map));
        for (int k = 1; k < pts->size(); ++k)
            path.lineTo(strokePointInView(pts->at(k), ed, m_map));
        return path;
    }
    if (em.KD == ekImage)
        return path;
    return figurePathInView(em.KD, ed, m_map, 0);
}

QVector<ObjectRef> ObjectFinder::inArea(QPoint a, QPoint b) const
{
    const QRect r(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    QPainterPath area;
    FigureGeometry::GetRectPath(area, r.topLeft(), r.bottomRight(), 0);

    QVector<ObjectRef> hits;
    for (const ObjectRef& o : liveObjects(m_store, m_note)) {
        const QPainterPath shape = outline(o);
        // Images, strokes without stored points and one-point strokes, whose path is a lone move,
        // are passed over here.
        if (shape.isEmpty())
            continue;
        const EventMaster& em = m_store.EMList[o.pen][o.em];
        const EventDetail& ed = m_store.EDList[o.pen][o.ed];
        QPainterPath test = area;
        // A figure's outline is unturned, so the rectangle is turned back to meet it. Stroke
        // outlines are already turned; turning the rectangle for them would apply the angle twice.
        if (ed.AG > 0 && !isStroke(em.KD)) {
            const QVector<QPoint> c = {r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(),
                                       QPoint(r.left(), r.bottom())};
            test = QPainterPath();
            test.addPolygon(toPolygonF(rotated(c, -ed.AG, figureViewCentre(ed, m_map))));
            test.closeSubpath();
        }
        if (shape.intersects(test))
            hits.append(o);
    }
    return hits;
}

QVector<ObjectRef> ObjectFinder::inPath(const QPainterPath& lasso) const
{
    QVector<ObjectRef> hits;
    for (const ObjectRef& o : liveObjects(m_store, m_note)) {
        const EventMaster& em = m_store.EMList[o.pen][o.em];
        const EventDetail& ed = m_store.EDList[o.pen][o.ed];
        if (isStroke(em.KD)) {
            const QVector<FP>* pts = points(o);
            if (!pts || pts->isEmpty())
                continue;
            // One point outside the lasso rules out the stroke, so the loop stops at the first.
            bool inside = true;
            for (const FP& fp : *pts) {
                if (!lasso.contains(QPointF(strokePointInView(fp, ed, m_map)))) {
                    inside = false;
                    break;
                }
            }
            if (inside)
                hits.append(o);
            continue;
        }
        const QPainterPath shape = figurePathInView(em.KD, ed, m_map, 0);
        const QPainterPath l = ed.AG > 0 ? rotatedPath(lasso, -ed.AG, figureViewCentre(ed, m_map)) : lasso;
        if (l.contains(shape))
            hits.append(o);
    }
    return hits;
}

QVector<ObjectRef> ObjectFinder::onTrace(QPoint p1, QPoint p2) const
{
    const QPolygon quad = traceQuad(p1, p2);
    const QPainterPath quadPath = polygonPath(quad);
    QVector<ObjectRef> hits;
    for (const ObjectRef& o : liveObjects(m_store, m_note)) {
        const EventMaster& em = m_store.EMList[o.pen][o.em];
        const EventDetail& ed = m_store.EDList[o.pen][o.ed];
        if (em.KD == ekImage)
            continue;
        if (isStroke(em.KD)) {
            const QRect box(m_map.toViewI(ed.B.x(), ed.B.y()),
                            m_map.toViewI(ed.B.x() + ed.B.width(), ed.B.y() + ed.B.height()));
            // A cheap test against the bounding box spares most far strokes the walk over their
            // segments. The box is that of the unturned points, so the trace is turned back here,
            // while the segment test below uses turned points and the trace as it is.
            QPainterPath coarse = quadPath;
            if (ed.AG > 0) {
                const QPointF c = QRectF(box).center();
                coarse =
                    rotatedPath(quadPath, -ed.AG, QPoint(int(std::lround(c.x())), int(std::lround(c.y()))));
            }
            QPainterPath boxPath;
            boxPath.addRect(QRectF(box));
            if (!coarse.intersects(boxPath))
                continue;
            const QVector<FP>* pts = points(o);
            if (!pts || pts->size() < 2)
                continue;
            QPoint prev = strokePointInView(pts->first(), ed, m_map);
            for (int k = 1; k < pts->size(); ++k) {
                const QPoint cur = strokePointInView(pts->at(k), ed, m_map);
                // Each segment is widened to a band like the eraser step, so two areas are
                // compared. The first crossing ends the loop, which keeps the object from being
                // added twice.
                if (polygonPath(traceQuad(prev, cur)).intersects(quadPath)) {
                    hits.append(o);
                    break;
                }
                prev = cur;
            }
            continue;
        }
        const QPainterPath q =
            ed.AG > 0 ? rotatedPath(quadPath, -ed.AG, figureViewCentre(ed, m_map)) : quadPath;
        if (figurePathInView(em.KD, ed, m_map, 0).intersects(q))
            hits.append(o);
    }
    return hits;
}
