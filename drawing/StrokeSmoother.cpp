/*
 * Low-pass filters a stroke's raw points and samples a curve through the results. Begin fills the
 * history and the curve points with the start position; AddPoint then stores the newest raw point,
 * filters the history, shifts it and samples a quadratic through the last three filtered points.
 * Begin has to come before a stroke's first AddPoint, because both buffers carry over between
 * calls.
 */
#include "drawing/StrokeSmoother.h"

#include <cmath>

namespace
{
constexpr int kHistory = 10;
constexpr int kKnots = 28;
constexpr int kMaxSamples = 200;
constexpr double kFilterParam = 0.9;
} // namespace

StrokeSmoother::StrokeSmoother()
{
    for (auto& c : m_curve)
        c = {0.0, 0.0};
    for (auto& h : m_history)
        h = {0, 0};
    for (auto& k : m_knots)
        k = 0.f;
    for (auto& s : m_out)
        s = {0.f, 0.f};
}

void StrokeSmoother::ResetWeights()
{
    // Ten 0s followed by 1s leave interval 9 as the only one with any length, and u = 0.9 falls in
    // it.
    for (int i = 0; i < kKnots; ++i)
        m_knots[i] = i < kHistory ? 0.f : 1.f;
}

void StrokeSmoother::Begin(int x, int y)
{
    for (auto& h : m_history)
        h = {x, y};
    m_writePos = kHistory - 1;
    for (int i = 0; i < 3; ++i)
        m_curve[i] = {double(x), double(y)};
    m_curveCount = 3;
}

namespace
{

// Cox-de Boor at u = 0.9; each term in double, each value kept as float.
// The knots never change, so the weights are the same on every call.
struct FilterWeights {
    float n[kKnots - 1];
    explicit FilterWeights(const float* knots);
};

FilterWeights::FilterWeights(const float* m_knots)
{
    const double u = kFilterParam;
    for (int j = 0; j < kKnots - 1; ++j) {
        const double a = m_knots[j];
        const double b = m_knots[j + 1];
        n[j] = (a == u || (a < u && u < b)) ? 1.f : 0.f;
    }
    // Each pass spreads the single 1 at j = 9 one place to the left, so after order 10 entries 0
    // to 9 are filled and sum to 1. The newest point's weight n[9] ends as 0.9^9, about 0.387. The
    // index j + k reaches 27, the last knot.
    for (int k = 2; k <= kHistory; ++k) {
        float next[18];
        for (int j = 0; j < 18; ++j) {
            double left = 0.0;
            double right = 0.0;
            const double d1 = double(m_knots[j + k - 1]) - double(m_knots[j]);
            if (d1 != 0.0)
                left = (u - double(m_knots[j])) * double(n[j]) / d1;
            const double d2 = double(m_knots[j + k]) - double(m_knots[j + 1]);
            if (d2 != 0.0)
                right = (double(m_knots[j + k]) - u) * double(n[j + 1]) / d2;
            next[j] = float(left + right);
        }
        for (int j = 0; j < 18; ++j)
            n[j] = next[j];
    }
}

} // namespace

void StrokeSmoother::Filter()
{
    // Built on the first call and shared by all instances, so ResetWeights must run before it: the
    // constructor's all-zero knots would leave every weight 0 for good.
    static const FilterWeights weights(m_knots);
    const float* n = weights.n;
    float fx = 0.f;
    float fy = 0.f;
    for (int k = 0; k < kHistory; ++k) {
        fx += n[k] * float(m_history[k].x);
        fy += n[k] * float(m_history[k].y);
    }
    m_filtered = {fx, fy};
}

void StrokeSmoother::ShiftHistory()
{
    for (int i = 0; i < kHistory - 1; ++i)
        m_history[i] = m_history[i + 1];
    m_writePos = kHistory - 1;
}

const StrokeSmoother::Sample* StrokeSmoother::AddPoint(int x, int y)
{
    m_history[m_writePos] = {x, y};
    ResetWeights();
    Filter();
    ShiftHistory();

    m_curve[3] = {double(m_filtered.x), double(m_filtered.y)};
    const float p0x = float(m_curve[1].x), p0y = float(m_curve[1].y);
    const float p1x = float(m_curve[2].x), p1y = float(m_curve[2].y);
    const float p2x = float(m_curve[3].x), p2y = float(m_curve[3].y);

    // Control point chosen so that the curve passes through P1 at t = 0.5.
    const float cx = (p1x - (p0x + p2x) * 0.5f) + p1x;
    const float cy = (p1y - (p0y + p2y) * 0.5f) + p1y;

    const float dx = p2x - p1x;
    const float dy = p2y - p1y;
    const float sq = dy * dy + dx * dx;
    const float len = float(std::sqrt(double(sq)));
    int n = int(double(len) + 0.5);
    if (n == 0)
        n = 1;
    if (n > kMaxSamples)
        n = kMaxSamples;

    // Only the half from about P1 to P2 is sampled, as the call before covered the way to P1. With
    // n = 10, r runs from 0.5 to 0.9 and gives 5 samples; the cap of 200 limits a call to 100.
    const int k0 = n / 2;
    int out = 0;
    for (int i = k0; i < n; ++i) {
        const float r = float(i * (1.0 / n));
        const float t = 1.f - r;
        m_out[out].x = (2.f * t * r) * cx + t * t * p0x + r * r * p2x;
        m_out[out].y = (2.f * t * r) * cy + t * t * p0y + r * r * p2y;
        ++out;
    }
    m_count = n - k0;

    m_curve[0] = m_curve[1];
    m_curve[1] = m_curve[2];
    m_curve[2] = m_curve[3];
    m_curveCount = 3;
    return m_out;
}
