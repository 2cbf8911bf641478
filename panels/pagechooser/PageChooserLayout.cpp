/*
 * Works out the chooser's rectangles from the DPI ratio and popup width, and decides who gets the
 * answer. The range block and links are placed from a y given by importRangeY or exportY, so both
 * popup types share the same code.
 */
#include "panels/pagechooser/PageChooserLayout.h"

namespace pagechooser
{

namespace
{
int u(double n, double dpi)
{
    return int(n * dpi);
}
} // namespace

int heightFactor(int nType, int selectType)
{
    if (nType == 1)
        return 290;
    if (nType == 2)
        return selectType == 3 ? 375 : 180;
    return 100;
}

// Leaves 10 scaled pixels on either side: an area 400 wide at a ratio of 1.5 gives a width of 370.
QRect popupRect(double dpi, const QRect& area, int nType, int selectType)
{
    return QRect(int(10 * dpi + area.x()), area.height() / 3, int(area.width() - 20 * dpi),
                 int(heightFactor(nType, selectType) * dpi));
}

QRect titleRect(double dpi, int W)
{
    return QRect(u(15, dpi), u(15, dpi), W - u(30, dpi), u(24, dpi));
}

QRect radioRect(double dpi, int W, int k)
{
    // The 12 is not scaled. At a ratio of 1 the buttons start at 51, 87 and 123.
    return QRect(u(24, dpi), int(k * (24 * dpi + 12)) + u(15, dpi), W - u(48, dpi), u(24, dpi));
}

int importRangeY(double dpi)
{
    return int(48 * dpi + 12);
}

int exportY(double dpi)
{
    return int(107 * dpi + 48);
}

// At a ratio of 1 with y0 = 60, the frames run from 98 to 242, where line2 begins.
RangeBlock rangeBlock(double dpi, int W, int y0)
{
    const int d = u(80, dpi);
    RangeBlock b;
    b.pageStart = QRect(u(20, dpi), y0, d, u(18, dpi));
    b.pageEnd = QRect(W - u(20, dpi) - d, y0, d, u(18, dpi));
    b.line1 = QRect(u(20, dpi), y0 + u(18, dpi), W - u(40, dpi), u(2, dpi));
    b.line2 = QRect(u(20, dpi), y0 + u(180, dpi) + u(2, dpi), W - u(40, dpi), u(2, dpi));
    b.tilde = QRect(W / 2 - u(25, dpi) / 2, y0 + u(90, dpi) + u(2, dpi), u(25, dpi), u(36, dpi));
    b.frameStart = QRect(u(20, dpi), y0 + u(36, dpi) + u(2, dpi), d, u(144, dpi));
    b.frameEnd = QRect(W - u(20, dpi) - d, y0 + u(36, dpi) + u(2, dpi), d, u(144, dpi));
    return b;
}

Links linksAt(double dpi, int W, int y)
{
    return {QRect(W - u(15, dpi) - u(140, dpi), y, u(70, dpi), u(20, dpi)),
            QRect(W - u(15, dpi) - u(70, dpi), y, u(70, dpi), u(20, dpi))};
}

Links linksAfterRange(double dpi, int W, int y0)
{
    return linksAt(dpi, W, u(12, dpi) + u(180, dpi) + y0);
}

Asker answerGoesTo(bool chosen, int nType)
{
    if (!chosen)
        return Asker::None;
    // An unknown type has no asker, even when pages were chosen.
    return nType == 1 ? Asker::Import : nType == 2 ? Asker::Export : Asker::None;
}

} // namespace pagechooser
