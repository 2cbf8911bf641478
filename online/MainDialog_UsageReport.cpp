// The usage report sent when the window closes: the run's member, times,
// counters and a few settings.

#include "mainwindow/Note_MainDialog.h"

#include "online/UsageReportSend.h"
#include "online/web/WebForm.h"

#include <QDebug>

void Note_MainDialog::UserLogStart(const QString& userId)
{
    qDebug() << "UserLogStart : " << userId;
    m_session.setUser(userId);
}

void Note_MainDialog::UserLogEnd()
{
    m_usageReport->send();
}

void Note_MainDialog::SetLogFunction(online::WebForm& form)
{
    form = m_usageReport->form();
}

void Note_MainDialog::onGetUserLogReply()
{
    m_usageReport->answered(qobject_cast<QNetworkReply*>(sender()));
}
