// The board and its files as a teacher meets them on a new user's desktop: a
// lesson saved under a typed name is found and opened again, a close from the
// taskbar asks, another program's close keeps the work without touching the
// file, the settings dialog never leaves its cover alone, and the capture
// shows the board under its layer.

#include "DesktopSession.h"

#include "core/brand/Brand.h"
#include "panels/pagelist/PageListRules.h"
#include "storage/Archiver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace
{

const char kOfferTitle[] = "Unsaved work";

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name patterns the open chooser lists a project by.
QStringList openPatterns()
{
    const QString filter = brand::current().openFilter;
    const int open = filter.indexOf(QLatin1Char('('));
    return filter.mid(open + 1, filter.lastIndexOf(QLatin1Char(')')) - open - 1)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestDesktopBoardFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desk;
    QRect m_window;
    int m_r = 1; // the screen's scale

    DesktopSession& desk() { return *m_desk; }

    void newDesktop(int dpi)
    {
        DesktopSession::Options o;
        o.dpi = dpi;
        if (dpi > 96)
            o.size = QSize(3840, 2160);
        m_r = dpi / 96;
        m_desk = std::make_unique<DesktopSession>(o);
        VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
    }

    // Starts the program and takes the login form away (offline: Escape).
    // A late window manager answers `lateMs` after the start, as a loaded
    // one does: the window is mapped and maximised only then.
    void startBoard(const QStringList& args = {}, int lateMs = 0)
    {
        if (lateMs > 0)
            desk().signalWindowManager(SIGSTOP);
        const bool launched = desk().launch(args);
        if (lateMs > 0) {
            QTest::qWait(lateMs);
            desk().signalWindowManager(SIGCONT);
        }
        VERIFY_KEEPING(launched, qPrintable(desk().error()));
        VERIFY_KEEPING(desk().waitForMainWindow(),
                       qPrintable(desk().error() + "\n" + desk().programOutput().right(3000)));
        m_window = desk().windowGeometry(desk().mainWindow());
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(desk().mainWindow(), "Escape"));
        QVERIFY(desk().waitForIdle());
    }

    // A visible window of the program other than its main window and smaller.
    QString dialog(const QString& skipName = QString())
    {
        for (const QString& id : desk().programWindows()) {
            if (id == desk().mainWindow())
                continue;
            const QRect r = desk().windowGeometry(id);
            if (r.width() > 100 && r.width() < m_window.width() && r.height() < m_window.height() &&
                (skipName.isEmpty() || desk().windowName(id) != skipName))
                return id;
        }
        return QString();
    }

    QString waitForDialog(const QString& skipName = QString(), int timeoutMs = 60000)
    {
        QString found;
        DesktopSession::waitUntil(
            [&] {
                found = dialog(skipName);
                return !found.isEmpty() || !desk().programRunning();
            },
            timeoutMs, 300);
        return found;
    }

    QRect strokeArea(int i) const
    {
        return QRect(m_window.topLeft() + QPoint(300, 200 + 14 * i) * m_r, QSize(500, 6) * m_r);
    }

    void drawStroke(int i, const QString& name)
    {
        const QRect line = strokeArea(i);
        const QImage before = desk().grab();
        QVERIFY(desk().drag(line.topLeft(), line.bottomRight()));
        const QRect around = line.adjusted(-4, -4, 4, 4);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return DesktopSession::changedPixels(before, desk().grab(), around) > 150; },
                           30000, 200),
                       qPrintable(desk().keepGrab(name) + "\n" + desk().programOutput().right(2000)));
    }

    // Alt+F4, Yes to the question, the name typed into the save chooser: the
    // program saves and ends. The chooser's window comes back in `chooser`.
    void saveThroughTheClose(const QString& typed, QRect* chooser = nullptr)
    {
        QVERIFY(m_desk->keyIn(desk().mainWindow(), "alt+F4"));
        const QString question = waitForDialog();
        VERIFY_KEEPING(!question.isEmpty(), qPrintable(desk().keepGrab("no-save-question")));
        const QString questionName = desk().windowName(question);
        QVERIFY(m_desk->keyIn(question, "alt+y"));
        QString files;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               files = dialog(questionName);
                               return !files.isEmpty() && desk().xdotool({"windowactivate", "--sync", files});
                           },
                           30000, 300),
                       qPrintable(desk().keepGrab("no-save-chooser")));
        QVERIFY(desk().waitForIdle());
        if (chooser)
            *chooser = desk().windowGeometry(files);
        QVERIFY(desk().key("ctrl+a"));
        QVERIFY(desk().typeText(typed));
        QVERIFY(desk().key("Return"));
        VERIFY_KEEPING(desk().waitForExit(60000),
                       qPrintable(desk().keepGrab("save-stays") + "\n" + desk().programOutput().right(3000)));
    }

    // File panel → Project → Open project → the path typed into the chooser.
    void openThroughTheFilePanel(const QString& path)
    {
        const QPoint centre = m_window.center();
        QVERIFY(desk().click(QPoint(centre.x() - 471 * m_r, m_window.top() + 48 * m_r))); // folder on the bar
        QVERIFY(desk().waitForIdle());
        const QImage panel = desk().grab();
        QVERIFY(desk().click(centre + QPoint(-360, -82) * m_r)); // the Project page
        const QRect page(centre + QPoint(-200, -200) * m_r, QSize(100, 150) * m_r);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(panel, desk().grab(), page) > 500; }, 20000, 300),
            qPrintable(desk().keepGrab("no-project-page")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().click(centre + QPoint(-128, -171) * m_r)); // Open project
        const QString chooser = waitForDialog();
        VERIFY_KEEPING(!chooser.isEmpty(), qPrintable(desk().keepGrab("no-open-chooser")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(chooser, "ctrl+a"));
        QVERIFY(desk().typeText(path));
        QVERIFY(desk().key("Return"));
    }

    // A new user's desktop, the board past its login, one stroke on it.
    void freshBoardWithInk(int dpi)
    {
        newDesktop(dpi);
        if (!QTest::currentTestFailed())
            startBoard();
        if (!QTest::currentTestFailed())
            drawStroke(0, "no-ink");
    }

private slots:
    // A failed check keeps what its session saw (the session says so as it ends).
    void cleanup() { m_desk.reset(); }

    void typedNameIsSavedWithItsSuffixAndOpensAgain_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void typedNameIsSavedWithItsSuffixAndOpensAgain()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("no archiver on this machine");
        QFETCH(int, dpi);
        freshBoardWithInk(dpi);
        if (QTest::currentTestFailed())
            return;
        const QImage drawn = desk().grab();
        const QString desktop = desk().path(QStringLiteral("home/Desktop"));
        QRect chooser;
        saveThroughTheClose(desktop + "/fractions", &chooser);
        if (QTest::currentTestFailed())
            return;
        VERIFY_KEEPING(QFile::exists(desktop + "/fractions.qdk"),
                       qPrintable(QDir(desktop).entryList().join(", ")));
        QVERIFY(!QFile::exists(desktop + "/fractions"));
        QVERIFY(QDir(desktop).entryList(openPatterns(), QDir::Files).contains("fractions.qdk"));
        // The chooser has room for its text: as wide as Qt's own at 100 %, twice that at 200 %.
        VERIFY_KEEPING(chooser.width() >= 640 * m_r && chooser.height() >= 480 * m_r,
                       qPrintable(QStringLiteral("%1x%2").arg(chooser.width()).arg(chooser.height())));

        // A lesson saved earlier without its suffix still opens, chosen by name.
        QVERIFY(QFile::copy(desktop + "/fractions.qdk", desktop + "/oldlesson"));
        startBoard();
        if (QTest::currentTestFailed())
            return;
        openThroughTheFilePanel(desktop + "/oldlesson");
        if (QTest::currentTestFailed())
            return;
        const QRect ink = strokeArea(0).adjusted(-6, -6, 6, 6);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] {
                    return dialog().isEmpty() && DesktopSession::inkMoved(drawn, desk().grab(), ink) <
                                                     ink.width() * ink.height() / 100;
                },
                60000, 500),
            qPrintable(desk().keepGrab("not-reopened") + "\n" + desk().programOutput().right(3000)));
    }

    // Two pages saved at 200 % come back in their order: opened again, the
    // page list shows both thumbnails, each with its own ink; also when the
    // window manager maps the window only seconds after the start.
    void savedPagesComeBackInThePageList_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("window manager at once") << 0;
        QTest::newRow("window manager 9 s late") << 9000;
    }
    void savedPagesComeBackInThePageList()
    {
        QFETCH(int, lateMs);
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("no archiver on this machine");
        freshBoardWithInk(192);
        if (QTest::currentTestFailed())
            return;
        const int r = m_r;
        const QPoint centre = m_window.center();
        const QPoint barRow(0, m_window.top() + 35 * r);
        // The bar's add-page button, 8 (times the scale) right of the middle.
        const QImage first = desk().grab();
        QVERIFY(desk().click(QPoint(centre.x() + 8 * r, barRow.y())));
        const QRect firstInk = strokeArea(0).adjusted(-4, -4, 4, 4);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(first, desk().grab(), firstInk) > 150; }, 30000,
                300),
            qPrintable(desk().keepGrab("no-second-page") + "\n" + desk().programOutput().right(2000)));
        QVERIFY(desk().waitForIdle());
        const QPoint from = m_window.topLeft() + QPoint(400, 560) * r;
        const QPoint to = m_window.topLeft() + QPoint(1200, 760) * r;
        const QImage empty = desk().grab();
        QVERIFY(desk().drag(from, to));
        const QRect secondInk = QRect(from, to).adjusted(20 * r, -6 * r, -20 * r, 6 * r);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(empty, desk().grab(), secondInk) > 150; }, 30000,
                200),
            qPrintable(desk().keepGrab("no-ink-on-second-page")));
        const QImage drawn = desk().grab();
        const QString project = desk().path(QStringLiteral("home/Desktop/twopages"));
        saveThroughTheClose(project);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(project + ".qdk"));

        startBoard({project + ".qdk"}, lateMs);
        if (QTest::currentTestFailed())
            return;
        // The page current at the save shows again.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return dialog().isEmpty() &&
                                      DesktopSession::inkMoved(drawn, desk().grab(), secondInk) <
                                          secondInk.width() * secondInk.height() / 100;
                           },
                           60000, 500),
                       qPrintable(desk().keepGrab("second-page-not-reopened") + "\n" +
                                  desk().programOutput().right(3000)));
        QVERIFY(desk().waitForIdle());

        // The page list of the two pages, centred in the list over the window.
        QVERIFY(desk().click(QPoint(centre.x() + 48 * r, barRow.y())));
        const QSize screen = QSize(1920, 1080) * r;
        const QSize thumb = pagelist::thumbSize(r, screen.width(), screen.height());
        const QRect listWindow = pagelist::windowRect(r, screen.width(), thumb);
        const QRect opened = pagelist::openedRect(r, m_window, listWindow.height());
        const QRect quick = pagelist::listRect(r, opened.size(), 2, thumb.width()).translated(opened.topLeft());
        // Each thumbnail below its page number, the list's margin in from its end.
        const QRect pages[2] = {QRect(QPoint(quick.left() + 8 * r, quick.top() + 30 * r), thumb),
                                QRect(QPoint(quick.right() - 8 * r - thumb.width() + 1, quick.top() + 30 * r),
                                      thumb)};
        const auto ink = [](QRgb c) { return qGray(c) > 150; };
        // Where a thumbnail's ink lies, as a fraction of its height (-1: none).
        const auto inkHeight = [&](const QImage& shot, const QRect& page) {
            // Clear of the check box and the button in its top corners.
            const QRect inside = page.adjusted(45 * r, 4 * r, -45 * r, -4 * r);
            long sum = 0;
            int n = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (shot.rect().contains(x, y) && ink(shot.pixel(x, y))) {
                        sum += y - page.top();
                        ++n;
                    }
            return n < 10 * r ? -1.0 : double(sum) / n / page.height();
        };
        // A thumbnail is the board's green, not the list's lighter ground over the board.
        const auto board = [](QRgb c) {
            return qAbs(qRed(c) - 25) < 15 && qAbs(qGreen(c) - 70) < 15 && qAbs(qBlue(c) - 55) < 15;
        };
        double top[2] = {-1, -1};
        double green[2] = {0, 0};
        const bool shown = DesktopSession::waitUntil(
            [&] {
                const QImage shot = desk().grab();
                for (int i = 0; i < 2; ++i) {
                    top[i] = inkHeight(shot, pages[i]);
                    green[i] = DesktopSession::fraction(shot, pages[i].adjusted(45 * r, 4 * r, -45 * r, -4 * r), board);
                }
                return top[0] >= 0 && top[1] >= 0 && green[0] > 0.8 && green[1] > 0.8;
            },
            30000, 300);
        const QString seen = QStringLiteral("%1: ink at %2 and %3 of the thumbnails, %4 and %5 green")
                                 .arg(desk().keepGrab("page-list-reopened"))
                                 .arg(top[0])
                                 .arg(top[1])
                                 .arg(green[0])
                                 .arg(green[1]);
        VERIFY_KEEPING(shown, qPrintable(seen));
        // Page 1's line near its top, page 2's across its middle.
        VERIFY_KEEPING(top[0] < 0.35 && top[1] > 0.4, qPrintable(seen));
    }

    // The window system's close (a taskbar's Close, while another program has
    // the focus) asks; another program's close message leaves the file as it
    // was and the next start offers the work back.
    void closesAskOrKeepTheWork()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("no archiver on this machine");
        freshBoardWithInk(96);
        if (QTest::currentTestFailed())
            return;
        const QString project = desk().path(QStringLiteral("home/Documents/lesson.qdk"));
        saveThroughTheClose(project);
        if (QTest::currentTestFailed())
            return;
        const QByteArray saved = bytesOf(project);
        QVERIFY(!saved.isEmpty());

        startBoard({project});
        if (QTest::currentTestFailed())
            return;
        drawStroke(3, "no-new-ink");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(desk().waitForIdle());

        QProcess other;
        other.setProcessEnvironment(desk().environment());
        other.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/key_client"), {});
        QVERIFY(other.waitForStarted(20000));
        QVERIFY(other.waitForReadyRead(30000));
        QString otherWindow;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               QString out;
                               desk().xdotool({"search", "--onlyvisible", "--name", "key client"}, &out);
                               otherWindow = out.section(QLatin1Char('\n'), 0, 0).trimmed();
                               return !otherWindow.isEmpty() &&
                                      desk().xdotool({"windowactivate", "--sync", otherWindow});
                           },
                           30000, 300),
                       qPrintable(desk().keepGrab("no-other-program")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().focusedWindow() != desk().mainWindow());

        QVERIFY(desk().closeLikeATaskbar(desk().mainWindow()));
        const QString question = waitForDialog(QString(), 60000);
        VERIFY_KEEPING(!question.isEmpty(), qPrintable(desk().keepGrab("taskbar-close-asked-nothing") + "\n" +
                                                       desk().programOutput().right(3000)));
        QVERIFY(desk().programRunning());
        // The program tells each close the window manager asks of it, and
        // whether a modal window stood in its way.
        QVERIFY(desk().programOutput().contains(
            QStringLiteral("close asked by the window manager | modal window : \"none\"")));
        QCOMPARE(bytesOf(project), saved);
        QVERIFY(m_desk->keyIn(question, "Escape")); // Cancel: the board stays
        QVERIFY(DesktopSession::waitUntil([&] { return dialog().isEmpty(); }, 20000, 300));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().programRunning());
        QCOMPARE(bytesOf(project), saved);

        QProcess close;
        close.setProcessEnvironment(desk().environment());
        close.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/tst_mainwindow_send"), {"close"});
        QVERIFY(close.waitForFinished(30000));
        QCOMPARE(close.exitCode(), 0);
        VERIFY_KEEPING(desk().waitForExit(60000), qPrintable(desk().keepGrab("message-close-stays") + "\n" +
                                                             desk().programOutput().right(3000)));
        QCOMPARE(bytesOf(project), saved);
        other.kill();
        other.waitForFinished(5000);

        VERIFY_KEEPING(desk().launch(), qPrintable(desk().error()));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               for (const QString& id : desk().programWindows())
                                   if (desk().windowName(id) == QLatin1String(kOfferTitle))
                                       return true;
                               return false;
                           },
                           60000, 300),
                       qPrintable(desk().keepGrab("no-offer") + "\n" + desk().programOutput().right(3000)));
    }

    // Fifty times the settings button and Escape: each time the dialog maps
    // over its cover, and after each close the board takes a stroke.
    void settingsDialogNeverLeavesItsCoverAlone()
    {
        newDesktop(96);
        if (QTest::currentTestFailed())
            return;
        startBoard();
        if (QTest::currentTestFailed())
            return;
        const QPoint gear(m_window.center().x() - 471 * m_r, m_window.top() + 22 * m_r);
        const auto settings = [&] {
            return desk().findWindow(
                [&](const QRect& w) { return w.width() >= 900 * m_r && w.width() < 960 * m_r; });
        };
        for (int i = 0; i < 50; ++i) {
            const QString at = QStringLiteral("opening %1").arg(i + 1);
            QVERIFY(desk().click(gear));
            QString dlg;
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   dlg = settings();
                                   return !dlg.isEmpty();
                               },
                               30000, 100),
                           qPrintable(at + ": not mapped " + desk().keepGrab("settings-unmapped")));
            QVERIFY(m_desk->keyIn(dlg, "Escape"));
            VERIFY_KEEPING(DesktopSession::waitUntil([&] { return settings().isEmpty(); }, 30000, 100),
                           qPrintable(at + ": stays " + desk().keepGrab("settings-stays")));
            QVERIFY(desk().waitForIdle());
            drawStroke(i % 40, QStringLiteral("no-ink-after-%1").arg(i + 1));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The capture's layer shows the board under it, dimmed, with its ink: not
    // a black screen, on a desktop without a compositor.
    void captureShowsTheBoardUnderItsLayer_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void captureShowsTheBoardUnderItsLayer()
    {
        QFETCH(int, dpi);
        freshBoardWithInk(dpi);
        if (QTest::currentTestFailed())
            return;
        const QRect ink = strokeArea(0);
        const auto grey = [](QRgb c) { return qGray(c) > 60 && qGray(c) < 200; };
        QVERIFY(desk().click(QPoint(m_window.center().x() + 152 * m_r, m_window.top() + 35 * m_r)));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] {
                    const QImage shot = desk().grab();
                    return DesktopSession::fraction(shot, ink, grey) > 0.2 &&
                           DesktopSession::fraction(shot, ink, DesktopSession::isWhite) < 0.02;
                },
                30000, 300),
            qPrintable(desk().keepGrab("capture-layer") + "\n" + desk().programOutput().right(2000)));
        QVERIFY(desk().key("Escape"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::fraction(desk().grab(), ink, DesktopSession::isWhite) > 0.2; },
                30000, 300),
            qPrintable(desk().keepGrab("capture-stays")));
    }
};

QTEST_MAIN(TestDesktopBoardFiles)
#include "tst_desktop_board_files.moc"
