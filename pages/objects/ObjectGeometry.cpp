/*
 * Stateless helpers shared by the object tools: they classify kinds, resolve keys to records, list
 * live objects and do the arithmetic of frames, angles and menu placement. Records hold page
 * units, and ViewMap brings them into view pixels. Strokes are turned in page units before
 * mapping, whereas figures are mapped first and left unturned, with figureViewCentre as the point
 * to turn about.
 */
#include "pages/objects/ObjectGeometry.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/EventStore.h"
#include "drawing/FigureGeometry.h"

#include <QRectF>
#include <cmath>

namespace ObjectGeometry
{

bool isStroke(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

bool isLine(int kind)
{
    return kind == ekLine || kind == ekBArrow || kind == ekEArrow || kind == ekDotLine;
}

bool isSolidForPoint(int kind)
{
    switch (kind) {
    case ekImage:
    case ekFillCircle:
    case ekFillRect:
    case ekFillEllipse:
    // The outline triangles count as solid too, so a click in their empty middle takes them.
    case ekTriangle:
    case ekFillTriangle:
    case ekRightTriangle:
    case ekFillRightTriangle:
        return true;
    default:
        return isLine(kind);
    }
}

bool parseKey(const EventStore& store, const QString& key, int& pen, int& ei)
{
    // "3-17" gives pen 3 and id 17, while "-1-5" splits into three parts and fails. On failure pen
    // and ei may already be overwritten, so callers must check the result first. The pen range is
    // tested before it indexes m_event_id.
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return false;
    bool okP = false, okE = false;
    pen = parts[0].toInt(&okP);
    ei = parts[1].toInt(&okE);
    return okP && okE && pen >= 0 && pen < EventStore::kPens && ei >= 0 && ei < store.m_event_id[pen];
}

int findEM(const EventStore& store, int pen, int ei)
{
    const QVector<EventMaster>& list = store.EMList[pen];
    for (int k = 0; k < list.size(); ++k)
        if (list[k].EI == ei)
            return k;
    return -1;
}

int findED(const EventStore& store, int pen, int ei)
{
    const QVector<EventDetail>& list = store.EDList[pen];
    for (int k = 0; k < list.size(); ++k)
        if (list[k].EI == ei)
            return k;
    return -1;
}

QVector<ObjectRef> liveObjects(const EventStore& store, const QString& noteKey, bool reverse)
{
    QVector<ObjectRef> out;
    for (int pen = 0; pen < EventStore::kPens; ++pen) {
        const QVector<EventMaster>& marks = store.EMList[pen];
        // The hash saves a search through the data list for every mark.
        const QHash<quint16, int> byId = indexById(store.EDList[pen]);
        const int n = marks.size();
        for (int j = 0; j < n; ++j) {
            // Only the order within a pen is reversed; the pens still run upward.
            const int k = reverse ? n - 1 - j : j;
            const EventMaster& em = marks[k];
            if (em.NoteName != noteKey)
                continue;
            const auto it = byId.constFind(em.EI);
            if (it == byId.constEnd() || store.EDList[pen][it.value()].BD)
                continue;
            out.append(ObjectRef{pen, k, it.value(), objectKey(pen, em.EI)});
        }
    }
    return out;
}

QVector<QPoint> corners(const QRect& r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

void outerCorners(const QRect& r, QPoint out[4])
{
    // For x = 10 and width 30 the right side is 40, where corners() gives 39.
    out[0] = QPoint(r.x(), r.y());
    out[1] = QPoint(r.x() + r.width(), r.y());
    out[2] = QPoint(r.x() + r.width(), r.y() + r.height());
    out[3] = QPoint(r.x(), r.y() + r.height());
}

QVector<QPoint> rotated(const QVector<QPoint>& pts, double angle, QPoint centre)
{
    QVector<QPoint> out;
    out.reserve(pts.size());
    for (const QPoint& p : pts)
        out.append(iUtil::RotatePoint(p, angle, centre));
    return out;
}

QPoint strokePointInView(const FP& p, const EventDetail& ed, const ViewMap& map)
{
    if (ed.AG > 0) {
        // The turn comes before the mapping because B and the stored points are both in page
        // units.
        const QPoint t = iUtil::RotatePoint(QPoint(int(p.MX), int(p.MY)), ed.AG, ed.B.center());
        return map.toViewI(t.x(), t.y());
    }
    return map.toViewI(p.MX, p.MY);
}

QPoint figureViewCentre(const EventDetail& ed, const ViewMap& map)
{
    // Start and end may lie in either order: (30, 40) and (10, 20) still give the centre (20, 30).
    const QPointF c = QRectF(map.toView(ed.MX, ed.MY), map.toView(ed.CX, ed.CY)).center();
    return QPoint(int(std::lround(c.x())), int(std::lround(c.y())));
}

QPainterPath figurePathInView(int kind, const EventDetail& ed, const ViewMap& map, int inflate)
{
    QPainterPath path;
    FigureGeometry::BuildFigurePath(kind, map.toView(ed.MX, ed.MY), map.toView(ed.CX, ed.CY), path, inflate,
                                    map.scale);
    return path;
}

double snapAngle(double a)
{
    static const double kSteps[] = {45, 90, 135, 180, 225, 270, 315};
    // 47 becomes 45, while 40 and 50 stay. Zero is handled apart because its range spans the wrap:
    // 357 and 3 both give 0. A negative angle also gives 0, so wrap it first.
    for (double s : kSteps)
        if (a > s - 5 && a < s + 5)
            return s;
    if (a > 355 || a < 5)
        return 0;
    return a;
}

double wrapAngle(double a)
{
    // Corrects by one turn only: -30 becomes 330 and 370 becomes 10, while 360 stays 360.
    if (a < 0)
        a += 360;
    if (a > 360)
        a = std::fabs(360 - a);
    return a;
}

QPoint keepProportions(QPointF p, QPoint k, int w, int h)
{
    // When growing, the larger movement wins: for a 200 x 100 frame with k at (200, 100), p at
    // (260, 110) gives (260, 130). When shrinking both ways, the smaller wins: (180, 60) gives
    // (180, 90). A frame without width or height has no proportions, so p is returned with its
    // fractions cut.
    double dx = p.x() - k.x();
    double dy = p.y() - k.y();
    if (w == 0 || h == 0)
        return QPoint(int(p.x()), int(p.y()));
    const double r = double(h) / double(w);
    const double rInv = double(w) / double(h);
    if (dx > 0 && dy > 0) {
        if (r > dy / dx)
            dy = r * dx;
        else
            dx = rInv * dy;
    } else if (dx > 0) {
        dy = r * dx;
    } else if (dy > 0) {
        dx = rInv * dy;
    } else if (dx == 0) {
        // dy / dx would divide by zero: straight above the corner only the
        // height says how far the frame shrinks.
        if (dy < 0)
            dx = rInv * dy;
    } else if (r > dy / dx) {
        dx = rInv * dy;
    } else {
        dy = r * dx;
    }
    return QPoint(int(k.x() + dx), int(k.y() + dy));
}

int cursorSector(double a)
{
    if (a < 0 || a > 360)
        return -1;
    // Opposite directions share a cursor: 30 and 210 both give 2, 120 and 300 both give 3.
    if (a <= 20 || (a > 160 && a <= 200) || a > 340)
        return 0;
    if ((a > 70 && a <= 110) || (a > 250 && a <= 290))
        return 1;
    if ((a > 20 && a <= 70) || (a > 200 && a <= 250))
        return 2;
    return 3;
}

QPoint guideMenuBarPlace(const QRect& menuButton, const QRect& frame, bool turned, bool outside, int barWidth,
                         int viewWidth)
{
    const QRect& mg = menuButton;
    QPoint at = turned ? mg.topRight() : frame.topRight();
    if (outside)
        at = QPoint(mg.topRight().x() + 10, mg.topRight().y());
    else
        at.rx() += 10;
    // With a view 800 wide, a bar of 200 and an unturned frame 150 wide ending at 700, 710 + 200
    // does not fit. With a 26 pixel button inside the frame, the bar goes to 334, left of the
    // frame's start at 551.
    if (at.x() + barWidth <= viewWidth)
        return at + QPoint(0, turned ? 4 : -4);
    if (turned)
        return QPoint(mg.left() - barWidth - 10, at.y() + 4);
    if (outside)
        return QPoint(int(at.x() - barWidth - frame.width() - 2.5 * mg.width()), at.y() - 4);
    return QPoint(at.x() - barWidth - frame.width() - mg.width(), at.y() - 4);
}

} // namespace ObjectGeometry
