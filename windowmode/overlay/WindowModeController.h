#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

// Window mode as the window's parts share it.
struct WindowModeState {
    // The main window has given way to window mode; usage is not counted meanwhile.
    bool m_bWindowModeActive = false;
    bool m_bMainMaximized = false; // the main window was maximized when it gave way
    bool m_bLaserMode = false;     // the laser pen is the window-mode pen
    bool m_bShortcutWinModeBusy = false; // a switch by the mode key is under way
    // The main window's own minimise on the way into window mode is under way.
    bool m_bMinimising = false;
    // A close asked for from window mode, on the screen it was asked on.
    bool m_bCloseFromWindowMode = false;
    QRect m_closeScreenRect;
    QRect m_rtWindowModeOverlay; // what the overlay covers: every screen
    QPoint m_ptWindowModeBar;    // the window-mode bar's home
};

// Owns window mode's state; it changes only through the methods below.
class WindowModeController : public QObject
{
    Q_OBJECT

public:
    const WindowModeState& state() const { return m_state; }

    void setActive(bool active);
    void setLaserMode(bool laser);
    void setSwitchBusy(bool busy);
    void setMinimising(bool minimising);
    // A close from window mode; on `screen` when it came from the bar.
    void askCloseFromWindowMode(const QRect& screen = QRect());
    void cancelCloseFromWindowMode();
    void setMainMaximized(bool maximized);
    void setOverlayGeometry(const QRect& geometry);
    void setBarHome(const QPoint& home);

signals:
    void activeChanged(bool active);
    void laserModeChanged(bool laser);
    void switchBusyChanged(bool busy);
    void minimisingChanged(bool minimising);
    void closeAskedChanged(bool asked);
    // The main window's maximized flag, the overlay's geometry or the bar's home.
    void placesChanged();

private:
    WindowModeState m_state;
};
