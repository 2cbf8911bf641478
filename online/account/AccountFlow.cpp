/*
 * Carries the account through the start-up check, typed logins, logins completed in the browser,
 * logout and deletion. Requests leave through Reads or through signals, and their replies come
 * back to the matching answer method, which reads them and schedules their deletion. The login
 * type kept in the session ties a request to its answer: type 2 is the start-up login, during
 * which the window stays disabled until an answer or the guard timer. A browser login is polled
 * with a token, and the first "ok" for the current token ends the poll. Both kinds of accepted
 * login store the account, refresh panels and bars, and save the settings.
 */
#include "online/account/AccountFlow.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "online/account/DeleteAccountWidget.h"
#include "online/account/AccountRules.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/crash/CrashLogUpload.h"
#include "online/info/Note_InfoWidget.h"
#include "online/notice/NoticeFlow.h"
#include "online/web/MacAddress.h"
#include "online/web/OnlineSession.h"
#include "online/web/OnlineSettings.h"
#include "online/web/SocialToken.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "online/web/WebService.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "recording/restore/RecordRestoreFlow.h"
#include "settings/SettingsController.h"
#include "settings/dialog/EnvSetDlg.h"
#include "settings/flow/SettingsFlow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QScreen>
#include <QSslSocket>
#include <QTimer>

namespace
{

// The reply's record of the "Stay logged in" its login asked for.
const char kKeepLogin[] = "vistrelKeepLogin";
// Login texts: the form's busy line, the offer of the board without an account.
constexpr int kLoggingInText = 2466;
constexpr int kWithoutAccountText = 2411;
// Shown when the browser's login never came through.
constexpr int kSocialTimeoutText = 2465;
constexpr int kSocialPollMs = 3000;
// The social check's reply: the token it asked for.
const char kSocialToken[] = "socialToken";

QStringList toList(const QVector<QString>& v)
{
    return QStringList(v.begin(), v.end());
}

// Keeps the shown login form centred on the main window when the window
// changes size: a logout from window mode shows it before the window is
// back at its full size.
class LoginFormCentring : public QObject
{
public:
    // The window is the parent and so deletes this filter; showForm() creates it with new and
    // keeps no pointer.
    LoginFormCentring(QWidget* window, QWidget* form) : QObject(window), m_window(window), m_form(form)
    {
        window->installEventFilter(this);
    }

protected:
    // A window of 1000 x 500 with a form of 400 x 600 puts the form at x = 500 - 200 = 300 and y =
    // 250 - 300 = -50, which is raised to 0 so that the top stays visible. Returning false lets
    // the window handle its resize as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize && m_form && m_form->isVisible())
            m_form->move(m_window->width() / 2 - m_form->width() / 2,
                         qMax(0, m_window->height() / 2 - m_form->height() / 2));
        return false;
    }

private:
    QWidget* m_window;
    // Becomes null when the form is destroyed, so a later resize skips it.
    QPointer<QWidget> m_form;
};

} // namespace

// Both timers are children of this object and stay idle until needed: startCheck() starts the
// guard, which fires once, and startSocial() starts the poll, which repeats until stopped.
AccountFlow::AccountFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads)), m_autoLoginGuard(new QTimer(this)),
      m_socialPoll(new QTimer(this))
{
    // Without an answer in time the window comes back with the form.
    m_autoLoginGuard->setSingleShot(true);
    connect(m_autoLoginGuard, &QTimer::timeout, this, &AccountFlow::autoLoginTimedOut);
    connect(m_socialPoll, &QTimer::timeout, this, &AccountFlow::socialCheckDue);
}

const online::OnlineSettings& AccountFlow::service() const
{
    return m_parts.session->settingsBeside(m_parts.settings->paths().m_config_file);
}

QString AccountFlow::text(int key) const
{
    return m_parts.texts->text(LangGroup::Login, key);
}

bool AccountFlow::reachable() const
{
    return online::serviceReachable(service());
}

// The login string holds name, password and the "Stay logged in" flag. value() gives an empty
// string for a piece that is not there, so a short string does not fail here. The type is stored
// in the session because loginAnswered() reads it back to tell a start-up login from a typed one.
online::WebForm AccountFlow::loginForm(const QString& loginStr, int type)
{
    qDebug() << "Device supports OpenSSL: " << QSslSocket::supportsSsl();
    const QStringList e = online::requests::splitLogin(loginStr);
    // The password stays out of the log.
    qDebug() << "Login" << e.value(0) << e.value(2) << type;
    m_parts.session->chooseLoginType(type);
    return online::requests::login(e.value(0), e.value(1), type,
                                   online::chooseMacAddress(online::systemInterfaces()),
                                   m_parts.settings->config().quenda_version);
}

// Returns true only for a type 0 login with a form to put on hold. The keep flag is set on the
// reply before that test, so a start-up login, whose string ends in 1, carries it too although
// false is returned.
bool AccountFlow::waitForLogin(QNetworkReply* reply, const QString& loginStr, int type)
{
    if (!reply)
        return false;
    // "Stay logged in" is taken by the login that answers ok, never before:
    // a refused login must not leave the stored account trusted at the next
    // start.
    reply->setProperty(kKeepLogin, online::requests::splitLogin(loginStr).value(2).toInt() != 0);
    // The form waits for this answer with its buttons off.
    Note_LoginWidget* login = type == 0 ? m_parts.login->get() : nullptr;
    if (!login)
        return false;
    login->SetBusy(true, text(kLoggingInText));
    return true;
}

void AccountFlow::login(const QString& loginStr, int type)
{
    // loginForm() runs before the post, so the session already knows the login type when the reply
    // arrives.
    QNetworkReply* reply = m_reads->postLogin(loginForm(loginStr, type));
    if (waitForLogin(reply, loginStr, type))
        emit loginAwaited(reply);
}

void AccountFlow::offerWithoutAccount()
{
    if (Note_LoginWidget* login = *m_parts.login)
        login->OfferWithoutAccount(text(kWithoutAccountText));
}

void AccountFlow::loginAnswered(QNetworkReply* reply)
{
    if (!reply)
        return;
    const online::WebReply r(reply->readAll());
    // deleteLater() only schedules the deletion, so the keep flag can still be read from the reply
    // further down.
    reply->deleteLater();
    // Account replies carry personal data: the log gets the marker only.
    qDebug().noquote() << r.logLine("login");
    const bool automatic = m_parts.session->state().m_nLoginType == 2;
    // Stopped for a refusal as well; otherwise the guard could fire after the answer has been
    // dealt with.
    m_autoLoginGuard->stop();

    if (!r.has("ok")) {
        refused(r, automatic);
        return;
    }
    // Stored before accepted(), which shows User_LoginSuccess in the information panel and saves
    // the settings at its end.
    m_parts.settings->setAccountField(&ConfigInfo::User_LoginSuccess, reply->property(kKeepLogin).toBool());
    accepted(r, automatic);
}

// Tells why a login did not take; a start-up login leaves the window usable,
// with the login form on it.
void AccountFlow::refused(const online::WebReply& r, bool automatic)
{
    QWidget* window = m_parts.window;
    const QPoint centre(window->width() / 2, window->height() / 2);
    LazyPanel<Note_LoginWidget>& login = *m_parts.login;
    LazyPanel<Note_MailInputWidget>& mail = *m_parts.mail;
    // loginRefusal() picks the reaction and the text; the switch only carries it out. ErrorText
    // needs the form to exist, while ErrorIfShown also needs it to be on screen.
    const online::LoginRefusal why = online::loginRefusal(r, automatic);
    switch (why.kind) {
    case online::LoginRefusal::ErrorText:
        if (login)
            login->SetLoginErrorMsg(text(why.textKey));
        break;
    case online::LoginRefusal::ErrorIfShown:
        if (login.isShown())
            login->SetLoginErrorMsg(text(why.textKey));
        break;
    case online::LoginRefusal::AskMail:
        qDebug() << "onGetLoginReply | pw | 3 | user emil not cert~";
        if (mail && login) {
            mail->OptSetWidget(0, centre.x(), centre.y(), login->GetLoginEmail());
            mail->show();
            mail->raise();
        }
        break;
    // Here the address comes from the reply and not from the form, and the stored account is
    // cleared first, so the refused account is not kept in the settings.
    case online::LoginRefusal::AskMailFrom:
        m_parts.settings->clearAccount();
        if (mail) {
            mail->OptSetWidget(0, centre.x(), centre.y(), r.element(1));
            mail->show();
            mail->raise();
        }
        break;
    case online::LoginRefusal::Offer:
        if (login.isShown())
            offerWithoutAccount();
        break;
    case online::LoginRefusal::Nothing:
        break;
    }
    // startCheck() disabled the window for the automatic login. Without this step a refusal would
    // leave the user before a window that takes no input.
    if (automatic && !window->isEnabled())
        backWithForm();
}

// Shared by a refused and an unanswered automatic login. The window is enabled first, since a form
// inside a disabled window would take no input either.
void AccountFlow::backWithForm()
{
    m_parts.window->setEnabled(true);
    showForm(true);
    m_parts.restore->ask();
}

void AccountFlow::initInfoPanel()
{
    if (Note_InfoWidget* info = *m_parts.info) {
        info->InitWidget(*m_parts.dpiRatio, toList(m_parts.texts->m_lang_config),
                         toList(m_parts.texts->m_lang_login), *m_parts.font, *m_parts.fontSize);
        info->hide();
    }
}

// Takes the account of an accepted login and shows its state.
void AccountFlow::accepted(const online::WebReply& r, bool automatic)
{
    SettingsController& settings = *m_parts.settings;
    // Has to stay a reference: the code below reads the grade and names after setSignedIn() has
    // changed them, and a copy taken here would still show the old account.
    const ConfigInfo& config = settings.config();
    settings.setSignedIn(r.field(0), r.field(2), r.field(6), r.fieldNumber(7),
                         online::gradeAfterLogin(config.User_Grade, r.field(3), r.field(4), r.field(5)));
    // What was typed has done its work; the next person finds the form empty.
    if (Note_LoginWidget* login = *m_parts.login)
        login->ClearFields();

    if (Note_InfoWidget* info = *m_parts.info) {
        const auto name =
            online::account::panelNameAfterLogin(m_parts.session->state().m_nLoginType, config.UserSocial);
        if (name != online::account::PanelName::None)
            info->SetUserGrade(name == online::account::PanelName::NickName ? config.UserNickName
                                                                             : config.User_ID,
                               config.User_LoginSuccess, config.User_Grade);
        initInfoPanel();
    }
    // A typed login leaves its form and cover on screen, so they are cleared here. This comes
    // before the grade check, which may bring the form back.
    if (!automatic) {
        if (Note_BgWidget2* cover = *m_parts.cover)
            cover->hide();
        if (Note_LoginWidget* login = *m_parts.login)
            login->hide();
    }
    // An "ok" is not the end when the grade is 0: the panels close and the form returns. The
    // automatic login must enable the window first. With another grade only the shade is taken
    // away.
    if (config.User_Grade == 0) {
        if (automatic)
            m_parts.window->setEnabled(true);
        emit panelsClose();
        showForm(false);
    } else if (Note_BgWidget3* shade = *m_parts.shade) {
        shade->hide();
    }
    tellAccountState(online::account::displayName(config.User_ID, config.UserNickName));

    // After a crashed run the crash logs are started in place of the notice check; one of the two
    // runs per login, not both.
    if (config.LastIsCrash)
        m_parts.crashLogs->start(r.field(0));
    else
        emit noticeCheckDue(r.field(0));
    qDebug() << "UserLogStart : " << r.field(0);
    m_parts.session->setUser(r.field(0));
    // Saved last, so the file holds the account fields and the keep flag set during this login.
    m_parts.settingsFlow->save();
}

void AccountFlow::openInfo()
{
    Note_InfoWidget* info = *m_parts.info;
    if (!info)
        return;
    Note_MenuWidget* menu = *m_parts.menu;
    // A menu that is not built yet is replaced by the layout's planned width. With a ratio of 1.5
    // the panel gets 240 * 1.5 = 360, and a menu 80 wide gives the offset 79.
    const int menuW = menu ? menu->width() : m_parts.metrics->menuWidth;
    emit slideOpen(info, QStringLiteral("InfoWidget"), int(240 * *m_parts.dpiRatio), 2, menuW - 1, 0);
}

// Called after each change of account; logout() passes an empty name. The bars are told separately
// because each of them may be absent, which the null tests allow for.
void AccountFlow::tellAccountState(const QString& displayName)
{
    // A settings window not built yet takes the name when it opens.
    if (EnvSetDlg* dialog = m_parts.settingsDialog->made())
        dialog->Set_UserInfo_WithAutosize(displayName);
    if (Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar)
        bar->SetBtnChanged(5, QStringLiteral("BtnEnv"));
    if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
        bar->SetBtnChanged(5, QStringLiteral("BtnEnv"));
    for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
        if (bar)
            bar->SetBtnChanged(5, QStringLiteral("BtnEnv"));
}

// An enabled window means the automatic login is already settled, so a late timeout must not put
// the form over the user's work.
void AccountFlow::autoLoginTimedOut()
{
    if (m_parts.window->isEnabled())
        return;
    qWarning() << "StartAccountCheck | the automatic login got no answer in time";
    backWithForm();
}

void AccountFlow::startCheck()
{
    qDebug() << "call StartAccountCheck";
    SettingsController& settings = *m_parts.settings;
    const ConfigInfo& config = settings.config();
    // The grade starts at 0 on each run, so a stored grade does not count until a login or the
    // offline branch below sets it.
    settings.setAccountField(&ConfigInfo::User_Grade, 0);
    if (Note_InfoWidget* info = *m_parts.info)
        info->SetVersionText(config.quenda_version);
    m_parts.session->beginSession(online::chooseMacAddress(online::systemInterfaces()),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    using online::account::StartStep;
    const StartStep step = online::account::startStep(config.User_ID, config.User_LoginSuccess, config.UserSocial);
    if (step == StartStep::LoginAutomatically) {
        if (reachable()) {
            m_parts.window->setEnabled(false);
            // The guard waits for twice the request's own limit: with 10000 ms it fires after
            // 20000 ms, which gives the request time to fail by itself first.
            m_autoLoginGuard->start(service().requestTimeoutMs * 2);
            // The window's login slot sends it, as the form's login does.
            emit loginDue(QStringLiteral("%1;%2;%3").arg(config.User_ID, QString(), QStringLiteral("1")), 2);
            // Leaves before initInfoPanel(), which accepted() calls itself once the answer is in.
            return;
        }
        // The service cannot be reached, so the stored account is used as it is, with grade 2. The
        // window was not disabled on this path, and the flow goes on to the notice step without a
        // login answer.
        settings.setAccountField(&ConfigInfo::User_Grade, 2);
        const QString name = online::account::panelNameAfterLogin(2, config.UserSocial) ==
                                     online::account::PanelName::NickName
                                 ? config.UserNickName
                                 : config.User_ID;
        if (Note_InfoWidget* info = *m_parts.info)
            info->SetUserGrade(name, config.User_LoginSuccess, 2);
        qDebug() << "UserLogStart : " << name;
        m_parts.session->setUser(name);
        tellAccountState(online::account::displayName(config.User_ID, config.UserNickName));
        m_parts.notice->afterNotice();
    }
    initInfoPanel();
    if (step == StartStep::ShowForm) {
        showForm(true);
        if (!reachable())
            offerWithoutAccount();
    }
}

// With first set, the centre comes from the size of the chosen monitor instead of the window,
// which may not have its final size yet. A monitor of 1920 x 1080 gives (960, 540); its position
// on the desktop is not added. A monitor number out of range falls back to the primary screen.
void AccountFlow::showForm(bool first)
{
    Note_LoginWidget* login = *m_parts.login;
    if (!login)
        return;
    QWidget* window = m_parts.window;
    // The filter is installed once. Without the flag each showing would add another filter that
    // moves the form on the same resize.
    if (!m_centring) {
        new LoginFormCentring(window, login);
        m_centring = true;
    }
    // The shade is raised before the form, so the form ends up above it.
    if (Note_BgWidget3* shade = *m_parts.shade) {
        shade->show();
        shade->raise();
    }
    QPoint centre(window->width() / 2, window->height() / 2);
    if (first) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (QScreen* s = screens.value(m_parts.settings->config().Select_monitor, QGuiApplication::primaryScreen()))
            centre = QPoint(s->geometry().width() / 2, s->geometry().height() / 2);
    }
    login->OptSetWidget(0, centre.x(), centre.y());
    // Taller than the window (200 % on a full-HD screen): its top, with the
    // close control, stays inside it.
    if (login->y() < 0)
        login->move(login->x(), 0);
    login->show();
    login->raise();
    // Work already under way (an import from the command line) stays in
    // sight: the form waits beneath its popup.
    LazyPanel<Note_ProgressWidget2>& progress = *m_parts.progress;
    if (progress.isShown()) {
        if (Note_BgWidget2* cover = *m_parts.cover)
            cover->raise();
        progress->raise();
    }
}

void AccountFlow::closeForm()
{
    LazyPanel<Note_LoginWidget>& login = *m_parts.login;
    if (!login.isShown())
        return;
    qDebug() << "OptLoginClose | the board goes on without an account";
    login->hide();
    // A running import keeps its cover and the window it disabled.
    const bool busy = m_parts.progress->isShown();
    QWidget* shade = m_parts.shade->get();
    QWidget* cover = m_parts.cover->get();
    // The cast gives the three entries one type, which the braced list needs for its loop.
    for (QWidget* w : {shade, cover, static_cast<QWidget*>(m_parts.mail->get())})
        if (w && !(busy && w == cover))
            w->hide();
    if (busy)
        return;
    QWidget* window = m_parts.window;
    window->setEnabled(true);
    window->activateWindow();
    window->setFocus(Qt::OtherFocusReason);
}

void AccountFlow::selectTab(int type)
{
    Note_LoginWidget* login = *m_parts.login;
    if (!login)
        return;
    login->hide();
    // Another type leaves the tab and position as they were and only shows the form again.
    if (type == 0 || type == 1)
        login->OptSetWidget(type, m_parts.window->width() / 2, m_parts.window->height() / 2);
    login->show();
    login->raise();
}

void AccountFlow::showSignup()
{
    Note_LoginWidget* login = *m_parts.login;
    if (!login)
        return;
    // Raised first, because the form must come to lie on top of the cover.
    if (Note_BgWidget2* cover = *m_parts.cover) {
        cover->show();
        cover->raise();
    }
    login->OptSetWidget(1, m_parts.window->width() / 2, m_parts.window->height() / 2);
    login->show();
    login->raise();
}

void AccountFlow::logout()
{
    qDebug() << "call OptLogoutWidget";
    // Clearing comes before the save, so the file written next no longer holds the account.
    m_parts.settings->clearAccount();
    // On a shared computer the logout holds at once, whatever ends the run
    // next; the form keeps nothing of the account either.
    m_parts.settingsFlow->save();
    if (Note_LoginWidget* login = *m_parts.login)
        login->ClearFields();
    tellAccountState(QString());
    if (Note_InfoWidget* info = *m_parts.info) {
        info->SetUserGrade(QString(), 0, 0);
        info->InitWidget(*m_parts.dpiRatio, toList(m_parts.texts->m_lang_config),
                         toList(m_parts.texts->m_lang_login), *m_parts.font, *m_parts.fontSize);
    }
    emit panelsClose();
    showForm(false);
    WindowModeController& windowMode = *m_parts.windowMode;
    if (!windowMode.state().m_bWindowModeActive)
        return;
    if (Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar)
        bar->hide();
    // The mode is switched off before windowModeLeft goes out, so its receivers find window mode
    // already inactive. The window then returns to the maximised or normal state it is recorded as
    // having.
    windowMode.setActive(false);
    emit windowModeLeft();
    QWidget* window = m_parts.window;
    if (windowMode.state().m_bMainMaximized)
        window->showMaximized();
    else
        window->showNormal();
    window->activateWindow();
}

void AccountFlow::startSocial(int type)
{
    // An earlier attempt ends here. The new token also makes its late replies fail the comparison
    // in socialAnswered(), so opening the page twice cannot log in through the older one.
    stopSocialPoll();
    m_parts.session->newSocialToken(online::makeSocialToken());
    const QUrl page = service().socialUrl(
        QStringLiteral("/quenda/social.php?") +
        online::requests::socialPageQuery(m_parts.session->state().m_strSocialToken, type,
                                          m_parts.texts->m_strLoadLanguage));
    qDebug() << "OptSocialLogin |" << online::requests::withoutToken(page);
    QDesktopServices::openUrl(page);
    m_socialPoll->start(kSocialPollMs);
    // Started with the poll, so the time limit counts from the opening of the page.
    m_socialClock.start();
}

bool AccountFlow::socialPolling() const
{
    return m_socialPoll->isActive();
}

void AccountFlow::stopSocialPoll()
{
    m_socialPoll->stop();
}

bool AccountFlow::socialPollGoesOn()
{
    // A login that never came through must not be asked after for ever.
    if (m_socialClock.isValid() && m_socialClock.elapsed() >= service().socialLoginTimeoutMs) {
        qWarning() << "SocialLoginCheck | no login came through in time; the poll stops";
        stopSocialPoll();
        if (Note_LoginWidget* login = *m_parts.login)
            login->SetLoginErrorMsg(text(kSocialTimeoutText));
        return false;
    }
    return true;
}

void AccountFlow::checkSocial()
{
    if (!socialPollGoesOn())
        return;
    // Copied once, so the request and the mark on its reply carry the same token even if the
    // session gets a new one meanwhile.
    const QString token = m_parts.session->state().m_strSocialToken;
    QNetworkReply* reply = m_reads->postSocialCheck(online::requests::socialCheck(
        token, online::chooseMacAddress(online::systemInterfaces()), m_parts.settings->config().quenda_version));
    // The reply answers for this token only; a later poll may use another.
    if (reply)
        reply->setProperty(kSocialToken, token);
}

void AccountFlow::socialAnswered(QNetworkReply* reply)
{
    if (!reply)
        return;
    const online::WebReply r(reply->readAll());
    const QString token = reply->property(kSocialToken).toString();
    reply->deleteLater();
    qDebug().noquote() << r.logLine("social login");
    if (!r.has("ok")) {
        if (r.has("return"))
            qDebug() << "no social login return~";
        // The user has not finished in the browser yet, or the login failed; the poll keeps
        // running and the next tick asks again.
        return;
    }
    // Once answered the poll is over: a late or second "ok", or one for an
    // older token, logs nobody in again.
    if (!socialPolling() || token != m_parts.session->state().m_strSocialToken) {
        qDebug() << "onGetSocialLoginReply | answer after the poll ended, ignored";
        return;
    }
    // Stopped before the account is taken, so another "ok" still on its way fails the
    // socialPolling() test above.
    stopSocialPoll();
    SettingsController& settings = *m_parts.settings;
    const ConfigInfo& config = settings.config();
    settings.setSocialSignedIn(r.field(0), r.field(2), r.fieldNumber(6),
                               online::gradeAfterLogin(config.User_Grade, r.field(3), r.field(4), r.field(5)));
    if (Note_BgWidget2* cover = *m_parts.cover)
        cover->hide();
    if (Note_LoginWidget* login = *m_parts.login)
        login->hide();
    if (Note_InfoWidget* info = *m_parts.info) {
        info->hide();
        info->SetUserGrade(config.UserNickName, config.User_LoginSuccess, config.User_Grade);
        info->InitWidget(*m_parts.dpiRatio, toList(m_parts.texts->m_lang_config),
                         toList(m_parts.texts->m_lang_login), *m_parts.font, *m_parts.fontSize);
    }
    // The same rule as in accepted(): grade 0 brings the form back although it was hidden just
    // above.
    if (config.User_Grade == 0) {
        emit panelsClose();
        showForm(false);
    } else if (Note_BgWidget3* shade = *m_parts.shade) {
        shade->hide();
    }
    tellAccountState(online::account::displayName(config.User_ID, config.UserNickName));
    emit noticeCheckDue(r.field(0));
    qDebug() << "UserLogStart : " << r.field(0);
    m_parts.session->setUser(r.field(0));
    m_parts.settingsFlow->save();
}

void AccountFlow::askDeletion()
{
    const ConfigInfo& config = m_parts.settings->config();
    qDebug() << "call Note_MainDialog::Slot_Delete_Account() | Config().User_ID : " << config.User_ID;
    QWidget* window = m_parts.window;
    QWidget* dialog = m_parts.settingsDialog->get();
    // The question appears on the screen that holds the centre of the settings window, or of the
    // main window if there is none. A centre outside the screens falls back to the window's own
    // screen.
    QScreen* screen = iUtil::GetScreenAt((dialog ? dialog->geometry() : window->geometry()).center());
    if (!screen)
        screen = window->screen();
    DeleteAccountWidget dlg(window);
    dlg.InitWidget(*m_parts.dpiRatio, m_parts.texts->m_lang_messages);
    if (screen) {
        const QRect s = screen->geometry();
        // The screen's left and top are added because the dialog is placed in desktop coordinates:
        // a second screen starting at 1920, 1920 wide, puts a dialog 400 wide at 1920 + 960 - 200
        // = 2680.
        dlg.move(s.left() + s.width() / 2 - dlg.width() / 2, s.top() + s.height() / 2 - dlg.height() / 2);
    }
    const int res = dlg.exec();
    qDebug() << "res : " << res << " | delWidget.m_is_delete_account : " << dlg.m_is_delete_account;
    // The dialog's own flag decides, not the result of exec(), which is only logged. Closing it
    // without confirming sends nothing.
    if (!dlg.m_is_delete_account) {
        qDebug() << "Slot_Delete_Account | User Cancel~";
        m_parts.settingsFlow->close();
        return;
    }
    qDebug() << "Slot_Delete_Account | Go Delete Account~";
    m_parts.settingsFlow->close();
    m_reads->postDeletion(online::requests::deleteAccount(config.User_ID));
    dlg.hide();
}

// The local account is kept until the service answers "ok"; a failed request changes nothing here.
// A null reply is read as an empty answer.
void AccountFlow::deletionAnswered(QNetworkReply* reply)
{
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    if (reply)
        reply->deleteLater();
    qDebug().noquote() << r.logLine("account deletion");
    if (!r.has("ok")) {
        qDebug() << "onDeleteAccountReplay | ERROR - Maybe Not Register user ...";
        return;
    }
    qDebug() << "onDeleteAccountReplay | Success Delete Account~";
    QMessageBox::information(m_parts.window, QStringLiteral("Confirm"),
                             m_parts.texts->text(LangGroup::Messages, 202), QMessageBox::Ok);
    // The panel's own logout button is used when the panel exists, and logout() is called directly
    // when it does not.
    if (Note_InfoWidget* info = *m_parts.info)
        info->BtnLogout();
    else
        logout();
}
