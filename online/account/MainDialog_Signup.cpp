// Sign-up, the e-mail confirmation mail and the password-reset mail: the
// requests go out here, the account forms show the answers.

#include "mainwindow/Note_MainDialog.h"

#include "online/account/AccountForms.h"
#include "online/web/ErrorName.h"
#include "online/web/WebReply.h"

#include <QDebug>

void Note_MainDialog::OptSignup(QString signupStr)
{
    m_accountForms->signup(signupStr);
}

// Only logs; what the user sees is decided in signupAnswered, from the reply that onGetSignupReply
// takes.
void Note_MainDialog::onSignupError(QNetworkReply::NetworkError error)
{
    qDebug() << "call onSignupError | " << online::errorName(error);
}

void Note_MainDialog::onEmailCertError(QNetworkReply::NetworkError) {}
void Note_MainDialog::onFindPassError(QNetworkReply::NetworkError) {}

// sender() names the reply only while a signal is being delivered, so this slot has to be reached
// through a connection and not called directly. The other reply slots here depend on the same
// thing.
void Note_MainDialog::onGetSignupReply()
{
    m_accountForms->signupAnswered(online::takeReply(sender()));
}

// nType 0 asks for the confirmation mail, 1 for the password-reset mail.
void Note_MainDialog::OptEmailCertSend(QString strMail, int nType)
{
    m_accountForms->sendMail(strMail, nType);
}

void Note_MainDialog::onGetEmailCertReply()
{
    m_accountForms->mailCheckAnswered(online::takeReply(sender()));
}

// Kept apart from onGetEmailCertReply because a mail asked for again, for an address not yet
// confirmed, has its answer handled differently.
void Note_MainDialog::onGetEmailCertReply2()
{
    m_accountForms->mailCheckAgainAnswered(online::takeReply(sender()));
}

void Note_MainDialog::onGetFindPassReply()
{
    m_accountForms->passwordResetAnswered(online::takeReply(sender()));
}

void Note_MainDialog::OptFindPassWidget()
{
    m_accountForms->openPasswordReset();
}

void Note_MainDialog::OptMailInputClose()
{
    m_accountForms->closeMailInput();
}

void Note_MainDialog::OptNotifyClose()
{
    m_accountForms->closeNotice();
}
