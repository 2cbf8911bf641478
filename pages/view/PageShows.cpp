#include "pages/view/PageShows.h"

PageShows::Ticket PageShows::begin()
{
    ++m_open;
    return ++m_last;
}

void PageShows::end(Ticket t, bool stopped)
{
    if (m_open > 0)
        --m_open;
    // A dropped show says nothing about the page the view shows.
    if (isCurrent(t))
        m_lastStopped = stopped;
}
