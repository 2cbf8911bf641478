// A new user's first hour on a real desktop without the online service: past
// the login form, the window-mode pen, its key held to go back and the
// window-mode bar's ×, a second
// start while the first has unsaved ink, and a project saved at the close and
// opened again, and a screen recording started and stopped with F12.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "tests/platform/kestrum/MediaProbe.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The login form is centred on the screen inside the main window; its top
// strip (where the logo goes) is white, the board under it is not.
QRect formTop(const DesktopSession& desk, const QRect& window)
{
    const QPoint centre =
        window.topLeft() + QPoint(desk.screenSize().width() / 2, desk.screenSize().height() / 2);
    return QRect(centre + QPoint(-180, -330), QSize(300, 30));
}

// Geometry of the first visible window of a process whose size fits.
QString windowOf(const DesktopSession& desk, qint64 pid, const std::function<bool(const QRect&)>& fits)
{
    QString out;
    if (!desk.xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}, &out))
        return QString();
    for (const QString& id : out.split('\n', Qt::SkipEmptyParts))
        if (fits(desk.windowGeometry(id.trimmed())))
            return id.trimmed();
    return QString();
}

// The Height every page's event file of an unpacked project stores; -1 when
// they differ or none is found.
int storedHeight(const QString& folder)
{
    int height = -1;
    const QRegularExpression attr(QStringLiteral("<Event[^>]*\\sHeight=\"(\\d+)\""));
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch m = attr.match(QString::fromUtf8(f.read(4096)));
        if (!m.hasMatch())
            continue;
        const int h = m.captured(1).toInt();
        if (height != -1 && h != height)
            return -1;
        height = h;
    }
    return height;
}

} // namespace

class TestDesktopFirstHour : public QObject
{
    Q_OBJECT

    // Starts the program on a fresh desktop and waits for its login form.
    void startAtTheLogin(DesktopSession& desk, QRect& window)
    {
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.launch(), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        window = desk.windowGeometry(desk.mainWindow());
        const QRect top = formTop(desk, window);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::fraction(desk.grab(), top, DesktopSession::isWhite) > 0.9; },
                60000, 500),
            qPrintable(desk.keepGrab("no-login-form")));
        QVERIFY(desk.waitForIdle());
    }

    // Escape takes the form away; the board is then used without an account.
    void pastTheLogin(DesktopSession& desk, const QRect& window)
    {
        QVERIFY(desk.key("Escape"));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::fraction(desk.grab(), formTop(desk, window),
                                                               DesktopSession::isWhite) < 0.1;
                           },
                           20000, 300),
                       qPrintable(desk.keepGrab("login-stays")));
        QVERIFY(desk.waitForIdle());
    }

    // Ink appears along a drag.
    void dragDrawsInk(DesktopSession& desk, QPoint from, QPoint to, const QString& name)
    {
        const QImage before = desk.grab();
        QVERIFY(desk.drag(from, to));
        const QRect line = QRect(from, to).normalized().adjusted(-4, -4, 4, 4);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(before, desk.grab(), line) > 150; }, 20000, 300),
            qPrintable(desk.keepGrab(name)));
    }

    // The window-mode bar: the tall narrow window of the program.
    // Looked for among all visible windows of this private desktop: on a busy
    // machine a window may show before it is marked with the program's pid.
    QString windowModeBar(DesktopSession& desk)
    {
        QString bar;
        DesktopSession::waitUntil(
            [&] {
                QString all;
                desk.xdotool({"search", "--onlyvisible", "--name", ".*"}, &all);
                const QStringList found = all.split('\n', Qt::SkipEmptyParts) + desk.programWindows();
                for (const QString& line : found) {
                    const QString id = line.trimmed();
                    const QRect r = desk.windowGeometry(id);
                    if (r.width() > 20 && r.width() < 120 && r.height() > 250)
                        bar = id;
                }
                return !bar.isEmpty();
            },
            60000, 300);
        return bar;
    }

private slots:
    void loginGivesWayWithoutTheService_data()
    {
        QTest::addColumn<bool>("closeControl");
        QTest::newRow("Escape") << false;
        QTest::newRow("close control") << true;
    }
    void loginGivesWayWithoutTheService()
    {
        QFETCH(bool, closeControl);
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        if (closeControl) {
            // Top right of the form: 400 wide, centred on the screen.
            const QRect top = formTop(desk, window);
            QVERIFY(desk.click(QPoint(top.left() - 20 + 400 - 10 - 16, top.top() - 13 + 10 + 16)));
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] { return DesktopSession::fraction(desk.grab(), top, DesktopSession::isWhite) < 0.1; },
                    20000, 300),
                qPrintable(desk.keepGrab("close-control")));
            QVERIFY(desk.waitForIdle());
        } else {
            pastTheLogin(desk, window);
        }
        dragDrawsInk(desk, window.topLeft() + QPoint(300, 160), window.topLeft() + QPoint(800, 260),
                     "no-ink");
    }

    // Chosen on the bar after the mouse, the pen draws at once.
    void windowModePenDrawsOnTheFirstClick()
    {
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        QVERIFY(desk.key("ctrl+m")); // window mode
        const QString bar = windowModeBar(desk);
        VERIFY_KEEPING(!bar.isEmpty(), qPrintable(desk.keepGrab("no-bar") + "\n" + desk.describeWindows()));
        QVERIFY(desk.waitForIdle());
        const QRect b = desk.windowGeometry(bar);
        // The white colour (the desktop is black), then the mouse, then the
        // pen, at their places in the bar's column.
        QVERIFY(desk.click(b.topLeft() + QPoint(b.width() / 2, 176)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(b.topLeft() + QPoint(b.width() / 2, 51)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(b.topLeft() + QPoint(b.width() / 2, 90)));
        QVERIFY(desk.waitForIdle());
        dragDrawsInk(desk, QPoint(300, 300), QPoint(900, 500), "window-mode-no-ink");
    }

    // The window-mode key held down goes back to the board once: the key's
    // repeats reaching the board are no second press into window mode.
    void windowModeKeyHeldGoesBackOnce()
    {
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        // The pointer rests over the board, where the focus comes back to.
        QVERIFY(desk.moveMouse(window.center()));
        QVERIFY(desk.key("ctrl+m"));
        VERIFY_KEEPING(!windowModeBar(desk).isEmpty(),
                       qPrintable(desk.keepGrab("no-bar") + "\n" + desk.describeWindows()));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.xdotool({"keydown", "ctrl+m"}));
        // Well past the server's repeat delay.
        QTest::qWait(2500);
        QVERIFY(desk.xdotool({"keyup", "ctrl+m"}));
        QVERIFY(desk.waitForIdle());
        const auto boardShown = [&] {
            return desk.programWindows().contains(desk.mainWindow()) &&
                   desk.windowGeometry(desk.mainWindow()).width() > desk.screenSize().width() / 2;
        };
        VERIFY_KEEPING(DesktopSession::waitUntil(boardShown, 20000, 300),
                       qPrintable(desk.keepGrab("not-back") + "\n" + desk.describeWindows()));
        QTest::qWait(1000);
        QVERIFY(desk.waitForIdle());
        VERIFY_KEEPING(boardShown(),
                       qPrintable(desk.keepGrab("window-mode-again") + "\n" + desk.describeWindows()));
    }

    // × on the bar ends the program through its normal close.
    void windowModeCloseEndsTheProgram()
    {
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        QVERIFY(desk.key("ctrl+m"));
        const QString bar = windowModeBar(desk);
        VERIFY_KEEPING(!bar.isEmpty(), qPrintable(desk.keepGrab("no-bar") + "\n" + desk.describeWindows()));
        QVERIFY(desk.waitForIdle());
        const QRect b = desk.windowGeometry(bar);
        QVERIFY(desk.click(b.topLeft() + QPoint(b.width() - 12, 11))); // × at the top right
        VERIFY_KEEPING(desk.waitForExit(10000), qPrintable(desk.keepGrab("still-running")));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }

    // A second start asks in the language file's words; ending the first goes
    // through its own close, whose save question covers the unsaved ink.
    void secondStartEndsTheFirstThroughItsClose()
    {
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        dragDrawsInk(desk, window.topLeft() + QPoint(300, 160), window.topLeft() + QPoint(800, 260),
                     "no-ink");

        QProcess second;
        second.setProcessEnvironment(desk.environment());
        second.start(QStringLiteral(VISTREL_PROGRAM), {});
        QVERIFY(second.waitForStarted(20000));
        QString question;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               question = windowOf(desk, second.processId(),
                                                   [](const QRect& r) { return r.width() > 50; });
                               return !question.isEmpty();
                           },
                           60000, 300),
                       qPrintable(desk.keepGrab("no-question")));
        QCOMPARE(desk.windowName(question), QStringLiteral("Vistrel"));
        QVERIFY(desk.xdotool({"windowactivate", "--sync", question}));
        QVERIFY(desk.key("Escape")); // the second button: end the running one
        VERIFY_KEEPING(second.waitForFinished(30000), qPrintable(desk.keepGrab("second-stays")));
        QCOMPARE(second.exitCode(), 1);

        // The first asks whether to save; "No" ends it normally.
        QString save;
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] {
                    save = windowOf(desk, desk.programPid(), [](const QRect& r) {
                        return r.width() > 100 && r.width() < 900 && r.height() < 400;
                    });
                    return !save.isEmpty();
                },
                30000, 300),
            qPrintable(desk.keepGrab("no-save-question") + "\n" + desk.programOutput().right(2000)));
        QVERIFY(desk.programRunning());
        QVERIFY(desk.xdotool({"windowactivate", "--sync", save}));
        QVERIFY(desk.key("alt+n"));
        VERIFY_KEEPING(desk.waitForExit(30000), qPrintable(desk.keepGrab("first-stays")));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }

    // Ink drawn down to the window's lower part, saved through the close's
    // question, comes back with the same pixels; the file keeps the page's
    // real height.
    void savedProjectReopensWithTheSamePixels()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("no archiver on this machine");
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        const QRect strokes[] = {
            QRect(window.topLeft() + QPoint(300, 200), QSize(500, 100)),
            QRect(window.bottomLeft() + QPoint(400, -260), QSize(600, 80)),
        };
        for (const QRect& r : strokes) {
            dragDrawsInk(desk, r.topLeft(), r.bottomRight(), "no-ink");
            QVERIFY(desk.waitForIdle());
        }
        const QImage drawn = desk.grab();

        const QString project = desk.path(QStringLiteral("home/Documents/lesson.qdk"));
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        const auto dialogOf = [&](const QString& skip) {
            return windowOf(desk, desk.programPid(), [&](const QRect& r) {
                return r.width() > 100 && r.width() < 1500 && r.height() < 900 &&
                       (skip.isEmpty() || r != desk.windowGeometry(skip));
            });
        };
        QString question;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               question = dialogOf(QString());
                               return !question.isEmpty();
                           },
                           30000, 300),
                       qPrintable(desk.keepGrab("no-save-question")));
        const QString questionName = desk.windowName(question);
        QVERIFY(desk.xdotool({"windowactivate", "--sync", question}));
        QVERIFY(desk.key("alt+y"));
        // The question may still be unmapping while the chooser maps, so a
        // window found here can vanish before it is activated: look again.
        QString chooser;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               chooser = dialogOf(QString());
                               if (chooser.isEmpty())
                                   return false;
                               const QString name = desk.windowName(chooser);
                               return !name.isEmpty() && name != questionName &&
                                      desk.xdotool({"windowactivate", "--sync", chooser});
                           },
                           30000, 300),
                       qPrintable(desk.keepGrab("no-file-chooser")));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("ctrl+a"));
        QVERIFY(desk.typeText(project));
        QVERIFY(desk.key("Return"));
        VERIFY_KEEPING(desk.waitForExit(60000),
                       qPrintable(desk.keepGrab("save-stays") + "\n" + desk.programOutput().right(2000)));
        QVERIFY(!desk.crashed());
        VERIFY_KEEPING(QFile::exists(project), qPrintable(desk.programOutput().right(2000)));

        QTemporaryDir unpacked;
        Archiver archiver;
        QVERIFY(archiver.unpack(project, unpacked.path()).ok());
        QCOMPARE(storedHeight(unpacked.path()), window.height());

        VERIFY_KEEPING(desk.launch({project}), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        QCOMPARE(desk.windowGeometry(desk.mainWindow()), window);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::fraction(desk.grab(), formTop(desk, window),
                                                               DesktopSession::isWhite) > 0.9;
                           },
                           60000, 500),
                       qPrintable(desk.keepGrab("reopen-no-login")));
        QVERIFY(desk.waitForIdle());
        pastTheLogin(desk, window);
        for (const QRect& r : strokes) {
            const QRect area = r.adjusted(-6, -6, 6, 6);
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   return DesktopSession::inkMoved(drawn, desk.grab(), area) <
                                          area.width() * area.height() / 100;
                               },
                               30000, 500),
                           qPrintable(desk.keepGrab("reopened-differs")));
        }
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        VERIFY_KEEPING(desk.waitForExit(60000), qPrintable(desk.keepGrab("reopened-stays")));
    }

    // F12 starts a screen recording and F12 stops it; the video lands in the
    // recordings folder (the desktop on a fresh profile) and lasts as long as
    // the recording's clock ran.
    void f12RecordsAVideoOfTheClocksLength()
    {
        DesktopSession desk;
        QRect window;
        startAtTheLogin(desk, window);
        pastTheLogin(desk, window);
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("F12"));
        // The clock starts when the encoder has its first frame.
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return desk.programOutput().contains("tempString"); },
                                                 60000, 200),
                       qPrintable(desk.keepGrab("no-recording") + "\n" + desk.programOutput().right(3000)));
        QElapsedTimer running;
        running.start();
        DesktopSession::waitUntil([&] { return running.elapsed() >= 4000; }, 10000, 100);
        QVERIFY(desk.key("F12"));
        const QString clock =
            desk.waitForOutput(QRegularExpression(QStringLiteral("m_em\\.MediaPos :\\s*(\\d+)")), 60000);
        VERIFY_KEEPING(!clock.isEmpty(),
                       qPrintable(desk.keepGrab("recording-runs") + "\n" + desk.programOutput().right(3000)));
        const int clockMs = clock.toInt();
        VERIFY_KEEPING(clockMs >= 4000, qPrintable(QString::number(clockMs)));

        MediaInfo video;
        QString file;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               QDirIterator it(desk.path(QStringLiteral("home/Desktop")), {"*.mp4"},
                                               QDir::Files, QDirIterator::Subdirectories);
                               if (!it.hasNext())
                                   return false;
                               file = it.next();
                               video = probeMedia(file);
                               return video.ok && video.seconds > 0;
                           },
                           60000, 500),
                       qPrintable(desk.keepGrab("no-video") + "\n" + desk.programOutput().right(3000)));
        const double offMs = qAbs(video.seconds * 1000 - clockMs);
        VERIFY_KEEPING(offMs <= qMax(600.0, clockMs * 0.1),
                       qPrintable(QStringLiteral("%1: %2 s, clock %3 ms\n%4")
                                      .arg(file)
                                      .arg(video.seconds)
                                      .arg(clockMs)
                                      .arg(desk.programOutput().right(4000))));
    }
};

QTEST_MAIN(TestDesktopFirstHour)
#include "tst_desktop_first_hour.moc"
