#pragma once

#include "pages/objects/ObjectGeometry.h"

#include <QPainterPath>
#include <QPoint>
#include <QVector>

class EventStore;

// Which live objects of the current page a point, rectangle, lasso or eraser
// trace takes, in the order they are met. All positions are view pixels.
class ObjectFinder
{
public:
    ObjectFinder(const EventStore& store, const QString& noteKey, const ViewMap& map)
        : m_store(store), m_note(noteKey), m_map(map)
    {
    }

    // The objects under p: pens in turn, each pen's newest object first. A hit
    // stroke ends the search; any other hit ends the search in its pen.
    QVector<ObjectRef> atPoint(QPoint p) const;
    // The objects whose outline meets the rectangle of the two corners. Images
    // have no outline here and are never taken.
    QVector<ObjectRef> inArea(QPoint a, QPoint b) const;
    // The objects lying wholly inside the closed lasso.
    QVector<ObjectRef> inPath(const QPainterPath& lasso) const;
    // The objects that the eraser step from p1 to p2 crosses.
    QVector<ObjectRef> onTrace(QPoint p1, QPoint p2) const;

    // The hit tolerance of an object in view pixels, the same at every zoom.
    static int tolerance(const EventDetail& ed) { return ed.TP == 255 ? ed.PW + 5 : ed.PW + 2; }

    // A two-pixel band from p1 to p2, one pixel longer at each end.
    static QPolygon traceQuad(QPoint p1, QPoint p2);

private:
    bool hitsPoint(const ObjectRef& o, QPoint p) const;
    QPainterPath outline(const ObjectRef& o) const;
    const QVector<FP>* points(const ObjectRef& o) const;

    const EventStore& m_store;
    QString m_note;
    ViewMap m_map;
};
