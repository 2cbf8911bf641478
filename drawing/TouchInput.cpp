#include "drawing/TouchInput.h"

#include <QDebug>
#include <QWidget>
#include <cstdlib>

int TouchSlots::take(int touchId)
{
    for (int k = 0; k < kSlots; ++k) {
        if (!m_inUse[k]) {
            m_inUse[k] = true;
            m_id[k] = touchId;
            return k;
        }
    }
    return kOverflowPen;
}

int TouchSlots::find(int touchId) const
{
    for (int k = 0; k < kSlots; ++k)
        if (m_id[k] == touchId)
            return k;
    return kOverflowPen;
}

void TouchSlots::free(int pen)
{
    if (pen < 0 || pen >= kSlots)
        return;
    m_inUse[pen] = false;
    m_id[pen] = -1;
}

void TouchSlots::freeAll()
{
    for (int k = 0; k < kSlots; ++k)
        free(k);
}

int outsidePenIndex(int penid)
{
    if (penid >= 1 && penid <= 9)
        return penid;
    if (penid >= 101 && penid <= 109)
        return penid - 100;
    return -1;
}

int outsidePenAction(int code)
{
    switch (code) {
    case 50:
        return 1;
    case 10:
        return 2;
    case 60:
        return 3;
    default:
        return 0;
    }
}

bool TapRecord::begin(QPoint pos, qint64 now)
{
    const int d1 = std::abs(std::abs(pos.x()) - std::abs(m_prevPos.x()));
    const int d2 = std::abs(std::abs(pos.y()) - std::abs(m_prevPos.y()));
    const int d3 = std::abs(std::abs(m_prevPos.x()) - std::abs(m_releasePos.x()));
    const int d4 = std::abs(std::abs(m_prevPos.y()) - std::abs(m_releasePos.y()));
    const bool dbl = m_hasPrev && now - m_prevStart < kMaxInterval && d1 <= kMaxStartDistance &&
                     d2 <= kMaxStartDistance && d3 <= kMaxSlide && d4 <= kMaxSlide &&
                     m_updates <= kMaxUpdates;
    m_prevStart = now;
    m_hasPrev = true;
    m_prevPos = pos;
    m_updates = 0;
    return dbl;
}

bool TouchHitTest::hits(QPoint p) const
{
    for (const QWidget* w : widgets) {
        // A widget hidden only through its parent still counts.
        if (w && !w->isHidden() && w->geometry().contains(p)) {
            qDebug() << "call IsTouchOnButtonOrWidget | OK | Found";
            return true;
        }
    }
    for (const auto& test : extra)
        if (test && test(p))
            return true;
    qDebug() << "call IsTouchOnButtonOrWidget | OK | Not Found";
    return false;
}
