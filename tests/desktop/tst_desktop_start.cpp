// The program on a new user's desktop: it comes up on a fresh profile under a
// window manager and ends when the window manager closes its window.

#include "DesktopSession.h"

#include <QTest>

class TestDesktopStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAndClosesLikeAnyProgram()
    {
        DesktopSession desk;
        QVERIFY2(desk.start(), qPrintable(desk.error()));
        QVERIFY2(desk.launch(), qPrintable(desk.error()));
        QVERIFY2(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));

        const QRect window = desk.windowGeometry(desk.mainWindow());
        QVERIFY2(QRect(QPoint(0, 0), desk.screenSize()).contains(window),
                 qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())));
        QVERIFY(desk.windowName(desk.mainWindow()).contains(QLatin1String("Vistrel")));

        // openbox's Alt+F4 is the user's close: a clean board ends at once.
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        QVERIFY2(desk.waitForExit(30000),
                 qPrintable(desk.keepGrab("close") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }
};

QTEST_MAIN(TestDesktopStart)
#include "tst_desktop_start.moc"
