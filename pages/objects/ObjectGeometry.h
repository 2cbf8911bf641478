#pragma once

#include "core/records/EventRecords.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class EventStore;

// Page units to view pixels and back, for one zoom factor and scroll position.
struct ViewMap {
    double scale = 1.0;
    int h = 0; // horizontal scroll value
    int v = 0; // vertical scroll value

    QPointF toView(double x, double y) const { return QPointF(x * scale - h, y * scale - v); }
    QPoint toViewI(double x, double y) const { return QPoint(int(x * scale - h), int(y * scale - v)); }
    QPoint toPage(QPoint p) const { return QPoint(int((p.x() + h) / scale), int((p.y() + v) / scale)); }
};

// One live object of the page: indices into the lists of its pen instance.
struct ObjectRef {
    int pen = -1;
    int em = -1;
    int ed = -1;
    QString key;
};

namespace ObjectGeometry
{

bool isStroke(int kind);
bool isLine(int kind);
// Kinds that a click hits anywhere inside (lines included), not only on the outline.
bool isSolidForPoint(int kind);

// Splits an object key "pen-id". False unless it has two numeric parts, the
// pen is 0..10 and the id lies below the pen's next event id.
bool parseKey(const EventStore& store, const QString& key, int& pen, int& ei);

// Index of the first record with the event id in one list, -1 when none.
int findEM(const EventStore& store, int pen, int ei);
int findED(const EventStore& store, int pen, int ei);

// The live objects of the note, pens 0..10 in turn, each pen's marks from
// first to last (or last to first with reverse). A mark counts when its data
// record exists and is not deleted.
QVector<ObjectRef> liveObjects(const EventStore& store, const QString& noteKey, bool reverse = false);

// QRect corners top-left, top-right, bottom-right, bottom-left (inclusive).
QVector<QPoint> corners(const QRect& r);
// Corners with right and bottom one past the last unit (x + w, y + h).
void outerCorners(const QRect& r, QPoint out[4]);
QVector<QPoint> rotated(const QVector<QPoint>& pts, double angle, QPoint centre);

// A stroke point in the view, turned with its object when AG > 0.
QPoint strokePointInView(const FP& p, const EventDetail& ed, const ViewMap& map);

// Centre of the mapped start-to-end rectangle, each coordinate rounded: the
// point a figure's test shapes turn about.
QPoint figureViewCentre(const EventDetail& ed, const ViewMap& map);

// The figure outline of an object from its current points in the view.
QPainterPath figurePathInView(int kind, const EventDetail& ed, const ViewMap& map, int inflate);

// Angle snapping of a rotation: within 5 degrees of a multiple of 45 (bounds exclusive).
double snapAngle(double a);

// Brings a rotation angle into 0..360 the way the rotate drag does.
double wrapAngle(double a);

// The corner dragged to p, kept at the frame's proportions W x H and anchored
// at the opposite corner; k is the corner being dragged.
QPoint keepProportions(QPointF p, QPoint k, int w, int h);

// Resize cursor of an edge by its angle: 0..3 for the sectors a, b, c, d, -1 outside 0..360.
int cursorSector(double angle);

// Where the bar of the selection's menu button opens: beside the button of a
// turned object or of guides outside the frame, else beside the frame; on
// the left when the view has no room for it on the right.
QPoint guideMenuBarPlace(const QRect& menuButton, const QRect& frame, bool turned, bool outside, int barWidth,
                         int viewWidth);

} // namespace ObjectGeometry
