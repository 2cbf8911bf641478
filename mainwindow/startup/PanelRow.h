#pragma once

// Rows of the main window's creation table. A row names the member it fills
// by pointer to member, so the panel's class comes from the member's own type
// and a set-up function written for another class fails to compile. A row
// that needs more than the common shape is a small named function of the
// same type.

#include "mainwindow/Note_MainDialog.h"
#include "mainwindow/startup/LazyPanel.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QLatin1String>
#include <QWidget>

#include <memory>
#include <type_traits>
#include <utility>

namespace creation
{

using M = Note_MainDialog;

// A row gets its registry name when other subsystems look the panel up by it.
using Make = void (*)(M&, const char* name);

// Hands a panel member (or every instance of one) the maker that builds it
// on first use.
using Defer = void (*)(M&, PanelMaker*);

struct Row {
    const char* name; // the member's name; none for a step between panels
    Make make;
    bool listed = true; // registered by its name
    Defer defer = nullptr; // set for a panel built when first used
};

constexpr bool kListed = true;
constexpr bool kUnlisted = false;

// A child of the window, or a window of its own deleted with the window.
enum class Parent { Window, None };

// The first geometry, set before the set-up: its own, the window's size, or a
// side panel of the window's height at the menu's, side panel's, sub-panel's
// or recording panel's width.
enum class Place { Own, Full, Menu, Side, Sub, RecordSet };

// Hidden after the set-up, or left as the set-up made it.
enum class Shown { Hidden, BySetUp };

template <class P> struct PanelOf {
    using type = std::remove_pointer_t<P>;
};
template <class T> struct PanelOf<LazyPanel<T>> {
    using type = T;
};

template <auto Member>
using ClassOf = typename PanelOf<
    std::remove_extent_t<std::remove_reference_t<decltype(std::declval<M&>().*Member)>>>::type;

// The row of a member built on first use: {name, panel<...>, listed, onFirstUse<&M::member>}.
template <auto Member> void onFirstUse(M& w, PanelMaker* maker)
{
    auto& member = w.*Member;
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(member)>>) {
        for (auto& instance : member)
            instance.setMaker(maker);
    } else {
        member.setMaker(maker);
    }
}

template <class C> C* construct(QWidget* parent)
{
    if constexpr (std::is_constructible_v<C, QWidget*>)
        return new C(parent);
    else
        return new C();
}

inline void place(M& w, QWidget& panel, Place rule)
{
    const int h = w.height();
    switch (rule) {
    case Place::Own:
        return;
    case Place::Full:
        panel.setGeometry(0, 0, w.width(), h);
        return;
    case Place::Menu:
        panel.setGeometry(0, 0, w.Metrics().menuWidth, h);
        return;
    case Place::Side:
        panel.setGeometry(0, 0, w.Metrics().sidePanelWidth, h);
        return;
    case Place::Sub:
        panel.setGeometry(0, 0, w.Metrics().subPanelWidth, h);
        return;
    case Place::RecordSet:
        panel.setGeometry(0, 0, w.Metrics().recSetPanelWidth, h);
        return;
    }
}

template <class C> C* build(M& w, Parent parent, Place rule)
{
    C* panel = construct<C>(parent == Parent::Window ? &w : nullptr);
    place(w, *panel, rule);
    return panel;
}

template <class C> void finish(M& w, C* panel, Parent parent, Shown shown, const char* name)
{
    if (shown == Shown::Hidden)
        panel->hide();
    if (parent == Parent::None)
        DeleteWithOwner(&w, panel);
    if (name)
        w.RegisterPanel(QLatin1String(name), panel);
}

// Panels that need nothing but their parent and place.
template <class C> void noSetUp(M&, C&) {}

// One panel: built, placed, set up, hidden and registered.
template <auto Member, Parent P, Place G, void (*SetUp)(M&, ClassOf<Member>&) = noSetUp<ClassOf<Member>>,
          Shown S = Shown::Hidden>
void panel(M& w, const char* name)
{
    using C = ClassOf<Member>;
    C* p = build<C>(w, P, G);
    w.*Member = p;
    SetUp(w, *p);
    finish(w, p, P, S, name);
}

// Every instance of a multi-instance popup, set up with its instance number.
template <auto Member, void (*SetUp)(M&, ClassOf<Member>&, int)> void instances(M& w, const char* name)
{
    using C = ClassOf<Member>;
    auto& array = w.*Member;
    for (int i = 0; i < int(std::extent_v<std::remove_reference_t<decltype(array)>>); ++i) {
        C* p = build<C>(w, Parent::Window, Place::Own);
        array[i] = p;
        SetUp(w, *p, i);
        finish(w, p, Parent::Window, Shown::Hidden, name);
    }
}

// A step between panels: a subsystem's own creation step, or settings pushed
// into the panels made so far.
template <auto Method> void step(M& w, const char*)
{
    (w.*Method)();
}

// Builds a row's panel when it is first used, in the place among the
// window's children it would have had at start-up, so it lies above the
// panels before it and below those after it: a hidden, empty stand-in holds
// that place until then.
class RowMaker : public PanelMaker
{
public:
    RowMaker(M& w, const Row& row) : m_w(w), m_row(row)
    {
        m_place = new QWidget(&w);
        m_place->setObjectName(QStringLiteral("place of %1").arg(QLatin1String(row.name)));
        m_place->hide();
    }

protected:
    void build() override
    {
        qDebug() << "panel built on first use:" << m_row.name;
        const QObjectList before = m_w.children();
        m_row.make(m_w, m_row.listed ? m_row.name : nullptr);
        for (QObject* child : m_w.children())
            if (child->isWidgetType() && !before.contains(child))
                static_cast<QWidget*>(child)->stackUnder(m_place);
        delete m_place;
        m_place = nullptr;
    }

private:
    M& m_w;
    const Row& m_row;
    QWidget* m_place;
};

template <std::size_t N> void walk(M& w, const Row (&rows)[N])
{
    for (const Row& row : rows) {
        if (row.defer) {
            auto maker = std::make_unique<RowMaker>(w, row);
            row.defer(w, maker.get());
            w.KeepPanelMaker(row.listed ? row.name : nullptr, std::move(maker));
        } else {
            row.make(w, row.listed ? row.name : nullptr);
        }
    }
}

} // namespace creation
