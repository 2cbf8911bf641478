#include "drawing/DrawingEngine.h"

#include "core/records/EventKind.h"
#include "drawing/FigureGeometry.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{

bool isStrokeKind(int k)
{
    return k == ekFree || k == ekBrush;
}

// Figures whose release at the press point stores nothing (not the circles).
bool needsSize(int k)
{
    return k == ekLine || k == ekDotLine || (k >= ekRect && k <= ekEArrow) ||
           (k >= ekTriangle && k <= ekFillRightTriangle);
}

quint16 saturate16(int v)
{
    return quint16(std::clamp(v, 0, 0xFFFF));
}

} // namespace

DrawingEngine::DrawingEngine()
{
    m_clock.start();
}

qint64 DrawingEngine::nowMs() const
{
    return hooks.now ? hooks.now() : m_clock.elapsed();
}

std::unique_ptr<DrawingEngine::Reads> DrawingEngine::setReads(std::unique_ptr<Reads> reads)
{
    m_reads.swap(reads);
    return reads;
}

int DrawingEngine::recordingClock() const
{
    return m_reads ? m_reads->recordingClock() : -1;
}

void DrawingEngine::requestRepaint(const QRect& r)
{
    emit repaintWanted(r);
}

void DrawingEngine::requestRepaintAll()
{
    emit repaintAllWanted();
}

void DrawingEngine::markModified()
{
    emit modified();
}

bool DrawingEngine::IsDrawOperation(int pen) const
{
    return pen >= 0 && pen < kPens && ToolState::isDrawKind(tools.state().event_kind[pen]);
}

QPoint DrawingEngine::scrollValues() const
{
    return view.tempZooming ? view.tempScroll : QPoint(view.hScroll, view.vScroll);
}

QPointF DrawingEngine::pagePos(QPoint v) const
{
    const QPoint s = scrollValues();
    return QPointF(v.x() / view.scale + s.x() / view.scale, v.y() / view.scale + s.y() / view.scale);
}

QRect DrawingEngine::pageRectOf(QPoint mn, QPoint mx) const
{
    const QPoint s = scrollValues();
    const double sc = view.scale;
    return QRect(int(mn.x() / sc + s.x() / sc), int(mn.y() / sc + s.y() / sc), int((mx.x() - mn.x()) / sc),
                 int((mx.y() - mn.y()) / sc));
}

int DrawingEngine::drawingCount() const
{
    return int(std::count(std::begin(m_is_draw), std::end(m_is_draw), true));
}

int DrawingEngine::writerOf(int x) const
{
    const double w = view.viewWidth;
    switch (tools.state().m_writerCount) {
    case 2:
        return x <= 0.5 * w ? 1 : 2;
    case 3:
        return x <= 0.33 * w ? 1 : (x <= 0.66 * w ? 2 : 3);
    case 4:
        return x <= 0.25 * w ? 1 : (x <= 0.5 * w ? 2 : (x <= 0.75 * w ? 3 : 4));
    default:
        return 0;
    }
}

FP DrawingEngine::makePoint(int i, QPoint viewPos, int ma, float ps, int mp) const
{
    FP fp;
    fp.EI = quint16(store.m_event_id[i] & 0xFFFF);
    fp.MP = mp;
    fp.PS = ps;
    const QPointF p = pagePos(viewPos);
    fp.SX = fp.MX = p.x();
    fp.SY = fp.MY = p.y();
    fp.MA = ma;
    return fp;
}

void DrawingEngine::MousePressOpt(int i, int x, int y, bool useStoredTime, bool synthetic)
{
    Q_UNUSED(useStoredTime)
    qDebug() << "call MousePressOpt | " << i << x << y << tools.state().m_writerCount << view.scale;
    if (i < 0 || i >= kPens)
        return;
    if (i >= 1 && !useMultiWrite)
        return;

    // A press while this instance still has an open stroke or figure: finish
    // it first, so its points are neither orphaned nor merged into the new one.
    if (m_is_draw[i] && IsDrawOperation(i)) {
        qDebug() << "2. OldMovePos" << m_move_pos[i];
        MouseReleaseOpt(i, m_cur_point[i].x(), m_cur_point[i].y());
    }

    m_bMouseEventOptFlag = true;
    m_bTouchReleased = false;
    m_nMoveDistance = 0;
    if (!synthetic)
        m_move_stamp[i] = nowMs();

    const int w = tools.state().m_writerCount;
    if ((tools.state().event_kind[0] == ekFree || tools.state().event_kind[0] == ekBrush) &&
        tools.state().m_bSmartShape)
        m_smart_points.append(QPoint(x, y));

    const QPoint pos(x, y);
    m_cur_point[i] = m_move_pos[i] = m_sp[i] = m_draw_min[i] = m_draw_max[i] = pos;
    m_is_draw[i] = true;
    m_press_pos = QPointF(pos);

    if (drawingCount() == 1)
        m_back_image = m_curr_image;

    if (w != 0) {
        const int k = writerOf(m_sp[i].x());
        // Only this pen takes the writer's colour: another writer may still
        // be drawing with its own.
        if (hooks.writerColorIdx)
            tools.setColorIndex(hooks.writerColorIdx(k), i);
        if (hooks.writerKind)
            tools.setKind(i, hooks.writerKind(k));
        tools.setWriterWidth(i, tools.state().m_inst_pen_width[std::clamp(k, 0, 5)][ToolState::ptFree] + 1);
    }

    const int kind = tools.state().event_kind[i];
    if (!IsDrawOperation(i)) {
        if (i != 0 && i != 10)
            return;
        if (hooks.toolPress)
            hooks.toolPress(i, kind, pos);
        return;
    }
    qDebug() << "MousePressOpt | IsDrawOperation : TRUE | event_kind[" << i << "]=" << kind;
    if (!isStrokeKind(kind))
        return;

    const int id = store.nextEventId(i);
    if (id < 0) {
        qWarning() << "MousePressOpt | no free event id left | pen :" << i;
        m_is_draw[i] = false;
        return;
    }
    const int mp = recordingClock();
    if (mp >= 0)
        m_press_time[i] = mp;
    const FP fp = makePoint(i, pos, maPress, 0.f, mp);
    store.FPList[i].clear();
    store.FPList[i].append(fp);
    store.FPList_New[i].append(fp);
    if (i == 0)
        store.m_nFPList_rollbackCnt = 1;
    if (kind == ekBrush)
        m_stroke[i].beginBrush(pos, tools.state().m_pen[i].width());
    else
        m_stroke[i].beginFreePen(pos);
}

void DrawingEngine::MouseMoveOpt(int i, int x, int y, bool useStoredTime, bool synthetic)
{
    if (i < 0 || i >= kPens)
        return;
    if ((i >= 1 && !useMultiWrite) || !m_bMouseEventOptFlag)
        return;

    if (!tablet.tablet && !synthetic) {
        const qint64 t = nowMs();
        if (t - m_move_stamp[i] < kMoveThrottleMs)
            return;
        m_move_stamp[i] = t;
    }
    if (tablet.tablet &&
        (tools.state().event_kind[0] == ekMoveAll || tools.state().event_kind[0] == ekFreeEraser)) {
        for (int& c : m_decimation) {
            if (++c >= 100)
                c = 0;
            if (c % 2 == 0)
                return;
        }
    }
    if ((tools.state().event_kind[0] == ekFree || tools.state().event_kind[0] == ekBrush) &&
        tools.state().m_bSmartShape)
        m_smart_points.append(QPoint(x, y));
    if (!m_is_draw[i])
        return;

    const QPoint pos(x, y);
    m_move_pos[i] = pos;
    m_preview[i][0] = m_sp[i];
    m_preview[i][1] = m_cur_point[i];

    const int kind = tools.state().event_kind[i];
    if (isStrokeKind(kind)) {
        m_draw_min[i] = QPoint(std::min(m_draw_min[i].x(), x), std::min(m_draw_min[i].y(), y));
        m_draw_max[i] = QPoint(std::max(m_draw_max[i].x(), x), std::max(m_draw_max[i].y(), y));
    } else {
        m_draw_min[i] = QPoint(std::min(m_sp[i].x(), x), std::min(m_sp[i].y(), y));
        m_draw_max[i] = QPoint(std::max(m_sp[i].x(), x), std::max(m_sp[i].y(), y));
    }
    m_nMoveDistance += (pos - m_cur_point[i]).manhattanLength();
    m_cur_point[i] = pos;

    if (IsDrawOperation(i)) {
        LiveDraw(i, kind, true, useStoredTime);
        return;
    }
    if (i != 0 && i != 10)
        return;
    if (hooks.toolMove)
        hooks.toolMove(i, kind, pos);
    if (kind == ekMoveAll || kind == ekFreeEraser || kind == ekMove)
        m_sp[i] = m_cur_point[i];
}

void DrawingEngine::LiveDraw(int i, int kind, bool restorePreview, bool useStoredTime)
{
    if (m_curr_image.isNull())
        return;
    StrokePainter painter(m_curr_image, settings, tablet, view.scale);
    const int clock = recordingClock();
    const int mp = clock < 0 ? -1 : (useStoredTime ? int(m_press_time[i]) : clock);
    if (isStrokeKind(kind)) {
        float ps = 0.f;
        if (kind == ekBrush) {
            ps = m_stroke[i].brushPenWidth;
        } else if (tablet.tablet && !tools.state().m_is_highlight[i] && !tablet.toolDraw &&
                   settings.usePressure) {
            ps = float(tools.state().m_penwidth * tablet.pressure);
            if (ps == std::floor(ps))
                ps += 0.00001f;
        }
        const FP fp = makePoint(i, m_cur_point[i], maMove, ps, mp);
        store.FPList[i].append(fp);
        store.FPList_New[i].append(fp);
        const QRect r = kind == ekBrush
                            ? painter.paintBrushSegment(m_stroke[i], tools.state().m_pen[i], m_cur_point[i])
                            : painter.paintFreePenSegment(m_stroke[i], tools.state().m_pen[i],
                                                          tools.state().m_is_highlight[i],
                                                          tools.state().m_trans_penwidth, m_cur_point[i]);
        if (i == 0)
            ++store.m_nFPList_rollbackCnt;
        requestRepaint(r);
        return;
    }

    // Figure preview: put back what the previous preview covered, then draw anew.
    const int margin = (kind == ekBArrow || kind == ekEArrow) ? 30 : tools.state().m_figure_margin;
    if (restorePreview) {
        const int g = int(margin * view.scale);
        const QRect old = QRect(m_preview[i][0], m_preview[i][1]).normalized().adjusted(-g, -g, g, g);
        {
            QPainter p(&m_curr_image);
            p.drawImage(old.topLeft(), m_back_image, old);
        }
        m_back_image = m_curr_image;
    }
    QPainter p(&m_curr_image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    QPointF p1(m_sp[i]), p2(m_cur_point[i]);
    if (kind == ekBArrow || kind == ekEArrow) {
        FigureGeometry::GetArrowPath(path, p1, p2, kind == ekBArrow, view.scale);
        m_sp[i] = QPoint(int(p1.x()), int(p1.y()));
        m_cur_point[i] = QPoint(int(p2.x()), int(p2.y()));
    } else {
        FigureGeometry::BuildFigurePath(kind, p1, p2, path, 0, view.scale);
    }
    const QPen& pen = tools.state().m_pen[i];
    if (FigureGeometry::IsFilledKind(kind)) {
        p.setPen(QPen(pen.color(), 0.1, tools.state().m_pen_style, tools.state().m_pen_cap,
                      tools.state().m_pen_join));
        p.setBrush(pen.color());
    } else {
        p.setPen(QPen(pen.color(), pen.width() * view.scale,
                      kind == ekDotLine ? Qt::DotLine : tools.state().m_pen_style, tools.state().m_pen_cap,
                      tools.state().m_pen_join));
    }
    p.drawPath(path);
    requestRepaintAll();
}

void DrawingEngine::MouseReleaseOpt(int i, int x, int y, bool useStoredTime)
{
    if (i < 0 || i >= kPens)
        return;
    qDebug() << "2222. MouseReleaseOpt idx =" << i << "m_bMouseEventOptFlag =" << m_bMouseEventOptFlag
             << "FPList_New[0].size =" << store.FPList_New[0].size();
    if ((i >= 1 && !useMultiWrite) || !m_bMouseEventOptFlag)
        return;
    const int kind = tools.state().event_kind[i];
    const QPoint pos(x, y);
    if (needsSize(kind) && pos == m_sp[i] && m_is_draw[i]) {
        qDebug() << "Not Draw | MouseReleaseOpt | m_sp[idx] == pos";
        m_is_draw[i] = false;
        return;
    }

    if (i == 0 && isStrokeKind(tools.state().event_kind[0]) && store.m_nFPList_rollbackCnt >= 1 &&
        tools.state().m_bSmartShape &&
        isSignalConnected(QMetaMethod::fromSignal(&DrawingEngine::smartShapeWanted))) {
        m_smart_points.append(pos);
        const int kept = tools.state().event_kind[0];
        emit smartShapeWanted(0);
        tools.setKind(0, kept);
        store.rollbackStroke();
        m_draw_boundary = false;
        RedrawFromEventData();
        m_smart_points.clear();
        m_is_draw[0] = false;
        return;
    }
    m_smart_points.clear();

    if (!m_is_draw[i]) {
        qDebug() << "ZZZ | MouseReleaseOpt |  release end";
        return;
    }
    const int n = drawingCount();
    if (n > 1)
        m_multiPointer = true;

    const bool lastMoveKind = isStrokeKind(kind) || kind == ekLine || (kind >= ekRect && kind <= ekEArrow) ||
                              kind == ekDotLine || (kind >= ekTriangle && kind <= ekFillRightTriangle);
    // The release's own last move; a mouse free-pen stroke with useenv 1 gets none.
    const bool lastMove = (tablet.tablet && isStrokeKind(kind)) || (settings.useenv == 1 && kind != ekFree) ||
                          settings.useenv == 2;
    if (lastMoveKind && lastMove)
        MouseMoveOpt(i, x, y, useStoredTime, true);
    if (kind != ekBArrow && kind != ekEArrow)
        m_cur_point[i] = pos;
    m_is_draw[i] = false;

    if (IsDrawOperation(i)) {
        if (kind == ekFree)
            storeFreePenEnd(i, n, useStoredTime);
        else if (kind == ekBrush)
            storeBrushEnd(i);
        InsertEventData(i, 0xFFFF);
        emit penCursorWanted();
    } else {
        if (i != 0 && i != 10)
            return;
        if (hooks.toolRelease)
            hooks.toolRelease(i, kind, pos);
    }
    cleanUp(i, n);
}

void DrawingEngine::storeFreePenEnd(int i, int n, bool useStoredTime)
{
    if (m_stroke[i].lastPoint == QPointF(m_cur_point[i]))
        m_cur_point[i].ry() += 1; // the closing piece is never of length 0
    const int clock = recordingClock();
    const int mp = clock < 0 ? -1 : (useStoredTime ? int(m_press_time[i]) : clock);
    const float ps = (tablet.tablet && !tools.state().m_is_highlight[i])
                         ? float(tools.state().m_penwidth * tablet.pressure)
                         : 0.f;
    const FP release = makePoint(i, m_cur_point[i], maRelease, ps, mp);
    if (settings.useenv == 1) {
        if (!store.FPList[i].isEmpty())
            store.FPList[i].last().MA = maRelease;
        if (!store.FPList_New[i].isEmpty())
            store.FPList_New[i].last().MA = maRelease;
    } else if (settings.useenv == 2) {
        store.FPList[i].append(release);
        store.FPList_New[i].append(release);
        if (!m_curr_image.isNull()) {
            StrokePainter painter(m_curr_image, settings, tablet, view.scale);
            requestRepaint(painter.endFreePenStroke(
                m_stroke[i], tools.state().m_pen[i], tools.state().m_is_highlight[i],
                tools.state().m_trans_penwidth, tools.state().m_penwidth, m_cur_point[i]));
        }
    }
    if (i == 0 && tablet.tablet)
        ++store.m_nFPList_rollbackCnt;

    if (tools.state().m_is_highlight[i] && view.scale <= 1.0 && n <= 1 && !view.vScrollVisible &&
        !view.tempZooming) {
        // Live pieces of a highlighter darken where they overlap: paint it once.
        EventDetail temp;
        temp.PC = tools.state().m_pen[i].color();
        temp.PW = quint16(tools.state().m_trans_penwidth);
        tools.setPenWidth(i, tools.state().m_trans_penwidth);
        RedrawFromEventData();
        PageRedraw::Context ctx;
        ctx.target = &m_curr_image;
        ctx.scale = view.scale;
        ctx.offset = -QPointF(scrollValues());
        redraw.RedrawFreePenObject(temp, store.FPList[i], ctx);
        requestRepaintAll();
    }
}

void DrawingEngine::storeBrushEnd(int i)
{
    if (m_stroke[i].brushPrevEnd == QPointF(m_cur_point[i]))
        m_cur_point[i].ry() += 1;
    const FP release = makePoint(i, m_cur_point[i], maRelease, m_stroke[i].brushPenWidth, recordingClock());
    store.FPList[i].append(release);
    store.FPList_New[i].append(release);
    if (!m_curr_image.isNull()) {
        StrokePainter painter(m_curr_image, settings, tablet, view.scale);
        requestRepaint(painter.endBrushStroke(m_stroke[i], tools.state().m_pen[i], m_cur_point[i]));
    }
    if (i == 0 && tablet.tablet)
        ++store.m_nFPList_rollbackCnt;
}

bool DrawingEngine::InsertEventData(int i, int sd)
{
    if (i < 0 || i >= kPens)
        return false;
    const int id = store.nextEventId(i);
    if (id < 0) {
        qWarning() << "InsertEventData | no free event id left | pen :" << i;
        store.FPList[i].clear();
        return false;
    }
    const int kind = tools.state().event_kind[i];
    const QPoint scroll = scrollValues();
    const int clock = recordingClock();

    EventMaster em;
    em.EI = quint16(id);
    em.KD = kind;
    em.SC = view.scale;
    em.VS = saturate16(scroll.y());
    em.HS = saturate16(scroll.x());
    em.PenIdx = quint16(i);
    em.NoteName = noteKey;
    em.SD = quint16(sd);
    em.MP = clock < 0 ? -1 : (isStrokeKind(kind) ? int(m_press_time[i]) : clock);

    EventDetail ed;
    ed.EI = em.EI;
    const QPointF s = pagePos(m_sp[i]);
    const QPointF e = pagePos(m_cur_point[i]);
    ed.SX = ed.MX = s.x();
    ed.SY = ed.MY = s.y();
    ed.EX = ed.CX = e.x();
    ed.EY = ed.CY = e.y();
    ed.PC = tools.state().m_pen[i].color();
    ed.PW = quint16(tools.state().m_pen[i].width());
    ed.PT = quint16(settings.pentipType);
    // A filled figure keeps its own pen's transparency (a writer's pen may differ).
    ed.TP = quint16(
        (FigureGeometry::IsFilledKind(kind) ? tools.state().m_pen[i].color() : tools.state().m_pencolor)
            .alpha());
    ed.ViewW = quint16(view.windowSize.width());
    ed.ViewH = quint16(view.windowSize.height());
    if (sd != 0xFFFF)
        ed.O = QRect(QPoint(int(ed.SX), int(ed.SY)), QPoint(int(ed.EX), int(ed.EY)));
    else
        ed.O = pageRectOf(m_draw_min[i], m_draw_max[i]);
    if (kind == ekBArrow || kind == ekEArrow) {
        QPainterPath path;
        QPointF p2(m_cur_point[i]);
        FigureGeometry::GetArrowPath(path, QPointF(m_sp[i]), p2, kind == ekBArrow, view.scale);
        const QRectF b = path.boundingRect();
        const double sc = view.scale;
        ed.O = QRect(int(b.x() / sc + scroll.x() / sc), int(b.y() / sc + scroll.y() / sc),
                     int(b.width() / sc), int(b.height() / sc));
    }
    ed.B = ed.O;

    store.EMList[i].append(em);
    store.EDList[i].append(ed);
    if (isStrokeKind(kind)) {
        // The key is built from the stored id, so the points are always found again.
        const QString key = objectKey(i, em.EI);
        QVector<FP> pts = store.FPList[i];
        for (FP& fp : pts)
            fp.EI = em.EI;
        store.m_fpp_map.insert(key, pts);
        store.FPList[i].clear();
    }
    InsertURList({}, {}, ukAdd, i, em, ed, ErasePoint(), PreData(), 1, 1, QPoint());
    store.advanceEventId(i);
    emit modified();
    return true;
}

void DrawingEngine::InsertViewEvent(int kind, int sd)
{
    const int id = store.nextEventId(0);
    if (id < 0)
        return;
    const QPoint scroll = scrollValues();
    EventMaster em;
    em.EI = quint16(id);
    em.KD = kind;
    em.SC = view.scale;
    em.VS = saturate16(scroll.y());
    em.HS = saturate16(scroll.x());
    em.SD = quint16(sd);
    em.MP = recordingClock();
    em.NoteName = noteKey;
    store.EMList[0].append(em);
    store.advanceEventId(0);
}

void DrawingEngine::InsertURList(const QVector<MultiSelData>& undoDatas,
                                 const QVector<MultiSelData>& redoDatas, UndoRedoKind uk, int penIdx,
                                 const EventMaster& em, const EventDetail& ed, const ErasePoint& ep,
                                 const PreData& pd, int cur, int total, QPoint fppAdd)
{
    UndoList::Context ctx;
    ctx.noteKey = noteKey;
    ctx.penKind = penIdx >= 0 && penIdx < kPens ? tools.state().event_kind[penIdx] : 0;
    undo.InsertURList(undoDatas, redoDatas, uk, penIdx, em, ed, ep, pd, cur, total, fppAdd, ctx);
    emit undoStateChanged();
}

void DrawingEngine::cleanUp(int i, int n)
{
    const int k = tools.state().event_kind[i];
    if (view.scale <= 1.0 && !view.vScrollVisible) {
        const bool listed = k == ekFree || k == ekBrush || k == ekLine || (k >= ekRect && k <= ekSelect) ||
                            k == ekMove || k == ekResize || k == ekRotate || k == ekDotLine ||
                            (k >= ekTriangle && k <= ekFillRightTriangle);
        if (n <= 1 && listed && m_multiPointer && (k != ekFree || tools.state().m_is_highlight[i])) {
            RedrawFromEventData();
            m_draw_boundary = false;
            m_multiPointer = false;
        }
    } else {
        if (n <= 1 && !view.tempZooming && tools.state().m_is_highlight[i])
            RedrawFromEventData_ViewOnly();
        if (k == ekSelect)
            RedrawFromEventData();
    }
}

void DrawingEngine::setBaseImage(const QImage& base)
{
    m_init_image = base;
    m_curr_image = base;
    m_back_image = base;
    m_zoom_image = base;
}

void DrawingEngine::RedrawFromEventData(PageRedraw::ExportSink* exporter, bool inverted)
{
    qDebug() << "RedrawFromEventData() - 1";
    QImage page = m_init_image;
    if (page.isNull())
        return;
    PageRedraw::Context ctx;
    ctx.target = &page;
    ctx.scale = view.scale;
    ctx.exporter = exporter;
    ctx.inverted = inverted;
    redraw.DrawNote(store, noteKey, stringData, ctx);
    if (exporter)
        return;
    m_zoom_image = page;
    m_back_image = m_zoom_image;
    const QPoint s = scrollValues();
    const int w = view.viewWidth > 0 ? view.viewWidth : page.width();
    const int h = view.viewHeight > 0 ? view.viewHeight : page.height();
    if (s.isNull() && w == page.width() && h == page.height())
        m_curr_image = page;
    else
        m_curr_image = m_back_image.copy(s.x(), s.y(), w, h);
    qDebug() << "RedrawFromEventData() - E";
    requestRepaintAll();
}

void DrawingEngine::RedrawFromEventData_ViewOnly(bool useGivenScroll, int h, int v, QImage* target,
                                                 double scale)
{
    qDebug() << "RedrawFromEventData_ViewOnly() - 1";
    const QPoint s = useGivenScroll ? QPoint(h, v) : scrollValues();
    PageRedraw::Context ctx;
    ctx.scale = scale > 0 ? scale : view.scale;
    ctx.offset = -QPointF(s);
    if (!target) {
        const int w = view.viewWidth > 0 ? view.viewWidth : m_init_image.width();
        const int hh = view.viewHeight > 0 ? view.viewHeight : m_init_image.height();
        m_curr_image = m_init_image.copy(s.x(), s.y(), w, hh);
        ctx.target = &m_curr_image;
    } else {
        ctx.target = target;
    }
    const QRect visible(QPoint(0, 0), ctx.target->size());
    redraw.DrawNote(store, noteKey, stringData, ctx, &visible, tools.state().m_figure_margin);
    qDebug() << "RedrawFromEventData_ViewOnly() - E";
    if (!target)
        requestRepaintAll();
}

bool DrawingEngine::OptUndo()
{
    return StepUndoList(false);
}

bool DrawingEngine::OptRedo()
{
    return StepUndoList(true);
}

bool DrawingEngine::StepUndoList(bool forward)
{
    UndoList::Timeline tl;
    tl.t = recordingClock();
    tl.recording = tl.t >= 0;
    emit modified();
    const bool done = forward ? undo.redo(store, tl) : undo.undo(store, tl);
    if (!done)
        return false;
    emit undoStateChanged();
    m_draw_boundary = false;
    RedrawFromEventData();
    return true;
}

bool DrawingEngine::TakeBackPen0()
{
    const int k = tools.state().event_kind[0];
    const bool stroke = isStrokeKind(k) && store.m_nFPList_rollbackCnt >= 1;
    const bool figure = ToolState::isDrawKind(k) && !isStrokeKind(k);
    if (!stroke && !figure)
        return false;
    m_bMouseEventOptFlag = false;
    if (stroke) {
        qDebug() << "2. TapAndHold rollback"
                 << "m_nFPList_rollbackCnt =" << store.m_nFPList_rollbackCnt
                 << "FPList_New[0].size = " << store.FPList_New[0].size();
        store.rollbackStroke();
    }
    m_is_draw[0] = false;
    if (view.scale <= 1.0) {
        m_draw_boundary = false;
        RedrawFromEventData();
    }
    return true;
}
