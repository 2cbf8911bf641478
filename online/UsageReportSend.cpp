/*
 * Closes the run's usage record, builds the report from session, project, settings and recording
 * data, and posts it. send() starts the exchange and answered() ends it by closing the window a
 * second time, unless the report already counts as done.
 */
#include "online/UsageReportSend.h"

#include "mainwindow/FormController.h"
#include "online/web/OnlineSession.h"
#include "online/web/UsageReport.h"
#include "online/web/WebForm.h"
#include "online/web/WebReply.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "storage/ProjectSession.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkReply>
#include <QWidget>

UsageReportSend::UsageReportSend(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

online::WebForm UsageReportSend::form()
{
    const OnlineSessionState& s = m_parts.session->state();
    const int total =
        online::usage::totalEvents(*m_parts.projects, s.m_double_tab_cnt, [this] { return m_reads->objectsNow(); });
    return online::usage::reportForm(s, m_parts.settings->config(), total,
                                     m_parts.recording->state().m_nRecSecondsTotal);
}

void UsageReportSend::send()
{
    qDebug() << "UserLogEnd";
    // The session ends before form() reads its state, so the report is built with the end time
    // given.
    m_parts.session->endSession(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_parts.form->setUsageSaved(false);
    m_reads->post(form());
}

void UsageReportSend::answered(QNetworkReply* reply)
{
    // A null reply is treated as an empty answer and still lets the window close.
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    if (reply)
        reply->deleteLater();
    qDebug().noquote() << r.logLine("usage log");
    if (m_parts.form->state().m_bUserLogSaveDone)
        return; // the time limit already closed the window
    // Marked as saved before close(), so the closing window finds the report done.
    m_parts.form->setUsageSaved(true);
    m_parts.window->close();
}
