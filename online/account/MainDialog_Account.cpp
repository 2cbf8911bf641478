// The account: login with e-mail and password, the automatic login at
// start-up, logout, and the slots that bring up the login form. The login
// goes out from here; the account flow shows every step.

#include "mainwindow/Note_MainDialog.h"

#include "online/account/AccountFlow.h"

#include <QDebug>

void Note_MainDialog::OptLogin(QString loginStr, int type)
{
    m_account->login(loginStr, type);
}

void Note_MainDialog::onLoginError(QNetworkReply::NetworkError error)
{
    // The reply slot follows with an empty body and makes the offer.
    qWarning() << "onLoginError |" << error;
}

void Note_MainDialog::onGetLoginReply()
{
    m_account->loginAnswered(qobject_cast<QNetworkReply*>(sender()));
}

void Note_MainDialog::StartAccountCheck()
{
    m_account->startCheck();
}

void Note_MainDialog::OptLoginWidget(bool bFirst)
{
    m_account->showForm(bFirst);
}

void Note_MainDialog::OptLoginClose()
{
    m_account->closeForm();
}

void Note_MainDialog::OptTabSelect(int type)
{
    m_account->selectTab(type);
}

void Note_MainDialog::OptSignupWidget()
{
    m_account->showSignup();
}

void Note_MainDialog::OptLogoutWidget()
{
    m_account->logout();
}
