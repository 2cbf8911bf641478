#include "online/upload/ContentServerClient.h"

#include <sys/socket.h>

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>

namespace online::upload
{

namespace
{

// The socket is given more of the file while less than this waits in it.
constexpr qint64 kHighWater = 4 * ContentServerClient::kPieceSize;

// A cancelled upload stops at once: the close resets the connection, so what
// the system still holds of the file is dropped instead of sent.
void resetOnClose(QTcpSocket* socket)
{
    if (!socket || socket->socketDescriptor() < 0)
        return;
    const linger now{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

} // namespace

ContentServerClient::ContentServerClient(QObject* parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_stage != Stage::Connecting)
            return;
        qWarning() << "ContentServer | no connection within the time limit";
        dropSocket();
        m_stage = Stage::Idle;
        emit connectFailed(QStringLiteral("timeout"));
    });
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &ContentServerClient::onAnswerTimeout);
}

ContentServerClient::~ContentServerClient()
{
    dropSocket();
}

bool ContentServerClient::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ContentServerClient::login(const QString& host, quint16 port, const QString& id, const QString& password,
                                const Options& options)
{
    dropSocket();
    stopFile();
    m_reader.clear();
    m_host = host;
    m_id = id;
    m_password = password;
    m_stage = Stage::Connecting;
    m_closing = false;
    m_answerTimeoutMs = options.answerTimeoutMs;

    QTcpSocket* socket = nullptr;
    QSslSocket* ssl = nullptr;
    if (options.tls) {
        ssl = new QSslSocket(this);
        ssl->setSslConfiguration(options.ssl);
        socket = ssl;
        connect(ssl, &QSslSocket::encrypted, this, &ContentServerClient::onConnected);
        // Bytes are written once they are encrypted; the file is fed again
        // as the encrypted ones leave, which no bytesWritten tells.
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, &ContentServerClient::onEncryptedBytesWritten);
        connect(ssl, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
                [](const QList<QSslError>& errors) {
                    for (const QSslError& e : errors)
                        qWarning() << "ContentServer | certificate not accepted:" << e.errorString();
                });
    } else {
        socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, &ContentServerClient::onConnected);
    }
    m_socket = socket;
    connect(socket, &QTcpSocket::readyRead, this, &ContentServerClient::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &ContentServerClient::onBytesWritten);
    connect(socket, &QTcpSocket::errorOccurred, this, &ContentServerClient::onError);
    connect(socket, &QTcpSocket::disconnected, this, &ContentServerClient::onDisconnected);
    m_connectTimer.start(options.connectTimeoutMs);
    if (ssl)
        ssl->connectToHostEncrypted(host, port);
    else
        socket->connectToHost(host, port);
}

void ContentServerClient::onConnected()
{
    if (m_stage != Stage::Connecting)
        return;
    m_connectTimer.stop();
    m_stage = Stage::LoginSent;
    qDebug() << "ContentServer | login packet goes out for" << m_id;
    write(kLogin, 0, m_id + QLatin1Char(';') + m_password);
    m_password.clear();
    awaitAnswer();
    emit connected();
}

void ContentServerClient::logout()
{
    m_answerTimer.stop();
    stopFile();
    m_stage = Stage::Idle;
    m_password.clear();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket.clear();
    disconnect(socket, nullptr, this, nullptr);
    m_connectTimer.stop();
    if (socket->state() == QAbstractSocket::ConnectedState) {
        const QByteArray bytes = encodePacket(kLogout, 0, QString());
        socket->write(bytes);
        // Closes once the logout record has gone out.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(30000, socket, &QTcpSocket::abort);
        socket->disconnectFromHost();
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

bool ContentServerClient::write(qint32 type, qint32 value, const QString& text)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = encodePacket(type, value, text);
    if (bytes.isEmpty())
        return false;
    return m_socket->write(bytes) == bytes.size();
}

bool ContentServerClient::sendUploadInfo(const QString& info)
{
    if (m_stage != Stage::LoggedIn || info.size() > kTextUnits)
        return false;
    if (!write(kUploadInfo, 0, info))
        return false;
    m_stage = Stage::Checking;
    awaitAnswer();
    return true;
}

ContentServerClient::FileResult ContentServerClient::sendFile(const QString& path)
{
    if (m_stage != Stage::Checking || !isConnected())
        return FileResult::NotReady;
    stopFile();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return FileResult::CannotOpen;
    const qint64 size = m_file.size();
    if (size > kMaxFileSize) {
        m_file.close();
        return FileResult::TooLarge;
    }
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    // Whatever waits in the socket goes before the header; neither counts.
    m_skip = pending() + kPacketSize;
    m_total = size;
    m_sent = 0;
    m_fileRead = false;
    m_stage = Stage::Sending;
    if (!write(kFileHeader, qint32(size), name)) {
        m_file.close();
        m_stage = Stage::Checking;
        return FileResult::NotReady;
    }
    awaitAnswer();
    feedFile();
    return FileResult::Started;
}

void ContentServerClient::feedFile()
{
    while (m_socket && !m_fileRead && pending() < kHighWater) {
        const QByteArray piece = m_file.read(kPieceSize);
        if (piece.isEmpty()) {
            m_fileRead = true;
            m_file.close();
            break;
        }
        m_socket->write(piece);
    }
}

qint64 ContentServerClient::pending() const
{
    if (!m_socket)
        return 0;
    qint64 n = m_socket->bytesToWrite();
    if (auto* ssl = qobject_cast<QSslSocket*>(m_socket.data()))
        n += ssl->encryptedBytesToWrite();
    return n;
}

void ContentServerClient::onBytesWritten(qint64 bytes)
{
    if (m_total <= 0 || (m_stage != Stage::Sending && m_stage != Stage::Finishing))
        return;
    const qint64 header = qMin(bytes, m_skip);
    m_skip -= header;
    bytes -= header;
    if (bytes > 0) {
        m_sent = qMin(m_total, m_sent + bytes);
        // The server takes the file: it is not stalled.
        awaitAnswer();
        emit fileProgress(m_sent, m_total);
    }
    if (m_stage == Stage::Sending)
        feedFile();
}

void ContentServerClient::onEncryptedBytesWritten()
{
    if (m_total <= 0 || m_stage != Stage::Sending)
        return;
    // The server takes the file: it is not stalled.
    awaitAnswer();
    feedFile();
}

void ContentServerClient::onReadyRead()
{
    if (!m_socket)
        return;
    m_reader.append(m_socket->readAll());
    // A handler may open a dialog whose loop reads again; each record is
    // taken out before it is handled, so none is handled twice.
    DataPacket packet;
    while (m_reader.next(&packet))
        handle(packet);
}

void ContentServerClient::handle(const DataPacket& packet)
{
    switch (packet.type) {
    case kLoginAccepted:
        if (m_stage != Stage::LoginSent)
            return;
        m_answerTimer.stop();
        m_stage = Stage::LoggedIn;
        write(kAfterLogin, 0, QString());
        emit loginAccepted(packet.text);
        return;
    case kLoginRefused:
        if (m_stage != Stage::LoginSent)
            return;
        m_answerTimer.stop();
        emit loginRefused();
        return;
    case kCategories:
        emit categories(packet.text);
        return;
    case kUploadInfo:
        if (m_stage != Stage::Checking)
            return;
        m_answerTimer.stop();
        emit readyForFile();
        return;
    case kUploadRefused:
        if (m_stage != Stage::Checking && m_stage != Stage::Sending)
            return;
        m_answerTimer.stop();
        stopFile();
        m_stage = Stage::LoggedIn;
        emit uploadRefused();
        return;
    case kUploadDone:
        if (m_stage != Stage::Sending)
            return;
        m_answerTimer.stop();
        m_stage = Stage::Finishing;
        emit uploadDone(quint32(packet.value), packet.text);
        return;
    default:
        emit otherPacket(packet.type, packet.value);
        return;
    }
}

void ContentServerClient::onError()
{
    if (m_stage != Stage::Connecting || !m_socket)
        return;
    const QString reason = m_socket->errorString();
    m_connectTimer.stop();
    dropSocket();
    m_stage = Stage::Idle;
    emit connectFailed(reason);
}

void ContentServerClient::onDisconnected()
{
    if (m_stage == Stage::Idle || m_stage == Stage::Connecting)
        return;
    m_answerTimer.stop();
    stopFile();
    m_stage = Stage::Idle;
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->deleteLater();
        m_socket.clear();
    }
    emit connectionLost();
}

void ContentServerClient::awaitAnswer()
{
    m_answerTimer.start(m_answerTimeoutMs);
}

void ContentServerClient::onAnswerTimeout()
{
    const Stage stage = m_stage;
    if (stage != Stage::LoginSent && stage != Stage::Checking && stage != Stage::Sending)
        return;
    qWarning() << "ContentServer | no answer within the time limit; the connection is closed";
    stopFile();
    dropSocket();
    m_stage = Stage::Idle;
    if (stage == Stage::LoginSent)
        emit connectFailed(QStringLiteral("no answer"));
    else
        emit uploadTimedOut();
}

bool ContentServerClient::cancelUpload()
{
    switch (m_stage) {
    case Stage::Finishing:
        return false; // the server has the whole file already
    case Stage::Checking:
    case Stage::Sending:
        qDebug() << "ContentServer | upload cancelled; the connection is reset";
        stopFile();
        resetOnClose(m_socket);
        dropSocket();
        m_stage = Stage::Idle;
        return true;
    default:
        return true; // nothing of the upload has gone out
    }
}

void ContentServerClient::endUpload()
{
    m_answerTimer.stop();
    stopFile();
    if (m_stage == Stage::Checking || m_stage == Stage::Sending || m_stage == Stage::Finishing)
        m_stage = Stage::LoggedIn;
}

void ContentServerClient::stopFile()
{
    if (m_file.isOpen())
        m_file.close();
    m_total = 0;
    m_sent = 0;
    m_skip = 0;
    m_fileRead = false;
}

void ContentServerClient::dropSocket()
{
    m_connectTimer.stop();
    m_answerTimer.stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket.clear();
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

} // namespace online::upload
