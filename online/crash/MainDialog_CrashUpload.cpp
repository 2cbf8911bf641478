// After a crashed run, the first login with an e-mail address hands the kept
// dumps and log copies to the web service and offers the project back.

#include "mainwindow/Note_MainDialog.h"

#include "core/log/Log.h"
#include "online/web/CrashFiles.h"
#include "online/web/ErrorName.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "platform/crash/CrashHandler.h"

#include <QDebug>
#include <QDir>
#include <QHttpMultiPart>
#include <QMessageBox>

namespace
{

QString backupFolder(const QString& logFolder)
{
    return QStringLiteral("%1/%2").arg(QDir::cleanPath(logFolder), QLatin1String(crash::kBackupFolderName));
}

} // namespace

void Note_MainDialog::CrashLogAtLogin(const QString& userId)
{
    const QString folder = backupFolder(vlog::logFolderPath());
    // A service that keeps refusing them must not make the folder grow.
    const QStringList files = online::keepNewestCrashFiles(folder);
    if (files.isEmpty()) {
        qDebug() << "Crash Log Delete =>" << QDir(folder).removeRecursively();
        AskProjectRecovery();
        OptNoticeCheck(Config().User_ID);
        return;
    }
    m_crashLogFiles.clear();
    QNetworkReply* reply = PostWebForm(online::requests::crashLog(userId, files),
                                       &Note_MainDialog::onGetCrashLogUploadReply,
                                       &Note_MainDialog::onCrashLogUploadError);
    if (!reply) {
        AskProjectRecovery();
        OptNoticeCheck(Config().User_ID);
        return;
    }
    for (QFile* f : reply->findChildren<QFile*>())
        m_crashLogFiles.append(f);
}

void Note_MainDialog::onCrashLogUploadError(QNetworkReply::NetworkError error)
{
    qDebug() << "networkError : " << online::errorName(error);
}

void Note_MainDialog::CrashLogUploadProgress(qlonglong current, qlonglong total)
{
    qDebug() << "current : " << current << "-- total :" << total;
}

void Note_MainDialog::onGetCrashLogUploadReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    qDebug().noquote() << r.logLine("crash log upload");
    for (const QPointer<QFile>& f : m_crashLogFiles)
        if (f && f->isOpen())
            f->close();
    m_crashLogFiles.clear();
    if (reply)
        reply->deleteLater();
    if (r.has("ok"))
        qDebug() << "Crash LogFile Delete =>" << QDir(backupFolder(vlog::logFolderPath())).removeRecursively();
    qDebug() << Config().LastQDKName;
    qDebug() << m_project.projName();
    AskProjectRecovery();
    OptNoticeCheck(Config().User_ID);
}

void Note_MainDialog::AskProjectRecovery()
{
    QString current = m_project.projName();
    current.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_project.setProjName(current);
    // Nothing was open when the program ended: there is nothing to offer.
    if (Config().LastQDKName.isEmpty() || Config().LastQDKName == current)
        return;
    const auto answer = QMessageBox::question(this, text(LangGroup::Common, 1), text(LangGroup::Messages, 188),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    InitNewBoardNote(1);
    Board().clearNotes();
    OpenFileInThread(Config().LastQDKName);
}
