// The main window's side of the content server: login and logout from the
// login panel, one upload at a time from the details panel, its progress,
// and the end of an upload however it ends.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"

#include "online/input/Note_InputWidget.h"
#include "online/upload/ContentServerClient.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/progress/ProgressLayout.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

using online::upload::ContentServerClient;

namespace
{

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

void Note_MainDialog::OptIStreamLogin(QString strID, QString strPW)
{
    if (strID == QLatin1String("logout") && strPW == QLatin1String("logout")) {
        if (m_pContentServer)
            m_pContentServer->logout();
        if (ContentsUploadWidget) {
            ContentsUploadWidget->SetLoginID(QString());
            ContentsUploadWidget->SetInfoBtnEnabled(false);
        }
        if (ContentsUploadInfoWidget)
            ContentsUploadInfoWidget->ResetUploadInfo();
        return;
    }
    if (!m_pContentServer) {
        m_pContentServer = new ContentServerClient(this);
        wiring::wire(*this, m_pContentServer, wiring::kContentServerRows);
    }
    m_nUploadTotal = 0;
    m_nUploadSent = 0;
    m_strIStreamID = strID;
    const QString host = ContentsUploadSetWidget ? ContentsUploadSetWidget->GetServer() : Config().Server;
    const int port =
        (ContentsUploadSetWidget ? ContentsUploadSetWidget->GetPort() : Config().Port).toInt();
    qDebug() << "clickLogin() : "
             << "server = " << host << "m_Port = " << port;
    if (strID.size() + 1 + strPW.size() > online::upload::kTextUnits) {
        QMessageBox::warning(this, QStringLiteral("Login Failure"),
                             QStringLiteral("ID or password too long"));
        return;
    }
    ContentServerClient::Options options;
    options.tls = Online().contentServerTls;
    options.ssl = Online().sslConfiguration();
    options.connectTimeoutMs = Online().contentServerConnectTimeoutMs;
    options.answerTimeoutMs = Online().contentServerAnswerTimeoutMs;
    static bool plainTold = false;
    if (!options.tls && !plainTold) {
        plainTold = true;
        qWarning() << "content server | the connection is not encrypted: the password goes as plain text"
                   << "(ContentServerTls=1 in Online.ini turns TLS on)";
    }
    // The window keeps no password; the client drops it once the login is out.
    m_pContentServer->login(host, quint16(qBound(0, port, 65535)), strID, strPW, options);
}

void Note_MainDialog::onConnected()
{
    qDebug() << "onConnected | login packet sent for" << m_strIStreamID;
}

void Note_MainDialog::onIStreamConnectFailed()
{
    const QString host = ContentsUploadSetWidget ? ContentsUploadSetWidget->GetServer() : Config().Server;
    QMessageBox::information(this, QStringLiteral("Information"),
                             QStringLiteral("Fail to Connect Server [%1]").arg(host));
}

void Note_MainDialog::onIStreamLoginAccepted(const QString& text)
{
    qDebug() << "content server login accepted | reply of" << text.size() << "characters";
    if (ContentsUploadWidget) {
        ContentsUploadWidget->SetLoginID(m_strIStreamID);
        ContentsUploadWidget->SetInfoBtnEnabled(true);
    }
    if (ContentsUploadLoginWidget)
        ContentsUploadLoginWidget->SetLoginState(true);
}

void Note_MainDialog::onIStreamLoginRefused()
{
    qDebug() << "Login Failure";
    QMessageBox::warning(this, QStringLiteral("Login Failure"), QStringLiteral("login failure"));
}

void Note_MainDialog::onIStreamCategories(const QString& text)
{
    qDebug() << "pcCategory" << text;
    if (InputWidget)
        InputWidget->insertCategory(text);
}

namespace
{

// Every ending of an upload says that the file that was sent is as it was.
const char kFileKept[] = "The file on this computer has not been changed.";

QString serverName(const Note_ContentsUploadSetWidget* set, const QString& configured)
{
    return set ? set->GetServer() : configured;
}

} // namespace

void Note_MainDialog::onIStreamLost()
{
    EndIStreamConnection(QStringLiteral("Transfer Error"), QStringLiteral("fail to file transfer"));
}

void Note_MainDialog::onIStreamStalled()
{
    const int seconds = (Online().contentServerAnswerTimeoutMs + 999) / 1000;
    EndIStreamConnection(
        QStringLiteral("Transfer Error"),
        // The seconds keep their unit on their line.
        QStringLiteral("The content server %1 stopped answering: nothing came back for %2\u00a0s, so the "
                       "upload was stopped. %3")
            .arg(serverName(ContentsUploadSetWidget, Config().Server))
            .arg(seconds)
            .arg(QLatin1String(kFileKept)));
}

void Note_MainDialog::EndIStreamConnection(const QString& title, const QString& message)
{
    qWarning() << "content server connection lost";
    if (ContentsUploadWidget) {
        ContentsUploadWidget->SetLoginID(QString());
        ContentsUploadWidget->SetInfoBtnEnabled(false);
    }
    if (ContentsUploadLoginWidget)
        ContentsUploadLoginWidget->SetLoginState(false);
    if (m_bUploading)
        FailUpload(title, message);
}

void Note_MainDialog::OptIStreamFileSelect()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open File"),
                                                      iUtil::FileDialogStart(Config().Path),
                                                      QStringLiteral("QDC files (*.qdc)"));
    if (!path.isEmpty() && ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->SetContentsFile(path);
}

void Note_MainDialog::OptIStreamUpload(QString file, QString category, QString title, QString description)
{
    if (file.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("File Select Error"), QStringLiteral("not select file"));
        return;
    }
    if (m_bUploading) {
        qWarning() << "OptIStreamUpload | an upload is already running";
        return;
    }
    // Refused before anything goes out: what the records cannot carry.
    const QString info = fileNameOf(file) + QLatin1Char(';') + category + QLatin1Char(';') + title +
                         QLatin1Char(';') + description;
    if (info.size() > online::upload::kTextUnits) {
        QMessageBox::warning(this, QStringLiteral("Upload Error"),
                             QStringLiteral("title and description are too long"));
        if (ContentsUploadInfoWidget)
            ContentsUploadInfoWidget->OptSubmitEnableCheck();
        return;
    }
    if (QFileInfo(file).size() > ContentServerClient::kMaxFileSize) {
        QMessageBox::warning(this, QStringLiteral("File Size Error"),
                             QStringLiteral("files of 2 GB or more cannot be uploaded"));
        if (ContentsUploadInfoWidget)
            ContentsUploadInfoWidget->OptSubmitEnableCheck();
        return;
    }
    m_bUploading = true;
    const int seq = ++m_nUploadSeq;
    // The upload's popup has a cancel, so it is a window of its own. Its
    // title says what it waits for: the recording's own title would tell of
    // contents being made.
    OptProgressWidget(text(LangGroup::Upload, 2212), rect(), ProgressLayout::kOwnWindowWithCancel);
    QTimer::singleShot(300, this, [this, seq, file, category, title, description] {
        if (seq == m_nUploadSeq && m_bUploading)
            checkingServer(file, category, title, description);
    });
}

void Note_MainDialog::checkingServer(QString file, QString category, QString title, QString description)
{
    emit Signal_ProgressWidgetStatusWin(QStringLiteral("Checking Server..."), 0, 100);
    m_strUploadFile = file;
    m_strUploadCategory = category;
    m_strUploadTitle = title;
    m_strUploadDescript = description;
    const QString info = fileNameOf(file) + QLatin1Char(';') + category + QLatin1Char(';') + title +
                         QLatin1Char(';') + description;
    qDebug() << "string data size : " << info.size() << "description size : " << description.size();
    if (!m_pContentServer || !m_pContentServer->sendUploadInfo(info)) {
        FailUpload(QStringLiteral("Transfer Error"), QStringLiteral("fail to file transfer"));
        return;
    }
    qDebug() << "return data size :" << online::upload::kPacketSize
             << "sizeof(dataPacket) :" << online::upload::kPacketSize;
}

void Note_MainDialog::onIStreamReady()
{
    if (!m_bUploading)
        return;
    const int seq = m_nUploadSeq;
    QTimer::singleShot(300, this, [this, seq] {
        if (seq == m_nUploadSeq && m_bUploading)
            uploading();
    });
}

void Note_MainDialog::uploading()
{
    if (!m_pContentServer || !m_bUploading)
        return;
    emit Signal_ProgressWidgetStatusWin(QStringLiteral("Prepare file..."), 0, 100);
    switch (m_pContentServer->sendFile(m_strUploadFile)) {
    case ContentServerClient::FileResult::Started:
        m_nUploadTotal = m_pContentServer->fileTotal();
        m_nUploadSent = 0;
        return;
    case ContentServerClient::FileResult::CannotOpen:
        qWarning() << "Error file can't be opened ! !";
        FailUpload(QStringLiteral("File Open Error"), QStringLiteral("Error file can't be opened"));
        return;
    case ContentServerClient::FileResult::TooLarge:
        FailUpload(QStringLiteral("File Size Error"),
                   QStringLiteral("files of 2 GB or more cannot be uploaded"));
        return;
    case ContentServerClient::FileResult::NotReady:
        FailUpload(QStringLiteral("Transfer Error"), QStringLiteral("fail to file transfer"));
        return;
    }
}

void Note_MainDialog::uploadingProgress(qlonglong sent, qlonglong total)
{
    if (m_nUploadTotal <= 0 || total <= 0)
        return;
    m_nUploadSent = qMin(sent, total);
    const int percent = qMin(100, int(double(m_nUploadSent) * 100.0 / double(total)));
    emit Signal_ProgressWidgetStatusWin(QStringLiteral("Uploading (%1%)").arg(percent), int(m_nUploadSent),
                                        int(total));
}

void Note_MainDialog::onIStreamRefused()
{
    qWarning() << "file upload fail";
    if (m_bUploading)
        FailUpload(QStringLiteral("Upload Failure"), QStringLiteral("file upload fail"));
}

void Note_MainDialog::transferDone(uint wbyte, QString strData)
{
    qDebug() << "transfer done." << wbyte << "| reply of" << strData.size() << "characters";
    if (!m_bUploading)
        return;
    if (qint64(wbyte) != m_nUploadTotal) {
        FailUpload(QStringLiteral("Transfer Error"), QStringLiteral("fail to file transfer"));
        return;
    }
    emit Signal_ProgressWidgetStatusWin(QStringLiteral("Upload Complete!"), int(m_nUploadSent),
                                        int(m_nUploadTotal));
    if (ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->SetShareUrl(strData);
    const int seq = m_nUploadSeq;
    QTimer::singleShot(100, this, [this, seq] {
        if (seq != m_nUploadSeq || !m_bUploading)
            return;
        uploadComplete();
        // Where the contents went, once the window is back.
        const QString player = ContentsUploadInfoWidget ? ContentsUploadInfoWidget->playerUrl() : QString();
        QString where =
            QStringLiteral("\"%1\" was uploaded to the content server %2.")
                .arg(fileNameOf(m_strUploadFile), serverName(ContentsUploadSetWidget, Config().Server));
        if (!player.isEmpty())
            where += QStringLiteral("\nIt plays at %1").arg(player);
        QMessageBox::information(this, QStringLiteral("Upload Complete"), where);
    });
}

void Note_MainDialog::uploadComplete()
{
    m_nUploadTotal = 0;
    m_nUploadSent = 0;
    m_bUploading = false;
    ++m_nUploadSeq; // timers still waiting belong to this upload
    if (m_pContentServer)
        m_pContentServer->endUpload();
    OptProgressWidgetClose();
}

void Note_MainDialog::OptIStreamUploadCancel()
{
    if (!m_bUploading || !m_pContentServer || !m_pContentServer->cancelUpload())
        return;
    qDebug() << "call OptIStreamUploadCancel()";
    const QString cancelled = QStringLiteral("The upload was cancelled before the whole file had gone. %1")
                                  .arg(QLatin1String(kFileKept));
    if (m_pContentServer->isConnected())
        FailUpload(QStringLiteral("Upload Cancelled"), cancelled);
    else
        EndIStreamConnection(QStringLiteral("Upload Cancelled"), cancelled);
}

void Note_MainDialog::FailUpload(const QString& title, const QString& message)
{
    qWarning() << "upload ended :" << message;
    uploadComplete();
    // The same values may be sent again.
    if (ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->OptSubmitEnableCheck();
    QMessageBox::warning(this, title, message);
}
