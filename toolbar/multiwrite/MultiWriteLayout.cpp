#include "toolbar/multiwrite/MultiWriteLayout.h"

namespace MultiWriteLayout
{

QVector<double> separatorFractions(int writers)
{
    switch (writers) {
    case 2:
        return {0.5};
    case 3:
        return {0.33, 0.66};
    case 4:
        return {0.25, 0.5, 0.75};
    default:
        return {};
    }
}

QVector<double> barFractions(int writers)
{
    switch (writers) {
    case 2:
        return {0.25, 0.75};
    case 3:
        return {0.16, 0.5, 0.82};
    case 4:
        return {0.12, 0.37, 0.62, 0.87};
    default:
        return {};
    }
}

static QVector<int> lefts(const QVector<double>& fractions, int viewWidth, int size)
{
    QVector<int> out;
    for (double f : fractions)
        out.append(int(viewWidth * f - size / 2));
    return out;
}

QVector<int> separatorLefts(int writers, int viewWidth, int box)
{
    return lefts(separatorFractions(writers), viewWidth, box);
}

QVector<int> barLefts(int writers, int viewWidth, int barWidth)
{
    return lefts(barFractions(writers), viewWidth, barWidth);
}

bool column(int writers, int writer, int viewWidth, int& x1, int& x2)
{
    const QVector<double> bounds = separatorFractions(writers);
    if (bounds.isEmpty() || writer < 1 || writer > writers)
        return false;
    x1 = writer == 1 ? 0 : int(bounds[writer - 2] * viewWidth);
    // The last column runs to the full width, untruncated.
    x2 = writer == writers ? viewWidth : int(bounds[writer - 1] * viewWidth);
    return true;
}

} // namespace MultiWriteLayout
