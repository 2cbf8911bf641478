// The usage report sent when the window closes: the run's member, times,
// counters and a few settings.

#include "mainwindow/Note_MainDialog.h"

#include "online/web/WebReply.h"
#include "online/web/UsageReport.h"

#include <QDateTime>
#include <QDebug>

namespace
{

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

void Note_MainDialog::UserLogStart(const QString& userId)
{
    qDebug() << "UserLogStart : " << userId;
    m_session.setUser(userId);
}

void Note_MainDialog::UserLogEnd()
{
    qDebug() << "UserLogEnd";
    m_session.endSession(now());
    m_form.setUsageSaved(false);
    online::WebForm form;
    SetLogFunction(form);
    PostWebForm(form, &Note_MainDialog::onGetUserLogReply);
}

int Note_MainDialog::UsageTotalEvent()
{
    return online::usage::totalEvents(m_projUsage, Session().state().m_double_tab_cnt,
                                      [this] { return GetTotalObjectCount(); });
}

void Note_MainDialog::SetLogFunction(online::WebForm& form)
{
    form = online::usage::reportForm(Session().state(), Config(), UsageTotalEvent(), Rec().m_nRecSecondsTotal);
}

void Note_MainDialog::onGetUserLogReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    if (reply)
        reply->deleteLater();
    qDebug().noquote() << r.logLine("usage log");
    if (Form().state().m_bUserLogSaveDone)
        return; // the time limit already closed the window
    m_form.setUsageSaved(true);
    close();
}
