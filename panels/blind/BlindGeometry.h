#pragma once

#include <QRect>
#include <QSize>

// The blind's arithmetic: its four edge bars, the handle on each, the two
// control groups, and how a dragged edge moves and is kept inside the window.
// Bar and control rectangles are in the blind's own coordinates; the blind's
// geometry is in its parent's.
class BlindGeometry
{
public:
    enum Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    struct Metrics {
        double dpi = 1.0;
        int b = 20; // bar thickness
        int e = 30; // control row, button size
        int g = 30; // gap between controls
        int sliderW = 180;
        int m = 135; // smallest side
        int s = 45;  // handle side
    };
    static Metrics metrics(double dpi);

    struct Controls {
        QRect btnCloseL, labelTransL, sliderTransL;
        QRect btnCloseR, sliderTransR, labelTransR;
        bool showRightCaption = true; // labelTransR and sliderTransR
        bool showLeftCaption = true;  // labelTransL and sliderTransL
        bool showRightClose = true;   // btnCloseR
    };

    explicit BlindGeometry(const Metrics& m) : m_m(m) {}

    // The whole window: mode 4's layout.
    void Reset(int width, int height);

    QRect geometry() const { return m_geom; }
    QRect bar(Edge edge) const { return m_bars[edge]; }
    QRect handle(Edge edge) const;
    const Metrics& metricsUsed() const { return m_m; }

    // Left group from the left caption's natural size; right group and
    // visibility from the current width.
    Controls controls(QSize leftCaption) const;

    // A move during a drag of one edge, dx and dy from the press point in
    // blind coordinates; pressSize is the blind's size at the press. False
    // when the move would leave the blind at or below its smallest side.
    bool Drag(Edge edge, int dx, int dy, QSize pressSize);
    // On release: the blind is pulled back inside a parent of that size.
    void Clamp(QSize parent);

private:
    Metrics m_m;
    QRect m_geom;
    QRect m_bars[4];
};
