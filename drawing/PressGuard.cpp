#include "drawing/PressGuard.h"

#include <QWidget>

void PressGuard::add(QWidget* w, Role role)
{
    if (!w)
        return;
    for (const Entry& e : m_entries)
        if (e.widget == w)
            return;
    m_entries.push_back({w, role});
}

QRect PressGuard::rectIn(const QWidget* w, const QWidget* window)
{
    if (window && window->isAncestorOf(w))
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    // A top-level popup: through the screen.
    const QPoint at = window ? window->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))) : w->pos();
    return QRect(at, w->size());
}

bool PressGuard::check(QPoint pos, const QWidget* window) const
{
    bool clear = false;
    for (const Entry& e : m_entries) {
        QWidget* w = e.widget.data();
        if (!w || !w->isVisible())
            continue;
        if (e.role == Blocking)
            clear = true;
        if (rectIn(w, window).contains(pos))
            continue;
        w->hide();
        if (e.role == BlockingWhenClosed)
            clear = true;
    }
    return clear;
}
