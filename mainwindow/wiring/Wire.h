#pragma once

// Rows of the main window's connection table. Each row is a function that
// makes its connections; the templates below make the common shapes from
// pointers to members, so a changed signal or slot fails to compile. A row
// that needs code is a small named function of the same type.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include <QFutureWatcher>
#include <QObject>

namespace wiring
{

using M = Note_MainDialog;
using Row = void (*)(M&);

// A panel member's signal to a slot of the window.
template <auto Sender, auto Signal, auto Slot> void wire(M& w)
{
    QObject::connect(w.*Sender, Signal, &w, Slot);
}

// One instance of a multi-instance popup.
template <auto Sender, int Instance, auto Signal, auto Slot> void wireAt(M& w)
{
    QObject::connect((w.*Sender)[Instance], Signal, &w, Slot);
}

// Instances 0 to Count - 1 of a multi-instance popup.
template <auto Sender, int Count, auto Signal, auto Slot> void wireEach(M& w)
{
    for (int i = 0; i < Count; ++i)
        QObject::connect((w.*Sender)[i], Signal, &w, Slot);
}

// Both docked bars.
template <auto Signal, auto Slot> void docked(M& w)
{
    for (auto* bar : {w.HorizontalWidget, w.HorizontalWidget2})
        QObject::connect(bar, Signal, &w, Slot);
}

// A signal of the window to its own slot.
template <auto Signal, auto Slot> void self(M& w)
{
    QObject::connect(&w, Signal, &w, Slot);
}

// A signal of the window to a slot of one of its panels.
template <auto Signal, auto Receiver, auto Slot> void toPanel(M& w)
{
    QObject::connect(&w, Signal, w.*Receiver, Slot);
}

// The end of a background task.
template <auto Watcher, auto Slot> void watch(M& w)
{
    QObject::connect(&(w.*Watcher), &QFutureWatcher<void>::finished, &w, Slot);
}

// A widget of the window's form.
template <auto Widget, auto Signal, auto Slot> void form(M& w)
{
    QObject::connect(w.ui->*Widget, Signal, &w, Slot);
}

// A subsystem's own connection step.
template <auto Method> void call(M& w)
{
    (w.*Method)();
}

template <std::size_t N> void walk(M& w, const Row (&rows)[N])
{
    for (Row row : rows)
        row(w);
}

// The window's connection table in the order ConnectPanels walks it.
struct Table {
    const Row* rows;
    std::size_t size;
};
Table ConnectionTable();

} // namespace wiring
