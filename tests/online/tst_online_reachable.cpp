// The blocking check whether the web service answers, and the update
// question at start: an unknown host name answers no without bringing up TLS,
// a proxy still gets the request, and a service that answers is reached over
// verified TLS.

#include "online/web/OnlineSettings.h"
#include "online/web/WebService.h"
#include "platform/ferrowen/Ferrowen.h"
#include "tests/online/TestHttpsServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace
{

bool tlsLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = maps.readAll();
    return text.contains("libssl") || text.contains("libcrypto");
}

QList<int> g_updateAnswers;
void recordUpdateAnswer(int available, int)
{
    g_updateAnswers.append(available);
}

online::OnlineSettings unknownService()
{
    online::OnlineSettings s;
    // The reserved top-level name never resolves, offline or not.
    s.webServiceHost = QStringLiteral("service.vistrel.invalid");
    s.onlineCheckTimeoutMs = 4000;
    return s;
}

} // namespace

class TestOnlineReachable : public QObject
{
    Q_OBJECT

private slots:
    // First: nothing before it in this process has touched TLS.
    void unknownHostIsOfflineWithoutTls()
    {
        QVERIFY(!tlsLibraryLoaded());
        QElapsedTimer took;
        took.start();
        QVERIFY(!online::serviceReachable(unknownService()));
        QVERIFY(!tlsLibraryLoaded());
        QVERIFY2(took.elapsed() < 4000, "the answer waited for the check's whole time");
    }

    void unknownUpdateHostOffersNoUpdateWithoutTls()
    {
        ferrowen::Bridge bridge;
        bridge.InitialParameter("VISTREL", "Vistrel", "5.5", "Linux", "1.0", QString(), "Vistrel", "ENU",
                                &recordUpdateAnswer);
        bridge.setTimeoutMs(4000);
        QElapsedTimer took;
        took.start();
        bridge.ConnectAddressServer(QStringLiteral("https://update.vistrel.invalid/vistrel"));
        QTRY_COMPARE_WITH_TIMEOUT(g_updateAnswers, QList<int>{0}, 8000);
        QVERIFY(!tlsLibraryLoaded());
        QVERIFY2(took.elapsed() < 4000, "the answer waited for the bridge's whole time");
    }

    void aProxyGetsTheRequestForANameItResolves()
    {
        QTcpServer proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost, 0));
        QByteArray asked;
        connect(&proxy, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = proxy.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &asked] {
                asked += s->readAll();
                if (asked.contains("\r\n\r\n"))
                    s->disconnectFromHost();
            });
        });
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                                         proxy.serverPort()));
        online::OnlineSettings s = unknownService();
        s.onlineCheckTimeoutMs = 3000;
        QVERIFY(!online::serviceReachable(s));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        QVERIFY2(asked.startsWith("CONNECT service.vistrel.invalid:443"), asked.constData());
    }

    void answeringServiceIsReached()
    {
        TestHttpsServer server;
        QVERIFY(server.start());
        server.answer(QStringLiteral("/"), "ok");
        online::OnlineSettings s;
        s.webServiceHost = server.host();
        s.webServicePort = server.serverPort();
        s.trustedCaFile = server.caFile();
        s.onlineCheckTimeoutMs = 8000;
        QVERIFY(online::serviceReachable(s));
        QCOMPARE(server.count(QStringLiteral("/")), 1);
    }

    // The update question keeps one limit in all: a version file that comes
    // late leaves its signature only what is left, and the answer comes at
    // the limit, not a limit later.
    void updateQuestionKeepsOneLimitInAll()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> held; // the signature's request is never answered
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &held] {
                const QByteArray asked = s->readAll();
                if (!asked.contains("GET /vistrel/UpdateVersion.inf HTTP")) {
                    held << s;
                    return;
                }
                QTimer::singleShot(1500, s, [s] {
                    const QByteArray body = "[Update]\nNewVersion=9.9.9.9\n";
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\n\r\n" + body);
                });
            });
        });
        ferrowen::Bridge bridge;
        bridge.InitialParameter("VISTREL", "Vistrel", "5.5", "Linux", "1.0", QString(), "Vistrel", "ENU",
                                &recordUpdateAnswer);
        bridge.setTimeoutMs(2000);
        g_updateAnswers.clear();
        QElapsedTimer took;
        took.start();
        bridge.ConnectAddressServer(QStringLiteral("http://127.0.0.1:%1/vistrel").arg(server.serverPort()));
        QTRY_COMPARE_WITH_TIMEOUT(g_updateAnswers, QList<int>{1}, 8000);
        // Each request on its own limit answered after 1.5 + 2 s.
        QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(held.size(), 1);
    }
};

QTEST_MAIN(TestOnlineReachable)
#include "tst_online_reachable.moc"
