/*
 * Exercises window-style messages carried over a local socket whose path is derived from a window
 * class and title. A Receiver listens on that path and hands each decoded message to its handler
 * from the event loop, while the free functions find it, post to it or send and wait for an
 * answer. The cases cover the text encoding, path checks, delivery, malformed frames and who may
 * own a channel. All of them share one class, title and runtime directory, so each Receiver is
 * local to its case and gives up the channel when it ends.
 */
#include "platform/winmsg/WinMsg.h"

#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

const QString kClass = QStringLiteral("Qt5QWindowIcon");
const QString kTitle = QStringLiteral("  Vistrel");

// Raw bytes on a fresh connection, as a broken or hostile peer would send.
void sendRaw(const QByteArray& bytes)
{
    QLocalSocket s;
    s.connectToServer(winmsg::channelName(kClass, kTitle));
    // The kernel completes a connect to a listening socket on its own, so this succeeds although
    // the receiver shares this thread and has not run its event loop yet. A failed QVERIFY leaves
    // only this helper; the calling case carries on, already marked as failed.
    QVERIFY(s.waitForConnected(2000));
    s.write(bytes);
    QVERIFY(s.waitForBytesWritten(2000));
    s.disconnectFromServer();
}

// Encodes v lowest byte first, the order of the length that opens a frame: 200 becomes C8 00 00
// 00.
QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

} // namespace

class TestWinMsg : public QObject
{
    Q_OBJECT

private:
    // Holds the socket files and is removed with the test object, after all cases have run.
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Has to be set before the first channelName call, since the socket path starts with this
        // directory. It also keeps the test away from receivers in the user's own session.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(winmsg::channelName(kClass, kTitle).startsWith(m_runtime.path() + '/'));
    }

    void copyDataText_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // A round trip with characters outside ASCII: 11 characters plus the terminator make 24
        // bytes.
        QTest::newRow("path") << winmsg::copyDataMessage(20, QStringLiteral("/tmp/수업.qdk")).data << true
                              << QStringLiteral("/tmp/수업.qdk");
        // The explicit length matters, because a plain literal would end at its first zero byte.
        // Two zero bytes are a lone terminator and so a valid empty text, unlike the row with no
        // bytes.
        QTest::newRow("empty text") << QByteArray("\0\0", 2) << true << QString();
        // Three bytes cannot be split into two-byte characters.
        QTest::newRow("odd size") << QByteArray("a\0\0", 3) << false << QString();
        QTest::newRow("no terminator") << QByteArray("a\0b\0", 4) << false << QString();
        // Reads as a, 0, b, 0: the end is terminated, but the earlier zero would cut the text
        // short, so it is refused.
        QTest::newRow("zero inside") << QByteArray("a\0\0\0b\0\0\0", 8) << false << QString();
        QTest::newRow("nothing") << QByteArray() << false << QString();
    }

    void copyDataText()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        winmsg::Message m;
        m.message = winmsg::WM_COPYDATA;
        m.data = data;
        QString out;
        QCOMPARE(winmsg::copyDataText(m, &out), ok);
        // After a refusal only the return value is checked, not what is left in out.
        if (ok)
            QCOMPARE(out, text);
    }

    void copyDataLayout()
    {
        // cbData = (characters + 1) * 2, UTF-16LE, zero at the end.
        const winmsg::Message m = winmsg::copyDataMessage(21, QStringLiteral("ab"));
        QCOMPARE(m.message, winmsg::WM_COPYDATA);
        QCOMPARE(m.dwData, quint64(21));
        QCOMPARE(m.data, QByteArray("a\0b\0\0\0", 6));
    }

    void acceptablePath()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("doc.PDF");
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Lower case against a file named doc.PDF, so the suffix has to match without regard to
        // case.
        const QStringList pdfOnly{QStringLiteral("pdf")};
        QVERIFY(winmsg::isAcceptablePath(pdf, pdfOnly));
        QVERIFY(!winmsg::isAcceptablePath(QStringLiteral("doc.PDF"), pdfOnly)); // relative
        QVERIFY(!winmsg::isAcceptablePath(dir.filePath("gone.pdf"), pdfOnly));  // missing
        QVERIFY(!winmsg::isAcceptablePath(dir.path(), {}));                     // a folder
        QVERIFY(!winmsg::isAcceptablePath(pdf, {QStringLiteral("qdk")}));       // wrong kind
    }

    void sendWaitsForTheAnswer()
    {
        winmsg::Receiver r;
        // Checked before listen, so that the later success can only come from the receiver.
        QVERIFY(!winmsg::findWindow(kClass, kTitle));
        QVERIFY(r.listen(kClass, kTitle));
        QVERIFY(winmsg::findWindow(kClass, kTitle));
        QCOMPARE(winmsg::windowProcessId(kClass, kTitle), qint64(::getpid()));

        QList<winmsg::Message> got;
        r.setHandler([&](const winmsg::Message& m, qint64* result) {
            got.append(m);
            *result = 42;
            return true;
        });
        const QString path = QStringLiteral("/home/teacher/lesson one.qdk");
        // sendMessage blocks until the handler has answered, and the handler needs this thread's
        // event loop. Sent from here it would wait for itself until the 5000 ms ran out, so it
        // runs on a worker while QTRY_VERIFY below keeps the loop turning.
        QFuture<qint64> answer = QtConcurrent::run([&] {
            qint64 result = -1;
            // A failed send gives -1, which cannot be mistaken for the handler's 42.
            return winmsg::sendMessage(kClass, kTitle, winmsg::copyDataMessage(20, path), 5000, &result)
                       ? result
                       : -1;
        });
        QTRY_VERIFY(answer.isFinished());
        QCOMPARE(answer.result(), qint64(42));
        QCOMPARE(got.size(), 1);
        QString text;
        QVERIFY(winmsg::copyDataText(got.at(0), &text));
        QCOMPARE(text, path);
        QCOMPARE(got.at(0).dwData, quint64(20));
    }

    void postDoesNotWait()
    {
        winmsg::Receiver r;
        QVERIFY(r.listen(kClass, kTitle));
        QList<winmsg::Message> got;
        r.setHandler([&](const winmsg::Message& m, qint64*) {
            got.append(m);
            return true;
        });
        winmsg::Message close;
        close.message = winmsg::WM_CLOSE;
        close.wParam = 7;
        // A negative value shows that the sign survives the trip through the frame.
        close.lParam = -3;
        QVERIFY(winmsg::postMessage(kClass, kTitle, close)); // returns before any handling
        // No event loop has run since the post, so the handler has had no chance to be called;
        // QTRY_COMPARE then runs it.
        QVERIFY(got.isEmpty());
        QTRY_COMPARE(got.size(), 1);
        QCOMPARE(got.at(0).message, winmsg::WM_CLOSE);
        QCOMPARE(got.at(0).wParam, quint64(7));
        QCOMPARE(got.at(0).lParam, qint64(-3));
        // The receiver names the sending process from the socket, whatever
        // the frame says.
        QCOMPARE(got.at(0).senderPid, qint64(::getpid()));
    }

    void noReceiverNoDelivery()
    {
        QVERIFY(!winmsg::sendMessage(kClass, kTitle, winmsg::copyDataMessage(20, "x"), 500));
        QVERIFY(!winmsg::postMessage(kClass, kTitle, winmsg::Message()));
        // Zero means that no process owns the channel.
        QCOMPARE(winmsg::windowProcessId(kClass, kTitle), qint64(0));
    }

    void malformedFramesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        // Announces 100 MiB but carries 16 bytes, so the length has to be refused by itself,
        // without waiting for the rest.
        QTest::newRow("oversized") << le32(100 * 1024 * 1024) + QByteArray(16, 'x')
                                   << QStringLiteral("out of range");
        QTest::newRow("zero length") << le32(0) << QStringLiteral("out of range");
        // 33 bytes is the 1 + 28 + 4 that comes before the data in the frame built below, so the
        // length itself is in range.
        QTest::newRow("unknown kind")
            << le32(33) + QByteArray(33, '\x09') << QStringLiteral("malformed frame");
        QByteArray badSize;
        badSize.append('\x02');
        badSize.append(QByteArray(28, '\0'));
        badSize.append(le32(1000)); // says 1000 bytes of data, carries 2
        badSize.append("ab");
        // The outer length is true, 35 bytes; only the inner data size disagrees with what follows
        // it.
        QTest::newRow("data size lies")
            << le32(quint32(badSize.size())) + badSize << QStringLiteral("malformed frame");
        // Promises 200 bytes, sends 10 and disconnects, so the frame can never be completed.
        QTest::newRow("cut short") << le32(200) + QByteArray(10, 'x') << QStringLiteral("incomplete frame");
    }

    void malformedFramesAreDropped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        winmsg::Receiver r;
        QVERIFY(r.listen(kClass, kTitle));
        int calls = 0;
        r.setHandler([&](const winmsg::Message&, qint64*) {
            ++calls;
            return true;
        });
        // Has to be registered before the warning appears. It also makes the case fail if no
        // matching warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        sendRaw(bytes);
        // Runs the event loop so the receiver can read and reject the frame. There is no event to
        // poll for when nothing should happen, hence a fixed wait.
        QTest::qWait(100);
        QCOMPARE(calls, 0);

        // The channel still serves well-formed messages afterwards.
        winmsg::Message m;
        m.message = 1912;
        QVERIFY(winmsg::postMessage(kClass, kTitle, m));
        QTRY_COMPARE(calls, 1);
    }

    void staleSocketIsReplaced()
    {
        // A socket file left by a run that died without closing it.
        const QByteArray path = QFile::encodeName(winmsg::channelName(kClass, kTitle));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path));
        // bind creates the socket file, and closing the descriptor does not remove it. What
        // remains is a path on which nobody listens.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        ::close(fd);
        // Also catches a path too long for sun_path: qstrncpy would cut it and the file would
        // appear under another name.
        QVERIFY(QFile::exists(QFile::decodeName(path)));

        winmsg::Receiver r;
        QVERIFY(r.listen(kClass, kTitle));
        QVERIFY(winmsg::findWindow(kClass, kTitle));
    }

    void liveReceiverIsNotTakenOver()
    {
        winmsg::Receiver first;
        QVERIFY(first.listen(kClass, kTitle));
        winmsg::Receiver second;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already listens"));
        QVERIFY(!second.listen(kClass, kTitle));
        QVERIFY(first.isListening());
        // The refused listen must leave the first receiver's socket in place, so that it can still
        // be found.
        QVERIFY(winmsg::findWindow(kClass, kTitle));
    }

    void titlesAreKeptApart()
    {
        winmsg::Receiver r;
        QVERIFY(r.listen(kClass, kTitle));
        // kTitle begins with two blanks, and they count as part of the name.
        QVERIFY(!winmsg::findWindow(kClass, QStringLiteral("Vistrel"))); // no leading blanks
        QVERIFY(!winmsg::findWindow(QStringLiteral("QWidget"), kTitle));
        QVERIFY(winmsg::channelName(kClass, QStringLiteral("  Quenda 5")) !=
                winmsg::channelName(kClass, kTitle));
    }
};

QTEST_GUILESS_MAIN(TestWinMsg)
#include "tst_winmsg.moc"
