/*
 * Redraws stored page objects into an image and, when the context carries an exporter, describes
 * the same objects to it. DrawNote picks the objects of one note, drops those outside the visible
 * area and passes the rest to drawObject, which chooses the method for strokes, brush strokes,
 * images or figures. Stored coordinates become target pixels through the scale and offset of the
 * context. A large page without an exporter is split into horizontal bands drawn in parallel, so
 * each method shifts its painter up by bandTop and the drawing code keeps no changing state of its
 * own.
 */
#include "drawing/PageRedraw.h"

#include "core/records/EventKind.h"
#include "drawing/EventStore.h"
#include "drawing/FigureGeometry.h"
#include "drawing/Geometry.h"
#include "drawing/NibShapes.h"
#include "drawing/StrokeSmoother.h"

#include <algorithm>
#include <QPainter>
#include <QThread>
#include <QtConcurrent>
#include <cmath>
#include <memory>
#include <numeric>

namespace
{

// With fewer objects than this left after the visibility test, DrawNote paints in a single pass.
constexpr int kParallelMinObjects = 64;
constexpr int kMaxBands = 8;

// Turns the painter by angle degrees about centre c.
void rotateAbout(QPainter& p, QPointF c, double angle)
{
    // A painter turns only about its own origin, so it is first moved by the point RotatePoint
    // gives for that origin. The centre is cut to whole pixels here, which intCentre repeats for
    // the exporter.
    const QPoint o = Geometry::RotatePoint(0, 0, angle, int(c.x()), int(c.y()));
    p.translate(o);
    p.rotate(angle);
}

QPointF pagePoint(double x, double y, const PageRedraw::Context& ctx)
{
    // With scale 2 and offset (10, 0), the stored point (100, 50) lands on (210, 100).
    return QPointF(x * ctx.scale, y * ctx.scale) + ctx.offset;
}

// True when the path turns by more than about 30 degrees at b.
bool sharpTurn(QPointF a, QPointF b, QPointF c)
{
    const QPointF u = b - a, v = c - b;
    const double dot = u.x() * v.x() + u.y() * v.y();
    const double lens = std::sqrt((u.x() * u.x() + u.y() * u.y()) * (v.x() * v.x() + v.y() * v.y()));
    // 0.866 is the cosine of 30 degrees. A zero-length side makes both sides of the comparison 0,
    // which does not count as a turn.
    return dot < 0.866 * lens;
}

// Drops samples that lie within a quarter pixel of the chord between the
// points kept around them: fewer joins for the stroker, the same pixels.
QVector<QPointF> simplifyRun(const QPointF* p, int n)
{
    constexpr double kTol = 0.25;
    constexpr int kMaxSpan = 32;
    QVector<QPointF> out;
    out.reserve(n);
    out.append(p[0]);
    int a = 0;
    while (a < n - 1) {
        int best = a + 1;
        // From the kept point a, the chord is stretched one sample at a time until a skipped
        // sample lies too far off it. For (0,0), (1,0.1), (2,0) the middle one is 0.2 / 2 = 0.1
        // away and is dropped. The span limit bounds the work on long straight runs, and the last
        // sample is always kept.
        for (int e = a + 2; e < n && e - a <= kMaxSpan; ++e) {
            const QPointF d = p[e] - p[a];
            const double len = std::sqrt(d.x() * d.x() + d.y() * d.y());
            bool fits = len > 0;
            for (int m = a + 1; fits && m < e; ++m) {
                const QPointF q = p[m] - p[a];
                fits = std::fabs(q.x() * d.y() - q.y() * d.x()) / len <= kTol;
            }
            if (!fits)
                break;
            best = e;
        }
        out.append(p[best]);
        a = best;
    }
    return out;
}

// Swaps only pure black and pure white on an inverted page and keeps their alpha; other colours
// pass through unchanged.
QColor exportColor(const QColor& c, bool inverted)
{
    if (inverted && c.red() == 255 && c.green() == 255 && c.blue() == 255)
        return QColor(0, 0, 0, c.alpha());
    if (inverted && c.red() == 0 && c.green() == 0 && c.blue() == 0)
        return QColor(255, 255, 255, c.alpha());
    return c;
}

// Opens the description of one object: the colour, then the caller's style.
void beginExport(const PageRedraw::Context& ctx, const QColor& pc)
{
    // Each savePage is matched by the finishRestore at the end of the drawing method, so the style
    // and rotation of one object do not reach the next.
    ctx.exporter->savePage();
    ctx.exporter->setPenColor(exportColor(pc, ctx.inverted));
}

QPointF intCentre(QPointF c)
{
    return QPointF(int(c.x()), int(c.y()));
}

// These kinds sit in the same event lists as the drawn objects; without this test drawObject would
// hand them to RedrawShapeObject.
bool drawsNothing(int kind)
{
    return kind == ekNoteChange || kind == ekZoom || kind == ekScroll || kind == ekStartRec ||
           kind == ekEndRec;
}

} // namespace

// Builds the figure as a path in target pixels, paints it, then describes it to the exporter. An
// object with ed.BD set, or one whose path comes out empty, leaves both untouched.
void PageRedraw::RedrawShapeObject(const EventMaster& em, const EventDetail& ed, const Context& ctx) const
{
    if (!ctx.target || ed.BD)
        return;
    const QPointF p1 = pagePoint(ed.MX, ed.MY, ctx);
    QPointF p2 = pagePoint(ed.CX, ed.CY, ctx);
    QPainterPath path;
    if (em.KD == ekBArrow || em.KD == ekEArrow)
        FigureGeometry::GetArrowPath(path, p1, p2, em.KD == ekBArrow, ctx.scale);
    else
        FigureGeometry::BuildFigurePath(em.KD, p1, p2, path, 0, ctx.scale);
    if (path.isEmpty())
        return;

    QPainter p(ctx.target);
    // The target may be a band that starts at row bandTop of the page image. With bandTop 500, a
    // point at y 520 lands on row 20. The shift comes before any rotation, so turn centres stay in
    // whole-page coordinates.
    p.translate(0, -ctx.bandTop);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled figures get their colour from the brush and only a hairline pen; the others are
    // stroked at the scaled width.
    if (FigureGeometry::IsFilledKind(em.KD)) {
        p.setBrush(ed.PC);
        p.setPen(QPen(ed.PC, 0.1, m_set.penStyle, m_set.penCap, m_set.penJoin));
    } else {
        p.setPen(QPen(ed.PC, ed.PW * ctx.scale, em.KD == ekDotLine ? Qt::DotLine : m_set.penStyle,
                      m_set.penCap, m_set.penJoin));
    }
    if (ed.AG > 0) {
        const QRectF b = path.boundingRect();
        rotateAbout(p, b.center(), ed.AG);
    }
    p.drawPath(path);

    if (!ctx.exporter)
        return;
    const bool filled = FigureGeometry::IsFilledKind(em.KD);
    beginExport(ctx, ed.PC);
    if (filled) {
        ctx.exporter->setPenStyle(0.1, m_set.penStyle, m_set.penCap, m_set.penJoin);
        ctx.exporter->setBrushColor(exportColor(ed.PC, ctx.inverted));
    } else {
        ctx.exporter->setPenStyle(ed.PW, em.KD == ekDotLine ? Qt::DotLine : m_set.penStyle, m_set.penCap,
                                  m_set.penJoin);
    }
    if (ed.AG > 0)
        ctx.exporter->rotate(intCentre(path.boundingRect().center()), ed.AG);
    const FigureGeometry::Bounds bb = FigureGeometry::GetPathBounds(path);
    const QPointF tl(bb.left, bb.top), br(bb.right, bb.bottom);
    // The exporter has calls of its own for the common figures. Rectangles and ellipses are given
    // by the bounds of the path, while circles and triangles use the two original points. Anything
    // else goes out as the flattened outlines of the path.
    switch (em.KD) {
    case ekRect:
    case ekFillRect:
        ctx.exporter->drawRect(tl, br, filled);
        break;
    case ekEllipse:
    case ekFillEllipse:
        ctx.exporter->drawEllipse(tl, br, filled);
        break;
    case ekCircle:
    case ekFillCircle: {
        // The circle is centred on p1 and passes through p2: points (0,0) and (3,4) give a radius
        // of 5.
        const QPointF d = p1 - p2;
        ctx.exporter->drawCircle(p1, std::sqrt(d.x() * d.x() + d.y() * d.y()), filled);
        break;
    }
    case ekTriangle:
    case ekFillTriangle:
    case ekRightTriangle:
    case ekFillRightTriangle:
        ctx.exporter->drawTriangle(p1, p2, filled, em.KD == ekRightTriangle || em.KD == ekFillRightTriangle);
        break;
    default:
        for (const QPolygonF& sub : path.toSubpathPolygons())
            ctx.exporter->drawFreePen(sub);
        break;
    }
    ctx.exporter->finishRestore();
}

// Turns the samples into a list of points with a width per piece, then paints them as one path, as
// nib shapes, or as runs of lines. Returns the box of the points before any rotation, grown by a
// margin, or an empty rectangle when nothing is drawn.
QRect PageRedraw::RedrawFreePenObject(const EventDetail& ed, const QVector<FP>& f, const Context& ctx) const
{
    if (!ctx.target || ed.BD || f.isEmpty())
        return QRect();
    const int n = f.size();
    auto P = [&](int i) { return pagePoint(f[i].MX, f[i].MY, ctx); };
    const double pwScaled = scaled(ed.PW, ctx.scale);

    QVector<QPointF> pts;
    // widths[k] is the width of the piece from pts[k] to pts[k + 1]; where the list is too short,
    // the piece falls back to pwScaled.
    QVector<double> widths;
    pts.reserve(n * 2);
    widths.reserve(n * 2);
    const QPointF p0 = P(0);
    pts.append(p0);
    if (f[0].PS != 0)
        widths.append(scaled(f[0].PS, ctx.scale));

    if (m_set.interpolation) {
        auto sm = std::make_unique<StrokeSmoother>();
        sm->ResetWeights();
        sm->Begin(int(p0.x()), int(p0.y()));
        double ramp = 0, step = 0, lastPressure = 0;
        // Only the inner samples pass through the smoother, which gives back several points for
        // each. The last sample is added unsmoothed after the loop, so the stroke ends exactly
        // where it was recorded.
        for (int i = 1; i <= n - 2; ++i) {
            const QPointF pi = P(i);
            const StrokeSmoother::Sample* s = sm->AddPoint(int(pi.x()), int(pi.y()));
            const int c = sm->GetCount();
            if (f[i].PS != 0) {
                // The width moves evenly from the previous value to this one over the c smoothed
                // points: from 4 to 8 with c = 4 the step is 1 and the widths are 5, 6, 7, 8
                // before scaling. If the previous value is zero the ramp starts at the current one
                // and stays level.
                ramp = f[i - 1].PS != 0 ? f[i - 1].PS : f[i].PS;
                step = (f[i].PS - ramp) / c;
                lastPressure = f[i].PS;
            }
            for (int j = 1; j <= c; ++j) {
                const QPointF q(s[j - 1].x, s[j - 1].y);
                // A smoothed point that falls on the start is skipped before either list grows, so
                // points and widths stay in step.
                if (q == p0)
                    continue;
                const bool plain = f[i].PS == 0 && f[1].PS == 0;
                widths.append(plain ? pwScaled : scaled(j * step + ramp, ctx.scale));
                pts.append(q);
            }
        }
        // With just two samples the loop above does not run, and this adds the end of a single
        // straight piece. The check also guards the read of f[1].
        if (n >= 2) {
            pts.append(P(n - 1));
            widths.append(f[1].PS == 0 ? pwScaled : scaled(lastPressure, ctx.scale));
        }
    } else {
        for (int i = 1; i < n; ++i)
            pts.append(P(i));
    }
    // A lone sample makes no piece, so nothing is painted.
    if (pts.size() < 2)
        return QRect();

    QPainter p(ctx.target);
    p.translate(0, -ctx.bandTop);
    if (m_set.antialiasing)
        p.setRenderHint(QPainter::Antialiasing);
    // The points' box, spanned by hand: QRectF's union ignores zero-size
    // rectangles, which would leave only the last point.
    double left = pts[0].x(), right = left, top = pts[0].y(), bottom = top;
    for (const QPointF& q : pts) {
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    if (ed.AG > 0)
        rotateAbout(p, box.center(), ed.AG);

    if (ed.TP != 255) {
        // Highlighter: one pass, so crossings keep one even transparency.
        QPainterPath path(pts[0]);
        for (int k = 1; k < pts.size(); ++k)
            path.lineTo(pts[k]);
        p.setPen(QPen(ed.PC, pwScaled, m_set.penStyle, m_set.penCap, m_set.penJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else {
        // With useenv at 1 the piece that reaches the last point is left out: 10 points give 8
        // pieces instead of 9. The export below uses the same count.
        const int pieces = pts.size() - 1 - (m_set.useenv == 1 ? 1 : 0);
        const bool nib = ed.PT >= 1 && ed.PT <= 4;
        for (int k = 0; k < pieces; ++k) {
            const QPointF a = pts[k], b = pts[k + 1];
            const double w = k < widths.size() ? widths[k] : pwScaled;
            if (nib) {
                // The nib shape itself carries the width w, so the pen only draws a thin outline
                // around it.
                p.setPen(QPen(ed.PC, scaled(1, ctx.scale), m_set.penStyle, m_set.penCap, m_set.penJoin));
                p.setBrush(ed.PC);
                NibShapes::DrawPiece(p, ed.PT, a, b, w);
                continue;
            }
            p.setPen(QPen(ed.PC, w, m_set.penStyle, m_set.penCap, m_set.penJoin));
            const bool pressure = w != pwScaled;
            // The last piece cannot start a run, though a run begun earlier may take it in. Pieces
            // whose width differs from pwScaled are drawn one by one below, since a polyline has a
            // single width.
            if (!pressure && k < pieces - 1) {
                // A run of pieces of one width is stroked once as a polyline.
                // Smoothed samples turn gently, where a bevel join paints the
                // same pixels as the pen's round one at a fraction of the cost;
                // a sharp turn ends the run, so the round caps meet there.
                int end = k + 1;
                while (end < pieces && (end < widths.size() ? widths[end] : pwScaled) == w &&
                       !sharpTurn(pts[end - 1], pts[end], pts[end + 1]))
                    ++end;
                QPen runPen(ed.PC, w, m_set.penStyle, m_set.penCap,
                            m_set.penJoin == Qt::RoundJoin ? Qt::BevelJoin : m_set.penJoin);
                p.setPen(runPen);
                // The run covers the pieces k to end - 1 and therefore end - k + 1 points.
                const QVector<QPointF> run = simplifyRun(pts.constData() + k, end - k + 1);
                p.drawPolyline(run.constData(), run.size());
                // The loop's own increment then moves on to end, the first piece outside the run.
                k = end - 1;
                continue;
            }
            if (k == pieces - 1 && pressure) {
                // The pressure stroke tapers out over its last piece.
                const QPointF v = b - a;
                const double len = std::sqrt(v.x() * v.x() + v.y() * v.y());
                if (len > 0) {
                    const QPointF u = v / len;
                    QPointF pos = a;
                    // Draws steps one pixel long, each thinner than the one before. A piece of
                    // length 4 and width 8 gets the widths 6, 4 and 2; the fourth step comes to 0
                    // and is skipped, as is a negative width when the length is not whole.
                    for (int j = 1; j - 1 < len; ++j) {
                        const double tw = w * (1.0 - j / len);
                        if (tw > 0) {
                            p.setPen(QPen(ed.PC, tw, m_set.penStyle, m_set.penCap, m_set.penJoin));
                            p.drawLine(pos, pos + u);
                        }
                        pos += u;
                    }
                }
            } else {
                p.drawLine(a, b);
            }
        }
    }
    if (ctx.exporter) {
        beginExport(ctx, ed.PC);
        ctx.exporter->setPenStyle(ed.PW, m_set.penStyle, m_set.penCap, m_set.penJoin);
        if (ed.AG > 0)
            ctx.exporter->rotate(intCentre(box.center()), ed.AG);
        if (ed.TP != 255) {
            ctx.exporter->drawFreePen(pts);
        } else {
            const int pieces = pts.size() - 1 - (m_set.useenv == 1 ? 1 : 0);
            for (int k = 0; k < pieces; ++k) {
                const double w = k < widths.size() ? widths[k] : pwScaled;
                if (w != pwScaled)
                    ctx.exporter->setPenStyle(w, m_set.penStyle, m_set.penCap, m_set.penJoin);
                // Each piece goes out as a line of two points, because its width may differ from
                // that of its neighbours.
                ctx.exporter->drawFreePen({pts[k], pts[k + 1]});
            }
        }
        ctx.exporter->finishRestore();
    }
    // The margin covers the pen's thickness and some slack around it: at scale 1 with pwScaled 4
    // the box grows by 9 on each side, and toAlignedRect then rounds outwards.
    const double grow = 5 * ctx.scale + pwScaled;
    return box.adjusted(-grow, -grow, grow, grow).toAlignedRect();
}

// Paints a stroke whose width follows the distance covered between samples. The width worked out
// from one piece is reached at the end of the next, so changes spread along the stroke instead of
// jumping. A single sample paints nothing.
void PageRedraw::RedrawBrushObject(const EventDetail& ed, const QVector<FP>& f, const Context& ctx) const
{
    if (!ctx.target || ed.BD || f.isEmpty())
        return;
    const int n = f.size();
    auto P = [&](int i) { return pagePoint(f[i].MX, f[i].MY, ctx); };
    const float start = float(ed.PW + 2);
    float target = start, maxWidth = start, gpPen = start, gpPrev = start;
    QPointF prevEnd = P(0);
    auto sm = std::make_unique<StrokeSmoother>();
    sm->ResetWeights();
    sm->Begin(int(prevEnd.x()), int(prevEnd.y()));

    QPainter p(ctx.target);
    p.translate(0, -ctx.bandTop);
    p.setRenderHint(QPainter::Antialiasing);
    if (ed.AG > 0) {
        // The turn centre comes from the stored rectangle, not from the smoothed points. QRectF
        // keeps the half unit that the integer centre of a QRect would drop, which matters once it
        // is scaled.
        const QRectF b(ed.B);
        const QPointF c(b.center().x() * ctx.scale + ctx.offset.x(),
                        b.center().y() * ctx.scale + ctx.offset.y());
        rotateAbout(p, c, ed.AG);
    }
    // The widths in this method are kept unscaled, and this factor is applied when a pen is made.
    // With zoomPenThickFix set, the brush keeps its thickness at any zoom.
    const double ws = m_set.zoomPenThickFix ? 1.0 : ctx.scale;
    if (ctx.exporter) {
        beginExport(ctx, ed.PC);
        if (ed.AG > 0) {
            const QRectF b(ed.B);
            ctx.exporter->rotate(intCentre(QPointF(b.center().x() * ctx.scale + ctx.offset.x(),
                                                   b.center().y() * ctx.scale + ctx.offset.y())),
                                 ed.AG);
        }
    }
    QPointF pieceStart = prevEnd;
    for (int i = 1; i <= n - 1; ++i) {
        const QPointF pi = P(i);
        const StrokeSmoother::Sample* s = sm->AddPoint(int(pi.x()), int(pi.y()));
        const int c = sm->GetCount();
        QVector<QPointF> piece;
        piece.reserve(c + 2);
        // Starting from the end of the previous piece keeps the stroke unbroken.
        piece.append(pieceStart);
        for (int k = 0; k < c; ++k)
            piece.append(QPointF(s[k].x, s[k].y));
        // Read before the raw last sample is added, so it is the last smoothed point, or the old
        // end if the smoother gave none.
        const QPointF newEnd = piece.last();
        if (i == n - 1)
            piece.append(pi);
        const QPointF dv = newEnd - prevEnd;
        const double d = std::sqrt(dv.x() * dv.x() + dv.y() * dv.y());
        if (i < n - 1) {
            const int e = piece.size() - 1;
            // Spreads the change of width over the lines of this piece: from 8 to 4 in four lines
            // gives 7, 6, 5 and 4. A piece without lines gets step 0, which avoids a division by
            // zero.
            const float step = e > 0 ? (gpPen - gpPrev) / e : 0.f;
            for (int q = 0; q < e; ++q) {
                p.setPen(
                    QPen(ed.PC, ((q + 1) * step + gpPrev) * ws, m_set.penStyle, Qt::RoundCap, Qt::RoundJoin));
                p.drawLine(piece[q], piece[q + 1]);
            }
        } else {
            // The last piece is painted as a taper running straight from the previous end to the
            // raw last sample.
            drawBrushTaper(p, QPen(ed.PC, 1, m_set.penStyle, Qt::RoundCap, Qt::RoundJoin), prevEnd, pi,
                           gpPrev, ws);
        }
        if (ctx.exporter) {
            ctx.exporter->setPenStyle(gpPen, m_set.penStyle, Qt::RoundCap, Qt::RoundJoin);
            ctx.exporter->drawFreePen(piece);
        }
        // The new width is based on the distance just covered. The old gpPen becomes the start of
        // the next ramp and the new target its end, so these assignments must keep their order.
        target = StrokePainter::adaptBrushWidth(target, maxWidth, d);
        gpPrev = gpPen;
        gpPen = target;
        prevEnd = newEnd;
        pieceStart = newEnd;
    }
    if (ctx.exporter)
        ctx.exporter->finishRestore();
}

// Loads the picture from its path on each call, stretches it to the stored rectangle without
// keeping its proportions, and draws it. A file that cannot be read paints nothing.
void PageRedraw::RedrawImageObject(const QString& path, const EventDetail& ed, const Context& ctx) const
{
    if (!ctx.target || ed.BD)
        return;
    QImage img(path);
    if (img.isNull())
        return;
    QPainter p(ctx.target);
    p.translate(0, -ctx.bandTop);
    if (ed.AG > 0) {
        const QRectF b(ed.B);
        const QPointF c(std::floor(b.center().x() * ctx.scale + 0.5) + ctx.offset.x(),
                        std::floor(b.center().y() * ctx.scale + 0.5) + ctx.offset.y());
        rotateAbout(p, c, ed.AG);
    }
    // QRect counts both edge pixels, so width() - 1 is the distance from left to right: a
    // rectangle 101 wide at scale 2 gives 200 pixels.
    const QSize size(int((ed.B.width() - 1) * ctx.scale), int((ed.B.height() - 1) * ctx.scale));
    // Without a positive width and height there is nothing to scale or draw, so this leaves before
    // the export is opened.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const QImage scaledImg = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(pagePoint(ed.MX, ed.MY, ctx), scaledImg);
    if (ctx.exporter) {
        beginExport(ctx, ed.PC);
        if (ed.AG > 0) {
            const QRectF b(ed.B);
            ctx.exporter->rotate(QPointF(std::floor(b.center().x() * ctx.scale + 0.5) + int(ctx.offset.x()),
                                         std::floor(b.center().y() * ctx.scale + 0.5) + int(ctx.offset.y())),
                                 ed.AG);
        }
        ctx.exporter->drawImage(pagePoint(ed.MX, ed.MY, ctx), scaledImg);
        ctx.exporter->finishRestore();
    }
}

// Sends one object to the method for its kind. Several threads may run this at once for different
// bands, so it must only read the store and the other shared arguments.
void PageRedraw::drawObject(const EventStore& store, int slot, const EventMaster& em, const EventDetail& ed,
                            const QStringList& stringData, const Context& ctx) const
{
    if (em.KD == ekFree || em.KD == ekBrush) {
        auto it = store.m_fpp_map.constFind(objectKey(slot, em.EI));
        // A stroke with no points stored under its slot and em.EI is skipped.
        if (it == store.m_fpp_map.constEnd())
            return;
        if (em.KD == ekFree)
            RedrawFreePenObject(ed, it.value(), ctx);
        else
            RedrawBrushObject(ed, it.value(), ctx);
    } else if (em.KD == ekImage) {
        // An index past the end of stringData draws nothing.
        if (em.SD < stringData.size())
            RedrawImageObject(stringData[em.SD], ed, ctx);
    } else if (!drawsNothing(em.KD)) {
        RedrawShapeObject(em, ed, ctx);
    }
}

// Collects the objects to draw first, then paints them slot by slot in list order, so later ones
// cover earlier ones. A null visible rectangle turns the visibility test off.
void PageRedraw::DrawNote(const EventStore& store, const QString& noteKey, const QStringList& stringData,
                          const Context& ctx, const QRect* visible, int margin) const
{
    // Points into the store's own lists, so the store must not change until drawing has finished.
    struct Item {
        int slot;
        const EventMaster* em;
        const EventDetail* ed;
    };
    QVector<Item> items;
    for (int slot = 0; slot < EventStore::kPens; ++slot) {
        const QVector<EventMaster>& ems = store.EMList[slot];
        if (ems.isEmpty())
            continue;
        const QVector<EventDetail>& eds = store.EDList[slot];
        // Finds the detail for each em.EI without searching the list again for every object; an
        // entry that has no detail is skipped.
        const QHash<quint16, int> byId = indexById(eds);
        for (const EventMaster& em : ems) {
            if (em.NoteName != noteKey)
                continue;
            const auto it = byId.constFind(em.EI);
            if (it == byId.constEnd())
                continue;
            const EventDetail& ed = eds[it.value()];
            if (ed.BD)
                continue;
            if (visible) {
                const double s = ctx.scale;
                const QRect& b = ed.B;
                // The bounds move to target pixels and grow by margin: edges 10 and 20 at scale 2,
                // offset 5 and margin 4 become 21 and 49. A turned object is then tested by its
                // rotated bounds.
                int l = int(b.left() * s + ctx.offset.x() - margin);
                int t = int(b.top() * s + ctx.offset.y() - margin);
                int r = int(b.right() * s + ctx.offset.x() + margin);
                int bt = int(b.bottom() * s + ctx.offset.y() + margin);
                if (ed.AG > 0)
                    Geometry::GetRotatedBoundRect(l, t, r, bt, ed.AG);
                if (!QRect(QPoint(l, t), QPoint(r, bt)).intersects(*visible))
                    continue;
            }
            items.append({slot, &em, &ed});
        }
    }
    if (!ctx.target || items.isEmpty())
        return;

    // An exporter forces a single pass: its calls depend on their order, and an object crossing
    // several bands would be described once for each.
    const int bands = !ctx.exporter && items.size() >= kParallelMinObjects && ctx.target->height() >= 256
                          ? std::min(QThread::idealThreadCount(), kMaxBands)
                          : 1;
    if (bands <= 1) {
        for (const Item& it : items)
            drawObject(store, it.slot, *it.em, *it.ed, stringData, ctx);
        return;
    }

    // Many objects on a big page: horizontal bands of the target drawn side by
    // side. Each band paints its own rows, in the same object order, so every
    // pixel sees the same compositing as a single pass.
    QImage& target = *ctx.target;
    // Taken once before the threads start, because bits() detaches a shared image and may move its
    // pixels. The bands then write directly into this memory.
    uchar* bits = target.bits();
    const int bpl = target.bytesPerLine();
    const int h = target.height();
    QVector<int> tops;
    // Neighbouring bands share a boundary, so each row belongs to exactly one: a height of 1000 in
    // three bands gives 0, 333, 666, 1000.
    for (int k = 0; k <= bands; ++k)
        tops.append(h * k / bands);
    QVector<int> index(bands);
    std::iota(index.begin(), index.end(), 0);
    // Returns only when every band is done, so the lambda may refer to local variables here.
    QtConcurrent::blockingMap(index, [&](int k) {
        const int top = tops[k], bottom = tops[k + 1];
        // Wraps the band's rows of the target without copying them; the row length and format must
        // match those of the full image.
        QImage band(bits + top * bpl, target.width(), bottom - top, bpl, target.format());
        // Each band works on its own copy of the context, so setting target and bandTop does not
        // affect the others.
        Context bctx = ctx;
        bctx.target = &band;
        bctx.bandTop = top;
        for (const Item& it : items) {
            // Strokes stay near their bound rectangle; other objects (a circle
            // reaches past its two points) are left to the band's clip.
            if (it.em->KD == ekFree || it.em->KD == ekBrush) {
                const double s = ctx.scale;
                const double grow = it.ed->PW * s + 16 * s;
                double t = it.ed->B.top() * s + ctx.offset.y() - grow;
                double b = it.ed->B.bottom() * s + ctx.offset.y() + grow;
                if (it.ed->AG > 0) {
                    // The longer side is more than half the diagonal, so r covers the rectangle at
                    // any angle: 60 by 80 has a half diagonal of 50, and r is 80 at scale 1.
                    const double c = (t + b) / 2, r = std::max(it.ed->B.width(), it.ed->B.height()) * s;
                    t = c - r - grow;
                    b = c + r + grow;
                }
                // The band holds the rows from top up to, but not including, bottom.
                if (b < top || t >= bottom)
                    continue;
            }
            drawObject(store, it.slot, *it.em, *it.ed, stringData, bctx);
        }
    });
}
