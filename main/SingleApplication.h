#pragma once

#include <QApplication>

class QTabletEvent;

// The application object. Tablet proximity reaches the application, not a
// window, so it is turned into signals the main window connects to. Qt's
// last-window rule is off: the main window's accepted close ends the program.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int& argc, char** argv);

    bool event(QEvent* e) override;

signals:
    void TabletEnterSignal(QTabletEvent* event);
    void TabletLeaveSignal(QTabletEvent* event);
};
