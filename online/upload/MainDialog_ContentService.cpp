// The main window's side of the content service: the chain of requests that
// publishes the last saved contents archive or video. It shows nothing; each
// step logs its reply and a reply without "ok" ends the chain.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "online/upload/ContentService.h"
#include "online/web/OnlineSettings.h"
#include "online/web/OwnedPost.h"
#include "online/web/WebReply.h"

#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

namespace up = online::upload;

namespace
{

// The body of the reply that finished, and the reply gone.
online::WebReply takeReply(QObject* sender)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender);
    if (!reply)
        return online::WebReply();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return online::WebReply(body);
}

} // namespace

QNetworkReply* Note_MainDialog::PostContentForm(int site, const online::WebForm& form,
                                                void (Note_MainDialog::*replySlot)())
{
    const QUrl url = form.path().isEmpty() ? QUrl() : Online().contentUrl(site, form.path());
    if (url.isEmpty()) {
        qWarning() << "PostContentForm | no address for site" << site << "and" << form.path();
        return nullptr;
    }
    QHttpMultiPart* multi = form.build();
    if (!multi) {
        qWarning() << "PostContentForm | a file of the form cannot be read; nothing sent to" << form.path();
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(Online().sslConfiguration());
    request.setTransferTimeout(Online().requestTimeoutMs);
    QNetworkReply* reply = online::postOwned(this, request, multi);
    wiring::answer(*this, reply, replySlot);
    return reply;
}

void Note_MainDialog::OptFolderList()
{
    PostContentForm(0, up::folderListForm(Config().UserIdx), &Note_MainDialog::onGetFolderListReply);
}

void Note_MainDialog::onGetFolderListReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    qDebug().noquote() << online::WebReply::logLine("folder list", body);
    const int n = up::appendFolders(body, &m_listFolderName, &m_listFolderNo);
    qDebug() << "folders :" << n;
    for (int i = m_listFolderName.size() - n; i < m_listFolderName.size(); ++i)
        qDebug() << "folder" << m_listFolderName.at(i) << m_listFolderNo.at(i);
}

void Note_MainDialog::OptContentsUploadLink(int site, int auth, QString ext, QString title,
                                            QString description, QString pass, QStringList folderIdxArray)
{
    m_nContentsSite = site;
    m_strContentsTitle = title;
    m_strContentsDescript = description;
    m_strContentsPass = pass;
    m_strContentsExt = ext;
    m_strContentsFolder = up::folderField(m_listFolderNo, folderIdxArray);
    qDebug() << "m_strContentsFolder :" << m_strContentsFolder;
    m_strContentsOpen = up::accessLetter(auth, m_strContentsOpen);
    PostContentForm(site, up::contentLinkForm(Config().UserIdx),
                    &Note_MainDialog::onGetContentsUploadLinkReply);
}

void Note_MainDialog::onGetContentsUploadLinkReply()
{
    const online::WebReply r = takeReply(sender());
    qDebug().noquote() << r.logLine("new upload");
    if (!r.has("ok"))
        return;
    const QString code = r.field(0);
    m_strContentsLink = r.field(1);
    qDebug() << "link :" << m_strContentsLink << "|" << Rec().m_strQDC_fullpath << "|" << Rec().m_strMp4_fullpath;
    up::UploadFields f;
    f.memberNo = Config().UserIdx;
    f.title = m_strContentsTitle;
    f.description = m_strContentsDescript;
    f.folder = m_strContentsFolder;
    f.open = m_strContentsOpen;
    f.pass = m_strContentsPass;
    f.language = Config().language;
    f.code = code;
    int site = m_nContentsSite;
    if (m_strContentsExt == QLatin1String("qdc")) {
        f.filePath = Rec().m_strQDC_fullpath;
    } else if (m_strContentsExt == QLatin1String("mp4")) {
        qDebug() << "hear~~";
        f.filePath = Rec().m_strMp4_fullpath;
        site = 0;
    } else {
        qWarning() << "onGetContentsUploadLinkReply | no upload of kind" << m_strContentsExt;
        return;
    }
    QNetworkReply* reply = PostContentForm(site, up::uploadFileForm(m_strContentsExt, f),
                                           &Note_MainDialog::onGetContentsUploadFileReply);
    wiring::wire(*this, reply, wiring::kUploadFileReplyRows);
}

void Note_MainDialog::onGetContentsUploadProgress(qlonglong current, qlonglong total)
{
    qDebug() << "current : " << current << "-- total :" << total;
}

void Note_MainDialog::onGetContentsUploadFileReply()
{
    const online::WebReply r = takeReply(sender());
    qDebug().noquote() << r.logLine("upload file");
    if (!r.has("ok"))
        return;
    if (m_strContentsExt == QLatin1String("qdc")) {
        mContentsID = r.element(1);
        qDebug() << "mContentsID :" << mContentsID;
        SendContentsToken();
    } else if (m_strContentsExt == QLatin1String("mp4")) {
        m_sVimeoID = r.element(1);
        qDebug() << "m_sVimeoID :" << m_sVimeoID;
        // A poll of an earlier video gives way to this one.
        if (m_pVimeoTimer) {
            m_pVimeoTimer->stop();
            m_pVimeoTimer->deleteLater();
        }
        m_bContentsTokenSent = false;
        m_pVimeoTimer = new QTimer(this);
        wiring::wire(*this, m_pVimeoTimer, wiring::kVimeoPollRows);
        m_pVimeoTimer->start(10000);
    }
}

void Note_MainDialog::SendContentsToken()
{
    PostContentForm(m_nContentsSite, up::tokenForm(Config().UserIdx, Online().contentServiceApiKey),
                    &Note_MainDialog::onGetTokenReply);
}

void Note_MainDialog::VimeoUploadCheck()
{
    PostContentForm(0, up::vimeoDurationForm(m_sVimeoID), &Note_MainDialog::onGetVimeoUploadCheckReply);
}

void Note_MainDialog::onGetVimeoUploadCheckReply()
{
    const online::WebReply r = takeReply(sender());
    qDebug().noquote() << r.logLine("video upload check");
    if (!r.has("ok"))
        return;
    // Replies to polls sent before the poll stopped ask for no second token.
    if (!m_pVimeoTimer || m_bContentsTokenSent)
        return;
    m_pVimeoTimer->stop();
    m_pVimeoTimer->deleteLater();
    m_pVimeoTimer = nullptr;
    m_bContentsTokenSent = true;
    SendContentsToken();
}

void Note_MainDialog::onGetTokenReply()
{
    const online::WebReply r = takeReply(sender());
    // The token itself is not logged.
    qDebug().noquote() << r.logLine("token");
    if (!r.has("ok"))
        return;
    if (m_strContentsExt == QLatin1String("qdc"))
        PostContentForm(m_nContentsSite, up::vimeoRegisterForm(Config().UserIdx, mContentsID),
                        &Note_MainDialog::onGetVimeoUploadReply);
}

void Note_MainDialog::onGetVimeoUploadReply()
{
    const online::WebReply r = takeReply(sender());
    qDebug().noquote() << r.logLine("video upload");
}

void Note_MainDialog::UploadClose()
{
    qDebug() << "upload close~~";
}

void Note_MainDialog::OpenQDCFile(QString filename)
{
    qDebug() << "OpenQDCFile" << filename;
}
