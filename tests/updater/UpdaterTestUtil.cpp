/*
 * Helpers for updater tests: they build zip archives, create keys and signatures with the openssl
 * program, record the state of a folder tree, and serve files over local HTTP. The file and
 * openssl helpers report failure through their return value, so a test has to check it. HttpServer
 * listens from construction on and answers from an in-memory map, which a test fills with setFile;
 * its replies depend on a running event loop in the server's thread.
 */
#include "UpdaterTestUtil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace testutil
{

// Entries are written in list order, and a name ending in '/' makes a folder, whose data is
// ignored. A false return can leave a partial archive at the path.
bool writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry& e : entries) {
        QuaZipNewInfo info(e.name);
        const bool folder = e.name.endsWith(QLatin1Char('/'));
        // A mode of 0 means the default: 0755 for folders, 0644 for files, each with its file type
        // bits.
        const quint32 mode = e.unixMode ? e.unixMode : (folder ? 040755u : 0100644u);
        // Zip keeps the Unix mode in the upper 16 bits of the external attributes, so 0100644
        // (0x81A4) becomes 0x81A40000.
        info.externalAttr = mode << 16;
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, info))
            return false;
        if (!folder && f.write(e.data) != e.data.size())
            return false;
        f.close();
        if (f.getZipError() != UNZ_OK)
            return false;
    }
    // Closing writes the central directory, so an error can still appear after every entry has
    // succeeded.
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// A file that can't be opened and an empty one both give an empty array.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    // The result of mkpath isn't checked, because a missing folder makes the open below fail.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

static bool runOpenssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/openssl"), args);
    // Failing to start, running past 30 seconds, crashing and a nonzero exit code all count as
    // failure.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool makeKeyPair(const QString& folder, QString* privatePem, QString* publicPem)
{
    *privatePem = folder + QStringLiteral("/private.pem");
    *publicPem = folder + QStringLiteral("/public.pem");
    // The public key is derived from the private key file, so the second command runs only if the
    // first succeeded. Both paths are set even on failure.
    return runOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:2048"),
                       QStringLiteral("-out"), *privatePem}) &&
           runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), *privatePem, QStringLiteral("-pubout"),
                       QStringLiteral("-out"), *publicPem});
}

bool signFile(const QString& privatePem, const QString& file)
{
    // The signature goes next to the file, with ".sig" added to its full name. It uses PSS padding
    // with a salt as long as the SHA-256 digest, 32 bytes, and a verifier has to expect that
    // padding.
    return runOpenssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-sigopt"),
                       QStringLiteral("rsa_padding_mode:pss"), QStringLiteral("-sigopt"),
                       QStringLiteral("rsa_pss_saltlen:digest"), QStringLiteral("-sign"), privatePem,
                       QStringLiteral("-out"), file + QStringLiteral(".sig"), file});
}

QMap<QString, QString> snapshot(const QString& root)
{
    // Keys are paths relative to the root and the map sorts them, so snapshots of two trees can be
    // compared directly.
    QMap<QString, QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(root).relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            // A folder's modification time is left out, since adding or removing a child changes
            // it. Permissions are Qt's flag bits in hex, not the Unix mode.
            out.insert(rel, QStringLiteral("dir %1").arg(int(fi.permissions()), 0, 16));
        } else {
            const QByteArray hash =
                QCryptographicHash::hash(readFile(fi.filePath()), QCryptographicHash::Sha1).toHex();
            // The hash reveals changed content, and the time in milliseconds reveals a file
            // rewritten with the same bytes.
            out.insert(rel, QStringLiteral("file %1 %2 %3")
                                .arg(int(fi.permissions()), 0, 16)
                                .arg(QString::fromLatin1(hash))
                                .arg(fi.lastModified().toMSecsSinceEpoch()));
        }
    }
    return out;
}

HttpServer::HttpServer(QObject* parent) : QTcpServer(parent)
{
    // Port 0 lets the system pick a free port, which baseUrl reads back.
    listen(QHostAddress::LocalHost, 0);
}

void HttpServer::setFile(const QString& path, const QByteArray& body)
{
    // The path must match the request target exactly, leading slash and any query included. A
    // later call for the same path replaces the body.
    m_files.insert(path, body);
}

QString HttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void HttpServer::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(handle);
    // A request may arrive in several pieces, so the buffer outlives each readyRead call and is
    // freed on disconnect.
    auto* buffer = new QByteArray;
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n"))
            return;
        // "GET /a.zip HTTP/1.1" splits into three parts, the second being the path. It is logged
        // even when the answer is 404.
        const QList<QByteArray> request = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString path = request.size() >= 2 ? QString::fromUtf8(request.at(1)) : QString();
        m_requests.append(path);
        QByteArray reply;
        if (request.value(0) == "GET" && m_files.contains(path)) {
            const QByteArray body = m_files.value(path);
            reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(reply);
        // Pending bytes are still sent before the socket closes, so the reply isn't cut off.
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
    });
}

} // namespace testutil
