// Window mode's controller without a window: each change is told by the
// signal of its aspect, a change that changes nothing is not told, and a
// close from window mode keeps the screen it was asked on.

#include "windowmode/overlay/WindowModeController.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

class TestWindowModeController : public QObject
{
    Q_OBJECT

private slots:
    void eachAspectIsToldOnChange()
    {
        using Act = std::function<void(WindowModeController&)>;
        const struct {
            const char* name;
            Act act;
            const char* signal; // the one signal told, null for none
        } cases[] = {
            {"enter", [](WindowModeController& c) { c.setActive(true); }, SIGNAL(activeChanged(bool))},
            {"leave while out", [](WindowModeController& c) { c.setActive(false); }, nullptr},
            {"laser", [](WindowModeController& c) { c.setLaserMode(true); }, SIGNAL(laserModeChanged(bool))},
            {"switch", [](WindowModeController& c) { c.setSwitchBusy(true); }, SIGNAL(switchBusyChanged(bool))},
            {"minimising", [](WindowModeController& c) { c.setMinimising(true); }, SIGNAL(minimisingChanged(bool))},
            {"not minimising", [](WindowModeController& c) { c.setMinimising(false); }, nullptr},
            {"close", [](WindowModeController& c) { c.askCloseFromWindowMode(); }, SIGNAL(closeAskedChanged(bool))},
            {"no close to cancel", [](WindowModeController& c) { c.cancelCloseFromWindowMode(); }, nullptr},
            {"maximized", [](WindowModeController& c) { c.setMainMaximized(true); }, SIGNAL(placesChanged())},
            {"overlay", [](WindowModeController& c) { c.setOverlayGeometry({0, 0, 3840, 1080}); }, SIGNAL(placesChanged())},
            {"bar home", [](WindowModeController& c) { c.setBarHome({10, 20}); }, SIGNAL(placesChanged())},
            {"bar home again", [](WindowModeController& c) { c.setBarHome({}); }, nullptr},
        };
        const char* all[] = {SIGNAL(activeChanged(bool)), SIGNAL(laserModeChanged(bool)),
                             SIGNAL(switchBusyChanged(bool)), SIGNAL(minimisingChanged(bool)),
                             SIGNAL(closeAskedChanged(bool)),
                             SIGNAL(placesChanged())};
        for (const auto& c : cases) {
            WindowModeController mode;
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (const char* s : all)
                spies.push_back(std::make_unique<QSignalSpy>(&mode, s));
            c.act(mode);
            for (size_t i = 0; i < spies.size(); ++i) {
                const bool told = c.signal && qstrcmp(c.signal, all[i]) == 0;
                QVERIFY2(spies[i]->count() == (told ? 1 : 0), qPrintable(QString(c.name) + " " + all[i]));
            }
        }
    }

    void stateFollowsTheMethods()
    {
        WindowModeController mode;
        mode.setActive(true);
        mode.setLaserMode(true);
        mode.setMainMaximized(true);
        mode.setOverlayGeometry({0, 0, 3840, 1080});
        mode.setBarHome({10, 20});
        mode.askCloseFromWindowMode({1920, 0, 1920, 1080});
        const WindowModeState& s = mode.state();
        QVERIFY(s.m_bWindowModeActive && s.m_bLaserMode && s.m_bMainMaximized && s.m_bCloseFromWindowMode);
        QCOMPARE(s.m_rtWindowModeOverlay, QRect(0, 0, 3840, 1080));
        QCOMPARE(s.m_ptWindowModeBar, QPoint(10, 20));
        QCOMPARE(s.m_closeScreenRect, QRect(1920, 0, 1920, 1080));
        // A close from the keys names no screen: the last one stays.
        mode.cancelCloseFromWindowMode();
        mode.askCloseFromWindowMode();
        QCOMPARE(s.m_closeScreenRect, QRect(1920, 0, 1920, 1080));
        mode.setActive(false);
        QVERIFY(!s.m_bWindowModeActive);
    }
};

QTEST_GUILESS_MAIN(TestWindowModeController)
#include "tst_window_mode_controller.moc"
