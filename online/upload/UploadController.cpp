/*
 * Runs two independent jobs over one UploadState and reports them through signals. The content
 * server job goes from login to start, then through timed steps: send the details, wait for the
 * server to be ready, send the file, compare the byte counts, finish. Each of its timers carries
 * the upload's sequence number and does nothing once that number has moved on. The content service
 * job is a chain of form posts in which each reply handler starts the next step: link, file, token
 * and, for one kind of contents, a registration. Setters store a value before they signal it, so
 * listeners can read state() at once.
 */
#include "online/upload/UploadController.h"

#include "online/upload/ContentServerClient.h"
#include "online/upload/ContentService.h"
#include "online/upload/UploadFileRules.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebForm.h"
#include "online/web/WebReply.h"

#include <QDebug>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace up = online::upload;
using online::upload::ContentServerClient;

namespace
{

// The steps' pauses, as the server expects them.
constexpr int kBeforeInfoMs = 300;
constexpr int kBeforeFileMs = 300;
constexpr int kBeforeEndMs = 100;
// The period of the video check, used whenever a poll starts; setVideoPollIntervalMs changes it
// for the running poll alone.
constexpr int kVideoPollMs = 10000;

const QString kTransferError = QStringLiteral("Transfer Error");
const QString kTransferFailed = QStringLiteral("fail to file transfer");

} // namespace

UploadController::UploadController(QObject* parent) : QObject(parent)
{
    // As a child, the member timer follows the controller if that is moved to another thread. It
    // is destroyed before the QObject base and leaves the child list by itself, so it is not
    // deleted twice.
    m_videoPoll.setParent(this);
    connect(&m_videoPoll, &QTimer::timeout, this, &UploadController::pollVideo);
}

UploadController::~UploadController() = default;

void UploadController::setSources(SettingsSource settings, ContextSource context)
{
    m_settings = std::move(settings);
    m_context = std::move(context);
}

// Hands out a reference, so the source must return an object that outlives the call. Before
// setSources, or with an empty source, the defaults apply.
const online::OnlineSettings& UploadController::settings() const
{
    static const online::OnlineSettings defaults;
    return m_settings ? m_settings() : defaults;
}

bool UploadController::isConnected() const
{
    return m_client && m_client->isConnected();
}

ContentServerClient* UploadController::client()
{
    if (m_client)
        return m_client;
    using C = ContentServerClient;
    // Made once and kept as a child, so the connections below are made a single time and serve
    // later logins too.
    m_client = new ContentServerClient(this);
    connect(m_client, &C::connected, this,
            [this] { qDebug() << "onConnected | login packet sent for" << m_state.m_strIStreamID; });
    connect(m_client, &C::connectFailed, this, [this] {
        emit told(QStringLiteral("Information"),
                  QStringLiteral("Fail to Connect Server [%1]").arg(m_state.m_strServer), UploadBox::Information);
    });
    // Reaches the user as a message only during an upload; otherwise it just clears the login.
    connect(m_client, &C::connectionLost, this, [this] { EndIStreamConnection(kTransferError, kTransferFailed); });
    connect(m_client, &C::loginAccepted, this, [this](const QString& text) {
        qDebug() << "content server login accepted | reply of" << text.size() << "characters";
        // Told even when a login was in already: the ID may be another.
        m_state.m_bLoggedIn = true;
        emit loginChanged(true);
    });
    connect(m_client, &C::loginRefused, this, [this] {
        qDebug() << "Login Failure";
        emit told(QStringLiteral("Login Failure"), QStringLiteral("login failure"), UploadBox::Warning);
    });
    connect(m_client, &C::categories, this, [this](const QString& text) {
        qDebug() << "pcCategory" << text;
        emit categoriesArrived(text);
    });
    connect(m_client, &C::readyForFile, this, [this] {
        if (!m_state.uploading())
            return;
        // The number is taken now and compared when the pause is over. If the upload is cancelled
        // in between, the timer finds another number and sends nothing.
        const int seq = m_state.m_nUploadSeq;
        QTimer::singleShot(kBeforeFileMs, this, [this, seq] { uploading(seq); });
    });
    connect(m_client, &C::uploadRefused, this, [this] {
        qWarning() << "file upload fail";
        // A refusal that comes after the upload has ended is logged and changes nothing.
        if (m_state.uploading())
            FailUpload(QStringLiteral("Upload Failure"), QStringLiteral("file upload fail"));
    });
    connect(m_client, &C::uploadDone, this, &UploadController::transferDone);
    connect(m_client, &C::fileProgress, this, &UploadController::uploadingProgress);
    // A stalled server ends the upload as a lost connection does, with its own message.
    connect(m_client, &C::uploadTimedOut, this, [this] {
        EndIStreamConnection(kTransferError,
                      up::stalledMessage(m_state.m_strServer, settings().contentServerAnswerTimeoutMs));
    });
    return m_client;
}

void UploadController::setLoggedIn(bool in)
{
    if (m_state.m_bLoggedIn == in)
        return;
    m_state.m_bLoggedIn = in;
    emit loginChanged(in);
}

void UploadController::setPhase(UploadPhase phase)
{
    if (m_state.m_phase == phase)
        return;
    m_state.m_phase = phase;
    emit phaseChanged(phase);
}

void UploadController::setProgress(qint64 sent, qint64 total)
{
    // Repeated values are not signalled. Both fields are stored before the signal, so a listener
    // never sees a new count beside an old total.
    if (m_state.m_nUploadSent == sent && m_state.m_nUploadTotal == total)
        return;
    m_state.m_nUploadSent = sent;
    m_state.m_nUploadTotal = total;
    emit progressChanged(sent, total);
}

void UploadController::login(const QString& host, quint16 port, const QString& id, const QString& password)
{
    ContentServerClient* server = client();
    setProgress(0, 0);
    m_state.m_strIStreamID = id;
    m_state.m_strServer = host;
    qDebug() << "clickLogin() : "
             << "server = " << host << "m_Port = " << port;
    // The two texts and one more unit must fit the record: an ID of 6 and a password of 8 need 15.
    // Sizes are UTF-16 units, so a character outside the basic plane counts as two. The ID and
    // server in the state have already changed when this refuses.
    if (id.size() + 1 + password.size() > up::kTextUnits) {
        emit told(QStringLiteral("Login Failure"), QStringLiteral("ID or password too long"), UploadBox::Warning);
        return;
    }
    const online::OnlineSettings& online = settings();
    // Filled anew from the settings at each login, so a changed setting takes effect with the next
    // login.
    ContentServerClient::Options options;
    options.tls = online.contentServerTls;
    options.ssl = online.sslConfiguration();
    options.connectTimeoutMs = online.contentServerConnectTimeoutMs;
    options.answerTimeoutMs = online.contentServerAnswerTimeoutMs;
    // Static, so the warning is logged once per program run, whichever controller logs in first.
    static bool plainTold = false;
    if (!options.tls && !plainTold) {
        plainTold = true;
        qWarning() << "content server | the connection is not encrypted: the password goes as plain text"
                   << "(ContentServerTls=1 in Online.ini turns TLS on)";
    }
    // Nothing keeps the password; the client drops it once the login is out.
    server->login(host, port, id, password, options);
}

void UploadController::logout()
{
    // Without a client there was no login, and there is nothing to tell the server.
    if (m_client)
        m_client->logout();
    setLoggedIn(false);
}

// True means that the upload has been scheduled, not that anything was sent. Later failures arrive
// through told and the Failed phase. The checks come before the state is written, so a refused
// call leaves the details of the running or last upload as they were.
bool UploadController::start(const QString& file, const QString& category, const QString& title,
                             const QString& description)
{
    if (file.isEmpty()) {
        emit told(QStringLiteral("File Select Error"), QStringLiteral("not select file"), UploadBox::Warning);
        return false;
    }
    // Logged without a message, unlike the other refusals; the running upload goes on untouched.
    if (m_state.uploading()) {
        qWarning() << "OptIStreamUpload | an upload is already running";
        return false;
    }
    // Refused before anything goes out: what the records cannot carry.
    if (up::uploadInfo(file, category, title, description).size() > up::kTextUnits) {
        emit told(QStringLiteral("Upload Error"), QStringLiteral("title and description are too long"),
                  UploadBox::Refusal);
        return false;
    }
    if (QFileInfo(file).size() > ContentServerClient::kMaxFileSize) {
        emit told(QStringLiteral("File Size Error"), QStringLiteral("files of 2 GB or more cannot be uploaded"),
                  UploadBox::Refusal);
        return false;
    }
    m_state.m_strUploadFile = file;
    m_state.m_strUploadCategory = category;
    m_state.m_strUploadTitle = title;
    m_state.m_strUploadDescript = description;
    emit detailsChanged();
    // Start and end both raise the number: the first upload runs as 1, its end makes it 2 and the
    // next upload runs as 3. A timer left from upload 1 therefore matches neither the idle time
    // nor the next upload.
    const int seq = ++m_state.m_nUploadSeq;
    setPhase(UploadPhase::Uploading);
    QTimer::singleShot(kBeforeInfoMs, this, [this, seq] { checkingServer(seq); });
    return true;
}

// First step after start. The server's answer to these details comes back as readyForFile, which
// leads to uploading(), or as uploadRefused.
void UploadController::checkingServer(int seq)
{
    if (seq != m_state.m_nUploadSeq || !m_state.uploading())
        return;
    emit statusTold(QStringLiteral("Checking Server..."), 0, 100);
    const QString info = up::uploadInfo(m_state.m_strUploadFile, m_state.m_strUploadCategory,
                                        m_state.m_strUploadTitle, m_state.m_strUploadDescript);
    qDebug() << "string data size : " << info.size() << "description size : " << m_state.m_strUploadDescript.size();
    // There is no client before the first login, so an upload started without one ends here as a
    // transfer error.
    if (!m_client || !m_client->sendUploadInfo(info))
        FailUpload(kTransferError, kTransferFailed);
}

// Second step, entered from the pause after readyForFile. Each result either starts the transfer
// or ends the upload, so the phase cannot stay at Uploading with no transfer behind it.
void UploadController::uploading(int seq)
{
    if (seq != m_state.m_nUploadSeq || !m_state.uploading() || !m_client)
        return;
    emit statusTold(QStringLiteral("Prepare file..."), 0, 100);
    switch (m_client->sendFile(m_state.m_strUploadFile)) {
    case ContentServerClient::FileResult::Started:
        // This total opens uploadingProgress, which ignores reports while it is 0, and is what
        // transferDone later compares with the server's count.
        setProgress(0, m_client->fileTotal());
        return;
    case ContentServerClient::FileResult::CannotOpen:
        qWarning() << "Error file can't be opened ! !";
        FailUpload(QStringLiteral("File Open Error"), QStringLiteral("Error file can't be opened"));
        return;
    // start() has checked the size already, but the file can grow during the pauses.
    case ContentServerClient::FileResult::TooLarge:
        FailUpload(QStringLiteral("File Size Error"), QStringLiteral("files of 2 GB or more cannot be uploaded"));
        return;
    case ContentServerClient::FileResult::NotReady:
        FailUpload(kTransferError, kTransferFailed);
        return;
    }
}

void UploadController::uploadingProgress(qlonglong sent, qlonglong total)
{
    // endUpload sets the total to 0, so a late report cannot bring the progress of an ended upload
    // back. It also keeps the division below from a zero total.
    if (m_state.m_nUploadTotal <= 0 || total <= 0)
        return;
    setProgress(qMin(sent, total), m_state.m_nUploadTotal);
    // Worked out in double and cut, not rounded: 2 of 3 bytes give 66. The int casts in the signal
    // rely on the size limit that start() checks.
    const int percent = qMin(100, int(double(m_state.m_nUploadSent) * 100.0 / double(total)));
    emit statusTold(QStringLiteral("Uploading (%1%)").arg(percent), int(m_state.m_nUploadSent), int(total));
}

void UploadController::transferDone(quint32 received, const QString& text)
{
    qDebug() << "transfer done." << received << "| reply of" << text.size() << "characters";
    if (!m_state.uploading())
        return;
    // The server's word alone is not enough: its count must equal the file's total. With 1000
    // bytes to send and 990 received, the upload fails. The count is widened to 64 bits first, so
    // both sides compare as signed values.
    if (qint64(received) != m_state.m_nUploadTotal) {
        FailUpload(kTransferError, kTransferFailed);
        return;
    }
    // Sent before endUpload sets these numbers back to 0.
    emit statusTold(QStringLiteral("Upload Complete!"), int(m_state.m_nUploadSent), int(m_state.m_nUploadTotal));
    emit shareUrlArrived(text);
    const int seq = m_state.m_nUploadSeq;
    // The phase remains Uploading during this pause, so start() still refuses another upload until
    // uploadComplete has run.
    QTimer::singleShot(kBeforeEndMs, this, [this, seq] { uploadComplete(seq); });
}

void UploadController::uploadComplete(int seq)
{
    if (seq != m_state.m_nUploadSeq || !m_state.uploading())
        return;
    // Cleared before the phase changes, so a listener that starts the next upload on Done does not
    // have its new number and progress wiped afterwards.
    endUpload();
    setPhase(UploadPhase::Done);
}

void UploadController::endUpload()
{
    // The common end of finished and failed uploads. The phase is left to the caller, which knows
    // how the upload ended.
    setProgress(0, 0);
    ++m_state.m_nUploadSeq; // timers still waiting belong to this upload
    if (m_client)
        m_client->endUpload();
}

void UploadController::FailUpload(const QString& title, const QString& message)
{
    qWarning() << "upload ended :" << message;
    endUpload();
    setPhase(UploadPhase::Failed);
    // Told last: if the window blocks in a message box here, the upload is already over and the
    // same details can be sent again.
    emit told(title, message, UploadBox::Refusal);
}

void UploadController::EndIStreamConnection(const QString& title, const QString& message)
{
    qWarning() << "content server connection lost";
    // The login goes with the connection, whether or not an upload was running; only a running one
    // gives the user a message.
    setLoggedIn(false);
    if (m_state.uploading())
        FailUpload(title, message);
}

bool UploadController::cancel()
{
    // The order matters: cancelUpload is called only when an upload is running and a client
    // exists, and its false means that there was nothing to stop.
    if (!m_state.uploading() || !m_client || !m_client->cancelUpload())
        return false;
    qDebug() << "call OptIStreamUploadCancel()";
    const QString cancelled = up::cancelledMessage();
    // Stopping a transfer may cost the connection. If it still stands, the login is kept and only
    // the upload fails; if not, the login is cleared as well.
    if (m_client->isConnected())
        FailUpload(QStringLiteral("Upload Cancelled"), cancelled);
    else
        EndIStreamConnection(QStringLiteral("Upload Cancelled"), cancelled);
    return true;
}

// ---- the content service: each step logs its reply, and a reply without
// "ok" ends the chain.

QNetworkReply* UploadController::PostContentForm(int site, const online::WebForm& form,
                                      void (UploadController::*onReply)(const QByteArray&))
{
    const online::OnlineSettings& online = settings();
    // A form without a path gets an empty address and is dropped below, as is a site without one.
    // Null tells the caller that nothing was sent and that onReply will not be called.
    const QUrl url = form.path().isEmpty() ? QUrl() : online.contentUrl(site, form.path());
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
    request.setSslConfiguration(online.sslConfiguration());
    request.setTransferTimeout(online.requestTimeoutMs);
    // One manager per request, deleted when its reply has finished.
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = manager->post(request, multi);
    // post() does not take the parts over, and they must live as long as the reply reads from
    // them, so the reply becomes their owner.
    multi->setParent(reply);
    // finished also comes after errors and timeouts, so onReply may get an empty or partial body
    // and has to judge it by its content. With this as context, no handler runs once the
    // controller is gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply, onReply] {
        const QByteArray body = reply->readAll();
        // Deferred because the reply is the sender of the signal being handled; deleting it here
        // directly would pull it from under its own emit.
        reply->deleteLater();
        (this->*onReply)(body);
    });
    connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    return reply;
}

void UploadController::requestFolders()
{
    PostContentForm(0, up::folderListForm(m_context ? m_context().memberNo : -1), &UploadController::onGetFolderListReply);
}

void UploadController::onGetFolderListReply(const QByteArray& body)
{
    qDebug().noquote() << online::WebReply::logLine("folder list", body);
    // Adds to the two lists, which run in parallel: the same index gives a folder's name and its
    // number.
    const int n = up::appendFolders(body, &m_state.m_listFolderName, &m_state.m_listFolderNo);
    qDebug() << "folders :" << n;
    // Logs just the new entries at the end: with 5 folders of which 2 are new, it starts at index
    // 3.
    for (int i = m_state.m_listFolderName.size() - n; i < m_state.m_listFolderName.size(); ++i)
        qDebug() << "folder" << m_state.m_listFolderName.at(i) << m_state.m_listFolderNo.at(i);
    if (n > 0)
        emit foldersChanged();
}

void UploadController::requestLink(int site, int auth, const QString& ext, const QString& title,
                                   const QString& description, const QString& pass,
                                   const QStringList& folderIndices)
{
    // The values are kept because the later steps read them from the state when their replies
    // arrive. A second request before the chain has ended would therefore change what the first
    // one still sends.
    m_state.m_nContentsSite = site;
    m_state.m_strContentsTitle = title;
    m_state.m_strContentsDescript = description;
    m_state.m_strContentsPass = pass;
    m_state.m_strContentsExt = ext;
    // The indices refer to the folder numbers collected by requestFolders.
    m_state.m_strContentsFolder = up::folderField(m_state.m_listFolderNo, folderIndices);
    qDebug() << "m_strContentsFolder :" << m_state.m_strContentsFolder;
    m_state.m_strContentsOpen = up::accessLetter(auth, m_state.m_strContentsOpen);
    emit contentsChanged();
    PostContentForm(site, up::contentLinkForm(m_context ? m_context().memberNo : -1), &UploadController::onGetContentsUploadLinkReply);
}

void UploadController::onGetContentsUploadLinkReply(const QByteArray& body)
{
    const online::WebReply r(body);
    qDebug().noquote() << r.logLine("new upload");
    if (!r.has("ok"))
        return;
    const QString code = r.field(0);
    m_state.m_strContentsLink = r.field(1);
    emit contentsChanged();
    // Read again now, so the file sent is the one last saved when the link arrives, not when it
    // was asked for.
    const UploadContext context = m_context ? m_context() : UploadContext();
    qDebug() << "link :" << m_state.m_strContentsLink << "|" << context.contentsPath << "|" << context.videoPath;
    up::UploadFields f;
    f.memberNo = context.memberNo;
    f.title = m_state.m_strContentsTitle;
    f.description = m_state.m_strContentsDescript;
    f.folder = m_state.m_strContentsFolder;
    f.open = m_state.m_strContentsOpen;
    f.pass = m_state.m_strContentsPass;
    f.language = context.language;
    f.code = code;
    int site = m_state.m_nContentsSite;
    if (m_state.m_strContentsExt == QLatin1String("qdc")) {
        f.filePath = context.contentsPath;
    } else if (m_state.m_strContentsExt == QLatin1String("mp4")) {
        f.filePath = context.videoPath;
        // Videos go to site 0 whatever site was asked for, the same one pollVideo asks. The token
        // request still uses m_nContentsSite.
        site = 0;
    } else {
        qWarning() << "onGetContentsUploadLinkReply | no upload of kind" << m_state.m_strContentsExt;
        return;
    }
    QNetworkReply* reply = PostContentForm(site, up::uploadFileForm(m_state.m_strContentsExt, f), &UploadController::onGetContentsUploadFileReply);
    // Null when the file could not be read or the site has no address.
    if (reply)
        connect(reply, &QNetworkReply::uploadProgress, this, [](qint64 current, qint64 total) {
            qDebug() << "current : " << current << "-- total :" << total;
        });
}

void UploadController::onGetContentsUploadFileReply(const QByteArray& body)
{
    const online::WebReply r(body);
    qDebug().noquote() << r.logLine("upload file");
    if (!r.has("ok"))
        return;
    if (m_state.m_strContentsExt == QLatin1String("qdc")) {
        // An archive can go straight on to its token; a video has to wait until the poll finds it
        // ready.
        m_state.mContentsID = r.element(1);
        qDebug() << "mContentsID :" << m_state.mContentsID;
        emit contentsChanged();
        SendContentsToken();
    } else if (m_state.m_strContentsExt == QLatin1String("mp4")) {
        m_state.m_sVimeoID = r.element(1);
        qDebug() << "m_sVimeoID :" << m_state.m_sVimeoID;
        emit contentsChanged();
        // A poll of an earlier video gives way to this one.
        m_videoPoll.start(kVideoPollMs);
        // Clears the token mark of an earlier video, without which the check's reply would be
        // ignored.
        setVideoPolling(true, false);
    }
}

void UploadController::setVideoPolling(bool polling, bool tokenSent)
{
    if (m_state.m_bVideoPolling == polling && m_state.m_bContentsTokenSent == tokenSent)
        return;
    m_state.m_bVideoPolling = polling;
    m_state.m_bContentsTokenSent = tokenSent;
    emit videoPollChanged(polling);
}

void UploadController::setVideoPollIntervalMs(int ms)
{
    // Has no effect while no poll runs. Otherwise the wait begins anew with the new period.
    if (m_videoPoll.isActive())
        m_videoPoll.start(ms);
}

void UploadController::SendContentsToken()
{
    PostContentForm(m_state.m_nContentsSite,
         up::tokenForm(m_context ? m_context().memberNo : -1, settings().contentServiceApiKey),
         &UploadController::onGetTokenReply);
}

void UploadController::pollVideo()
{
    // The first check comes one period after the file's reply, not at once.
    PostContentForm(0, up::vimeoDurationForm(m_state.m_sVimeoID), &UploadController::onGetVimeoUploadCheckReply);
}

void UploadController::onGetVimeoUploadCheckReply(const QByteArray& body)
{
    const online::WebReply r(body);
    qDebug().noquote() << r.logLine("video upload check");
    // Not ready yet: the timer keeps running and asks again.
    if (!r.has("ok"))
        return;
    // Replies to polls sent before the poll stopped ask for no second token.
    if (!m_state.m_bVideoPolling || m_state.m_bContentsTokenSent)
        return;
    // The poll is stopped and marked before the token is requested. If two checks were under way,
    // the second reply finds the mark and returns.
    m_videoPoll.stop();
    setVideoPolling(false, true);
    SendContentsToken();
}

void UploadController::onGetTokenReply(const QByteArray& body)
{
    const online::WebReply r(body);
    // The token itself is not logged.
    qDebug().noquote() << r.logLine("token");
    if (!r.has("ok"))
        return;
    // For a video the chain ends with the token's reply; an archive is registered by its contents
    // ID.
    if (m_state.m_strContentsExt == QLatin1String("qdc"))
        PostContentForm(m_state.m_nContentsSite,
             up::vimeoRegisterForm(m_context ? m_context().memberNo : -1, m_state.mContentsID),
             &UploadController::onGetVimeoUploadReply);
}

void UploadController::onGetVimeoUploadReply(const QByteArray& body)
{
    // Last step of the chain: the reply is logged and nothing follows from it.
    qDebug().noquote() << online::WebReply(body).logLine("video upload");
}
