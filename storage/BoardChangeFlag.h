#pragma once

#include <functional>

// Whether the board has changes no file holds (the window's is_save_proj).
// It reads and assigns like the bool it stands for; every assignment is
// reported, so that what keeps the unsaved work follows each change.
class BoardChangeFlag
{
public:
    explicit BoardChangeFlag(std::function<void(bool)> report) : m_report(std::move(report)) {}
    BoardChangeFlag(const BoardChangeFlag&) = delete;

    BoardChangeFlag& operator=(bool changed)
    {
        m_changed = changed;
        if (m_report)
            m_report(changed);
        return *this;
    }
    BoardChangeFlag& operator=(const BoardChangeFlag& other) { return *this = bool(other); }
    operator bool() const { return m_changed; }

private:
    bool m_changed = false;
    std::function<void(bool)> m_report;
};
