#pragma once

#include <QRect>

// Places of the page chooser's parts, free of widgets. W is the popup width;
// every scaled term is truncated on its own.
namespace pagechooser
{

// 290 dpi for an import, 375 or 180 dpi for an export with or without the
// range, 100 dpi for anything else.
int heightFactor(int nType, int selectType);
QRect popupRect(double dpi, const QRect& area, int nType, int selectType);
QRect titleRect(double dpi, int W);
// Radio button k = 1, 2, 3 (current page, all pages, range).
QRect radioRect(double dpi, int W, int k);
// y of the range block for an import, and of the links or range for an export.
int importRangeY(double dpi);
int exportY(double dpi);

struct RangeBlock {
    QRect pageStart, pageEnd, line1, line2, tilde, frameStart, frameEnd;
};
RangeBlock rangeBlock(double dpi, int W, int y0);

struct Links {
    QRect cancel, select;
};
Links linksAt(double dpi, int W, int y);
// The links below a range block laid out at y0.
Links linksAfterRange(double dpi, int W, int y0);

// Which panel a chooser's answer goes back to: the one that opened it
// (kind 1 the PDF import, 2 the page export), only when pages were chosen.
enum class Asker { None, Import, Export };
Asker answerGoesTo(bool chosen, int nType);

} // namespace pagechooser
