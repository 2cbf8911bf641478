// The account: login with e-mail and password, the automatic login at
// start-up, logout, and the slots that bring up the login form.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QSslSocket>
#include <QTimer>

namespace
{

// The reply's record of the "Stay logged in" its login asked for.
const char kKeepLogin[] = "vistrelKeepLogin";
// Set once the login form follows the window's size.
const char kCentringInstalled[] = "vistrelLoginFormCentring";
// Login text of the form's busy line.
constexpr int kLoggingInText = 2466;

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
    LoginFormCentring(QWidget* window, QWidget* form) : QObject(window), m_window(window), m_form(form)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize && m_form && m_form->isVisible())
            m_form->move(m_window->width() / 2 - m_form->width() / 2,
                         qMax(0, m_window->height() / 2 - m_form->height() / 2));
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QWidget> m_form;
};

} // namespace

void Note_MainDialog::OptLogin(QString loginStr, int type)
{
    qDebug() << "Device supports OpenSSL: " << QSslSocket::supportsSsl();
    const QStringList e = online::requests::splitLogin(loginStr);
    // The password stays out of the log.
    qDebug() << "Login" << e.value(0) << e.value(2) << type;
    m_session.chooseLoginType(type);
    QNetworkReply* reply = PostWebForm(
        online::requests::login(e.value(0), e.value(1), type, GetMacAddress(), Config().quenda_version),
        &Note_MainDialog::onGetLoginReply, &Note_MainDialog::onLoginError);
    if (!reply)
        return;
    // "Stay logged in" is taken by the login that answers ok, never before:
    // a refused login must not leave the stored account trusted at the next
    // start.
    reply->setProperty(kKeepLogin, e.value(2).toInt() != 0);
    // The form waits for this answer with its buttons off.
    if (type == 0 && LoginWidget) {
        LoginWidget->SetBusy(true, text(LangGroup::Login, kLoggingInText));
        wiring::wire(*this, reply, wiring::kLoginReplyRows);
    }
}

void Note_MainDialog::onLoginError(QNetworkReply::NetworkError error)
{
    // The reply slot follows with an empty body and makes the offer.
    qWarning() << "onLoginError |" << error;
}

void Note_MainDialog::OfferBoardWithoutAccount()
{
    if (LoginWidget)
        LoginWidget->OfferWithoutAccount(text(LangGroup::Login, 2411));
}

void Note_MainDialog::onGetLoginReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const online::WebReply r(reply->readAll());
    reply->deleteLater();
    // Account replies carry personal data: the log gets the marker only.
    qDebug().noquote() << r.logLine("login");
    const bool automatic = Session().state().m_nLoginType == 2;
    if (m_pAutoLoginGuard)
        m_pAutoLoginGuard->stop();

    if (!r.has("ok")) {
        LoginRefused(r, automatic);
        return;
    }
    m_settings.setAccountField(&ConfigInfo::User_LoginSuccess, reply->property(kKeepLogin).toBool());
    LoginAccepted(r, automatic);
}

// Tells why a login did not take; a start-up login leaves the window usable,
// with the login form on it.
void Note_MainDialog::LoginRefused(const online::WebReply& r, bool automatic)
{
    const QPoint centre(width() / 2, height() / 2);
    const online::LoginRefusal why = online::loginRefusal(r, automatic);
    switch (why.kind) {
    case online::LoginRefusal::ErrorText:
        if (LoginWidget)
            LoginWidget->SetLoginErrorMsg(text(LangGroup::Login, why.textKey));
        break;
    case online::LoginRefusal::ErrorIfShown:
        if (LoginWidget && LoginWidget->isVisible())
            LoginWidget->SetLoginErrorMsg(text(LangGroup::Login, why.textKey));
        break;
    case online::LoginRefusal::AskMail:
        qDebug() << "onGetLoginReply | pw | 3 | user emil not cert~";
        if (MailInputWidget && LoginWidget) {
            MailInputWidget->OptSetWidget(0, centre.x(), centre.y(), LoginWidget->GetLoginEmail());
            MailInputWidget->show();
            MailInputWidget->raise();
        }
        break;
    case online::LoginRefusal::AskMailFrom:
        m_settings.clearAccount();
        if (MailInputWidget) {
            MailInputWidget->OptSetWidget(0, centre.x(), centre.y(), r.element(1));
            MailInputWidget->show();
            MailInputWidget->raise();
        }
        break;
    case online::LoginRefusal::Offer:
        if (LoginWidget && LoginWidget->isVisible())
            OfferBoardWithoutAccount();
        break;
    case online::LoginRefusal::Nothing:
        break;
    }
    if (automatic && !isEnabled()) {
        setEnabled(true);
        OptLoginWidget(true);
        OptRecordFileRestore();
    }
}

// Takes the account of an accepted login and shows its state.
void Note_MainDialog::LoginAccepted(const online::WebReply& r, bool automatic)
{
    m_settings.setSignedIn(r.field(0), r.field(2), r.field(6), r.fieldNumber(7),
                           online::gradeAfterLogin(Config().User_Grade, r.field(3), r.field(4), r.field(5)));
    // What was typed has done its work; the next person finds the form empty.
    if (LoginWidget)
        LoginWidget->ClearFields();

    if (InfoWidget) {
        if (automatic) {
            InfoWidget->SetUserGrade(Config().UserSocial ? Config().UserNickName : Config().User_ID,
                                     Config().User_LoginSuccess, Config().User_Grade);
        } else {
            if (Session().state().m_nLoginType == 0)
                InfoWidget->SetUserGrade(Config().User_ID, Config().User_LoginSuccess, Config().User_Grade);
            else if (Session().state().m_nLoginType == 1)
                InfoWidget->SetUserGrade(Config().UserNickName, Config().User_LoginSuccess,
                                         Config().User_Grade);
        }
        InfoWidget->InitWidget(dpiRatio, toList(m_lang_config), toList(m_lang_login), m_strFont, m_nFontSize);
        InfoWidget->hide();
    }
    if (!automatic) {
        if (BgWidget2)
            BgWidget2->hide();
        if (LoginWidget)
            LoginWidget->hide();
    }
    if (Config().User_Grade == 0) {
        if (automatic)
            setEnabled(true);
        Widget_Clear(QString());
        OptLoginWidget(false);
    } else if (BgWidget3) {
        BgWidget3->hide();
    }
    TellAccountState(Config().UserNickName.isEmpty() ? Config().User_ID : Config().UserNickName);

    if (Config().LastIsCrash)
        CrashLogAtLogin(r.field(0));
    else
        OptNoticeCheck(r.field(0));
    UserLogStart(r.field(0));
    SaveConfigData();
}

void Note_MainDialog::TellAccountState(const QString& displayName)
{
    if (m_envset_dlg)
        m_envset_dlg->Set_UserInfo_WithAutosize(displayName);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(5, QStringLiteral("BtnEnv"));
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChanged(5, QStringLiteral("BtnEnv"));
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChanged(5, QStringLiteral("BtnEnv"));
}

void Note_MainDialog::AutoLoginTimedOut()
{
    if (isEnabled())
        return;
    qWarning() << "StartAccountCheck | the automatic login got no answer in time";
    setEnabled(true);
    OptLoginWidget(true);
    OptRecordFileRestore();
}

void Note_MainDialog::StartAccountCheck()
{
    qDebug() << "call StartAccountCheck";
    m_settings.setAccountField(&ConfigInfo::User_Grade, 0);
    if (InfoWidget)
        InfoWidget->SetVersionText(Config().quenda_version);
    m_session.beginSession(GetMacAddress(),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    if (!Config().User_ID.isEmpty() && Config().User_LoginSuccess) {
        if (IsOnline()) {
            setEnabled(false);
            // Without an answer in time the window comes back with the form.
            if (!m_pAutoLoginGuard) {
                m_pAutoLoginGuard = new QTimer(this);
                m_pAutoLoginGuard->setSingleShot(true);
                wiring::wire(*this, m_pAutoLoginGuard, wiring::kAutoLoginGuardRows);
            }
            m_pAutoLoginGuard->start(Online().requestTimeoutMs * 2);
            OptLogin(QStringLiteral("%1;%2;%3").arg(Config().User_ID, QString(), QStringLiteral("1")), 2);
            return;
        }
        m_settings.setAccountField(&ConfigInfo::User_Grade, 2);
        const QString name = Config().UserSocial ? Config().UserNickName : Config().User_ID;
        if (InfoWidget)
            InfoWidget->SetUserGrade(name, Config().User_LoginSuccess, 2);
        UserLogStart(name);
        TellAccountState(Config().UserNickName.isEmpty() ? Config().User_ID : Config().UserNickName);
        AfterNotice();
    }
    if (InfoWidget) {
        InfoWidget->InitWidget(dpiRatio, toList(m_lang_config), toList(m_lang_login), m_strFont, m_nFontSize);
        InfoWidget->hide();
    }
    if (Config().User_ID.isEmpty() ||
        (Config().User_Grade == 0 && !Config().User_LoginSuccess && !Config().UserSocial)) {
        OptLoginWidget(true);
        if (!IsOnline())
            OfferBoardWithoutAccount();
    }
}

void Note_MainDialog::OptLoginWidget(bool bFirst)
{
    if (!LoginWidget)
        return;
    if (!property(kCentringInstalled).toBool()) {
        new LoginFormCentring(this, LoginWidget);
        setProperty(kCentringInstalled, true);
    }
    if (BgWidget3) {
        BgWidget3->show();
        BgWidget3->raise();
    }
    QPoint centre(width() / 2, height() / 2);
    if (bFirst) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (QScreen* s = screens.value(Config().Select_monitor, QGuiApplication::primaryScreen()))
            centre = QPoint(s->geometry().width() / 2, s->geometry().height() / 2);
    }
    LoginWidget->OptSetWidget(0, centre.x(), centre.y());
    // Taller than the window (200 % on a full-HD screen): its top, with the
    // close control, stays inside it.
    if (LoginWidget->y() < 0)
        LoginWidget->move(LoginWidget->x(), 0);
    LoginWidget->show();
    LoginWidget->raise();
    // Work already under way (an import from the command line) stays in
    // sight: the form waits beneath its popup.
    if (ProgressWidget2 && ProgressWidget2->isVisible()) {
        if (BgWidget2)
            BgWidget2->raise();
        ProgressWidget2->raise();
    }
    qDebug() << "m_laser_widget->isVisible() : " << PanelVisible(QStringLiteral("m_laser_widget"))
             << "windowmodedialog->isVisible() : " << PanelVisible(QStringLiteral("WindowModeDialog"));
}

void Note_MainDialog::OptLoginClose()
{
    if (!LoginWidget || !LoginWidget->isVisible())
        return;
    qDebug() << "OptLoginClose | the board goes on without an account";
    LoginWidget->hide();
    // A running import keeps its cover and the window it disabled.
    const bool busy = ProgressWidget2 && ProgressWidget2->isVisible();
    for (QWidget* cover : {static_cast<QWidget*>(BgWidget3), static_cast<QWidget*>(BgWidget2),
                           static_cast<QWidget*>(MailInputWidget)})
        if (cover && !(busy && cover == static_cast<QWidget*>(BgWidget2)))
            cover->hide();
    if (busy)
        return;
    setEnabled(true);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void Note_MainDialog::OptTabSelect(int type)
{
    if (!LoginWidget)
        return;
    LoginWidget->hide();
    if (type == 0 || type == 1)
        LoginWidget->OptSetWidget(type, width() / 2, height() / 2);
    LoginWidget->show();
    LoginWidget->raise();
}

void Note_MainDialog::OptSignupWidget()
{
    if (!LoginWidget)
        return;
    if (BgWidget2) {
        BgWidget2->show();
        BgWidget2->raise();
    }
    LoginWidget->OptSetWidget(1, width() / 2, height() / 2);
    LoginWidget->show();
    LoginWidget->raise();
}

void Note_MainDialog::OptLogoutWidget()
{
    qDebug() << "call OptLogoutWidget";
    m_settings.clearAccount();
    // On a shared computer the logout holds at once, whatever ends the run
    // next; the form keeps nothing of the account either.
    SaveConfigData();
    if (LoginWidget)
        LoginWidget->ClearFields();
    TellAccountState(QString());
    if (InfoWidget) {
        InfoWidget->SetUserGrade(QString(), 0, 0);
        InfoWidget->InitWidget(dpiRatio, toList(m_lang_config), toList(m_lang_login), m_strFont, m_nFontSize);
    }
    Widget_Clear(QString());
    OptLoginWidget(false);
    if (WindowMode().state().m_bWindowModeActive) {
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->hide();
        WindowMode().setActive(false);
        UpdateGlobalShortcutKeys();
        OptSetCursor();
        if (WindowMode().state().m_bMainMaximized)
            showMaximized();
        else
            showNormal();
        activateWindow();
    }
}
