/*
 * Works out where the hole, its close button and the controls go, from plain numbers and with no
 * state of its own. The sizes from rowSize and holeDiameter feed the other functions. The
 * rectangles made by layout can then be given to inControlZone to tell a press on the controls
 * from a drag.
 */
#include "panels/spot/SpotGeometry.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace SpotGeometry
{

double opacityForTrans(int trans)
{
    return trans == 0 ? 0.999 : 1.0 - trans / 100.0;
}

// Truncates: at a ratio of 1.25 the product 37.5 becomes 37.
int rowSize(double dpi)
{
    return int(30 * dpi);
}

int holeDiameter(int sliderValue, double dpi)
{
    return int(sliderValue * dpi);
}

// An even d cannot centre exactly: 340 spans c - 170 to c + 169.
QRect holeSquare(QPoint c, int d)
{
    return QRect(c.x() - d / 2, c.y() - d / 2, d, d);
}

bool pointInHole(QPoint p, QPoint c, int d, bool circle)
{
    const QRect square = holeSquare(c, d);
    return QRegion(square, circle ? QRegion::Ellipse : QRegion::Rectangle).contains(p);
}

// For d = 340 at ratio 1 the square gives 3 + 170 = 173. The circle has x = 175 and 30625 / 2 =
// 15312, whose root 123.7 rounds to 124.
int closeOffset(int d, double dpi, bool circle)
{
    if (!circle)
        return int(3 * dpi + d / 2);
    // Just outside the circle on its diagonal: x / sqrt(2), rounded.
    const double x = 5 * dpi + d / 2;
    const int squared = int(x * x);
    return int(std::sqrt(double(squared / 2)) + 0.5);
}

QPoint closeButtonPos(QPoint c, int a, int e, int W)
{
    const QRect upperRight(c.x() + a, c.y() - a - e, e, e);
    // right() is the last pixel inside, so reaching W is already too far. With W = 1920, c.x =
    // 1780, a = 124 and e = 30 it is 1933, and x flips to 1626.
    const bool pastRight = upperRight.right() >= W;
    const bool pastTop = upperRight.top() < 0;
    const int x = pastRight ? c.x() - a - e : c.x() + a;
    const int y = pastTop ? c.y() + a : c.y() - a - e;
    return QPoint(x, y);
}

Layout layout(int e, int W, const QSize leftCaptions[3])
{
    Layout l;
    QRect* left[3] = {&l.labelTrans[0], &l.labelSize[0], &l.labelShape[0]};
    QRect* right[3] = {&l.labelTrans[1], &l.labelSize[1], &l.labelShape[1]};
    int L = 0;
    for (int row = 0; row < 3; ++row) {
        const int y = (row + 1) * e;
        const QSize s = leftCaptions[row];
        // Shrunk to its text and centred in its row; x stays e.
        *left[row] = QRect(e, y + (e - s.height()) / 2, s.width(), s.height());
        L = std::max(L, s.width());
    }
    // With e = 30, W = 1920 and a widest caption of 45 the sliders start at 105 and 1710; the
    // right ones end at 1889, one e from the edge.
    const int x1 = e + L + e;
    const int x2 = W - 7 * e;
    const int xs[2] = {x1, x2};
    for (int g = 0; g < 2; ++g) {
        l.sliderTrans[g] = QRect(xs[g], e, 6 * e, e);
        l.sliderSize[g] = QRect(xs[g], 2 * e, 6 * e, e);
        l.btnCircle[g] = QRect(xs[g], 3 * e, e, e);
        l.btnRect[g] = QRect(l.btnCircle[g].right() + e / 2, 3 * e, e, e);
    }
    for (int row = 0; row < 3; ++row)
        *right[row] = QRect(x2 - L - e, (row + 1) * e, L, e);
    return l;
}

bool inControlZone(QPoint p, const Layout& l, int e, int W)
{
    const QRect leftZone(QPoint(0, 0), QPoint(l.sliderTrans[0].right() + e, l.btnCircle[0].bottom() + e));
    const QRect rightZone(QPoint(l.labelTrans[1].left() - e, 0), QPoint(W, l.btnCircle[1].bottom() + e));
    return leftZone.contains(p) || rightZone.contains(p);
}

} // namespace SpotGeometry
