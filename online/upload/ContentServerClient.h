#pragma once

// One connection to the content server: the login, the upload information,
// the file sent as a stream after its header, and the server's answers. The
// file is read in 256 KiB pieces only while the socket has room, so memory
// stays the same whatever the file's size. Answers that do not fit the
// current step (a late ready or done) are dropped. Every answer the client
// waits for has a time limit; a server that stays silent past it, or an
// upload the user cancels, costs the connection, since the server's side of
// the exchange is then unknown.

#include "online/upload/DataPacket.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace online::upload
{

class ContentServerClient : public QObject
{
    Q_OBJECT

public:
    enum class Stage { Idle, Connecting, LoginSent, LoggedIn, Checking, Sending, Finishing };
    enum class FileResult { Started, NotReady, CannotOpen, TooLarge };

    struct Options {
        bool tls = false;
        int connectTimeoutMs = 30000;
        // For each awaited answer after the login record, and for the file
        // going out (the limit runs again with every piece the server takes).
        int answerTimeoutMs = 30000;
        QSslConfiguration ssl; // for tls; peers are verified
    };

    static constexpr int kPieceSize = 262144;
    // Files of 2 GiB and more do not fit the header's 32-bit size.
    static constexpr qint64 kMaxFileSize = 0x7fffffffLL;

    explicit ContentServerClient(QObject* parent = nullptr);
    ~ContentServerClient() override;

    Stage stage() const { return m_stage; }
    bool isConnected() const;
    QString id() const { return m_id; }

    // Closes a connection an earlier login left, then connects; the login
    // record goes out once connected and the password is then forgotten.
    void login(const QString& host, quint16 port, const QString& id, const QString& password,
               const Options& options);
    // The logout record, then the connection closes once it has been written.
    void logout();
    // The upload's texts "name;category;title;description"; false when not
    // logged in or the text does not fit the record.
    bool sendUploadInfo(const QString& info);
    // The file header and the file; only after the server said it is ready.
    FileResult sendFile(const QString& path);
    // Back to logged in after a finished or failed upload.
    void endUpload();
    // Gives up a running upload; once anything of it went out the connection
    // closes at once. False when the server already has the whole file.
    bool cancelUpload();

    qint64 fileTotal() const { return m_total; }
    qint64 fileSent() const { return m_sent; }

signals:
    void connected();
    void connectFailed(QString reason);
    void connectionLost();
    void loginAccepted(QString text);
    void loginRefused();
    void categories(QString text);
    void readyForFile();
    void uploadRefused();
    void uploadDone(quint32 received, QString text);
    // The server left an upload's answer (or its file) waiting past the
    // limit; the connection is closed.
    void uploadTimedOut();
    void fileProgress(qint64 sent, qint64 total);
    // A record of a type the client does not act on.
    void otherPacket(qint32 type, qint32 value);

private:
    bool write(qint32 type, qint32 value, const QString& text);
    void onConnected();
    void onReadyRead();
    void onBytesWritten(qint64 bytes);
    void onEncryptedBytesWritten();
    void onError();
    void onDisconnected();
    void handle(const DataPacket& packet);
    void feedFile();
    qint64 pending() const;
    void dropSocket();
    void stopFile();
    void awaitAnswer();
    void onAnswerTimeout();

    QPointer<QTcpSocket> m_socket;
    QTimer m_connectTimer;
    QTimer m_answerTimer;
    int m_answerTimeoutMs = 30000;
    PacketReader m_reader;
    Stage m_stage = Stage::Idle;
    QString m_host;
    QString m_id;
    QString m_password;
    QFile m_file;
    qint64 m_total = 0;
    qint64 m_sent = 0;
    qint64 m_skip = 0; // bytes still to be written before the file's first byte
    bool m_fileRead = false;
    bool m_closing = false;
};

} // namespace online::upload
