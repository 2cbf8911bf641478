// The board as a new user first sees it: the window fills the screen, with or
// without a window manager and at 200 %, and what covers the board at start
// covers all of it, down to the window's lower corners, also when the window
// manager maximises the window only after the board was made.

#include "DesktopSession.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <csignal>

namespace
{

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Squares just inside the four corners of the window's client area.
QVector<QRect> cornerPatches(const QRect& window, int side)
{
    const int in = 4;
    return {QRect(window.left() + in, window.top() + in, side, side),
            QRect(window.right() - in - side, window.top() + in, side, side),
            QRect(window.left() + in, window.bottom() - in - side, side, side),
            QRect(window.right() - in - side, window.bottom() - in - side, side, side)};
}

} // namespace

class TestDesktopLayout : public QObject
{
    Q_OBJECT

private slots:
    void windowAndBoardFillTheScreen_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("openbox-100") << 96 << true;
        QTest::newRow("openbox-200") << 192 << true;
        QTest::newRow("no-window-manager") << 96 << false;
    }

    void windowAndBoardFillTheScreen()
    {
        QFETCH(int, dpi);
        QFETCH(bool, windowManager);
        DesktopSession::Options options;
        options.dpi = dpi;
        options.windowManager = windowManager;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));

        const QRect screen(QPoint(0, 0), desk.screenSize());
        const QRect window = desk.windowGeometry(desk.mainWindow());
        if (windowManager) {
            // Maximised: the full width, from under the title bar to the bottom.
            VERIFY_KEEPING(window.width() == screen.width() && window.bottom() == screen.bottom() &&
                               window.top() < screen.height() / 10,
                           qPrintable(describe(window)));
        } else {
            VERIFY_KEEPING(window == screen, qPrintable(describe(window)));
        }

        // A fresh profile starts with the login form over a dimmed board: the
        // dimming reaches every corner, as the board beneath it does.
        const QVector<QRect> corners = cornerPatches(window, 24 * dpi / 96);
        const bool covered = DesktopSession::waitUntil(
            [&] {
                const QImage shot = desk.grab();
                for (const QRect& c : corners)
                    if (DesktopSession::fraction(shot, c, &DesktopSession::isWhite) > 0.1)
                        return false;
                return true;
            },
            30000, 250);
        VERIFY_KEEPING(covered,
                       qPrintable(desk.keepGrab(QStringLiteral("corners-%1").arg(QTest::currentDataTag()))));
    }

    // The window manager comes up after the program, as at a login that
    // starts both: the window is maximised once it takes the screen. A window
    // shown and hidden again while the form was set up was left withdrawn.
    void windowComesWhenTheWindowManagerStartsAfterIt_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("0.5 s") << 500;
        QTest::newRow("2 s") << 2000;
    }
    void windowComesWhenTheWindowManagerStartsAfterIt()
    {
        QFETCH(int, lateMs);
        DesktopSession::Options options;
        options.windowManager = false;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        QTest::qWait(lateMs);
        VERIFY_KEEPING(desk.startWindowManagerNow(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMaximisedMainWindow(),
                       qPrintable(desk.error() + "\n" + desk.programOutput().right(3000)));
    }

    // A window manager too slow for the start's wait: the window is mapped
    // and maximised only after the board was made at the window's normal
    // size. The board takes the maximised size then: the board's colour
    // reaches the window's lower right corner, as on its left.
    void boardFollowsALateMaximise()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        desk.signalWindowManager(SIGSTOP);
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        const bool made = DesktopSession::waitUntil(
            [&] { return desk.programOutput().contains(QStringLiteral("initDialog2 End")); }, 120000, 200);
        desk.signalWindowManager(SIGCONT);
        VERIFY_KEEPING(made, qPrintable(desk.programOutput().right(3000)));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return desk.programOutput().contains(
                                   QStringLiteral("the window was maximised after the board was made"));
                           },
                           30000, 200),
                       qPrintable(desk.keepGrab("late-maximise-not-followed") + "\n" +
                                  desk.programOutput().right(3000)));
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const QRect screen(QPoint(0, 0), desk.screenSize());
        VERIFY_KEEPING(window.width() == screen.width() && window.bottom() == screen.bottom(),
                       qPrintable(describe(window)));
        // Under the login form's shade: the same shade of board in both places.
        const QRect left(window.left() + 40, window.center().y(), 16, 16);
        const QRect corner(window.right() - 40, window.bottom() - 40, 16, 16);
        auto alike = [&] {
            const QImage shot = desk.grab();
            const QColor a = shot.pixelColor(left.center()), b = shot.pixelColor(corner.center());
            return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
        };
        VERIFY_KEEPING(DesktopSession::waitUntil(alike, 30000, 250),
                       qPrintable(desk.keepGrab("late-maximise-board")));
    }

    // Each page of the settings window shows its controls' texts and keeps the
    // page list beside it, on a desktop without a compositor; at 200 % the
    // window stays within the screen's height.
    void settingsPagesShowTheirLabels_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void settingsPagesShowTheirLabels()
    {
        QFETCH(int, dpi);
        const int r = dpi / 96;
        DesktopSession::Options options;
        options.dpi = dpi;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        // A first run writes the settings; a stored account then starts the
        // program without the login form, on the desktop with its bar.
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        VERIFY_KEEPING(desk.waitForExit(60000),
                       qPrintable(desk.keepGrab("first-close") + "\n" + desk.programOutput().right(4000)));
        QVERIFY(DesktopSession::setStoredValues(desk.path("home/.config/VISTREL/Vistrel/Config.ini"),
                                {{"UserID", "teacher@example.org"}, {"UserLoginSuccess", "true"}}));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));

        // The desktop bar stands at 90 % of the width, 30 % of the height; its
        // first button opens the settings.
        const QSize screen = desk.screenSize();
        const QPoint gear(screen.width() * 9 / 10 + 11 * r, screen.height() * 3 / 10 + 11 * r);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return !desk.findWindow([&](const QRect& r) { return r.contains(gear); }).isEmpty(); },
                60000),
            qPrintable(desk.keepGrab("no-desktop-bar") + "\n" + desk.programOutput()));
        QRect dialog;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               desk.click(gear);
                               const QString id = desk.findWindow([r](const QRect& w) {
                                   return w.width() >= 900 * r && w.width() < 950 * r;
                               });
                               dialog = id.isEmpty() ? QRect() : desk.windowGeometry(id);
                               return !id.isEmpty();
                           },
                           30000, 2000),
                       qPrintable(desk.keepGrab("no-settings")));
        VERIFY_KEEPING(dialog.top() >= 0 && dialog.bottom() < screen.height(),
                       qPrintable(desk.keepGrab("settings-off-screen")));

        // The page buttons down the left, and the page beside them.
        const QPoint pages[] = {
            {121 * r, 110 * r}, {138 * r, 175 * r}, {123 * r, 239 * r}, {132 * r, 304 * r}};
        const QRect pageList = QRect(20 * r, 70 * r, 190 * r, 260 * r).translated(dialog.topLeft());
        const QRect titleAndTabs = QRect(270 * r, 10 * r, 600 * r, 80 * r).translated(dialog.topLeft());
        const QRect page = QRect(270 * r, 110 * r, 640 * r, 400 * r).translated(dialog.topLeft());
        const char* const names[] = {"recording", "environment", "shortcuts", "information"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(desk.click(dialog.topLeft() + pages[i]));
            // Antialiased text gives many shades; an empty area has one or two.
            const bool shown = DesktopSession::waitUntil(
                [&] {
                    const QImage shot = desk.grab();
                    return DesktopSession::distinctColours(shot, pageList) > 30 &&
                           DesktopSession::distinctColours(shot, titleAndTabs) > 10 &&
                           DesktopSession::distinctColours(shot, page) > 30;
                },
                10000, 250);
            VERIFY_KEEPING(shown, qPrintable(desk.keepGrab(QStringLiteral("settings-%1").arg(names[i]))));
        }
    }

    // A PDF page fitted to the window's height shows its first line below the
    // bar docked at the top, at 100 % and at 200 %: the page, an A4 sheet
    // whose first line is a black strip, is handed to the program at start.
    void fittedPageShowsItsFirstLine_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void fittedPageShowsItsFirstLine()
    {
        QFETCH(int, dpi);
        const int r = dpi / 96;
        DesktopSession::Options options;
        options.dpi = dpi;
        options.size = QSize(1920, 1080) * r;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        const QString pdf = desk.path(QStringLiteral("home/Documents/lined.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF());
            QPainter p(&writer);
            p.fillRect(QRect(0, 0, writer.width(), writer.height() / 40), Qt::black);
        }
        VERIFY_KEEPING(desk.launch({pdf}), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        const QString main = desk.mainWindow();
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", main}));
        QVERIFY(desk.key("Escape")); // past the login form, offline
        QVERIFY(desk.waitForIdle());

        // The bar stands 5 to 65 (times the scale) below the window's top; the
        // strip, some 23 high at 100 %, begins below it.
        const QRect w = desk.windowGeometry(main);
        const QRect strip(w.center().x() - 150 * r, w.top() + 73 * r, 300 * r, 12 * r);
        const auto dark = [](QRgb c) { return qGray(c) < 60; };
        const bool shown = DesktopSession::waitUntil(
            [&] { return DesktopSession::fraction(desk.grab(), strip, dark) > 0.95; }, 60000, 500);
        VERIFY_KEEPING(
            shown, qPrintable(desk.keepGrab(QStringLiteral("first-line-%1").arg(QTest::currentDataTag())) +
                              "\n" + desk.programOutput().right(3000)));
        // Below the strip the page is white, down to its foot above the bottom.
        const QImage shot = desk.grab();
        const QRect page(strip.x(), w.top() + 110 * r, strip.width(), w.height() - 190 * r);
        VERIFY_KEEPING(DesktopSession::fraction(shot, page, &DesktopSession::isWhite) > 0.99,
                       qPrintable(desk.keepGrab(QStringLiteral("page-%1").arg(QTest::currentDataTag()))));
        desk.keepGrab(QStringLiteral("fitted-page-%1").arg(QTest::currentDataTag()));
    }

    // The page list opens over the board with the board above its thumbnails,
    // on a desktop without a compositor: its strip for the selection buttons
    // shows what lies beneath, not black.
    void pageListShowsTheBoardAboveItsThumbnails_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void pageListShowsTheBoardAboveItsThumbnails()
    {
        QFETCH(int, dpi);
        const int r = dpi / 96;
        DesktopSession::Options options;
        options.dpi = dpi;
        options.size = QSize(1920, 1080) * r;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        const QString main = desk.mainWindow();
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", main}));
        QVERIFY(desk.key("Escape")); // past the login form, offline
        QVERIFY(desk.waitForIdle());

        // A column down the window left of the thumbnails, clear of the bar.
        const QRect w = desk.windowGeometry(main);
        const QRect column(w.left() + 100 * r, w.top(), 2, w.height());
        const auto black = [](QRgb c) { return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8; };
        const QImage before = desk.grab();
        VERIFY_KEEPING(DesktopSession::fraction(before, column, black) < 0.001,
                       qPrintable(desk.keepGrab("board-black")));
        // The bar's page-list button, 48 (times the scale) right of the middle.
        QVERIFY(desk.click(QPoint(w.center().x() + 48 * r, w.top() + 35 * r)));
        const bool opened = DesktopSession::waitUntil(
            [&] { return DesktopSession::changedPixels(before, desk.grab(), column) > 200 * r; }, 30000, 300);
        VERIFY_KEEPING(opened, qPrintable(desk.keepGrab(
                                   QStringLiteral("no-page-list-%1").arg(QTest::currentDataTag()))));
        QVERIFY(desk.waitForIdle());
        const QImage shot = desk.grab();
        desk.keepGrab(QStringLiteral("page-list-%1").arg(QTest::currentDataTag()));
        VERIFY_KEEPING(
            DesktopSession::fraction(shot, column, black) < 0.005,
            qPrintable(desk.keepGrab(QStringLiteral("page-list-black-%1").arg(QTest::currentDataTag()))));
    }

    // At 200 % the docked bar is fitted to its window: un-maximised, the
    // window is narrower and the bar is built again for it, both ends inside.
    void dockedBarFollowsTheUnmaximisedWindow()
    {
        DesktopSession::Options options;
        options.dpi = 192;
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        const QString main = desk.mainWindow();
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", main}));
        QVERIFY(desk.key("Escape")); // past the login form, offline
        QVERIFY(desk.waitForIdle());
        const QRect maximised = desk.windowGeometry(main);

        // openbox: a double click on the title bar gives the normal size back.
        const QPoint title(maximised.center().x(), maximised.top() - 8);
        QVERIFY(desk.xdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click",
                              "--repeat", "2", "--delay", "80", "1"}));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return desk.windowGeometry(main).width() < maximised.width() - 200; }, 30000),
            qPrintable(desk.keepGrab("still-maximised")));
        QVERIFY(desk.waitForIdle());

        // Beside both ends of the bar the board shows, down the bar's height.
        const auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 40;
        };
        const bool fits = DesktopSession::waitUntil(
            [&] {
                const QRect w = desk.windowGeometry(main);
                const QImage shot = desk.grab();
                const QRgb board = shot.pixel(w.center().x(), w.bottom() - 40);
                const auto isBoard = [&](QRgb c) { return near(c, board); };
                const QRect left(w.left() + 1, w.top() + 10, 6, 150);
                const QRect right(w.right() - 7, w.top() + 10, 6, 150);
                return DesktopSession::fraction(shot, left, isBoard) > 0.95 &&
                       DesktopSession::fraction(shot, right, isBoard) > 0.95;
            },
            30000, 500);
        VERIFY_KEEPING(fits, qPrintable(desk.keepGrab("bar-cut")));
    }
};

QTEST_MAIN(TestDesktopLayout)
#include "tst_desktop_layout.moc"
