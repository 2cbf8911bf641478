// Social login: the browser opens the maker's page with a fresh token, and
// the web service is asked every 3 s whether a login with it came through.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "online/account/Note_LoginWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "online/web/SocialToken.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QDesktopServices>
#include <QTimer>

namespace
{

constexpr int kSocialPollMs = 3000;
// Login text shown when the browser's login never came through.
constexpr int kSocialTimeoutText = 2465;

void stopPoll(QTimer*& timer)
{
    if (!timer)
        return;
    timer->stop();
    delete timer;
    timer = nullptr;
}

} // namespace

void Note_MainDialog::OptSocialLogin(int type)
{
    stopPoll(m_pSocialLoginTimer);
    m_session.newSocialToken(online::makeSocialToken());
    const QUrl page = Online().socialUrl(QStringLiteral("/quenda/social.php?") +
                                         online::requests::socialPageQuery(Session().state().m_strSocialToken, type, m_strLoadLanguage));
    qDebug() << "OptSocialLogin |" << online::requests::withoutToken(page);
    QDesktopServices::openUrl(page);
    m_pSocialLoginTimer = new QTimer(this);
    wiring::wire(*this, m_pSocialLoginTimer, wiring::kSocialPollRows);
    m_pSocialLoginTimer->start(kSocialPollMs);
    m_socialLoginClock.start();
}

void Note_MainDialog::SocialLoginCheck()
{
    // A login that never came through must not be asked after for ever.
    if (m_socialLoginClock.isValid() && m_socialLoginClock.elapsed() >= Online().socialLoginTimeoutMs) {
        qWarning() << "SocialLoginCheck | no login came through in time; the poll stops";
        stopPoll(m_pSocialLoginTimer);
        if (LoginWidget)
            LoginWidget->SetLoginErrorMsg(text(LangGroup::Login, kSocialTimeoutText));
        return;
    }
    QNetworkReply* reply = PostWebForm(
        online::requests::socialCheck(Session().state().m_strSocialToken, GetMacAddress(), Config().quenda_version),
        &Note_MainDialog::onGetSocialLoginReply, &Note_MainDialog::onSocialLoginError);
    // The reply answers for this token only; a later poll may use another.
    if (reply)
        reply->setProperty("socialToken", Session().state().m_strSocialToken);
}

void Note_MainDialog::onSocialLoginError(QNetworkReply::NetworkError) {}

void Note_MainDialog::InitialLoginCheck()
{
    qDebug() << "close qwebenginewidget~~~";
    stopPoll(m_pSocialLoginTimer);
}

void Note_MainDialog::onGetSocialLoginReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const online::WebReply r(reply->readAll());
    const QString token = reply->property("socialToken").toString();
    reply->deleteLater();
    qDebug().noquote() << r.logLine("social login");
    if (!r.has("ok")) {
        if (r.has("return"))
            qDebug() << "no social login return~";
        return;
    }
    // Once answered the poll is over: a late or second "ok", or one for an
    // older token, logs nobody in again.
    if (!m_pSocialLoginTimer || token != Session().state().m_strSocialToken) {
        qDebug() << "onGetSocialLoginReply | answer after the poll ended, ignored";
        return;
    }
    stopPoll(m_pSocialLoginTimer);
    m_settings.setSocialSignedIn(r.field(0), r.field(2), r.fieldNumber(6),
                                 online::gradeAfterLogin(Config().User_Grade, r.field(3), r.field(4), r.field(5)));
    if (BgWidget2)
        BgWidget2->hide();
    if (LoginWidget)
        LoginWidget->hide();
    if (InfoWidget) {
        InfoWidget->hide();
        InfoWidget->SetUserGrade(Config().UserNickName, Config().User_LoginSuccess, Config().User_Grade);
        InfoWidget->InitWidget(dpiRatio, QStringList(m_lang_config.begin(), m_lang_config.end()),
                               QStringList(m_lang_login.begin(), m_lang_login.end()), m_strFont, m_nFontSize);
    }
    if (Config().User_Grade == 0) {
        Widget_Clear(QString());
        OptLoginWidget(false);
    } else if (BgWidget3) {
        BgWidget3->hide();
    }
    TellAccountState(Config().UserNickName.isEmpty() ? Config().User_ID : Config().UserNickName);
    OptNoticeCheck(r.field(0));
    UserLogStart(r.field(0));
    SaveConfigData();
}
