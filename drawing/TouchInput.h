#pragma once

#include <QPoint>
#include <QRegion>
#include <QVector>
#include <functional>

class QWidget;

// Ten touch slots tie the toolkit's touch-point ids to pen indices 0..9; a
// point that finds no free slot draws as pen index 10.
class TouchSlots
{
public:
    static constexpr int kSlots = 10;
    static constexpr int kOverflowPen = 10;

    int take(int touchId);
    int find(int touchId) const;
    void free(int pen);
    void freeAll();
    bool inUse(int pen) const { return pen >= 0 && pen < kSlots && m_inUse[pen]; }

private:
    bool m_inUse[kSlots] = {};
    int m_id[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Pen index 1..9 of an outside pen id (1..9 or 101..109); -1 for any other id.
int outsidePenIndex(int penid);
// Operation of an outside pen's event code: 1 press (50), 2 move (10), 3 release (60), 0 none.
int outsidePenAction(int code);

// Tells a double tap from two taps, on a monotonic clock in milliseconds.
class TapRecord
{
public:
    static constexpr int kMaxStartDistance = 10; // second tap near the first tap's start
    static constexpr int kMaxSlide = 6;          // first tap ended near where it began
    static constexpr qint64 kMaxInterval = 500;  // ms between the two starts
    static constexpr int kMaxUpdates = 4;        // touch updates during the first tap

    // A tap begins at pos; true when it completes a double tap.
    bool begin(QPoint pos, qint64 nowMs);
    void moved() { ++m_updates; }
    void released(QPoint pos) { m_releasePos = pos; }

private:
    qint64 m_prevStart = 0;
    bool m_hasPrev = false;
    QPoint m_prevPos{-1, -1};
    QPoint m_releasePos{-1, -1};
    int m_updates = 0;
};

// Whether a touch or stylus press lands on a bar, popup or panel instead of
// the page. Extra tests cover covers and tool shapes (spotlight, blind, ruler).
struct TouchHitTest {
    QVector<const QWidget*> widgets;
    QVector<std::function<bool(QPoint)>> extra;

    bool hits(QPoint p) const;
};
