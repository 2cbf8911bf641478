#pragma once

// Window messages between our own processes, the way the program expects
// FindWindow / SendMessage / PostMessage to work. The first instance opens a
// local socket named after the window class and title; "finding the window"
// is connecting to it, a message is one length-prefixed frame. The socket
// lives in the user's runtime folder (0700) and every peer is checked to run
// as the same user.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace winmsg
{

constexpr quint32 WM_CLOSE = 0x0010, WM_COPYDATA = 74, WM_DISPLAYCHANGE = 126, WM_DEVICECHANGE = 537;
constexpr quint64 kCopyDataProject = 20, kCopyDataPdf = 21;
// WM_CLOSE's wParam when the user asked for the close (at a second start):
// the window closes as by its own close button, save question included, and
// answers 1 when it has unsaved changes.
constexpr quint64 kCloseAsUser = 1;

// Window class every top-level Qt window of ours carries.
constexpr const char kQtWindowClass[] = "Qt5QWindowIcon";

struct Message {
    quint32 message = 0;
    quint64 wParam = 0;
    qint64 lParam = 0;
    quint64 dwData = 0; // WM_COPYDATA only
    QByteArray data;    // WM_COPYDATA payload; UTF-16LE with terminator for dwData 20/21
    // Set by the receiver from the sending socket's credentials, never sent:
    // which process the message comes from.
    qint64 senderPid = 0;
};

// eventType handed to QWidget::nativeEvent; `message` then points at a
// winmsg::Message.
constexpr const char kEventType[] = "vistrel_winmsg";

// Largest frame body accepted; anything bigger is dropped as malformed.
constexpr int kMaxFrameBody = 256 * 1024;

// The user's runtime folder ($XDG_RUNTIME_DIR or Qt's per-user fallback),
// checked to be owned by us with mode 0700. Empty when there is none.
QString runtimeFolder();

// Full path of the channel socket for one window class and title.
QString channelName(const QString& windowClass, const QString& title);

// A WM_COPYDATA message carrying text as UTF-16LE with its terminating zero.
Message copyDataMessage(quint64 dwData, const QString& text);
// Reads such a payload back. False when the size is odd, the terminator is
// missing or a zero stands inside the text.
bool copyDataText(const Message& m, QString* text);

// What a receiver should check before it opens a forwarded path: absolute,
// an existing regular file, and (when suffixes are given) ending in one of
// them, compared without case ("pdf", "qdk").
bool isAcceptablePath(const QString& path, const QStringList& suffixes);

class Receiver : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(const Message&, qint64* result)>;

    explicit Receiver(QObject* parent = nullptr);
    ~Receiver() override;

    // Opens the channel. A socket left by a crashed run is replaced; a live
    // receiver under the same name makes this fail.
    bool listen(const QString& windowClass, const QString& title);
    void close();
    bool isListening() const;
    QString serverName() const;

    // Runs on the GUI thread for every well-formed message. For a sent
    // message the result goes back to the sender; an unhandled one answers 0.
    void setHandler(Handler handler);

private:
    void onNewConnection();

    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
};

// True when a receiver of this class and title is listening.
bool findWindow(const QString& windowClass, const QString& title);
// Process id of the receiver (0 when none answers), taken from the socket's
// peer credentials, not from anything the peer says.
qint64 windowProcessId(const QString& windowClass, const QString& title);

// Delivers the message and waits for the receiver's answer, like SendMessageW.
bool sendMessage(const QString& windowClass, const QString& title, const Message& m, int timeoutMs = 5000,
                 qint64* result = nullptr);
// Delivers the message without waiting for it to be handled.
bool postMessage(const QString& windowClass, const QString& title, const Message& m);

} // namespace winmsg
