// The tray icon that stands in for the window-mode bar, with a menu of the
// bar's commands.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/tray/TrayMenuText.h"
#include "mainwindow/wiring/LateWire.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QPixmap>

namespace
{
QString trayText(const Note_MainDialog& w, int key)
{
    return w.LangText(QStringLiteral("TrayIcon"), key);
}
} // namespace

QString Note_MainDialog::TrayEntryText(int key, int shortcut) const
{
    // A shortcut number of 0 marks an entry without one, and the settings are then not asked at
    // all.
    const bool used = shortcut > 0 && Config().ShortKeyUse(shortcut);
    return TrayMenuText::entry(trayText(*this, key), used,
                               shortcut > 0 ? Config().ShortKeyValue(shortcut) : QString());
}

// Rebuilds the menu from the order that TrayMenuText::layout gives. The actions belong to the
// window, so clear() only takes them out and the same objects are added again; the separators
// belong to the menu and are made anew.
void Note_MainDialog::FillTrayMenu(bool recording)
{
    m_tray.m_trayMenu->clear();
    for (TrayMenuText::Item item : TrayMenuText::layout(recording)) {
        QAction* a = nullptr;
        switch (item) {
        case TrayMenuText::Separator:
            m_tray.m_trayMenu->addSeparator();
            // Goes on with the next item, since a separator leaves no action in a for the call
            // below the switch.
            continue;
        case TrayMenuText::Show:
            a = m_tray.m_menuShowAction;
            break;
        case TrayMenuText::Start:
            a = m_tray.m_recordStartAction;
            break;
        case TrayMenuText::Pause:
            a = m_tray.m_recordPauseAction;
            break;
        case TrayMenuText::Stop:
            a = m_tray.m_recordStopAction;
            break;
        case TrayMenuText::Time:
            a = m_tray.m_recTimeAction;
            break;
        case TrayMenuText::Panser:
            a = m_tray.m_panserModeAction;
            break;
        case TrayMenuText::Setting:
            a = m_tray.m_settingShowAction;
            break;
        case TrayMenuText::Close:
            a = m_tray.m_trayCloseAction;
            break;
        }
        m_tray.m_trayMenu->addAction(a);
    }
    // Settings and exit wait while the screen is being recorded.
    m_tray.m_settingShowAction->setEnabled(!recording);
    m_tray.m_trayCloseAction->setEnabled(!recording);
}

// Builds the icon, the entries and the menu from the current recording state, and connects them
// last, once all the objects exist. The entries must be made before FillTrayMenu, which uses their
// pointers.
void Note_MainDialog::createTrayIcon()
{
    // An icon already there is kept, so repeated calls do not add a second one.
    if (m_tray.m_trayIcon)
        return;
    m_tray.m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/Logo/Logo256")), this);
    m_tray.m_trayMenu = new QMenu(this);

    // Takes the pointer by reference, so the new action lands in the m_tray field itself.
    auto make = [this](QAction*& a, const QString& text) { a = new QAction(text, this); };
    make(m_tray.m_menuShowAction, TrayEntryText(8000, 10));
    make(m_tray.m_trayCloseAction, TrayEntryText(8001, 0));
    // Start and stop show the same shortcut, number 1, as both commands end in the same call to
    // the bar.
    make(m_tray.m_recordStartAction, TrayEntryText(8003, 1));
    make(m_tray.m_recordStopAction, TrayEntryText(8005, 1));
    make(m_tray.m_recordPauseAction, TrayEntryText(8004, 2));
    make(m_tray.m_panserModeAction, TrayEntryText(8006, 8));
    make(m_tray.m_settingShowAction, TrayEntryText(8007, 0));
    m_tray.m_recTimeAction = new QAction(QString(), this);
    // This entry only displays the recording time and cannot be chosen.
    m_tray.m_recTimeAction->setEnabled(false);

    // The first two entries get an empty icon so all texts line up.
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    m_tray.m_menuShowAction->setIcon(QIcon(clear));
    m_tray.m_trayCloseAction->setIcon(QIcon(clear));

    // The style sheet rounds the menu's corners; without a frameless, translucent window a square
    // background would show behind them.
    m_tray.m_trayMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_tray.m_trayMenu->setAttribute(Qt::WA_TranslucentBackground);
    FillTrayMenu(Rec().isRecScreen);
    // The icon can be made while a recording is paused. The pause entry then takes the text the
    // start entry uses, with its own shortcut 2, and the time is filled in at once: 65000 ms reads
    // 0:01:05.
    if (Rec().isRecScreen && Rec().isRecPause) {
        m_tray.m_recordPauseAction->setText(TrayEntryText(8003, 2));
        m_tray.m_recTimeAction->setText(QStringLiteral("\U0001F534 %1").arg(TrayMenuText::clock(Rec().recPauseTime)));
        m_tray.m_panserModeAction->setEnabled(false);
    }
    m_tray.m_trayMenu->setStyleSheet(TrayMenuText::styleSheet(dpiRatio));

    m_tray.m_trayIcon->setContextMenu(m_tray.m_trayMenu);
    m_tray.m_trayIcon->show();
    m_tray.m_trayIcon->showMessage(QCoreApplication::applicationName(), trayText(*this, 8002),
                            QSystemTrayIcon::Information, 3000);
    // The entries and the icon's clicks.
    wiring::wire(*this, &m_tray, wiring::kTrayRows);
}

void Note_MainDialog::updateTrayMenu(bool recording)
{
    // Without an icon there is nothing to refill; createTrayIcon reads the recording state itself
    // when it next runs.
    if (!m_tray.m_trayIcon || !m_tray.m_trayMenu)
        return;
    FillTrayMenu(recording);
}

// Clears both pointers as well as deleting the objects, because createTrayIcon and updateTrayMenu
// test them to tell whether a tray icon exists.
void Note_MainDialog::RemoveTrayIcon()
{
    if (m_tray.m_trayIcon) {
        m_tray.m_trayIcon->setVisible(false);
        delete m_tray.m_trayIcon;
        m_tray.m_trayIcon = nullptr;
    }
    // The icon does not own its context menu, so the menu is deleted separately, after the icon
    // that refers to it.
    delete m_tray.m_trayMenu;
    m_tray.m_trayMenu = nullptr;
}

void Note_MainDialog::Slot_TrayMode()
{
    // The bar is hidden rather than destroyed, as the tray entries pass their commands on to it.
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->hide();
    createTrayIcon();
}

// The way back from Slot_TrayMode, also taken on a double click on the icon.
void Note_MainDialog::slot_menuShow()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->show();
    RemoveTrayIcon();
}

void Note_MainDialog::slot_recordStart()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptRecordScreen();
}

// Makes the same call as slot_recordStart and does not tell the bar which of the two was meant.
void Note_MainDialog::slot_recordStop()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptRecordScreen();
}

void Note_MainDialog::slot_recordPause()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptRecordPause();
}

// Closes the bar instead of showing it again, and takes the icon away with it.
void Note_MainDialog::slot_panserMode()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptClose();
    RemoveTrayIcon();
}

// Leaves the bar hidden and the tray icon in place on this side.
void Note_MainDialog::slot_settingShow()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->Slot_Env();
}

void Note_MainDialog::slot_trayClose()
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptExit();
}

// A single click opens the menu at the cursor and a double click brings the bar back; other
// reasons are ignored here.
void Note_MainDialog::slot_iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger && m_tray.m_trayMenu)
        m_tray.m_trayMenu->popup(QCursor::pos());
    else if (reason == QSystemTrayIcon::DoubleClick)
        slot_menuShow();
}
