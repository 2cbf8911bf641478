#include "windowmode/overlay/WinModeCanvas.h"

#include "drawing/NibShapes.h"
#include "drawing/StrokePainter.h"

#include <QDebug>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdlib>

namespace
{

QPen normalPen(QColor c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen highlighterPen(QColor c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

QRect grown(QPointF a, QPointF b, int g)
{
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-g, -g, g, g);
}

// Bounding box of painted points; QRectF's union would skip the empty
// rectangle of a single point.
struct Box {
    QPointF lo, hi;
    explicit Box(QPointF p) : lo(p), hi(p) {}
    void add(QPointF p)
    {
        lo = QPointF(qMin(lo.x(), p.x()), qMin(lo.y(), p.y()));
        hi = QPointF(qMax(hi.x(), p.x()), qMax(hi.y(), p.y()));
    }
};

// Process-wide counters that let one tablet eraser move in eight through.
bool tabletEraserMovePasses()
{
    static int c1 = 0, c2 = 0, c3 = 0;
    c1 = (c1 + 1) % 100;
    if (c1 % 2 == 1) {
        c2 = (c2 + 1) % 100;
        if (c2 % 2 == 1)
            c3 = (c3 + 1) % 100;
    }
    return c1 % 2 == 1 && c2 % 2 == 1 && c3 % 2 == 1;
}

} // namespace

WinModeCanvas::WinModeCanvas()
{
    for (Slot& s : m_slots)
        s.smoother.ResetWeights();
}

void WinModeCanvas::Reset(QSize layerSize, QColor windowColour)
{
    m_fill = windowColour;
    m_fill.setAlpha(1);
    for (Slot& s : m_slots) {
        s.points.clear();
        s.penDown = false;
        s.smoother.ResetWeights();
    }
    m_trans_map.clear();
    m_brush_map.clear();
    m_hlPath = QPainterPath();
    m_brushSegments.clear();
    m_objectCounter = 0;
    m_layerSize = layerSize.expandedTo(QSize(1, 1));
    m_layer = QImage();
}

QImage& WinModeCanvas::layer() const
{
    if (m_layer.isNull()) {
        m_layer = QImage(m_layerSize, QImage::Format_ARGB32_Premultiplied);
        m_layer.fill(m_fill);
    }
    return m_layer;
}

void WinModeCanvas::FillLayer()
{
    // A layer not made yet is made filled.
    if (!m_layer.isNull())
        m_layer.fill(m_fill);
}

bool WinModeCanvas::PassesThinning(Slot& s, int time)
{
    if (!tablet.inProximity) {
        if (std::abs(time - s.lastMoveTime) < 8)
            return false;
        s.lastMoveTime = time;
        return true;
    }
    if (kind == WinModeKind::FreeEraser)
        return tabletEraserMovePasses();
    return true;
}

WinModeStrokePoint WinModeCanvas::MakeFreePoint(int action, QPointF pos) const
{
    WinModeStrokePoint p;
    p.objectId = m_objectCounter;
    p.width = highlighter ? highlighterWidth : freeWidth;
    p.colour = highlighter ? highlighterColour : penColour;
    p.pos = pos;
    p.action = action;
    p.highlighter = highlighter;
    p.pentip = settings.pentipType;
    return p;
}

WinModeStrokePoint WinModeCanvas::MakeBrushPoint(int action, QPointF pos) const
{
    WinModeStrokePoint p;
    p.objectId = m_objectCounter;
    p.width = brushWidth;
    p.colour = penColour;
    p.pos = pos;
    p.action = action;
    p.brush = true;
    return p;
}

WinModeChange WinModeCanvas::Press(int slot, int x, int y, int time)
{
    WinModeChange ch;
    if (slot < 0 || slot >= kSlots)
        return ch;
    Slot& s = m_slots[slot];
    s.lastMoveTime = time;
    s.press = s.cur = QPointF(x, y);
    s.penDown = true;
    if (kind == WinModeKind::Free) {
        m_hlPath = QPainterPath();
        m_hlPath.moveTo(x, y);
        qDebug() << "MousePressOpt | ekFree";
        s.points.append(MakeFreePoint(1, s.cur));
        s.lastSmoothed = s.cur;
        s.smoother.ResetWeights();
        s.smoother.Begin(x, y);
    } else if (kind == WinModeKind::Brush) {
        qDebug() << "MousePressOpt | ekBrush";
        m_brushSegments.clear();
        s.points.append(MakeBrushPoint(1, s.cur));
        s.brushWidth = s.gpBrushWidth = s.prevBrushWidth = s.maxBrushWidth = float(brushWidth + 2);
        qDebug() << "m_BrushPenWidth[idx] - m_GPBrushPenWidth[idx] :" << s.brushWidth << s.gpBrushWidth;
        s.speedAnchor = s.lastSmoothed = s.lastSample = s.cur;
        s.smoother.ResetWeights();
        s.smoother.Begin(x, y);
    }
    return ch;
}

WinModeChange WinModeCanvas::Move(int slot, int x, int y, int time)
{
    WinModeChange ch;
    if (slot < 0 || slot >= kSlots)
        return ch;
    Slot& s = m_slots[slot];
    if (!PassesThinning(s, time))
        return ch;
    if (!s.penDown)
        return ch;
    s.cur = QPointF(x, y);
    switch (kind) {
    case WinModeKind::Free: {
        WinModeStrokePoint p = MakeFreePoint(2, s.cur);
        p.pressureWidth = tablet.inProximity ? float(p.width * tablet.pressure) : 0.f;
        s.points.append(p);
        ch.dirty = PaintFreeStep(s);
        break;
    }
    case WinModeKind::Brush: {
        WinModeStrokePoint p = MakeBrushPoint(2, s.cur);
        p.pressureWidth = s.brushWidth;
        s.points.append(p);
        ch.dirty = PaintBrushStep(s);
        break;
    }
    case WinModeKind::AreaEraser:
        ch.band = WinModeChange::BandShow;
        ch.bandRect = QRect(s.press.toPoint(), s.cur.toPoint()).normalized();
        break;
    case WinModeKind::FreeEraser: {
        const QPoint a = s.press.toPoint(), b = s.cur.toPoint();
        FindObjectDelete(a.x(), a.y(), b.x(), b.y(), 0);
        s.press = s.cur;
        ReDrawPenObject(slot);
        ch.full = true;
        break;
    }
    default:
        break;
    }
    return ch;
}

WinModeChange WinModeCanvas::Release(int slot, int x, int y)
{
    WinModeChange ch;
    if (slot < 0 || slot >= kSlots)
        return ch;
    Slot& s = m_slots[slot];
    if (!s.penDown)
        return ch;
    s.cur = QPointF(x, y);
    switch (kind) {
    case WinModeKind::Free: {
        qDebug() << "MouseReleaseOpt | ekFree";
        // A click without movement still leaves a mark.
        if (s.cur == s.press)
            s.cur.ry() += 1.0;
        const WinModeStrokePoint end = MakeFreePoint(3, s.cur);
        if (settings.useenv == 1) {
            if (!s.points.isEmpty())
                s.points.last().action = 3;
        } else {
            s.points.append(end);
            ch.dirty = PaintFreeTail(s);
        }
        if (highlighter) {
            m_hlPath.lineTo(s.cur);
            m_trans_map.insert(m_objectCounter, WinModeHighlighterObject{m_objectCounter, highlighterWidth,
                                                                         highlighterColour, m_hlPath});
            // One even transparency instead of the overlapping pieces.
            ReDrawPenObject(slot);
            ch.full = true;
        }
        ++m_objectCounter;
        break;
    }
    case WinModeKind::Brush: {
        qDebug() << "MouseReleaseOpt | ekBrush";
        if (s.cur == s.speedAnchor)
            s.cur.ry() += 1.0;
        WinModeStrokePoint p = MakeBrushPoint(3, s.cur);
        p.pressureWidth = s.brushWidth;
        s.points.append(p);
        ch.dirty = PaintBrushTail(s);
        m_brush_map.insert(m_objectCounter, WinModeBrushObject{m_objectCounter, penColour, m_brushSegments});
        ++m_objectCounter;
        break;
    }
    case WinModeKind::AreaEraser: {
        ch.band = WinModeChange::BandHide;
        const QPoint a = s.press.toPoint(), b = s.cur.toPoint();
        FindObjectDelete(a.x(), a.y(), b.x(), b.y(), 1);
        ReDrawPenObject(slot);
        ch.full = true;
        break;
    }
    default:
        break;
    }
    s.penDown = false;
    return ch;
}

void WinModeCanvas::DrawFreePiece(QPainter& p, int tip, QPointF a, QPointF b, double size) const
{
    if (tip >= 1 && tip <= 4)
        NibShapes::DrawPiece(p, tip, a, b, double(nibScale) * size);
    else
        p.drawLine(a, b);
}

QRect WinModeCanvas::PaintFreeStep(Slot& s)
{
    QPainter p(&layer());
    p.setRenderHint(QPainter::Antialiasing);
    const int tip = settings.pentipType;
    const bool nib = !highlighter && tip != 0;
    if (highlighter) {
        p.setPen(highlighterPen(highlighterColour, highlighterWidth));
    } else if (nib) {
        p.setPen(normalPen(penColour, 1.0));
        p.setBrush(penColour);
    } else {
        p.setPen(normalPen(penColour, freeWidth));
    }

    const StrokeSmoother::Sample* smp = s.smoother.AddPoint(int(s.cur.x()), int(s.cur.y()));
    const int n = s.smoother.GetCount();
    if (n <= 0)
        return QRect();

    double wStart = 0, step = 0;
    if (tablet.inProximity) {
        const double base = highlighter ? highlighterWidth : freeWidth;
        const double wEnd = base * tablet.pressure;
        wStart = tablet.lastPressure == 0.0 ? wEnd : base * tablet.lastPressure;
        step = (wEnd - wStart) / n;
    }

    QPointF last = s.lastSmoothed;
    Box box(last);
    double w = freeWidth;
    for (int j = 0; j < n; ++j) {
        const QPointF pt(smp[j].x, smp[j].y);
        bool draw = true;
        if (tablet.inProximity) {
            w = (j + 1) * step + wStart;
            if (highlighter) {
                p.setPen(highlighterPen(highlighterColour, w));
            } else if (nib) {
                // the shape follows the pressure whatever UsePressure says
            } else if (settings.usePressure) {
                p.setPen(normalPen(penColour, w));
                draw = w != 0;
            } else {
                p.setPen(normalPen(penColour, freeWidth));
            }
        }
        m_hlPath.lineTo(pt);
        if (draw)
            DrawFreePiece(p, highlighter ? 0 : tip, last, pt, w);
        box.add(pt);
        last = pt;
    }
    s.lastSmoothed = last;
    m_lastFreeWidth = w;
    return grown(box.lo, box.hi, 10);
}

QRect WinModeCanvas::PaintFreeTail(Slot& s)
{
    QPainter p(&layer());
    p.setRenderHint(QPainter::Antialiasing);
    m_hlPath.lineTo(s.cur);
    const int tip = settings.pentipType;
    const QPointF a = s.lastSmoothed, b = s.cur;
    if (!highlighter && tip != 0) {
        p.setPen(normalPen(penColour, 1.0));
        p.setBrush(penColour);
        DrawFreePiece(p, tip, a, b, tablet.inProximity ? m_lastFreeWidth : freeWidth);
    } else if (highlighter) {
        const double w = tablet.inProximity ? highlighterWidth * tablet.pressure : highlighterWidth;
        p.setPen(highlighterPen(highlighterColour, w));
        p.drawLine(a, b);
    } else if (!(tablet.inProximity && settings.usePressure)) {
        p.setPen(normalPen(penColour, freeWidth));
        p.drawLine(a, b);
    }
    return grown(a, b, 10);
}

QRect WinModeCanvas::PaintBrushStep(Slot& s)
{
    QPainter p(&layer());
    p.setRenderHint(QPainter::Antialiasing);
    const StrokeSmoother::Sample* smp = s.smoother.AddPoint(int(s.cur.x()), int(s.cur.y()));
    const int n = s.smoother.GetCount();
    Box box(s.lastSmoothed);
    if (n > 0) {
        const float step = (s.gpBrushWidth - s.prevBrushWidth) / n;
        QPointF a = s.lastSmoothed;
        for (int j = 0; j < n; ++j) {
            const QPointF b(smp[j].x, smp[j].y);
            const double w = (j + 1) * step + s.prevBrushWidth;
            p.setPen(normalPen(penColour, w));
            p.drawLine(a, b);
            m_brushSegments.append({a, b, w});
            box.add(b);
            a = b;
        }
        s.lastSample = a;
    }
    const QPointF d = s.lastSample - s.speedAnchor;
    s.brushWidth = StrokePainter::adaptBrushWidth(s.brushWidth, s.maxBrushWidth, std::hypot(d.x(), d.y()));
    s.prevBrushWidth = s.gpBrushWidth;
    s.gpBrushWidth = s.brushWidth;
    s.speedAnchor = s.lastSmoothed = s.lastSample;
    return grown(box.lo, box.hi, 10);
}

void WinModeCanvas::DrawTaper(QPainter& p, QColor colour, QPointF a, QPointF b, double w0,
                              QVector<WinModeBrushSegment>* out)
{
    const QPointF v = b - a;
    const double len = std::hypot(v.x(), v.y());
    qDebug() << "pressureStep :" << (len > 0 ? -w0 / len : 0.0) << len << w0;
    if (!(len > 0))
        return;
    const QPointF u = v / len;
    QPointF c = a;
    for (int k = 1;; ++k) {
        const double w = w0 - k * w0 / len;
        // A zero-width last step still draws a hairline, so that a click
        // leaves a mark; past zero there is nothing left to draw.
        if (w >= 0) {
            p.setPen(normalPen(colour, w));
            p.drawLine(c, c + u);
            if (out)
                out->append({c, c + u, w});
        }
        c += u;
        if (!(k < len))
            break;
    }
}

QRect WinModeCanvas::PaintBrushTail(Slot& s)
{
    QPainter p(&layer());
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a = s.lastSmoothed, b = s.cur;
    DrawTaper(p, penColour, a, b, s.prevBrushWidth, &m_brushSegments);
    s.brushWidth = 0.f;
    s.prevBrushWidth = 0.f;
    return grown(a, b, 10);
}

QPainterPath WinModeCanvas::EraserShape(int x1, int y1, int x2, int y2, int mode)
{
    QPainterPath shape;
    if (mode == 0) {
        // Moved one pixel apart so that even a standing eraser has an area.
        const int ax = x2 < x1 ? x1 + 1 : x1 - 1;
        const int bx = x2 < x1 ? x2 - 1 : x2 + 1;
        shape.addPolygon(QPolygonF(QVector<QPointF>{QPointF(ax, y1 - 1), QPointF(ax, y1 + 1),
                                                    QPointF(bx, y2 + 1), QPointF(bx, y2 - 1)}));
        shape.closeSubpath();
    } else {
        shape.addRect(QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2))));
    }
    return shape;
}

bool WinModeCanvas::FindObjectDelete(int x1, int y1, int x2, int y2, int mode)
{
    QVector<WinModeStrokePoint>& pts = m_slots[0].points;
    if (pts.isEmpty())
        return false;
    const QPainterPath eraser = EraserShape(x1, y1, x2, y2, mode);
    bool removed = false;
    bool restart = true;
    while (restart && !pts.isEmpty()) {
        restart = false;
        QPainterPath line;
        int start = -1;
        bool open = false;
        for (int i = 0; i < pts.size(); ++i) {
            const WinModeStrokePoint& p = pts[i];
            if (p.action == 1) {
                line = QPainterPath();
                line.moveTo(p.pos);
                start = i;
                open = true;
            } else if ((p.action == 2 || p.action == 3) && open) {
                line.lineTo(p.pos);
            }
            if (p.action != 3)
                continue;
            if (line.intersects(eraser)) {
                if (start < 0) {
                    qDebug() << "nDel_StIDX" << start;
                    return removed;
                }
                if (p.highlighter) {
                    qDebug() << "=== FindObjectDelete | Trans object | Found ===";
                    m_trans_map.remove(p.objectId);
                }
                if (p.brush) {
                    qDebug() << "=== FindObjectDelete | Brush object | Found ===";
                    m_brush_map.remove(p.objectId);
                }
                pts.remove(start, i - start + 1);
                removed = true;
                restart = true;
                break;
            }
            line = QPainterPath();
            start = -1;
            open = false;
        }
    }
    return removed;
}

void WinModeCanvas::ReDrawPenObject(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    Slot& s = m_slots[slot];
    FillLayer();
    QPainter p(&layer());
    p.setRenderHint(QPainter::Antialiasing);

    const QVector<WinModeStrokePoint>& pts = s.points;
    QPointF last;
    double lastWidth = 0;
    for (int i = 0; i < pts.size(); ++i) {
        const WinModeStrokePoint& pt = pts[i];
        if (pt.highlighter || pt.brush)
            continue;
        const int tip = pt.pentip;
        const bool nib = tip >= 1 && tip <= 4;
        if (nib) {
            p.setPen(normalPen(pt.colour, 1.0));
            p.setBrush(pt.colour);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        if (pt.action == 1) {
            lastWidth = pt.width;
            last = pt.pos;
            s.smoother.ResetWeights();
            s.smoother.Begin(int(pt.pos.x()), int(pt.pos.y()));
        } else if (pt.action == 2 || (pt.action == 3 && settings.useenv == 1)) {
            const StrokeSmoother::Sample* smp = s.smoother.AddPoint(int(pt.pos.x()), int(pt.pos.y()));
            const int n = s.smoother.GetCount();
            double wStart = 0, step = 0;
            if (pt.pressureWidth != 0 && n > 0) {
                const float prev = i > 0 ? pts[i - 1].pressureWidth : 0.f;
                wStart = prev != 0 ? prev : pt.pressureWidth;
                step = (pt.pressureWidth - wStart) / n;
            }
            const bool taperEnd = !nib && pt.action == 3 && i == pts.size() - 1;
            for (int j = 0; j < n; ++j) {
                const QPointF sp(smp[j].x, smp[j].y);
                const double w = pt.pressureWidth != 0 ? (j + 1) * step + wStart : pt.width;
                if (taperEnd) {
                    DrawTaper(p, pt.colour, last, pt.pos, lastWidth, nullptr);
                } else {
                    if (!nib)
                        p.setPen(normalPen(pt.colour, w));
                    DrawFreePiece(p, tip, last, sp, w);
                }
                lastWidth = w;
                last = sp;
            }
        } else if (pt.action == 3) {
            if (!nib) {
                if (lastWidth == pt.width) {
                    p.setPen(normalPen(pt.colour, pt.width));
                    p.drawLine(last, pt.pos);
                } else {
                    DrawTaper(p, pt.colour, last, pt.pos, lastWidth, nullptr);
                }
            } else {
                DrawFreePiece(p, tip, last, pt.pos, lastWidth != pt.width ? lastWidth : pt.width);
            }
        }
    }

    p.setBrush(Qt::NoBrush);
    if (!m_trans_map.isEmpty()) {
        qDebug() << "ReDrawPenObject | m_trans_map | size : " << m_trans_map.size();
        for (const WinModeHighlighterObject& o : m_trans_map) {
            p.setPen(highlighterPen(o.colour, o.width));
            p.drawPath(o.path);
        }
    }
    if (!m_brush_map.isEmpty()) {
        qDebug() << "ReDrawPenObject | m_brush_map | size : " << m_brush_map.size();
        for (const WinModeBrushObject& o : m_brush_map) {
            for (const WinModeBrushSegment& seg : o.segments) {
                p.setPen(normalPen(o.colour, seg.width));
                p.drawLine(seg.start, seg.end);
            }
        }
    }
}

void WinModeCanvas::EraseAll()
{
    m_objectCounter = 0;
    m_trans_map.clear();
    m_hlPath = QPainterPath();
    m_brush_map.clear();
    m_brushSegments.clear();
    for (Slot& s : m_slots)
        s.points.clear();
    // With every list empty, one rebuild leaves the same clean layer as one per slot.
    ReDrawPenObject(0);
}
