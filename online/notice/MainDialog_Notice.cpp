// The start notice: the check after a login goes out here; the notice flow
// shows the notice and takes the step that follows either way.

#include "mainwindow/Note_MainDialog.h"

#include "online/notice/NoticeFlow.h"
#include "online/web/ErrorName.h"
#include "online/web/WebReply.h"

#include <QDebug>

void Note_MainDialog::OptNoticeCheck(const QString& userId)
{
    m_notice->check(userId);
}

void Note_MainDialog::onNoticeCheckError(QNetworkReply::NetworkError error)
{
    qDebug() << "onNoticeCheckError : " << online::errorName(error);
    m_notice->checkFailed();
}

void Note_MainDialog::onGetNoticeCheckReply()
{
    if (qobject_cast<QNetworkReply*>(sender()))
        m_notice->checkAnswered(online::takeReply(sender()));
}

void Note_MainDialog::OptNoticeShow()
{
    m_notice->show();
}

void Note_MainDialog::NoticeClose()
{
    m_notice->close();
}
