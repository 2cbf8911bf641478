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
};

QTEST_MAIN(TestOnlineReachable)
#include "tst_online_reachable.moc"
