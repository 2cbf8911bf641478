// The tray icon standing in for the window-mode bar in the real window.

#include "mainwindow/Note_MainDialog.h"

#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

class TestTrayWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QStringList menuTexts() const
    {
        QStringList out;
        for (QAction* a : w->Tray().m_trayMenu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

private slots:
    void initTestCase() { w = makeTestWindow(this); }
    void cleanupTestCase() { w.reset(); }

    void trayStandsInForTheBar()
    {
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        QVERIFY(bar);
        bar->show();
        w->Settings().setShortcut(10, true, w->Config().ShortKeyValue(10));
        w->Settings().setShortcut(10, w->Config().ShortKeyUse(10), QStringLiteral("Ctrl+Shift+T"));
        w->Slot_TrayMode();
        QVERIFY(!bar->isVisible());
        QVERIFY(w->Tray().m_trayIcon && w->Tray().m_trayMenu);
        QVERIFY(w->Tray().m_menuShowAction->text().endsWith(QStringLiteral("(Ctrl+Shift+T)")));
        QCOMPARE(menuTexts().size(), 8);
        QVERIFY(w->Tray().m_settingShowAction->isEnabled() && w->Tray().m_trayCloseAction->isEnabled());

        // A second creation changes nothing.
        QMenu* menu = w->Tray().m_trayMenu;
        w->createTrayIcon();
        QCOMPARE(w->Tray().m_trayMenu, menu);

        // While recording the menu offers pause, stop and the time; no settings, no exit.
        w->updateTrayMenu(true);
        QCOMPARE(menuTexts().size(), 10);
        QVERIFY(!w->Tray().m_settingShowAction->isEnabled() && !w->Tray().m_trayCloseAction->isEnabled());
        w->updateTrayMenu(false);
        QVERIFY(w->Tray().m_settingShowAction->isEnabled());

        // A double click brings the bar back and the icon goes.
        w->slot_iconActivated(QSystemTrayIcon::DoubleClick);
        QVERIFY(bar->isVisible());
        QVERIFY(!w->Tray().m_trayIcon && !w->Tray().m_trayMenu);
        w->updateTrayMenu(true); // no tray: nothing to do
        bar->hide();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestTrayWindow)
#include "tst_tray_window.moc"
