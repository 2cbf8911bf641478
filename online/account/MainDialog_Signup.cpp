// Sign-up, the e-mail confirmation mail and the password-reset mail.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/web/ErrorName.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>

namespace
{

online::WebReply readReply(QObject* sender)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender);
    if (!reply)
        return online::WebReply();
    reply->deleteLater();
    return online::WebReply(reply->readAll());
}

} // namespace

void Note_MainDialog::OptSignup(QString signupStr)
{
    const QStringList e = online::requests::splitSignup(signupStr);
    qDebug() << "Signup" << e.value(0) << e.value(3) << e.value(4);
    QNetworkReply* reply =
        PostWebForm(online::requests::signup(e, iUtil::GetLocaleName(Config().language)),
                    &Note_MainDialog::onGetSignupReply, &Note_MainDialog::onSignupError);
    // The form waits for this answer with its buttons off.
    if (reply && LoginWidget) {
        LoginWidget->SetBusy(true, text(LangGroup::Login, 2467));
        wiring::wire(*this, reply, wiring::kLoginReplyRows);
    }
}

void Note_MainDialog::onSignupError(QNetworkReply::NetworkError error)
{
    qDebug() << "call onSignupError | " << online::errorName(error);
}

void Note_MainDialog::onEmailCertError(QNetworkReply::NetworkError) {}
void Note_MainDialog::onFindPassError(QNetworkReply::NetworkError) {}

void Note_MainDialog::onGetSignupReply()
{
    const online::WebReply r = readReply(sender());
    qDebug().noquote() << r.logLine("signup");
    const int cx = width() / 2, cy = height() / 2;
    if (r.has("ok")) {
        const QString address = r.element(1).trimmed();
        if (LoginWidget)
            LoginWidget->OptSetWidget(0, cx, cy);
        if (NotifyWidget) {
            NotifyWidget->OptSetWidget(0, cx, cy, text(LangGroup::Login, 2446), text(LangGroup::Login, 2457),
                                       text(LangGroup::Login, 2436), address, QString());
            NotifyWidget->show();
            NotifyWidget->raise();
        }
    } else if (r.has("err")) {
        const int code = online::WebReply::toNumber(r.element(1).trimmed());
        if (LoginWidget && (code == 9 || code == 10))
            LoginWidget->SetSignupErrorMsg(text(LangGroup::Login, code == 9 ? 2455 : 2456));
    } else if (r.has("id")) {
        if (LoginWidget)
            LoginWidget->SetSignupErrorMsg(text(LangGroup::Login, 2443));
    } else if (r.has("not_cert_email") && r.elementCount() == 2) {
        const QString address = r.element(1).trimmed();
        if (LoginWidget && LoginWidget->isVisible()) {
            LoginWidget->OptLoginTab();
            if (MailInputWidget) {
                MailInputWidget->OptSetWidget(0, cx, cy, address);
                MailInputWidget->show();
                MailInputWidget->raise();
            }
            qDebug() << "onGetSignupReply | show => email cert widget";
        }
    }
}

void Note_MainDialog::OptEmailCertSend(QString strMail, int nType)
{
    qDebug() << "call OptEmailCertSend | " << nType;
    if (nType == 0) {
        PostWebForm(online::requests::emailCert(strMail), &Note_MainDialog::onGetEmailCertReply,
                    &Note_MainDialog::onEmailCertError);
    } else if (nType == 1) {
        const online::WebForm form = online::requests::findPass(strMail);
        qDebug() << "==> call OptEmailCertSend | " << nType << Online().serviceUrl(form.path()).toString();
        PostWebForm(form, &Note_MainDialog::onGetFindPassReply, &Note_MainDialog::onFindPassError);
    }
}

void Note_MainDialog::onGetEmailCertReply()
{
    const online::WebReply r = readReply(sender());
    qDebug().noquote() << r.logLine("mail check");
    const int cx = width() / 2, cy = height() / 2;
    if (r.has("ok")) {
        if (MailInputWidget)
            MailInputWidget->hide();
        if (LoginWidget)
            LoginWidget->OptSetWidget(0, cx, cy);
        if (NotifyWidget) {
            NotifyWidget->OptSetWidget(0, cx, cy, text(LangGroup::Login, 2446), text(LangGroup::Login, 2457),
                                       text(LangGroup::Login, 2436), r.element(1), QString());
            NotifyWidget->show();
            NotifyWidget->raise();
        }
    } else if (r.has("error") || r.has("err")) {
        const int code = r.elementNumber(1);
        if ((code == 2 || code == 3) && MailInputWidget) {
            const QString mail = MailInputWidget->GetMailText();
            qDebug() << "onGetEmailCertReply | err 2 or 3 | email not certify | ";
            PostWebForm(online::requests::emailCertAgain(mail), &Note_MainDialog::onGetEmailCertReply2,
                        &Note_MainDialog::onEmailCertError);
        }
    }
}

void Note_MainDialog::onGetEmailCertReply2()
{
    const online::WebReply r = readReply(sender());
    qDebug().noquote() << r.logLine("mail check (login)");
    if (!r.has("ok"))
        return;
    const int cx = width() / 2, cy = height() / 2;
    if (MailInputWidget)
        MailInputWidget->hide();
    if (LoginWidget)
        LoginWidget->OptSetWidget(0, cx, cy);
    if (NotifyWidget) {
        NotifyWidget->OptSetWidget(0, cx, cy, text(LangGroup::Login, 2446), text(LangGroup::Login, 2457),
                                   text(LangGroup::Login, 2436), r.element(1), QString());
        NotifyWidget->show();
        NotifyWidget->raise();
    }
}

void Note_MainDialog::onGetFindPassReply()
{
    const online::WebReply r = readReply(sender());
    qDebug().noquote() << r.logLine("password reset");
    const int cx = width() / 2, cy = height() / 2;
    if (r.has("ok")) {
        if (MailInputWidget)
            MailInputWidget->hide();
        if (LoginWidget)
            LoginWidget->OptSetWidget(0, cx, cy);
        qDebug() << "onGetFindPassReply | AAA";
        if (NotifyWidget) {
            NotifyWidget->OptSetWidget(5, cx, cy, text(LangGroup::Login, 2458), text(LangGroup::Login, 2459),
                                       r.element(1), QString(), QString());
            NotifyWidget->show();
            NotifyWidget->raise();
        }
    } else if (r.has("error") || r.has("err")) {
        const int code = r.elementNumber(1);
        if (!MailInputWidget)
            return;
        if (code == 1 || code == 2) {
            MailInputWidget->ShowFindPassErrorMsg();
        } else if (code == 3) {
            const QString mail = MailInputWidget->GetMailText();
            qDebug() << "pass window - hide | cert-email show";
            MailInputWidget->hide();
            MailInputWidget->OptSetWidget(0, cx, cy, mail);
            MailInputWidget->show();
            MailInputWidget->raise();
        }
    }
}

void Note_MainDialog::OptFindPassWidget()
{
    qDebug() << "call OptFindPassWidget()";
    if (!MailInputWidget)
        return;
    MailInputWidget->OptSetWidget(1, width() / 2, height() / 2, QString());
    MailInputWidget->show();
    MailInputWidget->raise();
}

void Note_MainDialog::OptMailInputClose()
{
    if (MailInputWidget)
        MailInputWidget->hide();
}

void Note_MainDialog::OptNotifyClose()
{
    if (BgWidget2)
        BgWidget2->hide();
    if (NotifyWidget)
        NotifyWidget->hide();
}
