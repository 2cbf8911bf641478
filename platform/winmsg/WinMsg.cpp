/*
 * Passes window-style messages between processes of one user over local sockets, named after a
 * window class and title. A sender connects, checks the receiver's user, and writes one
 * length-prefixed frame; the Receiver accepts it, and a Connection decodes it and calls the
 * handler. A sent message waits for a reply frame with the handler's result, while a posted one
 * ends once its bytes are written. Both ends must agree on the name hash and the byte layout, so a
 * change to either has to reach senders and receivers together. The Receiver needs a running event
 * loop to serve its connections.
 */
#include "platform/winmsg/WinMsg.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winmsg
{

namespace
{

// The first byte of a frame body. kReply travels only from receiver to sender, so decodeMessage()
// refuses it.
enum FrameKind : quint8 { kSend = 1, kPost = 2, kReply = 3 };

// Message body after the kind byte: message, wParam, lParam, dwData, data size.
constexpr int kMessageHeader = 4 + 8 + 8 + 8 + 4;

template <typename T> void put(QByteArray& out, T value)
{
    char buf[sizeof(T)];
    qToLittleEndian(value, buf);
    out.append(buf, int(sizeof(T)));
}

// The caller makes sure that sizeof(T) bytes are there; p need not be aligned.
template <typename T> T get(const char* p)
{
    return qFromLittleEndian<T>(p);
}

// The prefix counts the body without itself: a message with no data has a body of 1 + 32 = 33
// bytes and a frame of 37.
QByteArray frame(const QByteArray& body)
{
    QByteArray out;
    put<quint32>(out, quint32(body.size()));
    out.append(body);
    return out;
}

// The order and widths of the fields must match the offsets in decodeMessage(). Size is not
// limited here; the senders compare the result with kMaxFrameBody before writing.
QByteArray encodeMessage(FrameKind kind, const Message& m)
{
    QByteArray body;
    body.reserve(1 + kMessageHeader + m.data.size());
    body.append(char(kind));
    put<quint32>(body, m.message);
    put<quint64>(body, m.wParam);
    put<qint64>(body, m.lParam);
    put<quint64>(body, m.dwData);
    put<quint32>(body, quint32(m.data.size()));
    body.append(m.data);
    return frame(body);
}

// Returns false on a short body, a kind other than send or post, or a wrong data size. In the last
// case the header fields of *m are already overwritten, so *m is usable only after true.
bool decodeMessage(const QByteArray& body, FrameKind* kind, Message* m)
{
    if (body.size() < 1 + kMessageHeader)
        return false;
    const char* p = body.constData();
    const quint8 k = quint8(p[0]);
    if (k != kSend && k != kPost)
        return false;
    ++p;
    m->message = get<quint32>(p);
    m->wParam = get<quint64>(p + 4);
    m->lParam = get<qint64>(p + 12);
    m->dwData = get<quint64>(p + 20);
    const quint32 size = get<quint32>(p + 28);
    // The data must fill the body exactly: a body of 43 bytes has to announce 43 - 33 = 10.
    // Comparing as qint64 keeps a large unsigned size from turning negative.
    if (qint64(size) != qint64(body.size()) - 1 - kMessageHeader)
        return false;
    m->data = body.mid(1 + kMessageHeader);
    *kind = FrameKind(k);
    return true;
}

struct PeerCred {
    // Stays false when the query fails, so the default uid 0 is not mistaken for a peer running as
    // root.
    bool ok = false;
    qint64 pid = 0;
    uid_t uid = 0;
};

PeerCred peerCred(qintptr fd)
{
    PeerCred pc;
    struct ucred cred;
    socklen_t len = sizeof(cred);
    // The kernel supplies these values, not the peer's messages. On an accepted socket they
    // describe the process that connected, on a connecting one the process that listens.
    if (fd >= 0 && ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0) {
        pc.ok = true;
        pc.pid = cred.pid;
        pc.uid = cred.uid;
    }
    return pc;
}

bool samePeerUser(const PeerCred& pc)
{
    return pc.ok && pc.uid == ::geteuid();
}

// Reads one frame body from a blocking socket, within the deadline.
bool readFrame(QLocalSocket& socket, QDeadlineTimer deadline, QByteArray* body)
{
    while (socket.bytesAvailable() < 4) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    char head[4];
    // Peeking leaves the prefix in the buffer, so the wait below counts it too: a reply body of 9
    // bytes needs 13 available.
    socket.peek(head, 4);
    const quint32 len = get<quint32>(head);
    // Checked before waiting for the body, so an impossible length fails at once instead of using
    // up the deadline.
    if (len == 0 || len > quint32(kMaxFrameBody))
        return false;
    while (socket.bytesAvailable() < 4 + qint64(len)) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    socket.read(head, 4);
    *body = socket.read(len);
    return body->size() == int(len);
}

// Connects to a receiver and checks it runs as this user.
bool connectTo(QLocalSocket& socket, const QString& windowClass, const QString& title, int timeoutMs,
               PeerCred* cred = nullptr)
{
    const QString name = channelName(windowClass, title);
    if (name.isEmpty())
        return false;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The check comes before any byte is written, so a message does not reach another user's
    // process. After success the socket stays connected and the caller ends it.
    const PeerCred pc = peerCred(socket.socketDescriptor());
    if (!samePeerUser(pc)) {
        qWarning("winmsg: receiver %s does not run as this user; not used", qUtf8Printable(name));
        socket.abort();
        return false;
    }
    if (cred)
        *cred = pc;
    return true;
}

// One accepted connection: reads frames, hands messages to the handler and
// answers sent ones.
class Connection : public QObject
{
public:
    Connection(QLocalSocket* socket, const Receiver::Handler* handler, qint64 peerPid, QObject* parent)
        : QObject(parent), m_socket(socket), m_handler(handler), m_peerPid(peerPid)
    {
        // Sockets from nextPendingConnection() belong to the server. Taking this one over lets the
        // connection outlive Receiver::close(), which destroys the server.
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, &Connection::process);
        connect(socket, &QLocalSocket::disconnected, this, &Connection::finish);
    }

    // Handles the complete frames in the buffer, in order. It is called for new data, by finish()
    // for what is left, and by the Receiver right after accepting.
    void process()
    {
        if (m_busy)
            return; // a handler runs a nested event loop; resumed after it
        m_busy = true;
        // The handler may destroy the Receiver and, with it, this child object. The guard lives on
        // the stack, so it can still be asked afterwards.
        QPointer<Connection> alive(this);
        while (alive && m_socket && m_socket->bytesAvailable() >= 4) {
            char head[4];
            m_socket->peek(head, 4);
            const quint32 len = get<quint32>(head);
            if (len == 0 || len > quint32(kMaxFrameBody)) {
                // m_busy stays set on this path, so a finish() set off by the abort returns at
                // once and drop() alone ends the object.
                drop(QStringLiteral("frame size %1 out of range").arg(len));
                return;
            }
            // The incomplete frame stays in the buffer, prefix included, until the next readyRead.
            if (m_socket->bytesAvailable() < 4 + qint64(len))
                break;
            m_socket->read(head, 4);
            const QByteArray body = m_socket->read(len);
            FrameKind kind;
            Message m;
            if (!decodeMessage(body, &kind, &m)) {
                drop(QStringLiteral("malformed frame"));
                return;
            }
            // Taken from the socket's credentials; the frame has no field for it.
            m.senderPid = m_peerPid;
            qint64 result = 0;
            if (m_handler && *m_handler)
                (*m_handler)(m, &result);
            if (!alive)
                return;
            // The peer may have gone while the handler ran, so the state is checked again. Without
            // a handler, a sent message is still answered, with result 0.
            if (kind == kSend && m_socket && m_socket->state() == QLocalSocket::ConnectedState) {
                QByteArray reply;
                reply.append(char(kReply));
                put<qint64>(reply, result);
                m_socket->write(frame(reply));
                m_socket->flush();
            }
        }
        if (!alive)
            return;
        m_busy = false;
        // A disconnect during the handler made finish() return early, so the deletion it skipped
        // is done here.
        if (!m_socket || m_socket->state() == QLocalSocket::UnconnectedState)
            deleteLater();
    }

    void finish()
    {
        if (m_busy)
            return; // the running handler's frame loop ends this connection
        // A posting sender disconnects right after writing, so whole frames may still be unread.
        // They are handled before the connection goes.
        QPointer<Connection> alive(this);
        process();
        if (!alive)
            return;
        if (m_socket && m_socket->bytesAvailable() > 0)
            qWarning("winmsg: peer left with %lld bytes of an incomplete frame; dropped",
                     static_cast<long long>(m_socket->bytesAvailable()));
        deleteLater();
    }

private:
    void drop(const QString& why)
    {
        qWarning("winmsg: %s; connection dropped", qUtf8Printable(why));
        m_socket->abort();
        deleteLater();
    }

    QPointer<QLocalSocket> m_socket;
    // Points to the Receiver's own member, so a handler set later also serves connections already
    // open.
    const Receiver::Handler* m_handler;
    qint64 m_peerPid = 0;
    bool m_busy = false;
};

} // namespace

QString runtimeFolder()
{
    // Looked up once: Qt warns on every lookup when it has to fall back.
    static const QString folder = [] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty())
            return QString();
        struct stat st;
        const QByteArray native = QFile::encodeName(dir);
        // lstat() does not follow links, so a link in place of the folder is refused. Mode 0700
        // passes; 0750 leaves 050 under the mask and fails. An empty result is kept for the life
        // of the process too.
        if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            (st.st_mode & 077) != 0)
            return QString();
        return dir;
    }();
    return folder;
}

QString channelName(const QString& windowClass, const QString& title)
{
    const QString dir = runtimeFolder();
    if (dir.isEmpty())
        return QString();
    QByteArray id = windowClass.toUtf8();
    // The zero byte keeps the pairs ("ab", "c") and ("a", "bc") from giving the same hash.
    id.append('\0');
    id.append(title.toUtf8());
    // Hashing gives a short name of fixed length without slashes, whatever the title holds; socket
    // paths have a small size limit.
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(24);
    return dir + QStringLiteral("/vistrel-wm-") + QString::fromLatin1(hash);
}

// The text becomes little-endian UTF-16 with a terminator: "Hi" takes (2 + 1) * 2 = 6 bytes.
Message copyDataMessage(quint64 dwData, const QString& text)
{
    Message m;
    m.message = WM_COPYDATA;
    m.dwData = dwData;
    m.data.reserve((text.size() + 1) * 2);
    for (const QChar c : text)
        put<quint16>(m.data, c.unicode());
    put<quint16>(m.data, 0);
    return m;
}

// Looks only at the data, so the caller checks message and dwData. Six bytes for "Hi" are 3 units
// and give 2 characters, as required; *text is written only on success.
bool copyDataText(const Message& m, QString* text)
{
    const QByteArray& d = m.data;
    if (d.size() < 2 || d.size() % 2 != 0)
        return false;
    const int units = d.size() / 2;
    QString out;
    out.reserve(units - 1);
    for (int i = 0; i < units; ++i) {
        const quint16 u = get<quint16>(d.constData() + 2 * i);
        if (u == 0)
            break;
        out.append(QChar(u));
    }
    if (out.size() != units - 1)
        return false; // no terminator at the end, or a zero inside the text
    *text = out;
    return true;
}

bool isAcceptablePath(const QString& path, const QStringList& suffixes)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isAbsolute() || !fi.exists() || !fi.isFile())
        return false;
    // An empty list accepts any existing file. Suffixes are given without the dot and match the
    // last part only: "a.tar.gz" has "gz".
    if (suffixes.isEmpty())
        return true;
    for (const QString& s : suffixes) {
        if (fi.suffix().compare(s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Receiver::Receiver(QObject* parent) : QObject(parent) {}

Receiver::~Receiver()
{
    close();
}

bool Receiver::listen(const QString& windowClass, const QString& title)
{
    // Comes first because findWindow() below would otherwise reach this object's own channel when
    // the same name is used again.
    close();
    const QString name = channelName(windowClass, title);
    if (name.isEmpty()) {
        qWarning("winmsg: no private runtime folder; no message channel");
        return false;
    }
    // A live receiver keeps its name; a socket file nobody answers on was
    // left by a run that did not end cleanly and is replaced.
    if (findWindow(windowClass, title)) {
        qWarning("winmsg: another receiver already listens on %s", qUtf8Printable(name));
        return false;
    }
    m_server = std::make_unique<QLocalServer>();
    // Has to be set before listen(), which creates the socket file with these rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &Receiver::onNewConnection);
    if (m_server->listen(name))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return true;
    }
    qWarning("winmsg: cannot listen on %s: %s", qUtf8Printable(name),
             qUtf8Printable(m_server->errorString()));
    m_server.reset();
    return false;
}

// Stops new connections only; those already accepted are children of the Receiver and carry on.
void Receiver::close()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

bool Receiver::isListening() const
{
    return m_server && m_server->isListening();
}

QString Receiver::serverName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void Receiver::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void Receiver::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        const PeerCred pc = peerCred(socket->socketDescriptor());
        if (!samePeerUser(pc)) {
            qWarning("winmsg: connection from another user refused (pid %lld)",
                     static_cast<long long>(pc.pid));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* c = new Connection(socket, &m_handler, pc.pid, this);
        // Bytes may have arrived before the constructor connected readyRead, and no further signal
        // need come for them.
        c->process();
    }
}

bool findWindow(const QString& windowClass, const QString& title)
{
    return windowProcessId(windowClass, title) > 0;
}

// Connects and leaves without sending a frame, so no handler runs. The system completes the
// connection itself, so a receiver busy elsewhere still counts as present. Returns 0 when there is
// none.
qint64 windowProcessId(const QString& windowClass, const QString& title)
{
    QLocalSocket socket;
    PeerCred pc;
    if (!connectTo(socket, windowClass, title, 1000, &pc))
        return 0;
    socket.disconnectFromServer();
    return pc.pid;
}

bool sendMessage(const QString& windowClass, const QString& title, const Message& m, int timeoutMs,
                 qint64* result)
{
    // Started before connecting, so the time spent there shortens the wait for the answer. After a
    // timeout the handler may still have run; false means only that no valid answer came.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!connectTo(socket, windowClass, title, timeoutMs))
        return false;
    const QByteArray bytes = encodeMessage(kSend, m);
    if (bytes.size() - 4 > kMaxFrameBody)
        return false;
    socket.write(bytes);
    // The wait can also return false when nothing is left to write, so only bytes still pending
    // count as failure.
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))) &&
        socket.bytesToWrite() > 0)
        return false;
    QByteArray reply;
    // A reply body is the kind byte and an 8-byte result, 9 bytes in all.
    if (!readFrame(socket, deadline, &reply) || reply.size() != 9 || quint8(reply[0]) != kReply) {
        qWarning("winmsg: no valid answer to message %u", m.message);
        return false;
    }
    if (result)
        *result = get<qint64>(reply.constData() + 1);
    socket.disconnectFromServer();
    return true;
}

// True means that the bytes were handed over, not that a handler has seen them.
bool postMessage(const QString& windowClass, const QString& title, const Message& m)
{
    QLocalSocket socket;
    if (!connectTo(socket, windowClass, title, 1000))
        return false;
    const QByteArray bytes = encodeMessage(kPost, m);
    if (bytes.size() - 4 > kMaxFrameBody)
        return false;
    socket.write(bytes);
    // The 2000 ms apply to each wait, so a large message may take longer as long as it keeps
    // moving.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(2000))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

} // namespace winmsg
