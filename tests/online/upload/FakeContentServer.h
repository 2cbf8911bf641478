#pragma once
// A content server for tests and the benchmark, on 127.0.0.1. It speaks the
// 2056-byte records, takes a file's bytes after its header and hashes them as
// they come (nothing is kept), and can be scripted to refuse, to cut its
// records over several writes, to put two records in one write, or to drop
// the connection in the middle of a file.

#include "online/upload/DataPacket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QVector>

#include <memory>

class FakeContentServer : public QTcpServer
{
public:
    using Packet = online::upload::DataPacket;

    // Script.
    bool acceptLogin = true;
    QString categories = QStringLiteral("7;Math/9;Science");
    bool refuseFile = false;        // answer the upload information with 9
    qint64 dropAfterFileBytes = -1; // close once this many file bytes came
    qint64 doneCountDelta = 0;      // added to the count the done record reports
    QString doneText = QStringLiteral("key1/key2/x");
    int splitWrites = 1;      // each record written in this many pieces
    bool joinAnswers = false; // accepted login and categories in one write
    bool hashFile = true;
    bool silentOnUploadInfo = false; // never answer the upload information
    bool silentOnDone = false;       // take the file, never send the done record
    qint64 stallAfterFileBytes = -1; // stop reading once this many file bytes came
    // A slow line: after each read of the file the server sleeps as long as
    // its bytes take at this rate. Only for a server on a thread of its own,
    // which the pause puts to sleep.
    qint64 bytesPerSecond = 0;
    // With a certificate and key the server speaks TLS.
    QSslCertificate certificate;
    QSslKey key;

    // What came in.
    QVector<Packet> packets; // every record, in order, over all connections
    QByteArray fileHash;     // SHA-256 of the last file's bytes
    qint64 fileBytes = 0;    // bytes of the last file received so far
    qint64 fileAnnounced = -1;
    int connections = 0;
    int closedConnections = 0;

    ~FakeContentServer() override
    {
        // Open connections report their end to this server: they go while it
        // is still whole.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
            socket->disconnect();
            delete socket;
        }
    }

    bool start() { return listen(QHostAddress::LocalHost, 0); }

    int count(qint32 type) const
    {
        int n = 0;
        for (const Packet& p : packets)
            n += p.type == type;
        return n;
    }
    QVector<Packet> ofType(qint32 type) const
    {
        QVector<Packet> out;
        for (const Packet& p : packets)
            if (p.type == type)
                out.append(p);
        return out;
    }
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    QTcpSocket* lastSocket() const { return m_last; }

protected:
    void incomingConnection(qintptr handle) override
    {
        QTcpSocket* socket = nullptr;
        if (!certificate.isNull()) {
            auto* ssl = new QSslSocket(this);
            if (!ssl->setSocketDescriptor(handle)) {
                delete ssl;
                return;
            }
            ssl->setLocalCertificate(certificate);
            ssl->setPrivateKey(key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            QObject::connect(ssl, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), ssl,
                             [ssl](const QList<QSslError>&) { ssl->abort(); });
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(handle)) {
                delete socket;
                return;
            }
        }
        ++connections;
        m_last = socket;

        auto state = std::make_shared<Conn>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, state] { onRead(socket, *state); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            ++closedConnections;
            socket->deleteLater();
        });
    }

private:
    struct Conn {
        online::upload::PacketReader reader;
        qint64 fileLeft = 0;
        std::unique_ptr<QCryptographicHash> hash;
    };

    void send(QTcpSocket* socket, qint32 type, qint32 value, const QString& text)
    {
        sendBytes(socket, online::upload::encodePacket(type, value, text));
    }
    void sendBytes(QTcpSocket* socket, const QByteArray& bytes)
    {
        if (splitWrites <= 1) {
            socket->write(bytes);
            return;
        }
        const int piece = (bytes.size() + splitWrites - 1) / splitWrites;
        for (int at = 0; at < bytes.size(); at += piece) {
            socket->write(bytes.mid(at, piece));
            socket->flush();
            socket->waitForBytesWritten(1000);
            QThread::msleep(2);
        }
    }

    void onRead(QTcpSocket* socket, Conn& c)
    {
        // A stalled server reads nothing more: the sender's buffers fill and it waits.
        if (stallAfterFileBytes >= 0 && fileBytes >= stallAfterFileBytes) {
            socket->setReadBufferSize(1);
            return;
        }
        QByteArray data = socket->readAll();
        int at = 0;
        while (at < data.size()) {
            if (c.fileLeft > 0) {
                const int n = int(qMin<qint64>(c.fileLeft, data.size() - at));
                if (c.hash)
                    c.hash->addData(data.constData() + at, n);
                at += n;
                c.fileLeft -= n;
                fileBytes += n;
                if (dropAfterFileBytes >= 0 && fileBytes >= dropAfterFileBytes) {
                    socket->abort();
                    return;
                }
                if (c.fileLeft == 0)
                    fileDone(socket, c);
                continue;
            }
            // Records: take only up to the end of a file header, so the
            // file's bytes that follow it in the same read are not parsed.
            const int take = qMin(data.size() - at, online::upload::kPacketSize - c.reader.buffered());
            c.reader.append(data.mid(at, take));
            at += take;
            Packet p;
            while (c.reader.next(&p))
                handle(socket, c, p);
        }
        if (bytesPerSecond > 0 && fileBytes > 0)
            QThread::msleep(static_cast<unsigned long>(data.size() * 1000 / bytesPerSecond));
    }

    void fileDone(QTcpSocket* socket, Conn& c)
    {
        if (c.hash)
            fileHash = c.hash->result();
        c.hash.reset();
        if (silentOnDone)
            return;
        send(socket, online::upload::kUploadDone, qint32(fileBytes + doneCountDelta), doneText);
    }

    void handle(QTcpSocket* socket, Conn& c, const Packet& p)
    {
        using namespace online::upload;
        packets.append(p);
        switch (p.type) {
        case kLogin:
            if (!acceptLogin) {
                send(socket, kLoginRefused, 0, QString());
            } else if (joinAnswers) {
                sendBytes(socket, encodePacket(kLoginAccepted, 0, QStringLiteral("welcome")) +
                                      encodePacket(kCategories, 0, categories));
            } else {
                send(socket, kLoginAccepted, 0, QStringLiteral("welcome"));
                send(socket, kCategories, 0, categories);
            }
            break;
        case kUploadInfo:
            if (!silentOnUploadInfo)
                send(socket, refuseFile ? kUploadRefused : kUploadInfo, 0, QString());
            break;
        case kFileHeader:
            fileAnnounced = p.value;
            fileBytes = 0;
            fileHash.clear();
            c.fileLeft = p.value;
            c.hash = hashFile ? std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256) : nullptr;
            if (c.fileLeft == 0)
                fileDone(socket, c);
            break;
        default:
            break;
        }
    }

    QPointer<QTcpSocket> m_last;
};

// A file of `size` bytes of a fixed pattern, and the SHA-256 the fake server
// compares uploads against.
inline QString makeUploadFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QByteArray chunk(65536, '\0');
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 31 + 7) & 0xff);
    for (qint64 left = size; left > 0; left -= chunk.size())
        f.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    return path;
}

inline QByteArray fileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}
