#pragma once

#include <QVector>

// When a finished laser stroke fades and goes. Times are milliseconds.
namespace LaserFade
{

constexpr int kFadeLength = 2000;
constexpr int kSteps = 9;
constexpr int kStepMs = kFadeLength / kSteps; // 222

struct Step {
    int atMs;       // after the fade started
    double opacity; // 0.9, 0.8 ... 0.1
};

// Delay from the release to the start of the fade. A lifetime below the fade
// length starts fading at once.
int FadeDelay(int invisibleTime);

// The nine opacity steps of a fade.
QVector<Step> Steps();

// Width of the i-th smoothed piece of a tablet move that tapers from start by
// step per piece; never thinner than one pixel.
float PieceWidth(float start, float step, int i);

} // namespace LaserFade
