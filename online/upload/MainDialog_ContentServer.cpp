// The main window's side of the content server: the login panel's login and
// logout, the details panel's upload and the popup's cancel go to the upload
// controller; the panels, the popup and the messages follow what it tells.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"

#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/upload/UploadFileRules.h"
#include "panels/progress/ProgressLayout.h"

#include <QFileDialog>
#include <QMessageBox>

void Note_MainDialog::OptIStreamLogin(QString strID, QString strPW)
{
    if (online::upload::isLogoutCommand(strID, strPW))
        return UploadLogout();
    const QString host = ContentsUploadSetWidget ? ContentsUploadSetWidget->GetServer() : Config().Server;
    const int port = (ContentsUploadSetWidget ? ContentsUploadSetWidget->GetPort() : Config().Port).toInt();
    m_upload.login(host, quint16(qBound(0, port, 65535)), strID, strPW);
}

void Note_MainDialog::UploadLogout()
{
    m_upload.logout();
    if (ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->ResetUploadInfo();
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
    m_upload.start(file, category, title, description);
}

void Note_MainDialog::OptIStreamUploadCancel()
{
    m_upload.cancel();
}

void Note_MainDialog::UploadLoginChanged(bool loggedIn)
{
    if (ContentsUploadWidget) {
        ContentsUploadWidget->SetLoginID(loggedIn ? Upload().m_strIStreamID : QString());
        ContentsUploadWidget->SetInfoBtnEnabled(loggedIn);
    }
    if (ContentsUploadLoginWidget)
        ContentsUploadLoginWidget->SetLoginState(loggedIn);
}

void Note_MainDialog::UploadPhaseChanged(UploadPhase phase)
{
    if (phase == UploadPhase::Uploading) {
        // The upload's popup has a cancel, so it is a window of its own. Its
        // title says what it waits for: the recording's own title would tell
        // of contents being made.
        OptProgressWidget(text(LangGroup::Upload, 2212), rect(), ProgressLayout::kOwnWindowWithCancel);
        return;
    }
    OptProgressWidgetClose();
    if (phase != UploadPhase::Done)
        return;
    // Where the contents went, once the window is back.
    const QString player = ContentsUploadInfoWidget ? ContentsUploadInfoWidget->playerUrl() : QString();
    QMessageBox::information(
        this, QStringLiteral("Upload Complete"),
        online::upload::completedMessage(Upload().m_strUploadFile, Upload().m_strServer, player));
}

void Note_MainDialog::ShowUploadMessage(const QString& title, const QString& message, UploadBox box)
{
    // The same values may be sent again.
    if (box == UploadBox::Refusal && ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->OptSubmitEnableCheck();
    if (box == UploadBox::Information)
        QMessageBox::information(this, title, message);
    else
        QMessageBox::warning(this, title, message);
}
