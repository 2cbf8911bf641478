#include "main/SingleApplication.h"

#include <QTabletEvent>

SingleApplication::SingleApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
