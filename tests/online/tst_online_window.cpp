// The account, notice, crash-log and usage-report flows in the real main
// window, against a local HTTPS server that answers the service's paths.

#include "mainwindow/Note_MainDialog.h"

#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/account/DeleteAccountWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/online/TestHttpsServer.h"

#include "ui_DeleteAccountWidget.h"
#include "ui_Note_LoginWidget.h"
#include "ui_Note_MailInputWidget.h"
#include "ui_Note_NotifyWidget.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Pages the program hands to the browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

namespace
{

const QString kLogin = QStringLiteral("/quenda/login_check.php");
const QString kNotice = QStringLiteral("/quenda/notice_check.php");
const QByteArray kOkReply = "ok|a@b.cd,x,Nick,2,d1,d2,site7,42,,,,,";

} // namespace

class TestOnlineWindow : public QObject
{
    Q_OBJECT

    TestHttpsServer server;
    BrowserRecorder browser;
    std::unique_ptr<Note_MainDialog> w;

    QString text(int key) const { return w->text(LangGroup::Login, key); }

    std::unique_ptr<Note_MainDialog> newWindow()
    {
        auto win = makeTestWindow(this);
        server.writeOnlineSettings(online::OnlineSettings::fileBeside(win->m_config_file));
        win->m_online.reset();
        win->show();
        return win;
    }

    // Window mode is on, and the main window has given way to it.
    void waitForWindowMode()
    {
        QTRY_VERIFY(w->m_bWindowModeActive);
        QTest::qWait(400);
    }

    void resetAccount()
    {
        w->OptLogoutWidget();
        w->config_info.LastIsCrash = false;
        server.clearRequests();
    }

    // Runs the login form's login and waits for its reply to be handled.
    void loginWith(const QByteArray& reply, bool keep = true)
    {
        server.script(kLogin, {ScriptedReply::text(reply)});
        const int before = server.count(kLogin);
        w->OptLoginWidget(false);
        w->LoginWidget->SetLoginErrorMsg(QStringLiteral("-"));
        w->LoginWidget->ui->lineEdit_email->setText(QStringLiteral("a@b.cd"));
        w->LoginWidget->ui->lineEdit_password->setText(QStringLiteral("s\u00e9cret"));
        w->LoginWidget->ui->checkBox_LoginKeep->setChecked(keep);
        w->LoginWidget->ui->Btn_Login->click();
        QVERIFY(server.waitFor(kLogin, before + 1));
        QTest::qWait(300); // the reply is handled on the next turns of the loop
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        server.answer(QStringLiteral("/"), "service");
        server.answer(kNotice, "ok");
        w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase()
    {
        w.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void onlineCheckIsBounded()
    {
        QVERIFY(w->IsOnline());
        server.answer(QStringLiteral("/"), "");
        QVERIFY(!w->IsOnline());
        for (const ScriptedReply& r : {ScriptedReply::close(), ScriptedReply::stall()}) {
            server.script(QStringLiteral("/"), {r});
            QElapsedTimer t;
            t.start();
            QVERIFY(!w->IsOnline());
            QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        }
        server.answer(QStringLiteral("/"), "service");
    }

    void loginRequestAndFailures()
    {
        resetAccount();
        struct Case {
            const char* reply;
            int message; // Login key in the error line, 0: the line keeps "-"
            bool mailPopup;
        };
        const Case cases[] = {{"err|1", 2452, false}, {"err|3", 2454, false}, {"err|7", 0, false},
                              {"id", 2421, false},   {"pw", 2421, false},    {"pw|1", 2421, false},
                              {"pw|3", 0, true},     {"", 0, false}};
        for (const Case& c : cases) {
            w->MailInputWidget->hide();
            loginWith(c.reply);
            QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), c.message ? text(c.message) : QString());
            QCOMPARE(w->MailInputWidget->isVisible(), c.mailPopup);
            QVERIFY(w->LoginWidget->isVisible());
            QVERIFY(w->isEnabled());
            QCOMPARE(w->config_info.User_Grade, 0);
        }
        QCOMPARE(w->MailInputWidget->GetMailText(), QStringLiteral("a@b.cd"));
        const RecordedRequest r = server.requests(kLogin).last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.names(), QStringList({"mb_id", "mb_password", "flag", "auto", "mac_address", "version"}));
        QCOMPARE(r.value("mb_password"), QByteArray("s\xe9" "cret"));
        QCOMPARE(r.value("auto"), QByteArray("0"));
        QCOMPARE(r.value("version"), QByteArray("5.5.5.9"));
        for (const RecordedPart& p : r.parts)
            QCOMPARE(p.headerNames, QList<QByteArray>{"content-disposition"});
        QCOMPARE(server.count(kNotice), 0);

        // "mail": the address is not confirmed; the account is cleared.
        w->config_info.User_ID = QStringLiteral("old@x");
        loginWith("mail|c@d.ef");
        QVERIFY(w->MailInputWidget->isVisible());
        QCOMPARE(w->MailInputWidget->GetMailText(), QStringLiteral("c@d.ef"));
        QCOMPARE(w->config_info.User_ID, QString());
        QCOMPARE(w->config_info.UserIdx, -1);
        w->MailInputWidget->hide();
    }

    void loginOkThenNoticeThenLogout()
    {
        resetAccount();
        server.answer(kNotice, "ok");
        loginWith(kOkReply);
        QCOMPARE(w->config_info.User_ID, QStringLiteral("a@b.cd"));
        QCOMPARE(w->config_info.UserNickName, QStringLiteral("Nick"));
        QCOMPARE(w->config_info.UserSiteCode, QStringLiteral("site7"));
        QCOMPARE(w->config_info.UserIdx, 42);
        QCOMPARE(w->config_info.User_Grade, 2);
        QVERIFY(w->config_info.User_LoginSuccess);
        QVERIFY(!w->LoginWidget->isVisible());
        QCOMPARE(w->m_strUserLogID, QStringLiteral("a@b.cd"));
        QCOMPARE(w->InfoWidget->GradeShown(), 2);
        QVERIFY(server.waitFor(kNotice, 1));
        QCOMPARE(server.requests(kNotice).first().value("mb_id"), QByteArray("a@b.cd"));
        waitForWindowMode(); // no notice: on into window mode
        QVERIFY(w->isEnabled());
        // The stored account reaches the settings file; the password never does.
        QFile config(w->m_config_file);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray stored = config.readAll();
        QVERIFY(stored.contains("a@b.cd"));
        QVERIFY(!stored.contains("cret"));

        w->OptLogoutWidget();
        QCOMPARE(w->config_info.User_ID, QString());
        QCOMPARE(w->config_info.User_Grade, 0);
        QVERIFY(!w->config_info.User_LoginSuccess);
        QVERIFY(!w->m_bWindowModeActive);
        QTRY_VERIFY(w->LoginWidget->isVisible());
        QCOMPARE(w->InfoWidget->GradeShown(), 0);
    }

    void noticeOpensInTheBrowserWithoutAWebView()
    {
        resetAccount();
        server.answer(kNotice, "none");
        browser.opened.clear();
        loginWith(kOkReply);
        QVERIFY(server.waitFor(kNotice, 1));
        QTRY_COMPARE(browser.opened.size(), 1);
        const QUrl page = browser.opened.first();
        QCOMPARE(page.scheme(), QStringLiteral("https"));
        QCOMPARE(page.path(), QStringLiteral("/quenda/notice.php"));
        QCOMPARE(page.query(QUrl::FullyEncoded), QStringLiteral("mb_id=YUBiLmNk"));
        waitForWindowMode();
        QVERIFY(w->isEnabled());
        server.answer(kNotice, "ok");
        w->OptLogoutWidget();
    }

    void automaticLoginAtStart()
    {
        resetAccount();
        w->config_info.User_ID = QStringLiteral("a@b.cd");
        w->config_info.User_LoginSuccess = true;
        w->config_info.User_Grade = 2; // not carried into a new run
        server.script(kLogin, {ScriptedReply::text(kOkReply)});
        w->LoginWidget->hide();
        w->StartAccountCheck();
        QVERIFY(!w->isEnabled()); // until the notice check has answered
        QVERIFY(server.waitFor(kLogin, 1));
        const RecordedRequest r = server.requests(kLogin).first();
        QCOMPARE(r.value("auto"), QByteArray("1"));
        QCOMPARE(r.value("mb_password"), QByteArray());
        QVERIFY(server.waitFor(kNotice, 1));
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(w->config_info.User_Grade, 2);
        QVERIFY(!w->LoginWidget->isVisible());
        waitForWindowMode();

        // A start-up login that gets no answer gives the window back with the form.
        resetAccount();
        w->config_info.User_ID = QStringLiteral("a@b.cd");
        w->config_info.User_LoginSuccess = true;
        w->LoginWidget->hide();
        server.script(kLogin, {ScriptedReply::stall()});
        w->StartAccountCheck();
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 30000);
        QVERIFY(w->LoginWidget->isVisible());

        // "id" at start-up: enabled, with the form.
        resetAccount();
        w->config_info.User_ID = QStringLiteral("a@b.cd");
        w->config_info.User_LoginSuccess = true;
        w->LoginWidget->hide();
        server.script(kLogin, {ScriptedReply::text("id")});
        w->StartAccountCheck();
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(w->LoginWidget->isVisible());

        // Offline: the remembered account counts as logged in, no form.
        resetAccount();
        w->config_info.User_ID = QStringLiteral("a@b.cd");
        w->config_info.User_LoginSuccess = true;
        w->LoginWidget->hide();
        server.script(QStringLiteral("/"), {ScriptedReply::close()});
        w->StartAccountCheck();
        server.answer(QStringLiteral("/"), "service");
        QCOMPARE(w->config_info.User_Grade, 2);
        QCOMPARE(server.count(kLogin), 0);
        QVERIFY(!w->LoginWidget->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->m_strUserLogID, QStringLiteral("a@b.cd"));
        w->OptLogoutWidget();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOnlineWindow)
#include "tst_online_window.moc"
