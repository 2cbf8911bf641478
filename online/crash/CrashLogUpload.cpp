/*
 * Sends the kept crash files to the service, clears their folder once they are taken, and then
 * asks about the last project. start() posts and answered() finishes; when there is nothing to
 * post or posting fails, start() finishes by itself. Each of these ways ends in
 * recoveryThenNotice, so the notice check is announced once per run. m_files links the two steps
 * by remembering the open files of the upload.
 */
#include "online/crash/CrashLogUpload.h"

#include "core/language/LanguageTexts.h"
#include "core/log/Log.h"
#include "online/web/CrashFiles.h"
#include "online/web/WebForm.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "platform/crash/CrashHandler.h"
#include "settings/SettingsController.h"
#include "storage/ProjectSession.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QNetworkReply>

namespace
{

QString backupFolder(const QString& logFolder)
{
    return QStringLiteral("%1/%2").arg(QDir::cleanPath(logFolder), QLatin1String(crash::kBackupFolderName));
}

} // namespace

CrashLogUpload::CrashLogUpload(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

// The question is modal, so the notice check waits for the user's answer. The id comes from the
// settings, not from start().
void CrashLogUpload::recoveryThenNotice()
{
    askProjectRecovery();
    emit noticeCheckDue(m_parts.settings->config().User_ID);
}

void CrashLogUpload::start(const QString& userId)
{
    const QString folder = backupFolder(vlog::logFolderPath());
    // A service that keeps refusing them must not make the folder grow.
    const QStringList files = online::keepNewestCrashFiles(folder);
    if (files.isEmpty()) {
        qDebug() << "Crash Log Delete =>" << QDir(folder).removeRecursively();
        recoveryThenNotice();
        return;
    }
    m_files.clear();
    QNetworkReply* reply = m_reads->post(online::requests::crashLog(userId, files));
    // Without a reply no answer will arrive, so the follow-up has to happen here. The files stay
    // on disk.
    if (!reply) {
        recoveryThenNotice();
        return;
    }
    // The files hang below the reply as child objects; QPointer turns null if one is deleted
    // before the answer.
    for (QFile* f : reply->findChildren<QFile*>())
        m_files.append(f);
}

void CrashLogUpload::answered(QNetworkReply* reply)
{
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    qDebug().noquote() << r.logLine("crash log upload");
    // Closed before the folder is removed, since Windows does not delete open files and
    // deleteLater frees the reply only later.
    for (const QPointer<QFile>& f : m_files)
        if (f && f->isOpen())
            f->close();
    m_files.clear();
    if (reply)
        reply->deleteLater();
    // Any answer without "ok" keeps the folder.
    if (r.has("ok"))
        qDebug() << "Crash LogFile Delete =>" << QDir(backupFolder(vlog::logFolderPath())).removeRecursively();
    qDebug() << m_parts.settings->config().LastQDKName;
    qDebug() << m_parts.project->projName();
    recoveryThenNotice();
}

void CrashLogUpload::askProjectRecovery()
{
    ProjectSession& project = *m_parts.project;
    QString current = project.projName();
    // The paths are compared as text, so separators are made uniform first.
    current.replace(QLatin1Char('\\'), QLatin1Char('/'));
    project.setProjName(current);
    const QString last = m_parts.settings->config().LastQDKName;
    // Nothing was open when the program ended: there is nothing to offer.
    if (last.isEmpty() || last == current)
        return;
    const auto answer = QMessageBox::question(m_parts.window, m_parts.texts->text(LangGroup::Common, 1),
                                              m_parts.texts->text(LangGroup::Messages, 188),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    emit projectReopenAsked(last);
}
