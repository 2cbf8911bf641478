// Social login: the browser opens the maker's page with a fresh token, and
// the web service is asked every 3 s whether a login with it came through.
// The checks go out from here; the account flow keeps the poll.

#include "mainwindow/Note_MainDialog.h"

#include "online/account/AccountFlow.h"

#include <QDebug>

void Note_MainDialog::OptSocialLogin(int type)
{
    m_account->startSocial(type);
}

void Note_MainDialog::SocialLoginCheck()
{
    m_account->checkSocial();
}

void Note_MainDialog::onSocialLoginError(QNetworkReply::NetworkError) {}

void Note_MainDialog::InitialLoginCheck()
{
    qDebug() << "close qwebenginewidget~~~";
    m_account->stopSocialPoll();
}

void Note_MainDialog::onGetSocialLoginReply()
{
    m_account->socialAnswered(qobject_cast<QNetworkReply*>(sender()));
}

bool Note_MainDialog::SocialLoginPolling() const
{
    return m_account->socialPolling();
}
