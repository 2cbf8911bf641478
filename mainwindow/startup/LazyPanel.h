#pragma once

// A panel of the main window that is built when it is first used. Every use
// of the member goes through get() (also behind -> and the conversion to the
// panel's pointer), which builds it with its creation row and the rows of the
// connection table that name it; made() looks without building, for uses
// that have nothing to do with a panel not yet built (hiding it, asking
// whether it shows).

#include <functional>
#include <vector>

class PanelMaker
{
public:
    virtual ~PanelMaker() = default;

    // Builds the panel the first time; a call while it is being built is a
    // no-op. While the connection table is walked, a row that reaches a
    // panel not built yet is put off until the panel is built instead.
    void make()
    {
        if (m_made || m_making)
            return;
        if (s_deferring)
            throw Unmade{this};
        m_making = true;
        const bool deferring = s_deferring;
        s_deferring = false;
        build();
        s_deferring = deferring;
        m_making = false;
        m_made = true;
        std::vector<std::function<void()>> rows;
        rows.swap(m_later);
        for (auto& row : rows)
            row();
    }
    bool isMade() const { return m_made; }

    // A connection row put off until the panel is built.
    void later(std::function<void()> row) { m_later.push_back(std::move(row)); }

    // Thrown (only while the table is walked) to put a row off.
    struct Unmade {
        PanelMaker* maker;
    };
    // Runs a connection row now, or puts it off until the panel it reaches is built.
    static void runOrDefer(const std::function<void()>& row)
    {
        const bool deferring = s_deferring;
        s_deferring = true;
        try {
            row();
        } catch (const Unmade& unmade) {
            s_deferring = deferring;
            unmade.maker->later([row] { runOrDefer(row); });
            return;
        }
        s_deferring = deferring;
    }

protected:
    virtual void build() = 0;

private:
    bool m_made = false;
    bool m_making = false;
    std::vector<std::function<void()>> m_later;
    static inline bool s_deferring = false;
};

template <class T> class LazyPanel
{
public:
    using Panel = T;
    LazyPanel() = default;
    LazyPanel(const LazyPanel&) = delete;
    LazyPanel& operator=(const LazyPanel&) = delete;
    LazyPanel& operator=(T* panel)
    {
        m_panel = panel;
        return *this;
    }

    T* get() const
    {
        if (!m_panel && m_maker)
            m_maker->make();
        return m_panel;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    T* made() const { return m_panel; }
    // A panel not built yet is hidden.
    bool isShown() const { return m_panel && m_panel->isVisible(); }

    void setMaker(PanelMaker* maker) { m_maker = maker; }

private:
    T* m_panel = nullptr;
    PanelMaker* m_maker = nullptr;
};
