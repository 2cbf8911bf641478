// The program on a new user's desktop with a hand-made "Config.ini" that has
// a non-default value for every key: started, left alone and closed by the
// window manager, it writes every value back as it was.

#include "DesktopSession.h"

#include "tests/common/HandMadeConfig.h"

#include <QSettings>
#include <QTest>

class TestDesktopSettings : public QObject
{
    Q_OBJECT

private slots:
    void untouchedRunKeepsEveryValue()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        const QString config = desk.home() + QStringLiteral("/.config/VISTREL/Vistrel/Config.ini");
        QVERIFY(handmade::makeHome(desk.home()));
        handmade::write(config, desk.home());
        {
            // Nothing answers, so the start's update and account steps end quickly.
            QSettings online(QFileInfo(config).absolutePath() + QStringLiteral("/Online.ini"),
                             QSettings::IniFormat);
            online.setValue(QStringLiteral("Online/WebServiceHost"), QStringLiteral("127.0.0.1"));
            online.setValue(QStringLiteral("Online/WebServicePort"), 9);
            online.setValue(QStringLiteral("Online/UpdateServerUrl"),
                            QStringLiteral("http://127.0.0.1:9/up"));
            online.setValue(QStringLiteral("Online/OnlineCheckTimeoutMs"), 1000);
        }

        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        VERIFY_KEEPING(desk.waitForExit(60000),
                       qPrintable(desk.keepGrab("settings-close") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(!desk.crashed());

        const QStringList differ = handmade::differences(config, desk.home());
        VERIFY_KEEPING(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDesktopSettings)
#include "tst_desktop_settings.moc"
