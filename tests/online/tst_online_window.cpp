// The account, notice, crash-log and usage-report flows in the real main
// window, against a local HTTPS server that answers the service's paths.

#include "core/log/Log.h"
#include "mainwindow/Note_MainDialog.h"

#include "online/account/DeleteAccountWidget.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/online/TestHttpsServer.h"

#include "ui_DeleteAccountWidget.h"
#include "ui_Note_LoginWidget.h"
#include "ui_Note_MailInputWidget.h"
#include "ui_Note_NotifyWidget.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

#include <functional>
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

// Presses the deletion dialog's delete button as soon as the dialog shows,
// before the test window's guard can reject it.
class PressDeleteOnShow : public QObject
{
public:
    explicit PressDeleteOnShow(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* d = qobject_cast<DeleteAccountWidget*>(watched)) {
                qApp->removeEventFilter(this);
                QMetaObject::invokeMethod(d->ui->m_btn_delete, "click", Qt::QueuedConnection);
                deleteLater();
            }
        }
        return false;
    }
};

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
        server.writeOnlineSettings(online::OnlineSettings::fileBeside(win->Settings().paths().m_config_file));
        win->Session().useSettings(nullptr);
        win->show();
        return win;
    }

    // Window mode is on, and the main window has given way to it.
    void waitForWindowMode()
    {
        QTRY_VERIFY(w->WindowMode().state().m_bWindowModeActive);
        QTest::qWait(400);
    }

    void resetAccount()
    {
        w->OptLogoutWidget();
        w->Settings().setLastStatus(false);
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
        settle();
    }

    // The account the settings file holds now, as the next start reads it.
    QString storedAccount() const
    {
        QSettings file(w->Settings().paths().m_config_file, QSettings::IniFormat);
        return file.value(QStringLiteral("UserInfo/UserID")).toString() + QLatin1Char('|') +
               file.value(QStringLiteral("UserInfo/UserLoginSuccess")).toString();
    }

    // What the login form still holds: every field's text and the boxes.
    QStringList formContents() const
    {
        QStringList held;
        const Ui::Note_LoginWidget* f = w->LoginWidget->ui;
        for (const QLineEdit* e :
             {f->lineEdit_email, f->lineEdit_password, f->lineEdit_SignEmail, f->lineEdit_SignPassword,
              f->lineEdit_SignPasswordConfirm, f->lineEdit_SignNickname})
            held << e->text() + (e->echoMode() == QLineEdit::Normal ? QString() : QStringLiteral("*"));
        for (const QCheckBox* b :
             {f->checkBox_LoginKeep, f->checkBox_AccessAgree, f->checkBox_AccessMarketing})
            held << (b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("-"));
        return held;
    }
    QStringList emptyForm() const
    {
        return {text(2402), text(2403), text(2402), text(2403), text(2404), text(2405), "-", "-", "-"};
    }

    // Every request the window sent has had its reply handled: each one's
    // manager goes once its reply slot has run.
    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(w->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly).isEmpty(),
                                 30000);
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
            QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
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
                              {"id", 2421, false},    {"pw", 2421, false},    {"pw|1", 2421, false},
                              {"pw|3", 0, true},      {"", 2411, false}};
        for (const Case& c : cases) {
            w->MailInputWidget->hide();
            loginWith(c.reply);
            QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), c.message ? text(c.message) : QString());
            // Only a reply without any answer offers the board without an account.
            QCOMPARE(w->LoginWidget->OffersWithoutAccount(), c.message == 2411);
            QCOMPARE(w->MailInputWidget->isVisible(), c.mailPopup);
            QVERIFY(w->LoginWidget->isVisible());
            QVERIFY(w->isEnabled());
            QCOMPARE(w->Config().User_Grade, 0);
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
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("old@x"));
        loginWith("mail|c@d.ef");
        QVERIFY(w->MailInputWidget->isVisible());
        QCOMPARE(w->MailInputWidget->GetMailText(), QStringLiteral("c@d.ef"));
        QCOMPARE(w->Config().User_ID, QString());
        QCOMPARE(w->Config().UserIdx, -1);
        w->MailInputWidget->hide();
    }

    // Without an answer from the service the form says so and lets the
    // board be used without an account; each way out leaves the board
    // usable at grade 0.
    void loginFormLetsTheBoardGoOnWithoutAnAccount()
    {
        resetAccount();
        server.script(QStringLiteral("/"), {ScriptedReply::close()});
        w->LoginWidget->hide();
        w->StartAccountCheck();
        server.answer(QStringLiteral("/"), "service");
        QVERIFY(w->LoginWidget->isVisible());
        QVERIFY(w->BgWidget3->isVisible());
        QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), text(2411));
        QVERIFY(w->LoginWidget->ui->Btn_Offline->isVisible());
        QCOMPARE(w->LoginWidget->ui->Btn_Offline->text(), text(2412));
        // A relayout (a resize of the window) keeps the offer.
        w->OptLoginWidget(false);
        QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), text(2411));
        QVERIFY(w->LoginWidget->ui->Btn_Offline->isVisible());

        const std::function<void()> ways[] = {
            [this] { w->LoginWidget->ui->Btn_Offline->click(); },
            [this] { w->LoginWidget->ui->Btn_Close->click(); },
            [this] { QTest::keyClick(w->LoginWidget->ui->lineEdit_email, Qt::Key_Escape); },
            [this] {
                w->activateWindow();
                QTRY_VERIFY(w->isActiveWindow());
                w->ShortCutKey(QStringLiteral("0#0#0#ESC"));
            },
        };
        int n = 0;
        for (const auto& closeIt : ways) {
            w->OptLoginWidget(true);
            QVERIFY(w->LoginWidget->ui->Btn_Close->isVisible());
            closeIt();
            QVERIFY2(!w->LoginWidget->isVisible(), qPrintable(QString::number(n)));
            QVERIFY(!w->BgWidget3->isVisible());
            QVERIFY(w->isEnabled());
            QCOMPARE(w->Config().User_Grade, 0);
            ++n;
        }
        // Closing by hand sends nothing to the service.
        QCOMPARE(server.count(kLogin), 0);
        // The next login attempt takes the offer back until its reply decides.
        w->OptLoginWidget(false);
        w->LoginWidget->ui->lineEdit_email->setText(QStringLiteral("a@b.cd"));
        w->LoginWidget->ui->lineEdit_password->setText(QStringLiteral("secret"));
        server.script(kLogin, {ScriptedReply::text("id")});
        w->LoginWidget->ui->Btn_Login->click();
        QVERIFY(!w->LoginWidget->ui->Btn_Offline->isVisible());
        QVERIFY(server.waitFor(kLogin, 1));
        settle();
        QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), text(2421));
        QVERIFY(!w->LoginWidget->ui->Btn_Offline->isVisible());
        w->OptLoginClose();
    }

    void loginFormWaitsBeneathWorkUnderWay()
    {
        resetAccount();
        // An import given on the command line started before the form came.
        w->OptProgressWidget(QStringLiteral("Import PDF"), QRect(0, 0, 240, w->height()));
        QVERIFY(w->ProgressWidget2->isVisible());
        w->OptLoginWidget(true);
        QVERIFY(w->LoginWidget->isVisible());
        QCOMPARE(w->ProgressWidget2->parentWidget(), w->LoginWidget->parentWidget());
        const QObjectList& stack = w->LoginWidget->parentWidget()->children();
        QVERIFY(stack.indexOf(w->ProgressWidget2) > stack.indexOf(w->LoginWidget));
        QVERIFY(stack.indexOf(w->BgWidget2) > stack.indexOf(w->LoginWidget));
        // Leaving the form does not end the import's hold on the window.
        w->OptLoginClose();
        QVERIFY(!w->LoginWidget->isVisible());
        QVERIFY(w->BgWidget2->isVisible());
        QVERIFY(!w->isEnabled());
        w->OptProgressWidgetClose();
        QVERIFY(w->isEnabled());
        QVERIFY(!w->BgWidget2->isVisible());
    }

    void loginOkThenNoticeThenLogout()
    {
        resetAccount();
        server.answer(kNotice, "ok");
        loginWith(kOkReply);
        QCOMPARE(w->Config().User_ID, QStringLiteral("a@b.cd"));
        QCOMPARE(w->Config().UserNickName, QStringLiteral("Nick"));
        QCOMPARE(w->Config().UserSiteCode, QStringLiteral("site7"));
        QCOMPARE(w->Config().UserIdx, 42);
        QCOMPARE(w->Config().User_Grade, 2);
        QVERIFY(w->Config().User_LoginSuccess);
        QVERIFY(!w->LoginWidget->isVisible());
        QCOMPARE(w->Session().state().m_strUserLogID, QStringLiteral("a@b.cd"));
        QCOMPARE(w->InfoWidget->GradeShown(), 2);
        QVERIFY(server.waitFor(kNotice, 1));
        QCOMPARE(server.requests(kNotice).first().value("mb_id"), QByteArray("a@b.cd"));
        waitForWindowMode(); // no notice: on into window mode
        QVERIFY(w->isEnabled());
        // The stored account reaches the settings file; the password never does.
        QFile config(w->Settings().paths().m_config_file);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray stored = config.readAll();
        QVERIFY(stored.contains("a@b.cd"));
        QVERIFY(!stored.contains("cret"));

        w->OptLogoutWidget();
        QCOMPARE(w->Config().User_ID, QString());
        QCOMPARE(w->Config().User_Grade, 0);
        QVERIFY(!w->Config().User_LoginSuccess);
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QTRY_VERIFY(w->LoginWidget->isVisible());
        QCOMPARE(w->InfoWidget->GradeShown(), 0);
    }

    // Replies are logged by kind, length and result only: a token the
    // service puts at the start of a reply stays out of the log.
    void logKeepsNoReplyText()
    {
        static QStringList logged;
        static QtMessageHandler previous = nullptr;
        logged.clear();
        previous = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
            logged << m;
            if (previous)
                previous(t, c, m);
        });
        resetAccount();
        server.answer(kNotice, "ok:tkNOTICE4f9e2c7b1d8a6e3f0c5b9a2d7e4f1c8b3a6");
        loginWith("ok:tkLOGIN8c1d7e3a9f2b6c4d0e8a1f5b3c7d9e2a6f4|a@b.cd,x,Nick,2,d1,d2,site7,42,,,,,");
        QVERIFY(server.waitFor(kNotice, 1));
        settle();
        qInstallMessageHandler(previous);
        server.answer(kNotice, "ok");
        QVERIFY(w->Config().User_LoginSuccess);
        const QString all = logged.join('\n');
        QVERIFY(all.contains("login reply |"));
        QVERIFY(all.contains("notice check reply |"));
        QVERIFY2(!all.contains("tkLOGIN"), qPrintable(all));
        QVERIFY2(!all.contains("tkNOTICE"), qPrintable(all));
        waitForWindowMode();
        w->OptLogoutWidget();
    }

    // A logout, from the information panel or the settings, leaves nothing
    // of the account: the form is empty and the settings file has no account
    // the moment the logout returns, so a killed run cannot bring it back.
    void logoutLeavesNothingOfTheAccount_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("information panel") << "panel";
        QTest::newRow("settings") << "settings";
    }
    void logoutLeavesNothingOfTheAccount()
    {
        QFETCH(QString, road);
        resetAccount();
        QCOMPARE(storedAccount(), QStringLiteral("|false"));
        loginWith(kOkReply, true);
        QCOMPARE(w->Config().User_Grade, 2);
        QCOMPARE(storedAccount(), QStringLiteral("a@b.cd|true"));
        waitForWindowMode();
        if (road == QLatin1String("panel"))
            w->InfoWidget->BtnLogout();
        else
            emit w->m_envset_dlg->sig_Logout();
        QCOMPARE(storedAccount(), QStringLiteral("|false"));
        QTRY_VERIFY(w->LoginWidget->isVisible());
        QCOMPARE(formContents(), emptyForm());
        // Nothing typed comes back by undo either.
        w->LoginWidget->ui->lineEdit_password->undo();
        QCOMPARE(w->LoginWidget->ui->lineEdit_password->text(), text(2403));
        // A press on "Log in" sends nothing.
        w->LoginWidget->ui->Btn_Login->click();
        QTest::qWait(300);
        QCOMPARE(server.count(kLogin), 1);
    }

    // "Stay logged in" is kept by the login that answers ok, and only by it:
    // a refused attempt leaves a remembered account as untrusted as it was.
    void refusedLoginKeepsNothing()
    {
        resetAccount();
        loginWith(kOkReply, false);
        QCOMPARE(w->Config().User_Grade, 2);
        QVERIFY(!w->Config().User_LoginSuccess);
        QCOMPARE(storedAccount(), QStringLiteral("a@b.cd|false"));
        waitForWindowMode();
        w->OptLoginWidget(false);
        for (const QByteArray& reply : {QByteArray("pw"), QByteArray("id"), QByteArray()}) {
            loginWith(reply, true);
            QVERIFY(!w->Config().User_LoginSuccess);
            w->SaveConfigData();
            QCOMPARE(storedAccount(), QStringLiteral("a@b.cd|false"));
        }
        w->OptLoginClose();
        w->OptLogoutWidget();
    }

    // Logged in without "Stay logged in", the settings' information page
    // still names the account and its "Log out" logs out.
    void informationPageFollowsTheLogin()
    {
        resetAccount();
        loginWith(kOkReply, false);
        waitForWindowMode();
        w->showNormal();
        w->Slot_Env();
        auto* account = w->m_envset_dlg->findChild<QLabel*>(QStringLiteral("m_info_program_login_lbl2"));
        auto* logout = w->m_envset_dlg->findChild<QPushButton*>(QStringLiteral("m_info_program_logout_btn"));
        QVERIFY(account && logout);
        QCOMPARE(account->text(), QStringLiteral("Nick"));
        QVERIFY(!logout->isHidden());
        logout->click();
        QCOMPARE(w->Config().User_ID, QString());
        QCOMPARE(storedAccount(), QStringLiteral("|false"));
        QTRY_VERIFY(w->LoginWidget->isVisible());
        QVERIFY(!w->m_envset_dlg->isVisible());
        // Logged out, the page names nobody.
        w->Slot_Env();
        QCOMPARE(account->text(), QString());
        QVERIFY(logout->isHidden());
        w->Slot_EnvClose();
    }

    // While the service holds its answer the form's buttons are off and it
    // says it is logging in; a second press sends nothing. The request's time
    // limit gives the form back with the message that the service did not
    // answer.
    void formWaitsForItsAnswer()
    {
        resetAccount();
        auto settings = std::make_shared<online::OnlineSettings>(w->Online());
        settings->requestTimeoutMs = 1500;
        w->Session().useSettings(settings);
        server.script(kLogin, {ScriptedReply::stall()});
        w->OptLoginWidget(false);
        Ui::Note_LoginWidget* f = w->LoginWidget->ui;
        f->lineEdit_email->setText(QStringLiteral("a@b.cd"));
        f->lineEdit_password->setText(QStringLiteral("secret"));
        QElapsedTimer clock;
        clock.start();
        f->Btn_Login->click();
        QVERIFY(!f->Btn_Login->isEnabled());
        QVERIFY(!f->Btn_SignupTab->isEnabled());
        QVERIFY(!f->Btn_Kakao->isEnabled());
        QVERIFY(f->Btn_Close->isEnabled());
        QCOMPARE(f->Btn_Login->text(), text(2466));
        auto* busy = w->LoginWidget->findChild<QProgressBar*>(QStringLiteral("progress_Busy"));
        QVERIFY(busy && busy->isVisible());
        f->Btn_Login->click();
        w->LoginWidget->OptLogin();
        QVERIFY(server.waitFor(kLogin, 1));
        QTRY_VERIFY_WITH_TIMEOUT(f->Btn_Login->isEnabled(), 20000);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f->Btn_Login->text(), text(2400));
        QVERIFY(!busy->isVisible());
        QCOMPARE(f->label_LoginError->text(), text(2411));
        QTest::qWait(500);
        QCOMPARE(server.count(kLogin), 1);
        w->Session().useSettings(nullptr);
        w->OptLoginClose();
    }

    // Sign-up asks for consent: the terms and the news by e-mail are shown
    // unticked, the terms must be ticked, and news go only to those who
    // ticked them.
    void signupAsksForConsent()
    {
        resetAccount();
        const QString signup = QStringLiteral("/quenda/register_form_update.php");
        server.answer(signup, "id");
        w->OptSignupWidget();
        Ui::Note_LoginWidget* f = w->LoginWidget->ui;
        QVERIFY(f->checkBox_AccessAgree->isVisible() && !f->checkBox_AccessAgree->isChecked());
        QVERIFY(f->checkBox_AccessMarketing->isVisible() && !f->checkBox_AccessMarketing->isChecked());
        QCOMPARE(f->label_AccessMarketing->text(), text(2463));
        QVERIFY(f->label_AccessMarketing->isVisible());
        const QRect form = w->LoginWidget->rect();
        QVERIFY(form.contains(f->label_AccessMarketing->geometry()));
        QVERIFY(!f->label_AccessMarketing->geometry().intersects(f->Btn_Kakao->geometry()));
        f->lineEdit_SignEmail->setText(QStringLiteral("new@x.yz"));
        f->lineEdit_SignPassword->setText(QStringLiteral("secret"));
        f->lineEdit_SignPasswordConfirm->setText(QStringLiteral("secret"));
        f->lineEdit_SignNickname->setText(QStringLiteral("n"));
        f->Btn_Signup->click();
        QCOMPARE(f->label_SignupError->text(), text(2428));
        QTest::qWait(200);
        QCOMPARE(server.count(signup), 0);
        const struct {
            bool news;
            const char* sent;
        } cases[] = {{false, "0"}, {true, "1"}};
        for (const auto& c : cases) {
            f->checkBox_AccessAgree->setChecked(true);
            f->checkBox_AccessMarketing->setChecked(c.news);
            const int n = server.count(signup);
            f->Btn_Signup->click();
            QVERIFY(server.waitFor(signup, n + 1));
            QCOMPARE(server.requests(signup).last().value("marketing"), QByteArray(c.sent));
            QTRY_VERIFY(f->Btn_Signup->isEnabled());
        }
        w->OptLoginClose();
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
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("a@b.cd"));
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        w->Settings().setAccountField(&ConfigInfo::User_Grade, 2); // not carried into a new run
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
        QCOMPARE(w->Config().User_Grade, 2);
        QVERIFY(!w->LoginWidget->isVisible());
        waitForWindowMode();

        // A start-up login that gets no answer gives the window back with the form.
        resetAccount();
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("a@b.cd"));
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        w->LoginWidget->hide();
        server.script(kLogin, {ScriptedReply::stall()});
        w->StartAccountCheck();
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 45000);
        QVERIFY(w->LoginWidget->isVisible());

        // "id" at start-up: enabled, with the form.
        resetAccount();
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("a@b.cd"));
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        w->LoginWidget->hide();
        server.script(kLogin, {ScriptedReply::text("id")});
        w->StartAccountCheck();
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(w->LoginWidget->isVisible());

        // Offline: the remembered account counts as logged in, no form.
        resetAccount();
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("a@b.cd"));
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        w->LoginWidget->hide();
        server.script(QStringLiteral("/"), {ScriptedReply::close()});
        w->StartAccountCheck();
        server.answer(QStringLiteral("/"), "service");
        QCOMPARE(w->Config().User_Grade, 2);
        QCOMPARE(server.count(kLogin), 0);
        QVERIFY(!w->LoginWidget->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->Session().state().m_strUserLogID, QStringLiteral("a@b.cd"));
        waitForWindowMode();
        w->OptLogoutWidget();
    }

    // A start without the update check ("/noAutoUpdate", or a project to
    // open) still runs the account check: the remembered account logs in,
    // the information panel is laid out, the report's start is taken.
    void accountCheckRunsWithoutTheUpdateCheck()
    {
        resetAccount();
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("a@b.cd"));
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        w->SaveConfigData();
        server.script(kLogin, {ScriptedReply::text(kOkReply)});
        auto second = newWindow(); // the test window is built without the update check
        QVERIFY(server.waitFor(kLogin, 1));
        QCOMPARE(server.requests(kLogin).first().value("auto"), QByteArray("1"));
        QTRY_COMPARE(second->Config().User_Grade, 2);
        QVERIFY(!second->Session().state().m_strUserLogStartDate.isEmpty());
        QCOMPARE(second->InfoWidget->findChild<QLabel*>(QStringLiteral("info_verson"))->text(),
                 QStringLiteral("Version : 5.5.5.9"));
        QTRY_VERIFY(second->isEnabled());
        second.reset();
        w->OptLogoutWidget();
    }

    void signupMailAndReset()
    {
        resetAccount();
        const QString signup = QStringLiteral("/quenda/register_form_update.php");
        const QString mail = QStringLiteral("/quenda/email_re.php");
        const QString reset = QStringLiteral("/quenda/password.php");
        w->OptSignupWidget();
        QVERIFY(w->LoginWidget->ui->Btn_SignupTab->isChecked());

        server.answer(signup, "ok| new@x.yz ");
        w->OptSignup(QStringLiteral("new@x.yz;secret;secret;\uD55C\uAE00;1"));
        QVERIFY(server.waitFor(signup, 1));
        const RecordedRequest r = server.requests(signup).first();
        QCOMPARE(r.names(),
                 QStringList({"mb_id", "mb_password", "mb_password_re", "mb_nick", "flag", "lang", "marketing"}));
        QCOMPARE(r.value("mb_nick"), QStringLiteral("\uD55C\uAE00").toUtf8());
        QCOMPARE(r.value("lang"), QByteArray("en_US"));
        QTRY_VERIFY(w->NotifyWidget->isVisible());
        QCOMPARE(w->NotifyWidget->ui->label_Message3->text(), QStringLiteral("new@x.yz"));
        QVERIFY(w->LoginWidget->ui->Btn_LoginTab->isChecked());
        w->NotifyWidget->ui->Btn_OK->click();
        QVERIFY(!w->NotifyWidget->isVisible());

        // Errors go to the sign-up line; an unconfirmed address opens the mail popup.
        const struct {
            const char* reply;
            int message;
        } errors[] = {{"err| 9", 2455}, {"err|10", 2456}, {"id", 2443}};
        for (const auto& e : errors) {
            w->OptSignupWidget();
            server.answer(signup, e.reply);
            const int n = server.count(signup);
            w->OptSignup(QStringLiteral("new@x.yz;secret;secret;n;1"));
            QVERIFY(server.waitFor(signup, n + 1));
            QTRY_COMPARE(w->LoginWidget->ui->label_SignupError->text(), text(e.message));
        }
        server.answer(signup, "not_cert_email|old@x.yz");
        w->OptSignup(QStringLiteral("old@x.yz;secret;secret;n;1"));
        QTRY_VERIFY(w->MailInputWidget->isVisible());
        QCOMPARE(w->MailInputWidget->Kind(), 0);
        QCOMPARE(w->MailInputWidget->GetMailText(), QStringLiteral("old@x.yz"));
        QVERIFY(w->LoginWidget->ui->Btn_LoginTab->isChecked());

        // The confirmation mail: "err|2" asks for it again with flagEmail.
        server.script(mail, {ScriptedReply::text("err|2"), ScriptedReply::text("ok|old@x.yz")});
        w->MailInputWidget->ui->Btn_Send->click();
        QVERIFY(server.waitFor(mail, 2));
        QCOMPARE(server.requests(mail).at(0).names(), QStringList({"mb_id", "flag"}));
        QCOMPARE(server.requests(mail).at(1).value("flagEmail"), QByteArray("re_email"));
        QTRY_VERIFY(!w->MailInputWidget->isVisible());
        QVERIFY(w->NotifyWidget->isVisible());
        w->OptNotifyClose();

        // Password reset: codes 1 and 2 point at the address, 3 turns the
        // popup into the confirmation, "ok" shows the success card.
        w->OptFindPassWidget();
        QCOMPARE(w->MailInputWidget->Kind(), 1);
        w->MailInputWidget->ui->lineEdit_Mail->setText(QStringLiteral("who@x.yz"));
        server.script(reset, {ScriptedReply::text("err|1")});
        w->MailInputWidget->ui->Btn_Send->click();
        QVERIFY(server.waitFor(reset, 1));
        QTRY_VERIFY(w->MailInputWidget->ui->label_Message4->isVisible());
        server.script(reset, {ScriptedReply::text("err|3")});
        w->MailInputWidget->ui->Btn_Send->click();
        QVERIFY(server.waitFor(reset, 2));
        QTRY_COMPARE(w->MailInputWidget->Kind(), 0);
        QCOMPARE(w->MailInputWidget->GetMailText(), QStringLiteral("who@x.yz"));
        w->OptFindPassWidget();
        w->MailInputWidget->ui->lineEdit_Mail->setText(QStringLiteral("who@x.yz"));
        server.script(reset, {ScriptedReply::text("ok|who@x.yz")});
        w->MailInputWidget->ui->Btn_Send->click();
        QVERIFY(server.waitFor(reset, 3));
        QTRY_VERIFY(w->NotifyWidget->isVisible());
        QVERIFY(!w->MailInputWidget->isVisible());
        QVERIFY(w->NotifyWidget->ui->info_frame->isVisible());
        w->OptNotifyClose();
        QCOMPARE(w->Config().User_ID, QString()); // none of these logs in
    }

    void socialLogin()
    {
        resetAccount();
        const QString check = QStringLiteral("/quenda/social_chk.php");
        browser.opened.clear();
        server.script(check, {ScriptedReply::text("no|return"), ScriptedReply::text("ok|s@x.yz,,Soc,2,,,9"),
                              ScriptedReply::text("ok|late@x.yz,,Late,2,,,1")});
        w->OptSocialLogin(1);
        QCOMPARE(browser.opened.size(), 1);
        const QUrlQuery q(browser.opened.first());
        const QString token = q.queryItemValue(QStringLiteral("token"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch());
        QCOMPARE(q.queryItemValue(QStringLiteral("sns")), QStringLiteral("kakao"));
        QCOMPARE(browser.opened.first().path(), QStringLiteral("/quenda/social.php"));
        QVERIFY(server.waitFor(check, 2, 15000));
        QTRY_COMPARE_WITH_TIMEOUT(w->Config().User_ID, QStringLiteral("s@x.yz"), 10000);
        QCOMPARE(server.requests(check).first().value("token"), token.toLatin1());
        QVERIFY(w->Config().UserSocial);
        QVERIFY(w->Config().User_LoginSuccess);
        QCOMPARE(w->Config().UserIdx, 9);
        QCOMPARE(w->Config().User_Grade, 2);
        QVERIFY(!w->SocialLoginPolling());
        // The poll has stopped: no later answer logs anybody in.
        const int asked = server.count(check);
        QTest::qWait(3500);
        QCOMPARE(server.count(check), asked);
        QCOMPARE(w->Config().User_ID, QStringLiteral("s@x.yz"));
        waitForWindowMode();
        w->OptLogoutWidget();
    }

    // A login that never comes through ends the poll with a message.
    void socialLoginGivesUp()
    {
        resetAccount();
        const QString check = QStringLiteral("/quenda/social_chk.php");
        server.answer(check, "no|return");
        auto limited = std::make_shared<online::OnlineSettings>(w->Online());
        limited->socialLoginTimeoutMs = 7000;
        w->Session().useSettings(limited);
        w->OptLoginWidget(false);
        w->LoginWidget->SetLoginErrorMsg(QString());
        w->OptSocialLogin(3);
        QVERIFY(server.waitFor(check, 1, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(!w->SocialLoginPolling(), 20000);
        QCOMPARE(w->LoginWidget->ui->label_LoginError->text(), text(2465));
        const int asked = server.count(check);
        QTest::qWait(3500);
        QCOMPARE(server.count(check), asked);
        QCOMPARE(w->Config().User_ID, QString());
        w->Session().useSettings(nullptr);
        w->LoginWidget->SetLoginErrorMsg(QString());
    }

    void deleteAccount()
    {
        resetAccount();
        const QString leave = QStringLiteral("/quenda/member_leave.php");
        loginWith(kOkReply);
        waitForWindowMode();
        w->showNormal();
        // The settings dialog's account line follows the login; the
        // deletion closes the dialog, whatever the answer.
        auto* account = w->m_envset_dlg->findChild<QLabel*>(QStringLiteral("m_info_program_login_lbl2"));
        QVERIFY(account);
        QCOMPARE(account->text(), QStringLiteral("Nick"));
        w->m_envset_dlg->show();
        // Cancel: nothing is sent.
        w->Slot_Delete_Account();
        QCOMPARE(server.count(leave), 0);
        QVERIFY(!w->m_envset_dlg->isVisible());
        // Delete; the service refuses: still logged in.
        auto pressDelete = [this] { new PressDeleteOnShow(this); };
        server.answer(leave, "fail");
        pressDelete();
        w->Slot_Delete_Account();
        QVERIFY(server.waitFor(leave, 1));
        settle();
        QCOMPARE(w->Config().User_ID, QStringLiteral("a@b.cd"));
        QCOMPARE(server.requests(leave).first().value("mb_id"), QByteArray("a@b.cd"));
        // "ok": the confirmation box, then logged out with the form shown.
        server.answer(leave, "ok");
        pressDelete();
        w->Slot_Delete_Account();
        QVERIFY(server.waitFor(leave, 2));
        QTRY_COMPARE(w->Config().User_ID, QString());
        QTRY_VERIFY(w->LoginWidget->isVisible());
        QCOMPARE(account->text(), QString());
        QCOMPARE(storedAccount(), QStringLiteral("|false"));
        QCOMPARE(formContents(), emptyForm());
    }

    void crashLogsAtLogin()
    {
        resetAccount();
        const QString upload = QStringLiteral("/quenda/quendaLog.php");
        const QString folder = vlog::logFolderPath() + QStringLiteral("/backupLog");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub.dmp")));
        const QStringList names = {"1.dmp", "2.dmp", "Quenda5.log"};
        for (const QString& n : names + QStringList{".hidden.dmp", "notes.txt"}) {
            QFile f(folder + '/' + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(n.toUtf8() + " body");
        }
        w->Settings().setLastStatus(true);
        w->Settings().setLastStatus(w->Config().LastIsCrash, QString());

        // Refused: the files stay, the notice check follows.
        server.script(upload, {ScriptedReply::text("no")});
        loginWith(kOkReply);
        QVERIFY(server.waitFor(upload, 1));
        QVERIFY(server.waitFor(kNotice, 1));
        RecordedRequest r = server.requests(upload).first();
        QCOMPARE(r.names().mid(0, 2), QStringList({"mb_id", "flag"}));
        QCOMPARE(r.value("mb_id"), QByteArray("a@b.cd"));
        QStringList sent;
        for (const RecordedPart& p : r.parts.mid(2)) {
            QCOMPARE(p.name, QByteArray("file[]"));
            QVERIFY(p.hasFileName);
            QCOMPARE(p.body, p.fileName + " body");
            QCOMPARE(p.headerNames, QList<QByteArray>{"content-disposition"});
            sent.append(QString::fromUtf8(p.fileName));
        }
        sent.sort();
        QCOMPARE(sent, names);
        QVERIFY(QFile::exists(folder + QStringLiteral("/1.dmp")));
        waitForWindowMode();
        w->OptLogoutWidget();

        // Taken: the folder goes.
        server.clearRequests();
        server.script(upload, {ScriptedReply::text("ok")});
        loginWith(kOkReply);
        QVERIFY(server.waitFor(upload, 1));
        QVERIFY(server.waitFor(kNotice, 1));
        QTRY_VERIFY(!QFileInfo::exists(folder));
        waitForWindowMode();
        w->OptLogoutWidget();

        // Again in the same run: nothing to send, the notice check follows.
        server.clearRequests();
        loginWith(kOkReply);
        QVERIFY(server.waitFor(kNotice, 1));
        QCOMPARE(server.count(upload), 0);
        waitForWindowMode();
        w->OptLogoutWidget();
        w->Settings().setLastStatus(false);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOnlineWindow)
#include "tst_online_window.moc"
