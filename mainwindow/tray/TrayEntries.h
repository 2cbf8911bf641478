#pragma once

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray icon of window mode and its menu's entries; null while there is
// none. The entries are the window's children and outlive a removed menu.
struct TrayEntries {
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_menuShowAction = nullptr;
    QAction* m_trayCloseAction = nullptr;
    QAction* m_recordStartAction = nullptr;
    QAction* m_recordStopAction = nullptr;
    QAction* m_recordPauseAction = nullptr;
    QAction* m_panserModeAction = nullptr;
    QAction* m_settingShowAction = nullptr;
    QAction* m_recTimeAction = nullptr;
};
