#pragma once

#include "drawing/StrokeSmoother.h"

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>

// Settings that shape every stroke, read from the configuration.
struct StrokeSettings {
    int pentipType = 0;           // nib shape 0..4
    bool usePressure = true;      // tablet pressure varies the free-pen width
    bool zoomPenThickFix = false; // stroke widths do not grow with the zoom
    bool antialiasing = true;
    bool interpolation = true; // smoothing on
    int useenv = 2;            // 1: the release adds no point; 2: it does
    Qt::PenStyle penStyle = Qt::SolidLine;
    Qt::PenCapStyle penCap = Qt::RoundCap;
    Qt::PenJoinStyle penJoin = Qt::RoundJoin;
};

// The pointer's pressure as the tablet handler left it.
struct TabletState {
    bool tablet = false;   // the pointer is a tablet pen
    double pressure = 0.0; // 0..1, latest move
    double prevPressure = 0.0;
    bool toolDraw = false; // a geometry tool draws: pressure is ignored
};

// Live painting state of one pen instance between press and release.
struct PenStroke {
    StrokeSmoother smoother;
    QPointF lastPoint;            // end of the last painted piece
    float brushPenWidth = 0.f;    // brush target width
    float brushMaxWidth = 0.f;    // pen width + 2 at the press
    float gpBrushPenWidth = 0.f;  // width at the end of the last piece
    float gpBrushPrevWidth = 0.f; // width at its start
    QPointF brushPrevEnd;         // last sample of the previous brush piece
    QPointF brushEnd;             // last sample of the current one
    double lastFreePenWidth = 0.0;

    PenStroke() { smoother.ResetWeights(); }
    void beginFreePen(QPoint p);
    void beginBrush(QPoint p, int penWidth);
};

// Paints strokes as the pointer moves. Each call returns the rectangle of the
// window that needs repainting.
class StrokePainter
{
public:
    StrokePainter(QImage& target, const StrokeSettings& settings, const TabletState& tablet, double scale)
        : m_img(target), m_set(settings), m_tab(tablet), m_scale(scale)
    {
    }

    // Free pen or highlighter piece up to cur. penWidth is the current free-pen
    // width (only the release of a tablet stroke reads it).
    QRect paintFreePenSegment(PenStroke& st, const QPen& pen, bool highlight, int transPenWidth, QPoint cur);
    QRect endFreePenStroke(PenStroke& st, const QPen& pen, bool highlight, int transPenWidth, int penWidth,
                           QPoint cur);
    QRect paintBrushSegment(PenStroke& st, const QPen& pen, QPoint cur);
    QRect endBrushStroke(PenStroke& st, const QPen& pen, QPoint cur);

    // Width scaled by the zoom unless the setting keeps it fixed.
    double scaled(double w) const { return m_set.zoomPenThickFix ? w : w * m_scale; }

    // Brush target width after a piece whose end moved by d pixels.
    static float adaptBrushWidth(float target, float maxWidth, double d);

private:
    QImage& m_img;
    const StrokeSettings& m_set;
    const TabletState& m_tab;
    double m_scale;
};

// Draws the brush taper from a to b, one unit step at a time, from startWidth
// down to nothing.
void drawBrushTaper(QPainter& p, const QPen& base, QPointF a, QPointF b, double startWidth,
                    double widthScale);
