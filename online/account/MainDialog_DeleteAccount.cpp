// Deleting the account at the web service, after a confirmation: the account
// flow asks, sends and takes the answer.

#include "mainwindow/Note_MainDialog.h"

#include "online/account/AccountFlow.h"
#include "online/web/ErrorName.h"

#include <QDebug>

void Note_MainDialog::Slot_Delete_Account()
{
    m_account->askDeletion();
}

void Note_MainDialog::onDeleteAccountReplayError(QNetworkReply::NetworkError error)
{
    qDebug() << "call onDeleteAccountReplayError | " << online::errorName(error);
}

void Note_MainDialog::onDeleteAccountReplay()
{
    m_account->deletionAnswered(qobject_cast<QNetworkReply*>(sender()));
}
