#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

// The clock of a running recording. Its reading is the position in the
// recording, in ms, and every event made meanwhile stores it as its media
// position. The clock is set to the encoder's own position at the start and at
// each resume, so the two stay together; it runs on during a pause, as the
// recording's time base does.
class RecordClock
{
public:
    using TimeSource = std::function<qint64()>; // monotonic ms

    // Without a source the clock reads a monotonic system timer.
    explicit RecordClock(TimeSource now = {});

    // The recording start: the clock reads `atMs` (truncated to whole ms) at once.
    void start(double atMs = 0.0);
    // A pause only reads the clock; the pause position is the caller's.
    int pause();
    // The resume: the clock continues from `atMs`, the pause position plus the
    // encoder's offset, truncated to whole ms.
    void resume(double atMs);
    // The stop: the last reading; from then on no event is dated.
    int stop();

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    // Elapsed ms; -1 when no recording runs.
    int elapsed() const;

private:
    qint64 now() const;

    TimeSource m_now;
    QElapsedTimer m_timer;
    qint64 m_origin = 0; // source time at which the clock read 0
    bool m_running = false;
    bool m_paused = false;
};
