/*
 * Plays the server side of web requests inside the test's own thread. Each accepted connection
 * becomes a TLS socket, its bytes gather in a buffer of its own, and once a whole request is there
 * it is recorded and then answered from the list of replies for its path. All of this runs in the
 * event loop, so a test has to spin that loop, for which there is a waiting method. The server
 * must be started before its port, its authority file or the settings it writes are of use.
 */
#pragma once
// A small HTTPS server for tests of the web-service clients. At start it makes
// a test authority and a certificate for "localhost" with openssl, in a
// private folder; clients trust the authority through their settings and keep
// verifying peers. Each path answers from a script (a body, a stall or a
// close), and every request is recorded with its form fields in order.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

struct RecordedPart {
    QByteArray name;
    QByteArray fileName;
    bool hasFileName = false;
    QByteArray body;
    QList<QByteArray> headerNames; // lower-case, in order
};

struct RecordedRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QString path;      // without the query
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
    QVector<RecordedPart> parts;

    // Duplicates stay in, so a test can check both the order of the fields and how often each was
    // sent.
    QStringList names() const
    {
        QStringList out;
        for (const RecordedPart& p : parts)
            out.append(QString::fromLatin1(p.name));
        return out;
    }
    // The first part of that name wins. A part that is absent and one that is empty both come back
    // empty; names() tells them apart.
    QByteArray value(const QByteArray& name) const
    {
        for (const RecordedPart& p : parts)
            if (p.name == name)
                return p.body;
        return QByteArray();
    }
};

struct ScriptedReply {
    // Stall leaves the connection open with nothing written, while Close drops it without a
    // response.
    enum Mode { Answer, Stall, Close };
    QByteArray body;
    Mode mode = Answer;
    int status = 200;

    static ScriptedReply text(const QByteArray& b) { return {b, Answer, 200}; }
    static ScriptedReply stall() { return {QByteArray(), Stall, 200}; }
    static ScriptedReply close() { return {QByteArray(), Close, 200}; }
};

class TestHttpsServer : public QTcpServer
{
public:
    TestHttpsServer() = default;

    // Makes the certificates and listens on 127.0.0.1 at a free port.
    bool start()
    {
        if (!m_dir.isValid() || !makeCertificates())
            return false;
        // Port 0 lets the system pick a free port, which serverPort() then reports.
        return listen(QHostAddress::LocalHost, 0);
    }

    // Must stay one of the names in the certificate's subjectAltName, or clients that verify the
    // peer will refuse the connection.
    QString host() const { return QStringLiteral("localhost"); }
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString folder() const { return m_dir.path(); }

    // The settings that send the program's web requests here.
    void writeOnlineSettings(const QString& file) const
    {
        // Call it after start(), since serverPort() is 0 until the server listens. Both host and
        // port pairs lead to this one server, so only the path tells the requests apart.
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Online"));
        ini.setValue(QStringLiteral("WebServiceHost"), host());
        ini.setValue(QStringLiteral("WebServicePort"), serverPort());
        ini.setValue(QStringLiteral("SocialLoginHost"), host());
        ini.setValue(QStringLiteral("SocialLoginPort"), serverPort());
        ini.setValue(QStringLiteral("TrustedCaFile"), caFile());
        ini.setValue(QStringLiteral("OnlineCheckTimeoutMs"), 8000);
        ini.setValue(QStringLiteral("RequestTimeoutMs"), 10000);
        ini.setValue(QStringLiteral("UsageReportTimeoutMs"), 4000);
        ini.endGroup();
        ini.sync();
    }

    // Replies of a path, one per request; the last one repeats.
    void script(const QString& path, const QVector<ScriptedReply>& replies) { m_scripts[path] = replies; }
    // A list of one reply is never used up, so the path gives this body for every request.
    void answer(const QString& path, const QByteArray& body) { script(path, {ScriptedReply::text(body)}); }

    QVector<RecordedRequest> requests(const QString& path = QString()) const
    {
        if (path.isEmpty())
            return m_requests;
        QVector<RecordedRequest> out;
        for (const RecordedRequest& r : m_requests)
            if (r.path == path)
                out.append(r);
        return out;
    }
    int count(const QString& path) const { return requests(path).size(); }
    void clearRequests() { m_requests.clear(); }

    // Runs the event loop until `n` requests of the path have come (or the
    // time is up).
    bool waitFor(const QString& path, int n, int timeoutMs = 20000)
    {
        // Earlier requests count too: to wait for a new one, call clearRequests() first or raise
        // `n`.
        QDeadlineTimer deadline(timeoutMs);
        while (count(path) < n && !deadline.hasExpired()) {
            // The sockets live in this thread, so without this call no request would ever be read
            // or answered.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents returns as soon as nothing is pending; the short sleep keeps the loop
            // from using a full core.
            QThread::msleep(2);
        }
        return count(path) >= n;
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QSslSocket(this);
        // The descriptor has to be adopted before encryption starts. On failure nothing is
        // connected yet, so a plain delete is enough.
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
        // The socket is also the context object, so the connection ends with it and the lambda
        // can't run on a deleted socket.
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { onRead(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), socket,
                         [socket](const QList<QSslError>&) { socket->abort(); });
        m_stalled.append(socket);
        // Certificate, key and handlers must be in place by now, because the handshake begins
        // here.
        socket->startServerEncryption();
    }

private:
    // Runs in the private folder, so the bare file names in the arguments land there. Blocks for
    // up to 60 seconds and returns false on a failed start, a timeout or a non-zero exit code.
    bool run(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral("/usr/bin/openssl"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning("openssl failed: %s", p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    bool makeCertificates()
    {
        // Shared by both key requests. `-nodes` leaves the keys without a passphrase, so they can
        // be read back with none given.
        const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        QFile ext(m_dir.filePath(QStringLiteral("ext.cnf")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\nkeyUsage=digitalSignature\n");
        // Closing flushes the text to disk before openssl reads it as `-extfile` in the last step.
        ext.close();
        // Three steps in a fixed order: the self-signed authority, the server's key and signing
        // request, then the certificate signed with the authority's key. Each later step reads
        // files the earlier ones wrote.
        if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                             QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=Vistrel Test Authority"),
                             QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                             QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}))
            return false;
        if (!run(QStringList{QStringLiteral("req")} + ec +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                             QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}))
            return false;
        if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                  QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("ext.cnf")}))
            return false;
        const QList<QSslCertificate> certs =
            QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("server.pem")), QSsl::Pem);
        QFile keyFile(m_dir.filePath(QStringLiteral("server.key")));
        if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
            return false;
        m_cert = certs.first();
        // The algorithm has to match the `ec` key made above; a mismatch gives a null key and
        // start() fails.
        m_key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        return !m_key.isNull();
    }

    void onRead(QSslSocket* socket)
    {
        // A request may arrive over several reads, so the bytes are kept per socket until head and
        // body are complete.
        QByteArray& buf = m_buffers[socket];
        buf += socket->readAll();
        // Goes round once per complete request in the buffer and leaves when the rest is only part
        // of one.
        for (;;) {
            const int headEnd = buf.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            RecordedRequest req;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes.
            const QList<QByteArray> lines = buf.left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            // Cuts at the first question mark: "/a?b=1" gives "/a", the key used for scripts and
            // counts.
            req.path = QString::fromLatin1(req.target.left(req.target.indexOf('?') < 0 ? req.target.size()
                                                                                    : req.target.indexOf('?')));
            for (int i = 1; i < lines.size(); ++i) {
                // Only the first colon splits, so "Host: localhost:80" gives "host" and
                // "localhost:80". A repeated header keeps its last value.
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            // A missing or unreadable length gives 0, that is, a request without a body.
            const int length = req.headers.value("content-length").toInt();
            // With the head ending at 100 and a length of 20, 124 bytes are needed. Until then
            // nothing is removed, and the head is parsed again on the next read.
            if (buf.size() < headEnd + 4 + length)
                return;
            req.body = buf.mid(headEnd + 4, length);
            buf.remove(0, headEnd + 4 + length);
            req.parts = parseMultipart(req.headers.value("content-type"), req.body);
            // Recorded before the reply is chosen, so stalled and closed requests are counted as
            // well.
            m_requests.append(req);
            respond(socket, req.path);
        }
    }

    static QVector<RecordedPart> parseMultipart(const QByteArray& contentType, const QByteArray& body)
    {
        QVector<RecordedPart> parts;
        const int b = contentType.indexOf("boundary=");
        if (b < 0)
            return parts;
        QByteArray boundary = contentType.mid(b + 9);
        // For a quoted value such as "ab" the second quote is at 3, so two characters from 1 are
        // taken.
        if (boundary.startsWith('"'))
            boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
        const QByteArray delimiter = "--" + boundary;
        int pos = body.indexOf(delimiter);
        // At the top of each round `pos` is at the start of a delimiter. Two dashes right after it
        // mark the end of the form.
        while (pos >= 0) {
            pos += delimiter.size();
            if (body.mid(pos, 2) == "--")
                break;
            pos += 2; // CRLF after the delimiter
            // The line break before a delimiter belongs to the delimiter, so it is searched for
            // with it and stays out of the part's body. A part with no delimiter after it is
            // dropped.
            const int next = body.indexOf("\r\n" + delimiter, pos);
            if (next < 0)
                break;
            const QByteArray raw = body.mid(pos, next - pos);
            const int headEnd = raw.indexOf("\r\n\r\n");
            RecordedPart part;
            for (const QByteArray& line : raw.left(headEnd).split('\n')) {
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                part.headerNames.append(name);
                if (name != "content-disposition")
                    continue;
                const QByteArray v = line.mid(colon + 1).trimmed();
                const int n = v.indexOf("name=\"");
                // In `form-data; name="id"` the match is at 11, the value starts at 17 and its
                // closing quote is at 19, so the length is 19 - 11 - 6 = 2.
                if (n >= 0)
                    part.name = v.mid(n + 6, v.indexOf('"', n + 6) - n - 6);
                const int f = v.indexOf("filename=\"");
                if (f >= 0) {
                    // Set even for an empty file name, which is how a test tells that from a plain
                    // field.
                    part.hasFileName = true;
                    part.fileName = v.mid(f + 10, v.indexOf('"', f + 10) - f - 10);
                }
            }
            part.body = headEnd < 0 ? QByteArray() : raw.mid(headEnd + 4);
            parts.append(part);
            // Skips the line break so that `pos` is on the delimiter again.
            pos = next + 2;
        }
        return parts;
    }

    void respond(QSslSocket* socket, const QString& path)
    {
        // A path with no script gets this default: status 200 and an empty body.
        ScriptedReply reply;
        auto it = m_scripts.find(path);
        if (it != m_scripts.end() && !it->isEmpty()) {
            // With replies A and B, the first request takes A out of the list; B is then the only
            // one left and answers all later ones.
            reply = it->size() > 1 ? it->takeFirst() : it->first();
        }
        if (reply.mode == ScriptedReply::Stall)
            return;
        if (reply.mode == ScriptedReply::Close) {
            // Deletion is deferred through deleteLater, so the loop in onRead can still use the
            // pointer after this.
            socket->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " OK\r\n";
        out += "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        out += reply.body;
        socket->write(out);
        socket->flush();
        // Closes only after the pending bytes are written, so the reply isn't cut short.
        socket->disconnectFromHost();
    }

    // The folder is deleted with the server, so caFile() and folder() are valid only during its
    // lifetime.
    QTemporaryDir m_dir;
    QSslCertificate m_cert;
    QSslKey m_key;
    QHash<QString, QVector<ScriptedReply>> m_scripts;
    QVector<RecordedRequest> m_requests;
    QHash<QSslSocket*, QByteArray> m_buffers;
    QVector<QPointer<QSslSocket>> m_stalled;
};
