/*
 * Paints the ruled page backgrounds: draw saves the painter, fills the page white, picks one
 * ruling by the kind string and restores the painter. The staves, rows and squares step down from
 * a fixed offset below the page top and go on only while a whole one fits above a bottom limit;
 * the graph grid spans the page instead. The strings in kinds and those compared in draw are
 * separate literals, so a new kind has to be entered in both.
 */
#include "pages/notes/PaperRuling.h"

#include <QPainter>
#include <QPen>

namespace paperruling
{

namespace
{

// Left and right inset of the ruled lines. The manuscript squares use it only to count their
// columns, and the graph grid ignores it.
constexpr double kMargin = 40.0;

void hline(QPainter& p, const QRectF& page, double y, const QColor& colour, double width)
{
    // Setting the pen on each call lets writing switch to a dashed pen between two lines without
    // putting the old one back.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(page.left() + kMargin, y), QPointF(page.right() - kMargin, y));
}

// Staves of five lines, a line's space apart.
void music(QPainter& p, const QRectF& page)
{
    const double space = 9.0;
    const double pitch = 78.0;
    // On a 540 high page starting at 0, top must stay below 474, so staves start at 42, 120 and so
    // on to 432: six in all.
    for (double top = page.top() + 42.0; top + 4 * space < page.bottom() - 30.0; top += pitch)
        for (int i = 0; i < 5; ++i)
            hline(p, page, top + i * space, QColor(40, 40, 40), 1.2);
}

// Rows of four lines: ascender, mid, base (red) and descender line.
void english(QPainter& p, const QRectF& page)
{
    const double step = 13.0;
    const double pitch = 64.0;
    for (double top = page.top() + 40.0; top + 3 * step < page.bottom() - 30.0; top += pitch) {
        hline(p, page, top, QColor(60, 90, 160), 1.0);
        hline(p, page, top + step, QColor(120, 140, 190), 0.8);
        hline(p, page, top + 2 * step, QColor(200, 40, 40), 1.2);
        hline(p, page, top + 3 * step, QColor(60, 90, 160), 1.0);
    }
}

// Manuscript paper: rows of writing squares with a gap between the rows.
void manuscript(QPainter& p, const QRectF& page)
{
    const double cell = 30.0;
    const double gap = 10.0;
    const int columns = int((page.width() - 2 * kMargin) / cell);
    // The width left over by whole squares is shared between both sides: 960 wide gives int(880 /
    // 30) = 29 columns, 870 wide, so the first square starts at 45 rather than at the margin.
    const double left = page.left() + (page.width() - columns * cell) / 2;
    p.setPen(QPen(QColor(40, 130, 70), 1.0));
    p.setBrush(Qt::NoBrush);
    for (double top = page.top() + 35.0; top + cell < page.bottom() - 25.0; top += cell + gap) {
        for (int c = 0; c < columns; ++c)
            p.drawRect(QRectF(left + c * cell, top, cell, cell));
    }
}

// Graph paper: a fine square grid, every fifth line stronger.
void graph(QPainter& p, const QRectF& page)
{
    const double cell = 10.0;
    const int columns = int(page.width() / cell);
    const int rows = int(page.height() / cell);
    // One more line than cells, to close the last cell: 960 wide draws 97 lines, from 0 to 96.
    for (int c = 0; c <= columns; ++c) {
        const bool major = c % 5 == 0;
        p.setPen(QPen(major ? QColor(70, 120, 190) : QColor(120, 160, 215), major ? 1.2 : 0.8));
        const double x = page.left() + c * cell;
        p.drawLine(QPointF(x, page.top()), QPointF(x, page.bottom()));
    }
    for (int r = 0; r <= rows; ++r) {
        const bool major = r % 5 == 0;
        p.setPen(QPen(major ? QColor(70, 120, 190) : QColor(120, 160, 215), major ? 1.2 : 0.8));
        const double y = page.top() + r * cell;
        p.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    }
}

// Writing practice: wide rows between two lines with a dashed mid line.
void writing(QPainter& p, const QRectF& page)
{
    const double height = 44.0;
    const double pitch = 80.0;
    for (double top = page.top() + 40.0; top + height < page.bottom() - 25.0; top += pitch) {
        hline(p, page, top, QColor(50, 50, 50), 1.2);
        QPen dashed(QColor(130, 130, 130), 0.8, Qt::DashLine, Qt::FlatCap);
        p.setPen(dashed);
        p.drawLine(QPointF(page.left() + kMargin, top + height / 2),
                   QPointF(page.right() - kMargin, top + height / 2));
        hline(p, page, top + height, QColor(50, 50, 50), 1.2);
    }
}

} // namespace

QStringList kinds()
{
    return {QStringLiteral("MusicNote"), QStringLiteral("EnglishNote"), QStringLiteral("ManuScriptH"),
            QStringLiteral("GraphNote"), QStringLiteral("JNote")};
}

QSizeF pageSize()
{
    return QSizeF(960.0, 540.0);
}

bool draw(QPainter& p, const QString& kind, const QRectF& page)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(page, Qt::white);
    // An unknown kind still leaves a blank white page and a restored painter; only the return
    // value tells.
    bool known = true;
    if (kind == QLatin1String("MusicNote"))
        music(p, page);
    else if (kind == QLatin1String("EnglishNote"))
        english(p, page);
    else if (kind == QLatin1String("ManuScriptH"))
        manuscript(p, page);
    else if (kind == QLatin1String("GraphNote"))
        graph(p, page);
    else if (kind == QLatin1String("JNote"))
        writing(p, page);
    else
        known = false;
    p.restore();
    return known;
}

} // namespace paperruling
