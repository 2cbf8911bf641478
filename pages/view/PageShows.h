#pragma once

#include <cstdint>

// The page shows of the view, counted. Work posted for one show (the restart
// of a render that input stopped) runs only while no other show has begun
// since; a show begun while another waits for its render (posted work run
// during that wait) takes the view, and the waiting show's result is dropped
// when its wait returns.
class PageShows
{
public:
    using Ticket = std::uint64_t;

    // A show begins: every earlier ticket is stale from now on.
    Ticket begin();
    // The show of `t` has its result; `stopped`: its render was stopped
    // before the page was drawn.
    void end(Ticket t, bool stopped);

    // No show has begun since `t` began.
    bool isCurrent(Ticket t) const { return t != 0 && t == m_last; }
    // A show waits for its render.
    bool showing() const { return m_open > 0; }
    // The last show that ended had its render stopped.
    bool lastStopped() const { return m_lastStopped; }

private:
    Ticket m_last = 0;
    int m_open = 0;
    bool m_lastStopped = false;
};
