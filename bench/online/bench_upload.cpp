// Upload to a fake content server on 127.0.0.1: the client's throughput for a
// 200 MB file against a plain socket copy of the same bytes in the same run,
// and the peak memory of uploads of two sizes (the file is streamed, so the
// peak should not follow the size).

#include "online/upload/ContentServerClient.h"
#include "tests/online/upload/FakeContentServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

using online::upload::ContentServerClient;

namespace
{

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Lets the next reading show the peak from here on.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString makeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QByteArray chunk(1 << 20, '\0');
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 7 + 3) & 0xff);
    for (qint64 left = size; left > 0; left -= chunk.size())
        f.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    return path;
}

// The same bytes through a bare socket, written in the same pieces, to a
// server that only counts them.
double plainCopySeconds(const QString& path)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    qint64 received = 0;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const qint64 total = file.size();
    QEventLoop loop;
    QElapsedTimer timer;
    double seconds = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            received += peer->readAll().size();
            if (received >= total && seconds == 0) {
                seconds = timer.nsecsElapsed() / 1e9;
                loop.quit();
            }
        });
    });
    QTcpSocket socket;
    auto feed = [&] {
        while (socket.bytesToWrite() < 4 * ContentServerClient::kPieceSize) {
            const QByteArray piece = file.read(ContentServerClient::kPieceSize);
            if (piece.isEmpty())
                break;
            socket.write(piece);
        }
    };
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        timer.start();
        feed();
    });
    QObject::connect(&socket, &QTcpSocket::bytesWritten, [&] { feed(); });
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    loop.exec();
    return seconds;
}

// One upload through the client: login, information, header and file, up to
// the server's done record.
double uploadSeconds(const QString& path)
{
    FakeContentServer server;
    server.hashFile = false;
    server.start();
    ContentServerClient client;
    QEventLoop loop;
    QElapsedTimer timer;
    QObject::connect(&client, &ContentServerClient::loginAccepted,
                     [&] { client.sendUploadInfo(QStringLiteral("bench.qdc;;t;d")); });
    QObject::connect(&client, &ContentServerClient::readyForFile, [&] {
        timer.start();
        client.sendFile(path);
    });
    QObject::connect(&client, &ContentServerClient::uploadDone, &loop, &QEventLoop::quit);
    QObject::connect(&client, &ContentServerClient::connectionLost, &loop, &QEventLoop::quit);
    client.login(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("bench"),
                 QStringLiteral("pw"), ContentServerClient::Options());
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    client.logout();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const qint64 big = 200LL * 1000 * 1000;
    const qint64 small = 50LL * 1000 * 1000;
    const QString bigFile = makeFile(dir, QStringLiteral("big.qdc"), big);
    const QString smallFile = makeFile(dir, QStringLiteral("small.qdc"), small);

    // Warm the file cache and the loopback once, then time each way three
    // times and keep the best.
    plainCopySeconds(smallFile);
    double plain = 1e9;
    double upload = 1e9;
    for (int i = 0; i < 3; ++i) {
        upload = qMin(upload, uploadSeconds(bigFile));
        plain = qMin(plain, plainCopySeconds(bigFile));
    }
    const double mb = big / 1e6;
    std::printf("upload 200 MB to 127.0.0.1: %.3f s (%.0f MB/s)\n", upload, mb / upload);
    std::printf("plain socket copy, same bytes: %.3f s (%.0f MB/s)\n", plain, mb / plain);
    std::printf("throughput ratio upload / plain: %.2fx (goal >= 0.8x)\n", plain / upload);

    resetPeak();
    const qint64 before = peakRssKiB();
    uploadSeconds(smallFile);
    const qint64 peakSmall = peakRssKiB();
    resetPeak();
    uploadSeconds(bigFile);
    const qint64 peakBig = peakRssKiB();
    std::printf("peak RSS: at start %lld KiB, 50 MB upload %lld KiB, 200 MB upload %lld KiB\n",
                static_cast<long long>(before), static_cast<long long>(peakSmall),
                static_cast<long long>(peakBig));
    return 0;
}
