#pragma once

// What is drawn over the desktop in window mode, without the window: the
// strokes of every pointer slot, the highlighter and brush objects, the
// erasers and the layer image they are painted into. The overlay widget feeds
// it pointer input and repaints what it reports.

#include "drawing/StrokeSmoother.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QVector>

#include <array>

class QPainter;

// Kinds the overlay knows (shared event kinds; 37 is its mouse mode).
namespace WinModeKind
{
constexpr int Free = 3;
constexpr int Brush = 4;
constexpr int AreaEraser = 17;
constexpr int FreeEraser = 36;
constexpr int Mouse = 37;
} // namespace WinModeKind

struct WinModeStrokePoint {
    int objectId = 0; // wider than 16 bits so ids never wrap between erase-alls
    int width = 0;
    float pressureWidth = 0.f;
    QColor colour;
    QPointF pos;
    int action = 0; // 1 press, 2 move, 3 release
    bool highlighter = false;
    bool brush = false;
    int pentip = 0;
};

struct WinModeBrushSegment {
    QPointF start;
    QPointF end;
    double width = 0;
};

struct WinModeHighlighterObject {
    int objectId = 0;
    int width = 0;
    QColor colour;
    QPainterPath path;
};

struct WinModeBrushObject {
    int objectId = 0;
    QColor colour;
    QVector<WinModeBrushSegment> segments;
};

// Settings read at every step (the settings record may change meanwhile).
struct WinModeSettings {
    int pentipType = 0;
    bool usePressure = false;
    int useenv = 2;
};

// The tablet pen as the input routing last saw it.
struct WinModeTablet {
    bool inProximity = false;
    double pressure = 0.0;     // current sample
    double lastPressure = 0.0; // the sample before it
};

// What a step changed, for the widget to show.
struct WinModeChange {
    enum Band { BandUnchanged, BandShow, BandHide };
    QRect dirty;       // widget area to repaint
    bool full = false; // repaint everything
    Band band = BandUnchanged;
    QRect bandRect;
};

class WinModeCanvas
{
public:
    static constexpr int kSlots = 11;

    struct Slot {
        bool penDown = false;
        QPointF cur;
        QPointF press;
        QPointF lastSmoothed;
        StrokeSmoother smoother;
        QVector<WinModeStrokePoint> points;
        float brushWidth = 0.f;   // target width
        float gpBrushWidth = 0.f; // width of the piece being painted
        float prevBrushWidth = 0.f;
        float maxBrushWidth = 0.f;
        QPointF speedAnchor;
        QPointF lastSample;
        int lastMoveTime = 0;
    };

    WinModeCanvas();

    // A new transparent layer of the given size, everything forgotten; the
    // fill colour is the window colour whose alpha makes it take clicks.
    void Reset(QSize layerSize, QColor windowColour);

    // Tool state.
    int kind = WinModeKind::Mouse;
    QColor penColour{0, 0, 0, 255};
    QColor highlighterColour{0, 0, 0, 127};
    bool highlighter = false;
    int freeWidth = 2;
    int brushWidth = 3;
    int highlighterWidth = 4;
    float nibScale = 1.0f;
    WinModeSettings settings;
    WinModeTablet tablet;

    // Pointer steps; time is minute*100000 + second*1000 + millisecond.
    WinModeChange Press(int slot, int x, int y, int time);
    WinModeChange Move(int slot, int x, int y, int time);
    WinModeChange Release(int slot, int x, int y);

    // Removes every stroke whose outline meets the eraser: mode 0 a segment,
    // mode 1 a rectangle. True when something was removed.
    bool FindObjectDelete(int x1, int y1, int x2, int y2, int mode);
    // Paints the layer anew from the stored strokes: free pen first, then the
    // highlighter objects, then the brush objects.
    void ReDrawPenObject(int slot);
    void EraseAll();

    // Stamp of a clock time for the move thinning.
    static int TimeStamp(int minute, int second, int msec) { return minute * 100000 + second * 1000 + msec; }
    // The eraser's outline in mode 0 or 1.
    static QPainterPath EraserShape(int x1, int y1, int x2, int y2, int mode);

    // Made on first use: the overlay is built hidden at start, and a
    // screen-sized layer is memory a user who never draws on the desktop pays.
    const QImage& Layer() const { return layer(); }
    const Slot& SlotAt(int i) const { return m_slots[i]; }
    const QMap<int, WinModeHighlighterObject>& TransMap() const { return m_trans_map; }
    const QMap<int, WinModeBrushObject>& BrushMap() const { return m_brush_map; }
    int ObjectCounter() const { return m_objectCounter; }
    bool PenDown(int slot) const { return slot >= 0 && slot < kSlots && m_slots[slot].penDown; }
    QPoint CurrentPoint(int slot) const { return m_slots[slot].cur.toPoint(); }

private:
    bool PassesThinning(Slot& s, int time);
    WinModeStrokePoint MakeFreePoint(int action, QPointF pos) const;
    WinModeStrokePoint MakeBrushPoint(int action, QPointF pos) const;
    void FillLayer();
    QImage& layer() const;
    QRect PaintFreeStep(Slot& s);
    QRect PaintFreeTail(Slot& s);
    QRect PaintBrushStep(Slot& s);
    QRect PaintBrushTail(Slot& s);
    // Tapers from width w0 to nothing along a->b in one-pixel steps; each
    // step drawn is handed to `out` when given.
    static void DrawTaper(QPainter& p, QColor colour, QPointF a, QPointF b, double w0,
                          QVector<WinModeBrushSegment>* out);
    void DrawFreePiece(QPainter& p, int tip, QPointF a, QPointF b, double size) const;

    mutable QImage m_layer;
    QSize m_layerSize{1, 1};
    QColor m_fill;
    std::array<Slot, kSlots> m_slots;
    int m_objectCounter = 0;
    QPainterPath m_hlPath;
    QVector<WinModeBrushSegment> m_brushSegments;
    QMap<int, WinModeHighlighterObject> m_trans_map;
    QMap<int, WinModeBrushObject> m_brush_map;
    double m_lastFreeWidth = 0;
};
