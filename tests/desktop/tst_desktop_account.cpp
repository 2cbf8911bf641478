// The account on a shared classroom computer, as teachers meet it one after
// the other, against a stand-in web service on this machine (its own CA,
// trusted through Online.ini): a logout leaves the login form empty and the
// settings file without the account at once, also across a kill and a start
// with the service gone; a login not kept can still be logged out from the
// settings' information page; a refused login says so on the form and a
// service that answers nothing offers the board without an account; and a
// login the service holds shows that it is working, sends one request
// however often it is pressed and gives the form back when its time is up.

#include "DesktopSession.h"
#include "ServiceThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include <csignal>

namespace
{

const QString kLogin = QStringLiteral("/quenda/login_check.php");
const QString kNotice = QStringLiteral("/quenda/notice_check.php");
const QByteArray kOk = "ok|teacher@school.example,x,Ann,2,d1,d2,site7,42,,,,,";
const char kEmail[] = "teacher@school.example";
const char kPassword[] = "chalk42";

QString configFolder(const DesktopSession& desk)
{
    return desk.path(QStringLiteral("home/.config/VISTREL/Vistrel"));
}

// The account the settings file holds, as the next start reads it.
QString storedAccount(const DesktopSession& desk)
{
    QSettings file(configFolder(desk) + QStringLiteral("/Config.ini"), QSettings::IniFormat);
    return file.value(QStringLiteral("UserInfo/UserID")).toString() + QLatin1Char('|') +
           file.value(QStringLiteral("UserInfo/UserLoginSuccess")).toString();
}

bool near(QRgb c, int r, int g, int b, int tolerance = 24)
{
    return qAbs(qRed(c) - r) <= tolerance && qAbs(qGreen(c) - g) <= tolerance &&
           qAbs(qBlue(c) - b) <= tolerance;
}

// The login form's controls on the screen: the form is laid over the main
// window, centred on it, at the design sizes times the scale.
struct LoginForm {
    QRect whole;
    QPoint email, password, keep, login;
    QRect loginButton, errorLine;

    LoginForm(const QRect& window, int r)
    {
        const QSize size(400 * r, 686 * r);
        QPoint topLeft = window.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
        topLeft.setY(qMax(topLeft.y(), window.top()));
        whole = QRect(topLeft, size);
        const QPoint o = whole.topLeft();
        email = o + QPoint(200 * r, 230 * r);
        password = o + QPoint(200 * r, 280 * r);
        keep = o + QPoint(53 * r, 320 * r);
        login = o + QPoint(200 * r, 391 * r);
        loginButton = QRect(o + QPoint(60 * r, 374 * r), QSize(280 * r, 34 * r));
        errorLine = QRect(o + QPoint(44 * r, 337 * r), QSize(312 * r, 18 * r));
    }
    // The form's white body covers most of its place.
    bool shown(const QImage& screen) const
    {
        return DesktopSession::fraction(screen, whole.adjusted(10, 10, -10, -10), &DesktopSession::isWhite) >
               0.7;
    }
    bool saysSomethingIsWrong(const QImage& screen) const
    {
        // Thin red text: a few hundred of its pixels are clearly red.
        return DesktopSession::fraction(screen, errorLine, [](QRgb c) {
                   return qRed(c) > 180 && qGreen(c) < 130 && qBlue(c) < 130;
               }) > 0.004;
    }
};

} // namespace

class TestDesktopAccount : public QObject
{
    Q_OBJECT

    ServiceThread service;

    int ratio(const DesktopSession& desk) const { return desk.screenSize().height() > 1500 ? 2 : 1; }

    bool startDesktop(DesktopSession& desk, int requestTimeoutMs = 10000)
    {
        if (!desk.start() || !QDir().mkpath(configFolder(desk)))
            return false;
        service.writeOnlineSettings(configFolder(desk) + QStringLiteral("/Online.ini"), requestTimeoutMs);
        return desk.launch() && desk.waitForMainWindow();
    }

    // Waits for the login form on the main window.
    bool waitForForm(DesktopSession& desk, LoginForm* form)
    {
        const bool up = DesktopSession::waitUntil(
            [&] {
                *form = LoginForm(desk.windowGeometry(desk.mainWindow()), ratio(desk));
                return form->shown(desk.grab());
            },
            60000, 250);
        return up && desk.waitForIdle();
    }

    void typeLogin(DesktopSession& desk, const LoginForm& form, bool keep)
    {
        QVERIFY(desk.click(form.email));
        QVERIFY(desk.typeText(QString::fromLatin1(kEmail)));
        QVERIFY(desk.click(form.password));
        QVERIFY(desk.typeText(QString::fromLatin1(kPassword)));
        if (keep)
            QVERIFY(desk.click(form.keep));
        QVERIFY(desk.waitForIdle());
    }

    // In window mode: the desktop bar's settings button, then the
    // information page. The dialog's place comes back in `dialog`.
    void openInformationPage(DesktopSession& desk, QRect* dialog)
    {
        const int r = ratio(desk);
        const QSize screen = desk.screenSize();
        const QPoint gear(screen.width() * 9 / 10 + 11 * r, screen.height() * 3 / 10 + 11 * r);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                // The bar itself, not the full-screen overlay under it, which
                // comes first and would take the click.
                [&] {
                    return !desk.findWindow([&](const QRect& w) {
                                    return w.contains(gear) && w.width() < screen.width() / 2;
                                }).isEmpty();
                },
                60000),
            qPrintable(desk.keepGrab("account-no-desktop-bar") + "\n" + desk.programOutput().right(3000)));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               desk.click(gear);
                               const QString id = desk.findWindow([r](const QRect& w) {
                                   return w.width() >= 900 * r && w.width() < 950 * r;
                               });
                               *dialog = id.isEmpty() ? QRect() : desk.windowGeometry(id);
                               return !id.isEmpty();
                           },
                           30000, 2000),
                       qPrintable(desk.keepGrab("account-no-settings") + "\n" + desk.describeWindows() +
                                  "\n" + desk.programOutput().right(3000)));
        QVERIFY(desk.click(dialog->topLeft() + QPoint(132 * r, 304 * r)));
        QVERIFY(desk.waitForIdle());
    }

    // The blue "Log out" button of the information page, found by its colour
    // right of the page list: the band of blue rows as high as a button (the
    // program's logo above it is blue too, and far higher); a null point when
    // the page has none.
    QPoint logoutButton(const DesktopSession& desk, const QRect& dialog)
    {
        const int r = ratio(desk);
        const QRect page = QRect(270 * r, 60 * r, 640 * r, 500 * r).translated(dialog.topLeft());
        QPoint found;
        DesktopSession::waitUntil(
            [&] {
                const QImage shot = desk.grab();
                QRect band;
                const auto done = [&] {
                    const bool button = band.height() >= 12 * r && band.height() <= 30 * r && band.width() >= 30 * r;
                    if (button)
                        found = band.center();
                    band = QRect();
                    return button;
                };
                for (int y = page.top(); y <= page.bottom(); ++y) {
                    QRect row;
                    for (int x = page.left(); x <= page.right(); ++x)
                        if (near(shot.pixel(x, y), 0, 81, 209, 12))
                            row = row.united(QRect(x, y, 1, 1));
                    if (!row.isEmpty())
                        band = band.united(row);
                    else if (!band.isEmpty() && done())
                        return true;
                }
                return false;
            },
            5000, 250);
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.start());
        service.answer(QStringLiteral("/"), "service");
        service.answer(kNotice, "ok");
    }

    // Log in keeping the login, log out from the settings: the file has no
    // account within a second and the form is empty; killed after that and
    // started with the service gone, the program shows the login form, not
    // the account.
    void logoutHoldsAcrossAKill_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100") << 96;
        QTest::newRow("200") << 192;
    }
    void logoutHoldsAcrossAKill()
    {
        QFETCH(int, dpi);
        DesktopSession::Options options;
        options.dpi = dpi;
        if (dpi == 192)
            options.size = QSize(3840, 2160);
        DesktopSession desk(options);
        service.answer(kLogin, kOk);
        const int before = service.count(kLogin);
        VERIFY_KEEPING(startDesktop(desk), qPrintable(desk.error() + "\n" + desk.programOutput()));
        LoginForm form(QRect(), 1);
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("account-no-form")));
        typeLogin(desk, form, true);
        desk.keepGrab(QStringLiteral("account-typed-%1").arg(dpi));
        QVERIFY(desk.click(form.login));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return storedAccount(desk) == QStringLiteral("teacher@school.example|true"); }, 30000),
            qPrintable(storedAccount(desk) + "\n" + desk.programOutput().right(3000)));
        QCOMPARE(service.count(kLogin), before + 1);
        QCOMPARE(service.requests(kLogin).last().value("mb_password"), QByteArray(kPassword));

        QRect dialog;
        openInformationPage(desk, &dialog);
        const QPoint logout = logoutButton(desk, dialog);
        VERIFY_KEEPING(!logout.isNull(),
                       qPrintable(desk.keepGrab(QStringLiteral("account-no-logout-%1").arg(dpi))));
        QVERIFY(desk.click(logout));
        QElapsedTimer clock;
        clock.start();
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return storedAccount(desk) == QStringLiteral("|false"); }, 1000, 20),
                       qPrintable(storedAccount(desk)));
        qInfo("the settings file had no account %lld ms after the click", qint64(clock.elapsed()));
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("account-no-form-after-logout")));
        desk.keepGrab(QStringLiteral("account-after-logout-%1").arg(dpi));
        // An empty form sends nothing: its error line answers instead.
        QVERIFY(desk.click(form.login));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return form.saysSomethingIsWrong(desk.grab()); }, 10000, 250),
            qPrintable(desk.keepGrab("account-login-after-logout")));
        QCOMPARE(service.count(kLogin), before + 1);

        // A shutdown, and the next start with the service unreachable.
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
        QCOMPARE(storedAccount(desk), QStringLiteral("|false"));
        service.answer(QStringLiteral("/"), "");
        service.script(kLogin, {ScriptedReply::close()});
        VERIFY_KEEPING(desk.launch() && desk.waitForMainWindow(), qPrintable(desk.error()));
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("account-restart-without-form")));
        desk.keepGrab(QStringLiteral("account-restart-offline-%1").arg(dpi));
        QCOMPARE(service.count(kLogin), before + 1);
        QCOMPARE(storedAccount(desk), QStringLiteral("|false"));
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
        service.answer(QStringLiteral("/"), "service");
    }

    // At 200 %: a refused login says so on the form and logs nobody in; a
    // login the service answers with nothing offers the board without an
    // account, and that button takes the form away to the board.
    void wrongLoginThenBoardWithoutAccount()
    {
        DesktopSession desk(DesktopSession::Options::atScale(2));
        service.answer(kLogin, "err|2");
        const int before = service.count(kLogin);
        VERIFY_KEEPING(startDesktop(desk), qPrintable(desk.error() + "\n" + desk.programOutput()));
        LoginForm form(QRect(), 1);
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("wrong-login-no-form")));
        VERIFY_KEEPING(!form.saysSomethingIsWrong(desk.grab()),
                       qPrintable(desk.keepGrab("wrong-login-early-message")));
        typeLogin(desk, form, false);
        QVERIFY(desk.click(form.login));
        QVERIFY(DesktopSession::waitUntil([&] { return service.count(kLogin) == before + 1; }, 20000));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return form.saysSomethingIsWrong(desk.grab()); }, 10000, 250),
            qPrintable(desk.keepGrab("wrong-login-no-message")));
        desk.keepGrab(QStringLiteral("wrong-login-message"));
        VERIFY_KEEPING(form.shown(desk.grab()), "a refused login took the form away");
        QVERIFY(!storedAccount(desk).startsWith(QLatin1String(kEmail)));

        // The same form again; the service answers with nothing.
        service.answer(kLogin, "");
        const int r = ratio(desk);
        const QRect offline(form.whole.topLeft() + QPoint(45 * r, 433 * r), QSize(310 * r, 40 * r));
        const auto offered = [&](const QImage& shot) {
            return DesktopSession::fraction(shot, offline, [](QRgb c) {
                       return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
                   }) > 0.004;
        };
        VERIFY_KEEPING(!offered(desk.grab()),
                       "the board without an account was offered before the service failed");
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               if (service.count(kLogin) == before + 1)
                                   desk.click(form.login);
                               return offered(desk.grab());
                           },
                           20000, 500),
                       qPrintable(desk.keepGrab("without-account-not-offered") + "\n" +
                                  desk.programOutput().right(3000)));
        QCOMPARE(service.count(kLogin), before + 2);
        desk.keepGrab(QStringLiteral("without-account-offered"));
        QVERIFY(desk.click(offline.center()));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return !form.shown(desk.grab()); }, 10000, 250),
                       qPrintable(desk.keepGrab("without-account-form-stays")));
        QVERIFY(desk.waitForIdle());
        desk.keepGrab(QStringLiteral("without-account-board"));
        QVERIFY(!storedAccount(desk).startsWith(QLatin1String(kEmail)));
        QCOMPARE(service.count(kLogin), before + 2);

        // The board let its picture go under the form; it comes back in its
        // own colour and takes ink.
        VERIFY_KEEPING(desk.programOutput().contains(QLatin1String("rests under the login form")),
                       "the untouched board kept its picture under the login form");
        const QImage board = desk.grab();
        const QRect field(board.width() / 4, board.height() * 2 / 3, board.width() / 2, board.height() / 6);
        const QRgb chalk = board.pixel(field.topLeft());
        VERIFY_KEEPING(qGreen(chalk) > qRed(chalk) + 20 && qGreen(chalk) < 150,
                       qPrintable(QStringLiteral("the board is not chalk green: #%1 %2")
                                      .arg(chalk, 6, 16)
                                      .arg(desk.keepGrab("without-account-board-colour"))));
        QCOMPARE(DesktopSession::fraction(board, field, [&](QRgb c) { return c == chalk; }), 1.0);
        QVERIFY(desk.drag(field.topLeft() + QPoint(20 * r, 20 * r), field.bottomRight() - QPoint(20 * r, 20 * r)));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return DesktopSession::changedPixels(board, desk.grab(), field) > 100 * r; },
                           10000, 200),
                       qPrintable(desk.keepGrab("without-account-no-ink")));
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
    }

    // Logged in without "Stay logged in": the information page names the
    // account, and its "Log out" logs out.
    void loginNotKeptCanLogOut()
    {
        DesktopSession desk;
        service.answer(kLogin, kOk);
        VERIFY_KEEPING(startDesktop(desk), qPrintable(desk.error()));
        LoginForm form(QRect(), 1);
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("account-unkept-no-form")));
        typeLogin(desk, form, false);
        QVERIFY(desk.click(form.login));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return storedAccount(desk) == QStringLiteral("teacher@school.example|false"); }, 30000),
            qPrintable(storedAccount(desk)));
        QRect dialog;
        openInformationPage(desk, &dialog);
        const QPoint logout = logoutButton(desk, dialog);
        VERIFY_KEEPING(!logout.isNull(), qPrintable(desk.keepGrab("account-unkept-no-logout")));
        desk.keepGrab(QStringLiteral("account-unkept-information"));
        QVERIFY(desk.click(logout));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return storedAccount(desk) == QStringLiteral("|false"); }, 1000, 20),
                       qPrintable(storedAccount(desk)));
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("account-unkept-no-form-after")));
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
    }

    // The service holds its answer: the form shows it is logging in with its
    // button off, a second press sends nothing, and when the request's time
    // is up the form is usable again and says the service did not answer.
    void heldLoginShowsItIsWorking()
    {
        DesktopSession desk;
        service.script(kLogin, {ScriptedReply::stall()});
        const int before = service.count(kLogin);
        VERIFY_KEEPING(startDesktop(desk, 6000), qPrintable(desk.error()));
        LoginForm form(QRect(), 1);
        VERIFY_KEEPING(waitForForm(desk, &form), qPrintable(desk.keepGrab("held-no-form")));
        typeLogin(desk, form, false);
        QVERIFY(desk.click(form.login));
        QVERIFY(DesktopSession::waitUntil([&] { return service.count(kLogin) == before + 1; }, 20000));
        QElapsedTimer clock;
        clock.start();
        // The button is off: its pale red, not the live one.
        const auto paleButton = [&](const QImage& shot) {
            return DesktopSession::fraction(shot, form.loginButton,
                                            [](QRgb c) { return near(c, 214, 153, 161); }) > 0.3;
        };
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return paleButton(desk.grab()); }, 3000, 100),
                       qPrintable(desk.keepGrab("held-button-live")));
        desk.keepGrab(QStringLiteral("held-busy"));
        // Two more presses while it waits (a pixel apart: the pointer's move
        // to where it already is would not end).
        QVERIFY(desk.click(form.login + QPoint(3, 0)));
        QVERIFY(desk.click(form.login + QPoint(6, 0)));
        VERIFY_KEEPING(paleButton(desk.grab()), "the form's wait was over before the second press");
        // Back when the 6 s are up, with the message, the button live again.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               return !paleButton(shot) && form.saysSomethingIsWrong(shot);
                           },
                           30000, 250),
                       qPrintable(desk.keepGrab("held-not-back")));
        qInfo("the form was usable again %lld ms after the request", qint64(clock.elapsed()));
        desk.keepGrab(QStringLiteral("held-back"));
        VERIFY_KEEPING(service.count(kLogin) == before + 1, qPrintable(desk.programOutput().right(6000)));
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
    }
};

QTEST_MAIN(TestDesktopAccount)
#include "tst_desktop_account.moc"
