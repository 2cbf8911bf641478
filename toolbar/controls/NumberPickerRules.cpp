/*
 * Holds the picker's arithmetic as plain functions without shared state. Rows gives the resting
 * layout, Step reads the drag distance from it, and DragStep and Stepped turn a movement into a
 * new value within the range.
 */
#include "toolbar/controls/NumberPickerRules.h"

#include <QString>

#include <cstdlib>

namespace NumberPickerRules
{

QVector<QRect> Rows(int width, int height)
{
    // For a height of 171, d is 12: the middle row starts at 73 and is 24 high, and with g at 42
    // the rows start at -11, 31, 73, 115 and 157.
    const int d = (height / 7 + 1) / 2;
    const QRect middle(0, height / 2 - d, width, 2 * d);
    const int g = 2 * d + (2 * d * 3) / 4;
    QVector<QRect> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(middle.translated(0, (i - kMiddle) * g));
    return rows;
}

int Step(const QVector<QRect>& rows)
{
    // Zero for rows not laid out yet, which DragStep takes as no step.
    return rows.size() == kRows ? rows[2].y() - rows[1].y() : 0;
}

QVector<QRect> Shifted(const QVector<QRect>& rows, int dy)
{
    QVector<QRect> out;
    for (const QRect& r : rows)
        out.append(r.translated(0, dy));
    return out;
}

QVector<Cell> Cells(int value, int minimum, int maximum)
{
    const QColor faint(206, 230, 246);
    const QColor pale(177, 215, 241);
    const QColor strong(78, 165, 224);
    QVector<Cell> cells;
    // Each cell carries its row, so a missing neighbour leaves a gap: value 1 in 1..9 fills rows
    // 2, 3 and 4.
    if (value - 2 >= minimum)
        cells.append({0, value - 2, faint});
    if (value - 1 >= minimum)
        cells.append({1, value - 1, pale});
    cells.append({2, value, strong});
    if (value < maximum)
        cells.append({3, value + 1, pale});
    if (value + 2 <= maximum)
        cells.append({4, value + 2, faint});
    return cells;
}

int DragStep(int dy, int step)
{
    if (step <= 0)
        return 0;
    // y grows downwards, so a negative dy is an upward drag and raises the value.
    if (dy <= -step)
        return 1;
    if (dy >= step)
        return -1;
    return 0;
}

int Stepped(int value, int direction, int minimum, int maximum)
{
    if (direction > 0)
        return value + 1 > maximum ? maximum : value + 1;
    if (direction < 0)
        return value - 1 < minimum ? minimum : value - 1;
    return value;
}

bool InRange(int value, int minimum, int maximum)
{
    return minimum <= value && value <= maximum;
}

bool IsTap(const QPoint& anchor, const QPoint& release)
{
    return std::abs(release.x() - anchor.x()) < kTapSlop && std::abs(release.y() - anchor.y()) < kTapSlop;
}

int Typed(const QString& text, int value, int minimum, int maximum)
{
    bool ok = false;
    const int typed = text.toInt(&ok, 10);
    return ok && InRange(typed, minimum, maximum) ? typed : value;
}

} // namespace NumberPickerRules
