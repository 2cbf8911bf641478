#include "recording/clock/RecordClock.h"

#include <limits>

RecordClock::RecordClock(TimeSource now) : m_now(std::move(now))
{
    m_timer.start();
}

qint64 RecordClock::now() const
{
    return m_now ? m_now() : m_timer.elapsed();
}

void RecordClock::start(double atMs)
{
    m_origin = now() - qint64(atMs);
    m_running = true;
    m_paused = false;
}

int RecordClock::pause()
{
    m_paused = m_running;
    return elapsed();
}

void RecordClock::resume(double atMs)
{
    start(atMs);
}

int RecordClock::stop()
{
    const int last = elapsed();
    m_running = false;
    m_paused = false;
    return last;
}

int RecordClock::elapsed() const
{
    if (!m_running)
        return -1;
    const qint64 ms = now() - m_origin;
    // Media positions are 32-bit; a recording never gets near the limit.
    return int(qBound<qint64>(0, ms, std::numeric_limits<qint32>::max()));
}
