// After a crashed run: the answers to the crash logs' upload reach the
// crash log upload, which sends them and offers the project back.

#include "mainwindow/Note_MainDialog.h"

#include "online/crash/CrashLogUpload.h"
#include "online/web/ErrorName.h"

#include <QDebug>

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
    m_crashLogs->answered(qobject_cast<QNetworkReply*>(sender()));
}
