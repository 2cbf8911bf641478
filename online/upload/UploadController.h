#pragma once

// The upload of recorded contents, without any window: the content server's
// login and its one upload at a time (idle, uploading, then done or failed),
// and the content service's chain that publishes the last saved contents or
// video. The window shows what it tells and forwards what the user does.

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QNetworkReply;

namespace online
{
struct OnlineSettings;
class WebForm;
namespace upload
{
class ContentServerClient;
}
} // namespace online

enum class UploadPhase { Idle, Uploading, Done, Failed };
Q_DECLARE_METATYPE(UploadPhase)

// How the window shows a message of the upload.
enum class UploadBox {
    Information,
    Warning,
    Refusal, // a warning after which the same details may be sent again
};
Q_DECLARE_METATYPE(UploadBox)

struct UploadState {
    // ---- the content server
    bool m_bLoggedIn = false;
    QString m_strIStreamID;
    QString m_strServer; // the host the last login went to
    QString m_strUploadFile;
    QString m_strUploadCategory;
    QString m_strUploadTitle;
    QString m_strUploadDescript;
    qint64 m_nUploadTotal = 0;
    qint64 m_nUploadSent = 0;
    int m_nUploadSeq = 0; // the timers of an upload act only for the upload that started them
    UploadPhase m_phase = UploadPhase::Idle;
    bool uploading() const { return m_phase == UploadPhase::Uploading; }

    // ---- the content service
    QStringList m_listFolderName;
    QStringList m_listFolderNo;
    int m_nContentsSite = 0;
    QString m_strContentsOpen;
    QString m_strContentsFolder;
    QString m_strContentsTitle;
    QString m_strContentsDescript;
    QString m_strContentsPass;
    QString m_strContentsExt;
    QString m_strContentsLink;
    QString mContentsID;
    QString m_sVimeoID;
    bool m_bVideoPolling = false;      // the video's duration is being asked every 10 s
    bool m_bContentsTokenSent = false; // the video's token request went out for this poll
};

// What the content service's requests name, read as each one goes out.
struct UploadContext {
    int memberNo = -1;
    int language = 0;
    QString contentsPath; // the last saved contents archive
    QString videoPath;    // the last saved video
};

class UploadController : public QObject
{
    Q_OBJECT

public:
    using SettingsSource = std::function<const online::OnlineSettings&()>;
    using ContextSource = std::function<UploadContext()>;

    explicit UploadController(QObject* parent = nullptr);
    ~UploadController() override;

    const UploadState& state() const { return m_state; }
    // Where the service settings and the requests' fields come from.
    void setSources(SettingsSource settings, ContextSource context);

    // ---- the content server
    bool isConnected() const;
    // Refused with a message when the ID and password do not fit a record.
    void login(const QString& host, quint16 port, const QString& id, const QString& password);
    void logout();
    // One upload at a time; refused with a message before anything goes out
    // when the file is missing, its texts do not fit a record or it is too large.
    bool start(const QString& file, const QString& category, const QString& title,
               const QString& description);
    // Stops the transfer at once; false when there was none to stop.
    bool cancel();

    // ---- the content service
    void requestFolders();
    void requestLink(int site, int auth, const QString& ext, const QString& title,
                     const QString& description, const QString& pass, const QStringList& folderIndices);
    void pollVideo();
    // The running poll's period (10 s when it starts).
    void setVideoPollIntervalMs(int ms);

signals:
    // Aspects of the state, one each.
    void loginChanged(bool loggedIn);
    void phaseChanged(UploadPhase phase);
    void detailsChanged();
    void progressChanged(qint64 sent, qint64 total);
    void foldersChanged();
    void contentsChanged();
    void videoPollChanged(bool polling);
    // What the window shows.
    void statusTold(const QString& text, int value, int total);
    void told(const QString& title, const QString& text, UploadBox box);
    void categoriesArrived(const QString& text);
    void shareUrlArrived(const QString& text);

private:
    const online::OnlineSettings& settings() const;
    online::upload::ContentServerClient* client();
    void setPhase(UploadPhase phase);
    void setProgress(qint64 sent, qint64 total);
    void setLoggedIn(bool in);
    void checkingServer(int seq);
    void uploading(int seq);
    void uploadingProgress(qlonglong sent, qlonglong total);
    void transferDone(quint32 received, const QString& text);
    void uploadComplete(int seq);
    void FailUpload(const QString& title, const QString& message);
    void endUpload();
    void EndIStreamConnection(const QString& title, const QString& message);

    QNetworkReply* PostContentForm(int site, const online::WebForm& form,
                        void (UploadController::*onReply)(const QByteArray&));
    void onGetFolderListReply(const QByteArray& body);
    void onGetContentsUploadLinkReply(const QByteArray& body);
    void onGetContentsUploadFileReply(const QByteArray& body);
    void onGetVimeoUploadCheckReply(const QByteArray& body);
    void onGetTokenReply(const QByteArray& body);
    void onGetVimeoUploadReply(const QByteArray& body);
    void SendContentsToken();
    void setVideoPolling(bool polling, bool tokenSent);

    UploadState m_state;
    online::upload::ContentServerClient* m_client = nullptr; // made at the first login
    QTimer m_videoPoll;
    SettingsSource m_settings;
    ContextSource m_context;
};
