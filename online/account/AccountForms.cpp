/*
 * Carries sign-up, mail check and password reset between the login panels and the service. The
 * sending methods post their forms through m_reads; the answering ones read the parsed reply and
 * choose which panel is shown next. No address is stored here between the steps: it comes out of
 * the reply or is read back from the mail panel. A panel pointer may be null, and the step that
 * needs it is then skipped.
 */
#include "online/account/AccountForms.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/web/WebForm.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "settings/SettingsController.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QWidget>

AccountForms::AccountForms(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

QString AccountForms::text(int key) const
{
    return m_parts.texts->text(LangGroup::Login, key);
}

// Half the width in the window's own coordinates, rounded down (1281 gives 640), and read anew on
// each call so that a resized window is followed.
int AccountForms::centreX() const
{
    return m_parts.window->width() / 2;
}

int AccountForms::centreY() const
{
    return m_parts.window->height() / 2;
}

void AccountForms::signup(const QString& signupStr)
{
    QNetworkReply* reply =
        m_reads->postSignup(online::requests::signup(online::requests::splitSignup(signupStr),
                                                     iUtil::GetLocaleName(m_parts.settings->config().language)));
    // The reply is tested first, so a null one never leaves the login form busy with no answer to
    // end it.
    if (reply && waitForSignup())
        emit formAwaited(reply);
}

// Type 0 asks for the mail check, 1 for the password reset; any other value sends nothing. Unlike
// signup(), this neither sets a form busy nor emits formAwaited.
void AccountForms::sendMail(const QString& address, int type)
{
    if (type == 0)
        m_reads->postMailCheck(online::requests::emailCert(address));
    else if (type == 1)
        m_reads->postPasswordReset(online::requests::findPass(address));
}

bool AccountForms::waitForSignup()
{
    Note_LoginWidget* login = *m_parts.login;
    if (!login)
        return false;
    login->SetBusy(true, text(2467));
    return true;
}

// The mail went to the address: the login tab, and the notice that says so.
void AccountForms::showSent(const QString& address)
{
    if (Note_LoginWidget* login = *m_parts.login)
        login->OptSetWidget(0, centreX(), centreY());
    // Raised after the login form has been set, so that the notice lies on top of it.
    if (Note_NotifyWidget* notify = *m_parts.notify) {
        notify->OptSetWidget(0, centreX(), centreY(), text(2446), text(2457), text(2436), address, QString());
        notify->show();
        notify->raise();
    }
}

// The first key that matches decides. With "err", code 9 shows text 2455 and code 10 text 2456;
// other codes leave the form without a message.
void AccountForms::signupAnswered(const online::WebReply& r)
{
    qDebug().noquote() << r.logLine("signup");
    // The holder itself is kept, not just the panel's pointer, because isShown() is asked of it
    // below.
    LazyPanel<Note_LoginWidget>& login = *m_parts.login;
    if (r.has("ok")) {
        showSent(r.element(1).trimmed());
    } else if (r.has("err")) {
        const int code = online::WebReply::toNumber(r.element(1).trimmed());
        if (login && (code == 9 || code == 10))
            login->SetSignupErrorMsg(text(code == 9 ? 2455 : 2456));
    } else if (r.has("id")) {
        if (login)
            login->SetSignupErrorMsg(text(2443));
    } else if (r.has("not_cert_email") && r.elementCount() == 2) {
        // The element count was checked because the address is the second element. If the login
        // form is no longer shown, the answer opens nothing.
        const QString address = r.element(1).trimmed();
        if (login.isShown()) {
            login->OptLoginTab();
            if (Note_MailInputWidget* mail = *m_parts.mail) {
                mail->OptSetWidget(0, centreX(), centreY(), address);
                mail->show();
                mail->raise();
            }
            qDebug() << "onGetSignupReply | show => email cert widget";
        }
    }
}

void AccountForms::mailCheckAnswered(const online::WebReply& r)
{
    qDebug().noquote() << r.logLine("mail check");
    if (r.has("ok")) {
        if (Note_MailInputWidget* mail = *m_parts.mail)
            mail->hide();
        showSent(r.element(1));
    } else if (r.has("error") || r.has("err")) {
        // Only codes 2 and 3 lead to another check, with the address still in the mail panel; any
        // other code leaves that panel as it is.
        const int code = r.elementNumber(1);
        if (code != 2 && code != 3)
            return;
        if (Note_MailInputWidget* mail = *m_parts.mail) {
            qDebug() << "onGetEmailCertReply | err 2 or 3 | email not certify | ";
            emit mailCheckAgainAsked(mail->GetMailText());
        }
    }
}

// Anything but "ok" is only logged, so a failed repeat does not set off a further one.
void AccountForms::mailCheckAgainAnswered(const online::WebReply& r)
{
    qDebug().noquote() << r.logLine("mail check (login)");
    if (!r.has("ok"))
        return;
    if (Note_MailInputWidget* mail = *m_parts.mail)
        mail->hide();
    showSent(r.element(1));
}

void AccountForms::passwordResetAnswered(const online::WebReply& r)
{
    qDebug().noquote() << r.logLine("password reset");
    if (r.has("ok")) {
        if (Note_MailInputWidget* mail = *m_parts.mail)
            mail->hide();
        if (Note_LoginWidget* login = *m_parts.login)
            login->OptSetWidget(0, centreX(), centreY());
        qDebug() << "onGetFindPassReply | AAA";
        if (Note_NotifyWidget* notify = *m_parts.notify) {
            notify->OptSetWidget(5, centreX(), centreY(), text(2458), text(2459), r.element(1), QString(), QString());
            notify->show();
            notify->raise();
        }
    } else if (r.has("error") || r.has("err")) {
        const int code = r.elementNumber(1);
        Note_MailInputWidget* mail = *m_parts.mail;
        if (!mail)
            return;
        // Codes 1 and 2 show an error in the open panel. Code 3 turns the same panel from the
        // password reset (mode 1) into the mail check (mode 0).
        if (code == 1 || code == 2) {
            mail->ShowFindPassErrorMsg();
        } else if (code == 3) {
            // Read before the panel is set up again, so the typed address carries over into the
            // mail check.
            const QString address = mail->GetMailText();
            qDebug() << "pass window - hide | cert-email show";
            mail->hide();
            mail->OptSetWidget(0, centreX(), centreY(), address);
            mail->show();
            mail->raise();
        }
    }
}

void AccountForms::openPasswordReset()
{
    qDebug() << "call OptFindPassWidget()";
    Note_MailInputWidget* mail = *m_parts.mail;
    if (!mail)
        return;
    mail->OptSetWidget(1, centreX(), centreY(), QString());
    mail->show();
    mail->raise();
}

void AccountForms::closeMailInput()
{
    if (Note_MailInputWidget* mail = *m_parts.mail)
        mail->hide();
}

// Cover and notice are tested separately, so a missing one does not keep the other on screen.
void AccountForms::closeNotice()
{
    if (Note_BgWidget2* cover = *m_parts.cover)
        cover->hide();
    if (Note_NotifyWidget* notify = *m_parts.notify)
        notify->hide();
}
