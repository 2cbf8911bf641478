#pragma once

// The recording clock a test runs, read by the engine as the window's would be.

#include "drawing/DrawingEngine.h"

#include <functional>
#include <memory>
#include <utility>

class ClockReads final : public DrawingEngine::Reads
{
public:
    explicit ClockReads(std::function<int()> clock) : m_clock(std::move(clock)) {}
    int recordingClock() const override { return m_clock(); }

private:
    std::function<int()> m_clock;
};

// Gives back the reads the engine had.
inline std::unique_ptr<DrawingEngine::Reads> readClock(DrawingEngine& e, std::function<int()> clock)
{
    return e.setReads(std::make_unique<ClockReads>(std::move(clock)));
}
