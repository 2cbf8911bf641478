#pragma once

// Turns the raw integer pointer positions of one stroke into a smooth run of
// samples: a ten-point B-spline low-pass filter, then quadratic pieces sampled
// about once per pixel. Fixed storage only, so it costs nothing per move.
class StrokeSmoother
{
public:
    struct Sample {
        float x;
        float y;
    };

    StrokeSmoother();

    void Begin(int x, int y);
    // Filters the next raw point and fills the output with GetCount() samples.
    const Sample* AddPoint(int x, int y);
    int GetCount() const { return m_count; }
    const Sample* Samples() const { return m_out; }
    void ResetWeights();

private:
    struct Curve {
        double x;
        double y;
    };
    struct Raw {
        int x;
        int y;
    };

    void Filter();
    void ShiftHistory();

    Sample m_out[1000];
    int m_count = 0;
    Sample m_filtered{0.f, 0.f};
    Curve m_curve[4];
    int m_curveCount = 0;
    Raw m_history[10];
    int m_writePos = 0;
    float m_knots[28];
};
