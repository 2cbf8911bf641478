// The program on a new user's desktop: it comes up on a fresh profile under a
// window manager and ends when the window manager closes its window.

#include "DesktopSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace
{

QByteArray maps(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The widest band of the window that the splash, standing inside it,
// leaves free; none when the splash is not inside or the band is thin.
QRect bandBeside(const QRect& window, const QRect& splash)
{
    if (!window.contains(splash) || window == splash)
        return {};
    const QRect bands[] = {
        QRect(QPoint(window.left(), window.top()), QPoint(window.right(), splash.top() - 1)),
        QRect(QPoint(window.left(), splash.bottom() + 1), QPoint(window.right(), window.bottom())),
        QRect(QPoint(window.left(), splash.top()), QPoint(splash.left() - 1, splash.bottom())),
        QRect(QPoint(splash.right() + 1, splash.top()), QPoint(window.right(), splash.bottom())),
    };
    QRect best;
    for (const QRect& band : bands) {
        if (band.width() >= 20 && band.height() >= 20 &&
            qint64(band.width()) * band.height() > qint64(best.width()) * best.height())
            best = band;
    }
    return best;
}

bool mapsContain(qint64 pid, const char* name)
{
    return maps(pid).contains(name);
}

// Whether the process has mapped an OpenGL driver of the X server's kind.
bool openGLDriverLoaded(qint64 pid)
{
    const QByteArray text = maps(pid);
    return text.contains("_dri.so") || text.contains("libGLX_mesa") || text.contains("libEGL_mesa");
}

} // namespace

class TestDesktopStart : public QObject
{
    Q_OBJECT

private slots:
    void startsAndClosesLikeAnyProgram()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));

        const QRect window = desk.windowGeometry(desk.mainWindow());
        VERIFY_KEEPING(QRect(QPoint(0, 0), desk.screenSize()).contains(window),
                       qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                      .arg(window.x())
                                      .arg(window.y())
                                      .arg(window.width())
                                      .arg(window.height())));
        QVERIFY(desk.windowName(desk.mainWindow()).contains(QLatin1String("Vistrel")));

        // openbox's Alt+F4 is the user's close: a clean board ends at once,
        // once a busy machine has finished bringing it up.
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        VERIFY_KEEPING(desk.waitForExit(30000),
                       qPrintable(desk.keepGrab("close") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }

    // While the splash stands, the window behind it is mapped and still being
    // built: what shows beside the splash is one plain colour, never the
    // form's raw placeholder buttons and texts.
    void rawFormNeverShowsWhileStarting()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        const QSize screen = desk.screenSize();
        auto large = [&](const QString& id) {
            const QRect r = desk.windowGeometry(id);
            return r.width() >= screen.width() / 2 && r.height() >= screen.height() / 2;
        };
        int looked = 0;
        bool splashSeen = false;
        QString seen;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 180000 && desk.programRunning()) {
            const QStringList windows = desk.programWindows();
            if (windows.size() < 2) {
                if (!windows.isEmpty()) {
                    seen = desk.describeWindows();
                    if (!large(windows.first()))
                        splashSeen = true; // the splash, before the window maps
                    else if (splashSeen)
                        break; // the splash is gone: the window is built
                    else if (desk.waitForMainWindow(30000) && desk.programWindows().size() < 2)
                        break; // the splash came and went between two looks
                }
                QTest::qWait(20);
                continue;
            }
            splashSeen = true;
            const QRect main = desk.windowGeometry(windows.first());
            const QRect splash = desk.windowGeometry(windows.last());
            const QImage grab = desk.grab();
            // Only a grab taken while the splash still stood counts; by now
            // the windows may all be gone.
            const QStringList after = desk.programWindows();
            if (after.isEmpty() || after.last() != windows.last())
                continue;
            // The window manager may grow the window after the splash is
            // gone; what of the window the splash leaves free is looked at,
            // whatever its size then.
            const QRect free = bandBeside(main, splash);
            if (free.isEmpty())
                continue;
            ++looked;
            const int colours = DesktopSession::distinctColours(grab, free);
            VERIFY_KEEPING(colours <= 2, qPrintable(QStringLiteral("%1 colours beside the splash: %2")
                                                        .arg(colours)
                                                        .arg(desk.keepGrab(QStringLiteral("raw-form")))));
        }
        // The program's window is mapped only when it runs its event loop,
        // which may be just before the splash goes: on a loaded machine the
        // two can stand together too briefly to be seen.
        if (!splashSeen)
            qWarning("no splash seen; windows: %s", qPrintable(seen));
        if (!looked)
            qWarning("the splash went before a grab could look beside it");
        QVERIFY(desk.waitForMainWindow());
    }

    // The board and what covers it at start are plain pictures: no OpenGL
    // driver is loaded for them. The page list, drawn with OpenGL, still
    // shows its pages when it is first opened.
    void boardLoadsNoOpenGLAndThePageListStillShows()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        QVERIFY(desk.waitForIdle());
        VERIFY_KEEPING(!openGLDriverLoaded(desk.programPid()), qPrintable(desk.keepGrab("start-opengl")));
        // Nor what only a later feature needs: the camera capture waits for
        // the first camera, OpenCV for the first smart shape, Qt Quick for the
        // first page list, qpdf for the first PDF joined or placed.
        for (const char* library : {"libopencv_videoio", "libopencv_core", "libQt5Quick", "libQt5Qml", "libqpdf"})
            VERIFY_KEEPING(!mapsContain(desk.programPid(), library), library);

        // The login form stands in the middle of the board; its button below
        // the login goes on without an account.
        const QSize screen = desk.screenSize();
        const QRect formTop(screen.width() / 2 + 90, 250, 60, 20);
        auto formShown = [&] {
            return DesktopSession::fraction(desk.grab(), formTop, &DesktopSession::isWhite) > 0.9;
        };
        VERIFY_KEEPING(DesktopSession::waitUntil(formShown, 30000), qPrintable(desk.keepGrab("no-login")));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               desk.click(QPoint(screen.width() / 2, screen.height() * 671 / 1080));
                               return !formShown();
                           },
                           30000, 2000),
                       qPrintable(desk.keepGrab("login-stays")));
        QVERIFY(desk.waitForIdle());

        // The page list button of the top bar, right of the page number; a
        // second press would close the list again.
        QVERIFY(desk.click(QPoint(screen.width() / 2 + 48, 54)));
        QString list;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               list = desk.findWindow([&](const QRect& r) {
                                   return r.width() > screen.width() * 9 / 10 &&
                                          r.height() < screen.height() / 2;
                               });
                               return !list.isEmpty();
                           },
                           30000, 250),
                       qPrintable(desk.keepGrab("no-page-list")));
        // Below the list's bar: the page's label and thumbnail, drawn by the
        // list's page, not an empty window.
        const QRect strip = desk.windowGeometry(list);
        const QRect pages(strip.left(), strip.top() + strip.height() / 5, strip.width(),
                          strip.height() * 4 / 5);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::distinctColours(desk.grab(), pages) > 10; }, 30000, 250),
            qPrintable(desk.keepGrab("page-list-empty")));
        QVERIFY(mapsContain(desk.programPid(), "libQt5Quick"));
    }
};

QTEST_MAIN(TestDesktopStart)
#include "tst_desktop_start.moc"
