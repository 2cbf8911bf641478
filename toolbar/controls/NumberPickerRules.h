#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVector>

// Arithmetic of the drum-style number picker: its five rows, which neighbours
// show, and what a drag or a tap does. The widget only paints and forwards.
namespace NumberPickerRules
{

constexpr int kRows = 5;
constexpr int kMiddle = 2;
// A release closer than this to the press, in both axes, is a tap.
constexpr int kTapSlop = 10;

// Rows 0..4 from top to bottom for a control of W x H.
QVector<QRect> Rows(int width, int height);
// Distance between neighbouring rest rows; a drag of this much steps once.
int Step(const QVector<QRect>& rows);
QVector<QRect> Shifted(const QVector<QRect>& rows, int dy);

struct Cell {
    int row;
    int number;
    QColor colour;
};
// The numbers drawn for a value; a neighbour outside the range is left out.
QVector<Cell> Cells(int value, int minimum, int maximum);

// +1 when dragged up by a full step, -1 when dragged down by one, 0 otherwise.
int DragStep(int dy, int step);
// The value after a drag step, held inside the range.
int Stepped(int value, int direction, int minimum, int maximum);
bool InRange(int value, int minimum, int maximum);
bool IsTap(const QPoint& anchor, const QPoint& release);
// A typed text taken as the value, or the old value when it is no number in range.
int Typed(const QString& text, int value, int minimum, int maximum);

} // namespace NumberPickerRules
