/*
 * Turns pointer input into selecting, lassoing, moving, resizing, rotating and erasing, and paints
 * frame and previews directly into e.m_curr_image. For a drag, press(), beginResize() or
 * beginRotate() sets dmMode, move() shows each step, and release() commits through ObjectEdits.
 * The finders clear the selection, ask ObjectFinder for hits and then select or erase them.
 * m_clean is the copy wipe() restores from, so drawFrame() has to run before a frame is dragged.
 * Pointer positions are view pixels, while work_rt and the m_obj_ corners are page units.
 */
#include "pages/objects/SelectTool.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/ObjectEdits.h"
#include "pages/objects/ObjectFinder.h"

#include <QDebug>
#include <QLineF>
#include <QPainter>
#include <cmath>

using namespace ObjectGeometry;

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Gives degrees from -180 to 180 for the direction from "to" back to "from": from (0, 0) to (0,
// -10) gives atan2(10, 0) = 90. The callers subtract two such results, so the reversed direction
// cancels out.
double degreesTo(QPoint from, QPoint to)
{
    return std::atan2(double(from.y() - to.y()), double(from.x() - to.x())) * 180.0 / kPi;
}

// Keeps the counter raised until the scope ends, early returns included. A counter rather than a
// flag lets guards nest without the inner one ending the outer one.
struct Busy {
    explicit Busy(int& counter) : c(counter) { ++c; }
    ~Busy() { --c; }
    int& c;
};

QPen framePen(const DrawingEngine& e)
{
    return QPen(QBrush(Qt::lightGray), 2.0, Qt::SolidLine, e.tools.state().m_pen_cap,
                e.tools.state().m_pen_join);
}

} // namespace

// Built anew at each call, so a changed zoom or scroll position is picked up by the next pointer
// event.
ViewMap SelectTool::viewMap() const
{
    const QPoint s = e.scrollValues();
    return ViewMap{e.view.scale, s.x(), s.y()};
}

// Strictly under 10 pixels counts as a click: a distance of (6, 7) is about 9.2 and is one, (6, 8)
// is exactly 10 and is not.
bool SelectTool::bandIsClick(QPoint a, QPoint b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy) < 10.0;
}

void SelectTool::repaint(const QRect& r)
{
    // A null rectangle stands for the whole view.
    if (r.isNull())
        e.requestRepaintAll();
    else
        e.requestRepaint(r);
}

// Empties the selection and hides the guides, but leaves the picture and m_draw_boundary alone.
// dropSelection() also lowers that flag and redraws, which takes the painted frame away.
void SelectTool::clearSelection()
{
    sel.clear(e.store);
    if (hooks.guides)
        hooks.guides(false, QRect(), 0);
}

void SelectTool::dropSelection()
{
    e.m_draw_boundary = false;
    clearSelection();
    e.RedrawFromEventData();
}

// ---- finders ----------------------------------------------------------------

void SelectTool::finish(bool taken, int type, bool point)
{
    // Objects were selected or erased, so the page is redrawn in both cases. The frame comes after
    // the redraw, because drawFrame() takes its clean copy from the picture as it then is.
    if (taken) {
        e.RedrawFromEventData();
        if (type == 0 && !sel.isEmpty())
            drawFrame();
    } else if (type == 0 && e.m_draw_boundary) {
        // Nothing was hit, but the frame of the selection just cleared is still in the picture and
        // has to be redrawn away.
        e.RedrawFromEventData();
        e.m_draw_boundary = false;
    }
    if (point)
        qDebug() << "FindObjectFromPoint | is_redraw :" << taken << " | type : " << type
                 << " | m_draw_boundary : " << e.m_draw_boundary << " | is_select : " << !sel.isEmpty();
}

// Type 0 selects the hits, another type erases them. Objects erased at a point are recorded one by
// one, each as object 1 of a group of 1.
void SelectTool::findAtPoint(QPoint p, int type)
{
    const Busy guard(busy);
    qDebug() << "call FindObjectFromPoint()";
    clearSelection();
    const QVector<ObjectRef> hits = ObjectFinder(e.store, e.noteKey, viewMap()).atPoint(p);
    const int t = recordingTime(e);
    for (const ObjectRef& o : hits) {
        if (type == 0)
            sel.select(e.store, o);
        else
            eraseObject(e, o, 1, 1, 0, t);
    }
    finish(!hits.isEmpty(), type, true);
}

void SelectTool::findInArea(QPoint a, QPoint b, int type)
{
    const Busy guard(busy);
    qDebug() << "call FindObjectFromArea()";
    clearSelection();
    const QVector<ObjectRef> hits = ObjectFinder(e.store, e.noteKey, viewMap()).inArea(a, b);
    const int t = recordingTime(e);
    const int n = hits.size();
    // Positions count from 1, as groupRectStep() expects: three erased hits are recorded as 1, 2
    // and 3 of 3. The hits hold list indices, which stay valid during the loop because
    // eraseObject() flags records instead of removing them.
    for (int k = 0; k < n; ++k) {
        if (type == 0)
            sel.select(e.store, hits[k]);
        else
            eraseObject(e, hits[k], k + 1, n, 2, t);
    }
    qDebug() << "FindObjectFromArea | is_redraw :" << (n > 0) << " | nTotal_Select : " << n << sel.size()
             << type;
    finish(n > 0, type, false);
}

void SelectTool::findInPath(const QPainterPath& lasso)
{
    const Busy guard(busy);
    qDebug() << "call FindObjectFromPath";
    clearSelection();
    const QVector<ObjectRef> hits = ObjectFinder(e.store, e.noteKey, viewMap()).inPath(lasso);
    for (const ObjectRef& o : hits)
        sel.select(e.store, o);
    qDebug() << "call FindObjectFromPath | m_select_list size : " << sel.size() << !hits.isEmpty();
    finish(!hits.isEmpty(), 0, false);
}

// Called by move() for each step of the free eraser with the segment since the last pointer
// position. It bypasses finish(), as no object gets selected or framed here.
void SelectTool::findOnTrace(QPoint p1, QPoint p2)
{
    const Busy guard(busy);
    clearSelection();
    const QVector<ObjectRef> hits = ObjectFinder(e.store, e.noteKey, viewMap()).onTrace(p1, p2);
    const int t = recordingTime(e);
    for (const ObjectRef& o : hits)
        eraseObject(e, o, 1, 1, 0, t);
    if (!hits.isEmpty())
        e.RedrawFromEventData();
}

void SelectTool::deleteSelection()
{
    const Busy guard(busy);
    // Taken once and used as the group size for the whole loop; the list itself stays as it is
    // until dropSelection().
    const int n = sel.size();
    qDebug() << "OptMenuDelete | m_select_list.size() : " << n;
    if (n == 0)
        return;
    e.markModified();
    const int t = recordingTime(e);
    for (int i = 0; i < n; ++i) {
        int pen = 0, ei = 0;
        if (!parseKey(e.store, sel.m_select_list[i], pen, ei))
            continue;
        const int m = findEM(e.store, pen, ei);
        const int d = findED(e.store, pen, ei);
        // The key no longer leads to both records, so there is nothing to delete for it.
        if (m < 0 || d < 0)
            continue;
        deleteListedObject(e, pen, m, d, i + 1, n, t);
    }
    dropSelection();
}

// Puts the one selected object back to its stored start geometry (SX, SY, EX, EY and O) at angle
// 0. Returns true if that changed something and an undo entry was made; the selection is dropped
// whenever the object was found.
bool SelectTool::resetSelection()
{
    if (sel.size() != 1)
        return false;
    const Busy guard(busy);
    int pen = 0, ei = 0;
    if (!parseKey(e.store, sel.m_select_list[0], pen, ei))
        return false;
    const int m = findEM(e.store, pen, ei);
    const int d = m < 0 ? -1 : findED(e.store, pen, e.store.EMList[pen][m].EI);
    if (m < 0 || d < 0)
        return false;
    e.markModified();
    const EventMaster& em = e.store.EMList[pen][m];
    EventDetail& ed = e.store.EDList[pen][d];
    // Saved before the fields are overwritten, since the comparison, the timeline record and the
    // undo entry below need the old values.
    PreData pre;
    pre.MX = ed.MX;
    pre.MY = ed.MY;
    pre.CX = ed.CX;
    pre.CY = ed.CY;
    pre.B = ed.B;
    pre.AG = ed.AG;
    ed.MX = ed.SX;
    ed.MY = ed.SY;
    ed.CX = ed.EX;
    ed.CY = ed.EY;
    // Order matters: setX() and setY() move one edge and thereby change the size, so width and
    // height are set after them.
    ed.B.setX(ed.O.x());
    ed.B.setY(ed.O.y());
    ed.B.setWidth(ed.O.width());
    ed.B.setHeight(ed.O.height());
    ed.AG = 0;
    const bool same = QPointF(ed.MX, ed.MY) == QPointF(pre.MX, pre.MY) &&
                      QPointF(ed.CX, ed.CY) == QPointF(pre.CX, pre.CY) && ed.B == pre.B && pre.AG == 0.0f;
    // The object already had its start geometry, so neither an undo entry nor a timeline record is
    // made.
    if (same) {
        dropSelection();
        return false;
    }
    const QString key = objectKey(pen, em.EI);
    // A stroke also keeps its points in m_fpp_map, from which computeFrame() builds its path, so
    // they have to go back along with the record.
    if (isStroke(em.KD) && e.store.m_fpp_map.contains(key)) {
        QVector<FP> pts = e.store.m_fpp_map.value(key);
        for (FP& fp : pts) {
            fp.MX = fp.SX;
            fp.MY = fp.SY;
        }
        e.store.m_fpp_map.remove(key);
        e.store.m_fpp_map.insert(key, pts);
    }
    const int t = recordingTime(e);
    if (t >= 0) {
        // The timeline record carries the new geometry, with the old rectangle and angle in P and
        // PG. GI and GT of 1 with the (-1, -1, -1, -1) rectangle describe a single object, as
        // groupRectStep() does for n = 1.
        ModifyPoint mp;
        mp.EI = ed.EI;
        mp.MP = t;
        mp.KD = em.KD;
        mp.MK = 0;
        mp.MX = ed.MX;
        mp.MY = ed.MY;
        mp.CX = ed.CX;
        mp.CY = ed.CY;
        mp.B = ed.B;
        mp.SD = em.SD;
        mp.AG = 0;
        mp.P = pre.B;
        mp.PG = pre.AG;
        mp.GI = 1;
        mp.GT = 1;
        mp.GroupRect = QRect(-1, -1, -1, -1);
        e.undo.MPList[pen].append(mp);
        ed.Modified = 1;
    }
    // A reset is entered in the undo list as a resize, with pre as the state before it.
    e.InsertURList({}, {}, ukResize, pen, em, ed, ErasePoint(), pre, 1, 1, QPoint());
    dropSelection();
    return true;
}

void SelectTool::selectAll()
{
    // While the view has no size, the size of the current image sets the area to search.
    const int w = e.view.viewWidth > 0 ? e.view.viewWidth : e.m_curr_image.width();
    const int h = e.view.viewHeight > 0 ? e.view.viewHeight : e.m_curr_image.height();
    findInArea(QPoint(0, 0), QPoint(w, h), 0);
}

// ---- frame ------------------------------------------------------------------

void SelectTool::drawFrame()
{
    qDebug() << "call DrawSelectObjectArea()";
    if (!sel.computeFrame(e.store, viewMap()))
        return;
    e.m_draw_boundary = true;
    // Copied before the frame is painted, so that wipe() can restore the pixels below it. The
    // callers redraw the page first; otherwise an old frame would end up in the copy.
    m_clean = e.m_curr_image;
    const bool group = sel.size() >= 2;
    const QRect frame = group && sel.groupRotated ? sel.m_multisel_rotate_rt : sel.m_selected_boundary;
    const double angle = group ? (sel.groupRotated ? sel.m_apply_degree : 0.0) : sel.m_sel_angle;
    if (hooks.guides)
        hooks.guides(true, frame, angle);
    paintFrame(frame);
    if (group)
        sel.framePolygon = QPolygon(corners(sel.m_selected_boundary));
    repaint(QRect());
}

// Paints the frame turned about the centre of rect and stores the turned corners in framePolygon.
// It neither requests a repaint nor restores what lay under an earlier frame; the callers see to
// both.
void SelectTool::paintFrame(const QRect& rect)
{
    qDebug() << "===> SelectAreaDraw | rect : " << rect;
    double a = sel.m_sel_angle;
    if (sel.size() >= 2) {
        // The angle is left over from the object selected last and does not hold for a group.
        sel.m_sel_angle = 0;
        a = sel.groupRotated ? float(sel.m_apply_degree) : 0.0;
    }
    if (e.m_curr_image.isNull())
        return;
    QPainter p(&e.m_curr_image);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to where the turn takes it and then rotating amounts to a turn about the
    // centre. With centre (10, 10) and 90 degrees the shift is (20, 0), and the centre stays in
    // place.
    const QPoint o = iUtil::RotatePoint(QPoint(0, 0), a, rect.center());
    p.translate(o);
    p.rotate(a);
    QPen pen(QBrush(Qt::black), 2.0, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // The outlines lie 5 and 3 pixels outside rect, well within the 40 pixels moveStep() wipes
    // round the frame.
    p.drawRect(QRect(QPoint(rect.left() - 5, rect.top() - 5), QPoint(rect.right() + 5, rect.bottom() + 5)));
    pen.setColor(Qt::white);
    p.setPen(pen);
    p.drawRect(QRect(QPoint(rect.left() - 3, rect.top() - 3), QPoint(rect.right() + 3, rect.bottom() + 3)));
    sel.framePolygon = QPolygon(rotated(corners(rect), a, rect.center()));
}

// Restores one area of the picture from m_clean. Both images are taken to have the same size,
// since r serves as source and target. A null area, as before the first preview of a drag, ends at
// the empty check.
void SelectTool::wipe(const QRect& area)
{
    if (m_clean.isNull() || e.m_curr_image.isNull())
        return;
    const QRect r = area.intersected(e.m_curr_image.rect());
    if (r.isEmpty())
        return;
    QPainter p(&e.m_curr_image);
    p.drawImage(r.topLeft(), m_clean, r);
}

// Bounds the turned preview with 32 pixels to spare. previewCorners must be set before
// paintPreview(), because this box becomes the area the next preview wipes.
QRect SelectTool::cornersBox() const
{
    QPolygon poly;
    for (const QPoint& c : previewCorners)
        poly << c;
    return poly.boundingRect().adjusted(-32, -32, 32, 32);
}

void SelectTool::paintPreview(const QRect& r, QPointF centre, double angle)
{
    if (e.m_curr_image.isNull())
        return;
    // Put back what the last preview covered, then draw the new one.
    wipe(m_lastPreview);
    {
        QPainter p(&e.m_curr_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(framePen(e));
        const QPoint o = iUtil::RotatePoint(QPoint(0, 0), angle, centre.toPoint());
        p.translate(QPointF(o));
        p.rotate(angle);
        p.drawRect(r.normalized());
    }
    const QRect now = cornersBox();
    // Covers the old and the new place, so that the preview wiped from the picture also disappears
    // from the screen.
    repaint(now.united(m_lastPreview));
    m_lastPreview = now;
    hasPreview = true;
}

// ---- pointer ----------------------------------------------------------------

bool SelectTool::prepareLasso(int kind, QPoint p)
{
    // Returns true if this press starts a lasso, in which case press() stops there. A press inside
    // the present frame returns false, so that press() can turn it into a move.
    if (kind != ekSelect) {
        lassoOn = false;
        return false;
    }
    if (!sel.isEmpty() && sel.pressPolygon().containsPoint(p, Qt::OddEvenFill)) {
        qDebug() << "<2>is_mpos_selected_object_oper => TRUE";
        return false;
    }
    if (!lassoOn)
        return false;
    qDebug() << "call StartLassoTool | press_pt : " << p;
    lassoStart = lassoLast = p;
    lassoActive = true;
    lassoPath = QPainterPath(QPointF(p));
    // The copy runLasso() starts from at each step and endLasso() puts back.
    m_clean = e.m_curr_image;
    return true;
}

void SelectTool::runLasso(QPoint p)
{
    lassoLast = p;
    lassoPath.lineTo(QPointF(p));
    if (e.m_curr_image.isNull())
        return;
    // The dotted path is painted over a clean copy of the view each time.
    e.m_curr_image = m_clean;
    QPainter painter(&e.m_curr_image);
    painter.setPen(QPen(QBrush(QColor(90, 90, 90, 255)), 2.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(lassoPath);
    repaint(QRect());
}

void SelectTool::endLasso()
{
    qDebug() << "call EndLassoTool";
    lassoActive = false;
    if (!m_clean.isNull())
        e.m_curr_image = m_clean;
    repaint(QRect());
    // Closed before measuring, so the length includes the way back to the start; the same closed
    // path then goes to the finder.
    lassoPath.lineTo(QPointF(lassoStart));
    const double length = lassoPath.length();
    const double dist = QLineF(lassoStart, lassoLast).length();
    qDebug() << "EndLassoTool | dist : " << dist << " | path_length : " << length;
    // Distance and length are both needed: a wide loop that ends where it began has a distance
    // near 0 but a long path.
    if (lassoIsClick(dist, length)) {
        qDebug() << "EndLassoTool | CLICK";
        findAtPoint(lassoStart, 0);
    } else {
        qDebug() << "EndLassoTool | PATH";
        findInPath(lassoPath);
    }
}

void SelectTool::press(int pen, int kind, QPoint p)
{
    if (kind != ekSelect) {
        lassoOn = false;
        return;
    }
    pressPos = p;
    // A selection left over from another page names objects that are not shown.
    if (!sel.isEmpty() && sel.selectedEM.NoteName != e.noteKey) {
        clearSelection();
        e.m_draw_boundary = false;
    }
    // On a drag from a frame button, beginResize() or beginRotate() has already set the mode, and
    // neither a lasso nor a move may replace it.
    const bool guideDrag = dmMode == dmSize || dmMode == dmRotate;
    if (!guideDrag && prepareLasso(kind, p))
        return;
    // Without a frame there is nothing to grab; release() then takes the gesture as a click or a
    // band.
    if (!e.m_draw_boundary || sel.isEmpty())
        return;
    qDebug() << "MousePressOpt | XXX | ekSelect" << sel.size();
    const QPoint* a = sel.m_obj_after_pt;
    // The object's rectangle in page units as the drag begins, against which resizeTarget()
    // measures. Corners (10, 20), (40, 20) and (10, 60) give a width of 30 and a height of 40.
    work_rt = QRect(a[0].x(), a[0].y(), std::abs(a[1].x() - a[0].x()), std::abs(a[3].y() - a[0].y()));
    lockW = lockH = false;
    const int d = findED(e.store, pen, sel.selectedEM.EI);
    if (d >= 0 && (sel.selectedEM.KD == ekBArrow || sel.selectedEM.KD == ekEArrow)) {
        const EventDetail& ed = e.store.EDList[pen][d];
        // For these two kinds, equal x values lock the width and equal y values the height, so a
        // resize keeps the object exactly upright or level.
        lockW = ed.MX == ed.CX;
        lockH = ed.MY == ed.CY;
    }
    if (!sel.groupRotated && sel.size() > 1)
        sel.m_sel_angle = 0;
    if (guideDrag)
        return;
    if (!sel.pressPolygon().containsPoint(p, Qt::OddEvenFill))
        return;
    // A guide button can lie inside the frame, and a press on it must not start a move.
    const bool onButton = hooks.onGuide && hooks.onGuide(p);
    qDebug() << "XXX | Angle_pos" << p << " | is_btn_in : " << onButton;
    if (onButton)
        return;
    // The kind changes for the length of the drag, since move() and release() recognise a move by
    // it; release() sets it back to ekSelect.
    e.tools.setKind(pen, ekMove);
    dmMode = dmMove;
    trNum = trMove;
    if (hooks.moveCursor)
        hooks.moveCursor();
}

void SelectTool::move(int pen, int kind, QPoint p, QPoint previous)
{
    Q_UNUSED(pen)
    if (kind == ekMove) {
        // The step since the last pointer position, not since the press, because moveStep() shifts
        // the frame from where it is now.
        moveStep(p - previous);
        return;
    }
    if (kind == ekFreeEraser) {
        findOnTrace(previous, p);
        return;
    }
    if (kind != ekSelect && kind != ekAreaEraser)
        return;
    if (kind == ekSelect && dmMode == dmSize) {
        if (!sel.isEmpty())
            resizeStep(p);
        return;
    }
    if (kind == ekSelect && dmMode == dmRotate) {
        // No turn is previewed until the pointer is more than 10 pixels from the press point along
        // one axis.
        if (!sel.isEmpty() && (std::abs(pressPos.x() - p.x()) > 10 || std::abs(pressPos.y() - p.y()) > 10))
            rotateStep(p);
        return;
    }
    if (lassoActive) {
        runLasso(p);
        return;
    }
    if (lassoOn && kind == ekSelect)
        return;
    if (hooks.band)
        hooks.band(true, QRect(previous, p).normalized());
}

void SelectTool::release(int pen, int kind, QPoint p, QPoint pressPoint)
{
    if (kind == ekMove) {
        e.tools.setKind(pen, ekSelect);
        dmMode = dmNone;
        moveUp(pressPoint, p);
        if (hooks.lassoCursor)
            hooks.lassoCursor();
        e.markModified();
        return;
    }
    if (kind == ekSelEraser) {
        // Type 1 makes the finder erase instead of select.
        findAtPoint(pressPoint, 1);
        return;
    }
    if (kind == ekAreaEraser) {
        if (hooks.band)
            hooks.band(false, QRect());
        findInArea(pressPoint, p, 1);
        return;
    }
    if (kind != ekSelect)
        return;
    qDebug() << "==> MouseReleaseOpt | ekSelect | dmMode : " << dmMode;
    // The mode is reset before it is acted on, so that the returns below leave no drag pending for
    // the next press.
    const int mode = dmMode;
    dmMode = dmNone;
    switch (mode) {
    case dmNone:
        if (lassoActive) {
            endLasso();
            return;
        }
        if (lassoOn)
            return;
        if (hooks.band)
            hooks.band(false, QRect());
        if (bandIsClick(pressPoint, p))
            findAtPoint(pressPoint, 0);
        else
            findInArea(pressPoint, p, 0);
        return;
    case dmSize:
        if (sel.isEmpty())
            return;
        qDebug() << "MouseReleaseOpt | dmMode == dmSize | m_obj_resize_press_pt : " << resizePressPt
                 << " | pos : " << p << "manLength : " << (resizePressPt - p).manhattanLength();
        // A shift of 1 pixel or less counts as a mere press on the button and leaves no undo
        // entry.
        if ((resizePressPt - p).manhattanLength() > 1) {
            resizeUp(p);
            e.markModified();
        }
        return;
    case dmRotate:
        if (sel.isEmpty())
            return;
        // The length is a whole number, so below 1 means that the pointer was released exactly
        // where it was pressed.
        if ((pressPos - p).manhattanLength() < 1) {
            qDebug() << (sel.size() > 1 ? "m_select_list.size() > 1 | object rotate pass~"
                                        : "m_select_list.size() == 1 | object rotate pass~");
            return;
        }
        rotateUp(p);
        e.markModified();
        return;
    default:
        return;
    }
}

void SelectTool::beginResize(QPoint p)
{
    qDebug() << "m_obj_select_resize_btn | MouseButtonPress | BD_BR : "
             << sel.m_selected_boundary.bottomRight() << p;
    trNum = sel.size() > 1 ? trGroupCorner : trCorner;
    dmMode = dmSize;
    resizePressPt = p;
    // Forgets the area of an earlier drag, which the first preview would otherwise wipe.
    m_lastPreview = QRect();
}

void SelectTool::beginRotate(QPoint p, QPoint buttonCentre)
{
    Q_UNUSED(p)
    qDebug() << "m_obj_select_rotate_btn | MouseButtonPress | ";
    dmMode = dmRotate;
    trNum = trRotate;
    sel.m_apply_degree = sel.m_sel_angle;
    m_lastPreview = QRect();
    if (sel.isEmpty())
        return;
    const QRect f = sel.size() > 1 && sel.groupRotated ? sel.m_multisel_rotate_rt : sel.m_selected_boundary;
    // The direction of the button at the press. The rotation steps subtract it from the pointer's
    // direction, so the object starts from its present angle instead of jumping to the pointer.
    m_sel_degree = degreesTo(f.center(), buttonCentre);
    qDebug() << (sel.size() == 1 ? "m_select_list.size() == 1 | click | m_sel_degree : "
                                 : "m_select_list.size() > 1 |click | m_sel_degree : ")
             << m_sel_degree;
}

// ---- move -------------------------------------------------------------------

void SelectTool::moveStep(QPoint delta)
{
    if (sel.isEmpty())
        return;
    // A reference, because the member itself has to move with the drag; the objects stay where
    // they are until moveUp().
    QRect& frame = sel.groupRotated && sel.size() > 1 ? sel.m_multisel_rotate_rt : sel.m_selected_boundary;
    // Has to happen before the frame is shifted, since the old position tells which pixels to
    // restore.
    wipe(QRect(frame)
             .adjusted(-40, -40, 40, 40)
             .united(sel.framePolygon.boundingRect().adjusted(-40, -40, 40, 40)));
    // The old place, kept so that the repaint at the end covers it along with the new one.
    const QRect before = sel.framePolygon.boundingRect();
    frame.translate(delta);
    sel.framePolygon.translate(delta);
    paintFrame(frame);
    const double angle = sel.size() > 1 ? (sel.groupRotated ? sel.m_apply_degree : 0.0) : sel.m_sel_angle;
    if (hooks.guides)
        hooks.guides(true, frame, angle);
    const QVector<QPoint> c = corners(frame);
    // Kept in step with the frame, as a later group rotation takes its centre from these corners.
    std::copy(c.begin(), c.end(), sel.m_frame_corner_pts);
    repaint(before.united(sel.framePolygon.boundingRect()).adjusted(-40, -40, 40, 40));
}

void SelectTool::moveUp(QPoint pressPoint, QPoint current)
{
    const Busy guard(busy);
    if (sel.isEmpty())
        return;
    const double sc = e.view.scale;
    // Pixels become page units: a drag of 30 pixels at scale 1.5 moves the objects by 20.
    const double dxs = (current.x() - pressPoint.x()) / sc;
    const double dys = (current.y() - pressPoint.y()) / sc;
    ObjectEdits::commitMove(e, sel, dxs, dys);
    e.RedrawFromEventData();
    // The frame follows the objects; a turned group keeps its moved frame.
    drawFrame();
}

// ---- resize -----------------------------------------------------------------

bool SelectTool::resizeTarget(QPoint pointer, QPoint& p, QPoint& a, QPoint& c)
{
    // Works as if the object were not turned: the pointer is turned back about the centre c and
    // compared with the fixed top-left corner a. Returns false if the target is not to the right
    // of and below a, which would flip the rectangle. The points p, a and c are view pixels.
    const ViewMap map = viewMap();
    c = map.toViewI(work_rt.center().x(), work_rt.center().y());
    p = iUtil::RotatePoint(pointer, float(360 - sel.m_sel_angle), c);
    // The bottom-right corner as it was at the press. A side that is locked or has no extent takes
    // its coordinate from here and so keeps its size.
    const QPoint k = map.toViewI(work_rt.x() + work_rt.width(), work_rt.y() + work_rt.height());
    const int w = int(work_rt.width() * map.scale), h = int(work_rt.height() * map.scale);
    // With a side of 0 there is no ratio to keep, and with a locked side just the other one may
    // change.
    if (work_rt.width() != 0 && work_rt.height() != 0 && !lockW && !lockH)
        p = keepProportions(QPointF(p), k, w, h);
    a = map.toViewI(sel.m_obj_after_pt[0].x(), sel.m_obj_after_pt[0].y());
    if (p.x() <= a.x() || p.y() <= a.y())
        return false;
    if (work_rt.width() <= 0) {
        work_rt.setWidth(0);
        p.setX(k.x());
    } else if (work_rt.height() <= 0) {
        work_rt.setHeight(0);
        p.setY(k.y());
    }
    if (lockW)
        p.setX(k.x());
    if (lockH)
        p.setY(k.y());
    return true;
}

// The counterpart of resizeTarget() for several objects. It works on the frame in view pixels and
// turns the pointer back by the angle at which the last group rotation ended.
bool SelectTool::groupResizeTarget(QPoint pointer, QPoint& p, QPoint& a, QRect& f)
{
    f = sel.groupRotated ? sel.m_multisel_rotate_rt : sel.m_selected_boundary;
    const QPoint c = f.center();
    p = iUtil::RotatePoint(pointer, 360 - sel.m_multisel_preAngle, c);
    if (f.width() != 0 && f.height() != 0)
        p = keepProportions(QPointF(p), f.bottomRight(), f.width(), f.height());
    // The limit lies 5 pixels inside the frame's corner: a frame at (100, 100) needs a target
    // beyond 105 on both axes.
    a = f.topLeft() + QPoint(5, 5);
    return p.x() > a.x() && p.y() > a.y();
}

void SelectTool::resizeStep(QPoint pointer)
{
    qDebug() << "call ResizeObject | trNum : " << trNum << " | m_select_list size : " << sel.size();
    QPoint p, a;
    // The mode chosen by beginResize() has to match the present number of objects; otherwise no
    // preview is drawn.
    if (trNum == trCorner && sel.size() == 1) {
        QPoint c;
        if (!resizeTarget(pointer, p, a, c))
            return;
        const QPoint pts[4] = {a, QPoint(p.x(), a.y()), p, QPoint(a.x(), p.y())};
        // The corners are turned back to how they appear on screen, because cornersBox() needs the
        // area really covered.
        for (int k = 0; k < 4; ++k)
            previewCorners[k] = iUtil::RotatePoint(pts[k], sel.m_sel_angle, c);
        // The rectangle is given with its corners swapped; paintPreview() normalises it before
        // drawing.
        paintPreview(QRect(p, a), c, sel.m_sel_angle);
    } else if (trNum == trGroupCorner && sel.size() > 1) {
        QRect f;
        if (!groupResizeTarget(pointer, p, a, f))
            return;
        const QPoint pts[4] = {a, QPoint(p.x(), a.y()), p, QPoint(a.x(), p.y())};
        for (int k = 0; k < 4; ++k)
            previewCorners[k] = iUtil::RotatePoint(pts[k], sel.m_multisel_preAngle, f.center());
        paintPreview(QRect(p, a), f.center(), sel.m_multisel_preAngle);
    }
}

void SelectTool::resizeUp(QPoint pointer)
{
    const Busy guard(busy);
    qDebug() << "call ResizeObject_Up | trNum : " << trNum << " | m_select_list size : " << sel.size();
    QPoint p, a;
    if (trNum == trCorner && sel.size() == 1) {
        QPoint c;
        if (!resizeTarget(pointer, p, a, c))
            return;
        const ViewMap map = viewMap();
        const QPoint pp = map.toPage(p);
        QPoint* after = sel.m_obj_after_pt;
        // Corner 0 is the fixed one, so corner 2 moves fully while its neighbours each take over
        // one coordinate.
        after[2] = pp;
        after[1].setX(pp.x());
        after[3].setY(pp.y());
        // The object turns about its bound rectangle's centre: shift the new
        // frame so that its fixed corner stays where it was on screen.
        const QPoint oldShift = iUtil::RotatePoint(QPoint(0, 0), sel.m_sel_angle, work_rt.center());
        // Both shifts are (0, 0) at angle 0, so the corners of an unturned object are left as they
        // are.
        const QPoint newShift =
            iUtil::RotatePoint(QPoint(0, 0), sel.m_sel_angle, QRect(after[2], after[0]).center());
        for (int k = 0; k < 4; ++k)
            after[k] += oldShift - newShift;
        ObjectEdits::commitResizeSingle(e, sel);
    } else if (trNum == trGroupCorner && sel.size() > 1) {
        QRect f;
        if (!groupResizeTarget(pointer, p, a, f))
            return;
        ObjectEdits::GroupResize g;
        g.oldSize = QSizeF(f.width(), f.height());
        QRect n(a, p);
        // The size is measured from a, 5 pixels inside the frame, and the rectangle is then moved
        // so that it grows from the frame's own corner.
        n.moveTopLeft(f.topLeft());
        const QPoint c[4] = {n.topLeft(), n.topRight(), n.bottomRight(), n.bottomLeft()};
        for (int k = 0; k < 4; ++k)
            g.pts[k] = sel.m_multisel_preAngle != 0
                           ? iUtil::RotatePoint(c[k], sel.m_multisel_preAngle, f.center())
                           : c[k];
        // Measured between the turned corners, which gives the lengths along the frame's sides and
        // not those of an upright box.
        g.newSize =
            QSizeF(float(QLineF(g.pts[0], g.pts[1]).length()), float(QLineF(g.pts[0], g.pts[3]).length()));
        g.afterCentre = QLineF(g.pts[0], g.pts[2]).center();
        ObjectEdits::commitResizeGroup(e, sel, g);
    } else {
        return;
    }
    hasPreview = false;
    m_lastPreview = QRect();
    e.RedrawFromEventData();
    if (!sel.isEmpty())
        drawFrame();
}

// ---- rotate -----------------------------------------------------------------

double SelectTool::singleAngle(QPoint p) const
{
    const ViewMap map = viewMap();
    const QPoint tl = map.toViewI(sel.m_obj_after_pt[0].x(), sel.m_obj_after_pt[0].y());
    const QPoint br = map.toViewI(sel.m_obj_after_pt[2].x(), sel.m_obj_after_pt[2].y());
    const QPoint cp = iUtil::GetCenterPoint(tl.x(), tl.y(), br.x(), br.y());
    double a;
    // With the guide shown, the result is the object's angle plus the swing since beginRotate():
    // angle 20, pressed at 90, pointer now at 120 gives 120 - 90 + 20 = 50 before snapping.
    // Otherwise the pointer's angle about the centre is taken directly.
    if (hooks.rotateGuideShown && hooks.rotateGuideShown())
        a = wrapAngle(degreesTo(cp, p) - m_sel_degree + sel.m_sel_angle);
    else
        a = iUtil::GetAngle(cp.x(), cp.y(), p.x(), p.y());
    return snapAngle(a);
}

void SelectTool::rotateStep(QPoint p)
{
    if (sel.size() == 1) {
        sel.m_apply_degree = singleAngle(p);
        const ViewMap map = viewMap();
        // The preview is drawn 5 page units outside the object's corners; the turn itself does not
        // depend on this margin.
        const QPoint tl = map.toViewI(sel.m_obj_after_pt[0].x() - 5, sel.m_obj_after_pt[0].y() - 5);
        const QPoint br = map.toViewI(sel.m_obj_after_pt[2].x() + 5, sel.m_obj_after_pt[2].y() + 5);
        const QPoint cp = iUtil::GetCenterPoint(tl.x(), tl.y(), br.x(), br.y());
        const int w = br.x() - tl.x(), h = br.y() - tl.y();
        const QRect r(-(w / 2), -(h / 2), w, h);
        const QVector<QPoint> c = rotated(corners(r.translated(cp)), sel.m_apply_degree, cp);
        std::copy(c.begin(), c.end(), previewCorners);
        paintPreview(r.translated(cp), cp, sel.m_apply_degree);
        return;
    }
    // These corners are not changed while the group turns, so centre and size are the same at each
    // step and rounding cannot add up.
    const QPoint* f = sel.m_frame_corner_pts;
    const QPoint cp = iUtil::GetCenterPoint(f[0].x(), f[0].y(), f[2].x(), f[2].y());
    double calc = 0;
    if (hooks.rotateGuideShown && hooks.rotateGuideShown())
        calc = wrapAngle(degreesTo(cp, p) - m_sel_degree + float(sel.m_multisel_preAngle));
    sel.m_apply_degree = snapAngle(calc);
    qDebug() << "RotateObject | size > 1 | calc_degree :  " << calc
             << " | apply_degree : " << sel.m_apply_degree;
    const int w = f[1].x() - f[0].x(), h = f[3].y() - f[0].y();
    // Rebuilt about the same centre at each step; once groupRotated is set, this is the rectangle
    // that drawFrame() shows.
    sel.m_multisel_rotate_rt =
        QRect(QPoint(cp.x() - w / 2, cp.y() - h / 2), QPoint(cp.x() + w / 2, cp.y() + h / 2));
    const QRect r = sel.m_multisel_rotate_rt;
    const QVector<QPoint> c = rotated(corners(r), sel.m_apply_degree, cp);
    std::copy(c.begin(), c.end(), previewCorners);
    paintPreview(r, cp, sel.m_apply_degree);
}

void SelectTool::rotateUp(QPoint p)
{
    const Busy guard(busy);
    hasPreview = false;
    m_lastPreview = QRect();
    if (sel.size() == 1) {
        // Worked out from the release point, since move() shows no preview within 10 pixels of the
        // press and there may have been no step to take it from.
        const double d = singleAngle(p);
        ObjectEdits::commitRotateSingle(e, sel, d);
        e.RedrawFromEventData();
        if (!sel.isEmpty())
            drawFrame();
        return;
    }
    const QPoint* f = sel.m_frame_corner_pts;
    QPointF cp = iUtil::GetCenterPoint(f[0].x(), f[0].y(), f[2].x(), f[2].y());
    const ViewMap map = viewMap();
    if (map.scale > 1.0)
        cp = QRect(map.toPage(f[0]), map.toPage(f[2])).center();
    ObjectEdits::commitRotateGroup(e, sel, cp);
    e.RedrawFromEventData();
    if (!sel.isEmpty())
        drawFrame();
    // The base for what follows: the next group rotation adds its swing to this angle, and a group
    // resize turns the pointer back by it.
    sel.m_multisel_preAngle = sel.m_apply_degree;
}
