/*
 * Computes the folder page's button and path box rectangles, and finds which path box was pressed.
 */
#include "panels/folder/FolderLayout.h"

FolderLayout::Places FolderLayout::places(double u, int W)
{
    const double A = 40 * u;
    const double P = 30 * u;
    Places p;
    // At u = 1 the buttons start at 0, 110 and 220, the boxes at 40, 150 and 260.
    const double buttonTops[3] = {0, 2 * A + P, 4 * A + 2 * P};
    const double boxTops[3] = {A, 3 * A + P, 5 * A + 2 * P};
    for (int i = 0; i < 3; ++i) {
        p.button[i] = QRect(0, int(buttonTops[i]), W, int(A));
        p.pathBox[i] = QRect(int(30 * u), int(boxTops[i]), int(W - 50 * u), int(60 * u));
    }
    // The reset button's top 20 u lie over the bottom of the note path box.
    p.reset = QRect(int(18 * u), int(6 * A + 2 * P), int(W - 36 * u), int(46 * u));
    return p;
}

int FolderLayout::pathBoxAt(const Places& places, QPoint press, QPoint scrollAreaPos, int hScroll,
                            int vScroll)
{
    // With the area at y = 60 and scrolled by 30, a press at y = 200 becomes 170, inside box 1 at
    // u = 1.
    const QPoint inContents = press - scrollAreaPos + QPoint(hScroll, vScroll);
    for (int i = 0; i < 3; ++i)
        if (places.pathBox[i].contains(inContents))
            return i;
    return -1;
}
