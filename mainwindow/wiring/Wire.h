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

// A panel member's signal to a slot of another panel member.
template <auto Sender, auto Signal, auto Receiver, auto Slot> void link(M& w)
{
    QObject::connect(w.*Sender, Signal, w.*Receiver, Slot);
}

// The end of a background task (a watcher of the window).
template <auto Watcher, auto Slot> void watch(M& w)
{
    QObject::connect(&(w.Tasks().*Watcher), &QFutureWatcher<void>::finished, &w, Slot);
}

// A widget of the window's form.
template <auto Widget, auto Signal, auto Slot> void form(M& w)
{
    QObject::connect(w.ui->*Widget, Signal, &w, Slot);
}

// A change of the settings record to the window's slot that shows it.
template <auto Signal, auto Slot> void settings(M& w)
{
    QObject::connect(&w.Settings(), Signal, &w, Slot);
}

// A signal of a controller the window owns (its reader) to a slot of the window.
template <auto Owner, auto Signal, auto Slot> void from(M& w)
{
    QObject::connect(&(w.*Owner)(), Signal, &w, Slot);
}

// A subsystem's own connection step.
template <auto Method> void call(M& w)
{
    (w.*Method)();
}

// A run of rows.
struct Table {
    const Row* rows;
    std::size_t size;
};

template <std::size_t N> constexpr Table rowsOf(const Row (&rows)[N])
{
    return {rows, N};
}

// A row that reaches a panel not built yet is made when the panel is built.
inline void walk(M& w, Table t)
{
    for (std::size_t i = 0; i < t.size; ++i) {
        const Row row = t.rows[i];
        PanelMaker::runOrDefer([&w, row] { row(w); });
    }
}

// An entry of the connection table: one row, or the run of rows a subsystem
// keeps in its own file of this folder, walked in its place.
struct Entry {
    constexpr Entry(Row r) : row(r) {}
    constexpr Entry(Table (*r)()) : run(r) {}
    Row row = nullptr;
    Table (*run)() = nullptr;
};

// The subsystems' runs, in the order the table names them.
Table WindowModeRows();
Table RecordingControlRows();
Table FileDialogRows();
Table OptionPanelRows();
Table RecordingPanelRows();
Table CamPreviewRows();
Table UploadPanelRows();
Table SettingsWindowRows();
Table SettingsViewRows();
Table DeveloperPanelRows();
Table OlderPanelRows();

// Rows of a panel that is built again while the program runs, walked where
// it is rebuilt as well: the window-mode overlay and the laser view.
Table OverlayRows();
Table LaserViewRows();

// The pen's proximity, told by the program's own application only.
void tabletProximity(M& w);

// The window's connection table, runs laid out, in the order ConnectPanels walks it.
Table ConnectionTable();

} // namespace wiring
