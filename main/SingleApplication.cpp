#include "main/SingleApplication.h"

#include <QTabletEvent>

SingleApplication::SingleApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The program ends when its main window's close is accepted, never
    // because the last visible window went: in window mode, in the tray or
    // during a capture the main window is hidden, and closing any small
    // window (the camera preview at a recording's stop) would end it all.
    setQuitOnLastWindowClosed(false);
}

bool SingleApplication::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TabletEnterProximity:
        emit TabletEnterSignal(static_cast<QTabletEvent*>(e));
        return true;
    case QEvent::TabletLeaveProximity:
        emit TabletLeaveSignal(static_cast<QTabletEvent*>(e));
        return true;
    default:
        return QApplication::event(e);
    }
}
