#include "windowmode/laser/LaserFade.h"

#include <algorithm>

namespace LaserFade
{

int FadeDelay(int invisibleTime)
{
    return std::max(0, invisibleTime - kFadeLength);
}

QVector<Step> Steps()
{
    QVector<Step> steps;
    for (int k = 1; k <= kSteps; ++k)
        steps.append({k * kStepMs, 1.0 - 0.1 * k});
    return steps;
}

float PieceWidth(float start, float step, int i)
{
    return std::max(1.0f, start + float(i + 1) * step);
}

} // namespace LaserFade
