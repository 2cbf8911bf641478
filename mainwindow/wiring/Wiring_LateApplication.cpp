// The program's application and its first window, applied where that window
// starts.

#include "mainwindow/wiring/LateWireOnline.h"

#include "main/SingleApplication.h"

#include <QSessionManager>

namespace
{

using namespace wiring;
using A = SingleApplication;

// The program ends by its main window's accepted close alone; the loop ends
// after the close has run to its end.
void programEnds(M& w, A& app, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&w, &M::Signal_ProgramEnds, &app, nullptr);
        return;
    }
    QObject::connect(
        &w, &M::Signal_ProgramEnds, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// At the session's end Qt closes the windows after this signal.
void sessionEnds(M& w, A& app, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&app, &QGuiApplication::commitDataRequest, &w, nullptr);
        return;
    }
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &w, [&w](QSessionManager&) { w.OnSessionEnds(); },
        Qt::DirectConnection);
}

const LateRow<A> application[] = {
    programEnds,
    sessionEnds,
    on<A, &A::TabletEnterSignal, &M::setTabletEnter>,
    on<A, &A::TabletLeaveSignal, &M::setTabletLeave>,
};

} // namespace

const wiring::LateTable<SingleApplication> wiring::kApplicationRows = late("application", application);
