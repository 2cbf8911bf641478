#pragma once

#include <QVector>

// Where the strips of multi-writer mode lie: the separator lines, the writer
// bars at the bottom of each strip, and the column a writer's erase-all
// clears. Every position is truncated toward zero.
namespace MultiWriteLayout
{

// Separator fractions of the view width for 2, 3 or 4 writers; empty otherwise.
QVector<double> separatorFractions(int writers);
// Centre fractions of writer bars 1..writers. They are the listed values, not
// the exact strip centres.
QVector<double> barFractions(int writers);

// Left edges of the separator boxes (box width box) on a view width viewWidth.
QVector<int> separatorLefts(int writers, int viewWidth, int box);
// Left edges of writer bars 1..writers, each barWidth wide.
QVector<int> barLefts(int writers, int viewWidth, int barWidth);

// Writer k's column [x1, x2] of the view for its erase-all; false for a writer
// count or writer outside the mode.
bool column(int writers, int writer, int viewWidth, int& x1, int& x2);

} // namespace MultiWriteLayout
