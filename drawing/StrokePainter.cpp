#include "drawing/StrokePainter.h"

#include "drawing/NibShapes.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{

QRect grownRect(double minX, double minY, double maxX, double maxY, double grow)
{
    const int g = int(grow);
    return QRect(QPoint(int(minX) - g, int(minY) - g), QPoint(int(maxX) + g, int(maxY) + g));
}

struct BoxF {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    explicit BoxF(QPointF p) : minX(p.x()), minY(p.y()), maxX(p.x()), maxY(p.y()) {}
    void add(QPointF p)
    {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
};

} // namespace

void PenStroke::beginFreePen(QPoint p)
{
    lastPoint = QPointF(p);
    smoother.ResetWeights();
    smoother.Begin(p.x(), p.y());
}

void PenStroke::beginBrush(QPoint p, int penWidth)
{
    const float b = float(penWidth + 2);
    brushPenWidth = brushMaxWidth = gpBrushPenWidth = gpBrushPrevWidth = b;
    brushPrevEnd = brushEnd = QPointF(p);
    beginFreePen(p);
}

float StrokePainter::adaptBrushWidth(float target, float maxWidth, double d)
{
    double t = d < 5.0 ? double(target) + 0.2 : double(target) - 2.5;
    if (t >= maxWidth)
        t = maxWidth;
    if (double(maxWidth) * 0.5 > t)
        t = double(maxWidth) * 0.5;
    return float(t);
}

QRect StrokePainter::paintFreePenSegment(PenStroke& st, const QPen& pen, bool highlight, int transPenWidth,
                                         QPoint cur)
{
    QPainter p(&m_img);
    const QColor colour = pen.color();
    const int tip = m_set.pentipType;
    const bool nib = !highlight && tip >= 1 && tip <= 4;
    if (highlight) {
        p.setPen(QPen(colour, scaled(transPenWidth), m_set.penStyle, Qt::FlatCap, Qt::BevelJoin));
    } else if (!nib) {
        p.setPen(QPen(colour, scaled(pen.width()), m_set.penStyle, m_set.penCap, m_set.penJoin));
    } else {
        p.setPen(QPen(colour, scaled(1), m_set.penStyle, m_set.penCap, m_set.penJoin));
        p.setBrush(colour);
    }
    if (m_set.antialiasing)
        p.setRenderHint(QPainter::Antialiasing);

    BoxF box(st.lastPoint);
    if (!m_set.interpolation) {
        p.drawLine(st.lastPoint, QPointF(cur));
        st.lastPoint = QPointF(cur);
        box.add(st.lastPoint);
        return grownRect(box.minX, box.minY, box.maxX, box.maxY, 15 * m_scale);
    }

    const StrokeSmoother::Sample* s = st.smoother.AddPoint(cur.x(), cur.y());
    const int n = st.smoother.GetCount();

    const bool pressure = m_tab.tablet && !highlight;
    double start = 0, step = 0;
    double w = pen.width();
    if (pressure) {
        const float end = float(pen.width() * m_tab.pressure);
        if (m_tab.prevPressure == 0.0 || m_tab.pressure > m_tab.prevPressure)
            start = end;
        else
            start = pen.width() * m_tab.prevPressure;
        step = (end - start) / n;
    }
    const bool pressureWidths = !m_tab.toolDraw && m_set.usePressure;

    QPointF a = st.lastPoint;
    for (int k = 0; k < n; ++k) {
        const QPointF b(s[k].x, s[k].y);
        if (pressure) {
            w = (k + 1) * step + start;
            if (pressureWidths && w == 0)
                continue;
            if (pressureWidths) {
                if (!nib) {
                    p.setPen(QPen(colour, scaled(w), pen.style(), pen.capStyle(), pen.joinStyle()));
                } else {
                    p.setPen(QPen(colour, scaled(1), pen.style(), pen.capStyle(), pen.joinStyle()));
                    p.setBrush(colour);
                }
            } else {
                p.setPen(QPen(colour, scaled(pen.width()), m_set.penStyle, m_set.penCap, m_set.penJoin));
            }
        }
        if (highlight)
            p.drawLine(a, b);
        else
            NibShapes::DrawPiece(p, tip, a, b, scaled(w));
        box.add(b);
        a = b;
    }
    st.lastPoint = QPointF(s[n - 1].x, s[n - 1].y);
    st.lastFreePenWidth = w;
    return grownRect(box.minX, box.minY, box.maxX, box.maxY, 15 * m_scale);
}

QRect StrokePainter::endFreePenStroke(PenStroke& st, const QPen& pen, bool highlight, int transPenWidth,
                                      int penWidth, QPoint cur)
{
    QPainter p(&m_img);
    if (m_set.antialiasing)
        p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = pen.color();
    const int tip = m_set.pentipType;
    const bool nib = !highlight && tip >= 1 && tip <= 4;
    const bool pressureWidths = m_tab.tablet && !m_tab.toolDraw && m_set.usePressure;
    double w = pen.width();
    if (highlight) {
        p.setPen(QPen(colour, scaled(transPenWidth), m_set.penStyle, Qt::FlatCap, Qt::BevelJoin));
        w = transPenWidth;
    } else if (m_tab.tablet && pressureWidths) {
        w = penWidth * m_tab.pressure;
        p.setPen(QPen(colour, nib ? scaled(1) : scaled(w), pen.style(), pen.capStyle(), pen.joinStyle()));
        if (nib)
            p.setBrush(colour);
        w = st.lastFreePenWidth;
    } else if (m_tab.tablet) {
        p.setPen(QPen(colour, scaled(pen.width()), pen.style(), pen.capStyle(), pen.joinStyle()));
        w = st.lastFreePenWidth;
    } else {
        p.setPen(QPen(colour, nib ? scaled(1) : scaled(pen.width()), pen.style(), pen.capStyle(),
                      pen.joinStyle()));
        if (nib)
            p.setBrush(colour);
    }
    const QPointF a = st.lastPoint, b = QPointF(cur);
    if (nib)
        NibShapes::DrawPiece(p, tip, a, b, scaled(w));
    else if (highlight || !pressureWidths)
        p.drawLine(a, b);
    // A pressure stroke already ends at its last sample: no closing line.
    BoxF box(a);
    box.add(b);
    return grownRect(box.minX, box.minY, box.maxX, box.maxY, 12 * m_scale);
}

QRect StrokePainter::paintBrushSegment(PenStroke& st, const QPen& pen, QPoint cur)
{
    QPainter p(&m_img);
    p.setRenderHint(QPainter::Antialiasing);
    const StrokeSmoother::Sample* s = st.smoother.AddPoint(cur.x(), cur.y());
    const int n = st.smoother.GetCount();
    const float step = (st.gpBrushPenWidth - st.gpBrushPrevWidth) / n;
    BoxF box(st.lastPoint);
    QPointF a = st.lastPoint;
    for (int k = 0; k < n; ++k) {
        const QPointF b(s[k].x, s[k].y);
        const double w = (k + 1) * step + st.gpBrushPrevWidth;
        p.setPen(QPen(pen.color(), scaled(w), m_set.penStyle, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(a, b);
        box.add(b);
        a = b;
    }
    st.brushEnd = QPointF(s[n - 1].x, s[n - 1].y);
    const QPointF dv = st.brushEnd - st.brushPrevEnd;
    const double d = std::sqrt(dv.x() * dv.x() + dv.y() * dv.y());
    const float t = adaptBrushWidth(st.brushPenWidth, st.brushMaxWidth, d);
    st.brushPenWidth = t;
    st.gpBrushPrevWidth = st.gpBrushPenWidth;
    st.gpBrushPenWidth = t;
    st.brushPrevEnd = st.brushEnd;
    st.lastPoint = st.brushEnd;
    return grownRect(box.minX, box.minY, box.maxX, box.maxY, 10 * m_scale);
}

void drawBrushTaper(QPainter& p, const QPen& base, QPointF a, QPointF b, double startWidth, double widthScale)
{
    const QPointF v = b - a;
    const double len = std::sqrt(v.x() * v.x() + v.y() * v.y());
    if (!(len > 0))
        return;
    const double step = (0 - startWidth) / len;
    const QPointF unit = v / len;
    QPointF pos = a;
    for (int j = 1; j - 1 < len; ++j) {
        const double w = (j * step + startWidth) * widthScale;
        const QPointF next = pos + unit;
        // The last step can land a hair below zero width: nothing to draw.
        if (w > 0) {
            QPen pen(base);
            pen.setWidthF(w);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.drawLine(pos, next);
        }
        pos = next;
    }
}

QRect StrokePainter::endBrushStroke(PenStroke& st, const QPen& pen, QPoint cur)
{
    QPainter p(&m_img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a = st.lastPoint, b = QPointF(cur);
    QPen base(pen.color(), 1, m_set.penStyle, Qt::RoundCap, Qt::RoundJoin);
    drawBrushTaper(p, base, a, b, st.gpBrushPrevWidth, m_set.zoomPenThickFix ? 1.0 : m_scale);
    st.brushPenWidth = 0.f;
    st.gpBrushPrevWidth = 0.f;
    BoxF box(a);
    box.add(b);
    return grownRect(box.minX, box.minY, box.maxX, box.maxY, 10 * m_scale);
}
