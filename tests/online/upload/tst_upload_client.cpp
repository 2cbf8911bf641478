// The content-server connection against a fake server on 127.0.0.1: login,
// categories, one whole upload checked by hash, refusals, a dropped
// connection, late answers and files that cannot be sent.

#include "online/upload/ContentServerClient.h"
#include "tests/online/TestHttpsServer.h"
#include "tests/online/upload/ContentServerThread.h"
#include "tests/online/upload/FakeContentServer.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace online::upload;
using Client = ContentServerClient;

class TestUploadClient : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString makeFile(const QString& name, qint64 size) { return makeUploadFile(dir.filePath(name), size); }
    static QByteArray sha256(const QString& path) { return fileSha256(path); }
    static Client::Options opts()
    {
        Client::Options o;
        o.connectTimeoutMs = 10000;
        return o;
    }
    // Logs in and waits for the acceptance.
    static bool loginTo(Client& c, FakeContentServer& s)
    {
        QSignalSpy accepted(&c, &Client::loginAccepted);
        c.login(QStringLiteral("127.0.0.1"), s.serverPort(), QStringLiteral("me"), QStringLiteral("secret"),
                opts());
        return accepted.wait(10000) || accepted.count() == 1;
    }

private slots:
    void loginOverAnyCut_data()
    {
        QTest::addColumn<int>("split");
        QTest::addColumn<bool>("join");
        QTest::newRow("whole records") << 1 << false;
        QTest::newRow("each record in 5 writes") << 5 << false;
        QTest::newRow("two records in one write") << 1 << true;
    }
    void loginOverAnyCut()
    {
        QFETCH(int, split);
        QFETCH(bool, join);
        FakeContentServer s;
        s.splitWrites = split;
        s.joinAnswers = join;
        QVERIFY(s.start());
        Client c;
        QSignalSpy cats(&c, &Client::categories);
        QVERIFY(loginTo(c, s));
        QTRY_COMPARE(cats.count(), 1);
        QCOMPARE(cats[0][0].toString(), QStringLiteral("7;Math/9;Science"));
        QCOMPARE(c.stage(), Client::Stage::LoggedIn);
        QTRY_COMPARE(s.count(kAfterLogin), 1);
        const DataPacket login = s.packets.first();
        QCOMPARE(login.type, qint32(kLogin));
        QCOMPARE(login.text, QStringLiteral("me;secret"));
    }

    void uploadsWholeFile()
    {
        FakeContentServer s;
        s.splitWrites = 3;
        QVERIFY(s.start());
        Client c;
        QVERIFY(loginTo(c, s));
        const QString path = makeFile(QStringLiteral("lesson.qdc"), 1000000);
        QSignalSpy ready(&c, &Client::readyForFile);
        QSignalSpy progress(&c, &Client::fileProgress);
        QSignalSpy done(&c, &Client::uploadDone);
        QVERIFY(c.sendUploadInfo(QStringLiteral("lesson.qdc;;Math;Week 3")));
        QVERIFY(ready.wait(10000));
        QCOMPARE(c.sendFile(path), Client::FileResult::Started);
        QVERIFY(done.wait(20000));
        QCOMPARE(done[0][0].toUInt(), 1000000u);
        QCOMPARE(done[0][1].toString(), QStringLiteral("key1/key2/x"));
        QCOMPARE(s.fileAnnounced, 1000000);
        QCOMPARE(s.ofType(kFileHeader).first().text, QStringLiteral("lesson.qdc"));
        QCOMPARE(s.ofType(kUploadInfo).first().text, QStringLiteral("lesson.qdc;;Math;Week 3"));
        QCOMPARE(s.fileHash, sha256(path));
        // Progress counts the file's bytes only, rises, and ends at the size.
        QVERIFY(!progress.isEmpty());
        qint64 last = 0;
        for (const QList<QVariant>& p : progress) {
            QVERIFY(p[0].toLongLong() >= last);
            QVERIFY(p[0].toLongLong() <= 1000000);
            last = p[0].toLongLong();
        }
        QCOMPARE(last, 1000000);
        c.endUpload();
        QCOMPARE(c.stage(), Client::Stage::LoggedIn);
    }

    void refusalsAndLateAnswers()
    {
        FakeContentServer s;
        s.acceptLogin = false;
        QVERIFY(s.start());
        Client c;
        QSignalSpy refused(&c, &Client::loginRefused);
        c.login(QStringLiteral("127.0.0.1"), s.serverPort(), QStringLiteral("me"), QStringLiteral("bad"),
                opts());
        QVERIFY(refused.wait(10000));
        QVERIFY(!c.sendUploadInfo(QStringLiteral("x;;t;d")));

        // A second login closes the first connection and sends a new login.
        s.acceptLogin = true;
        s.refuseFile = true;
        QVERIFY(loginTo(c, s));
        QTRY_COMPARE(s.closedConnections, 1);
        QCOMPARE(s.count(kLogin), 2);

        QSignalSpy fileRefused(&c, &Client::uploadRefused);
        QVERIFY(c.sendUploadInfo(QStringLiteral("x;;t;d")));
        QVERIFY(fileRefused.wait(10000));
        QCOMPARE(c.stage(), Client::Stage::LoggedIn);

        // Ready and done records out of turn change nothing.
        QSignalSpy ready(&c, &Client::readyForFile);
        QSignalSpy done(&c, &Client::uploadDone);
        QSignalSpy cats(&c, &Client::categories);
        s.lastSocket()->write(encodePacket(kUploadInfo, 0, QString()) +
                              encodePacket(kUploadDone, 3, QStringLiteral("a/b/c")) +
                              encodePacket(kCategories, 0, QStringLiteral("1;x")));
        QVERIFY(cats.wait(10000));
        QCOMPARE(ready.count(), 0);
        QCOMPARE(done.count(), 0);
        QCOMPARE(c.sendFile(makeFile(QStringLiteral("late.qdc"), 10)), Client::FileResult::NotReady);
        QCOMPARE(s.count(kFileHeader), 0);
        // Texts that do not fit the record are refused before anything goes out.
        QVERIFY(!c.sendUploadInfo(QString(1025, QLatin1Char('d'))));
    }

    void filesThatCannotGo()
    {
        FakeContentServer s;
        QVERIFY(s.start());
        Client c;
        QVERIFY(loginTo(c, s));
        QSignalSpy ready(&c, &Client::readyForFile);
        QVERIFY(c.sendUploadInfo(QStringLiteral("gone.qdc;;t;d")));
        QVERIFY(ready.wait(10000));
        QCOMPARE(c.sendFile(dir.filePath(QStringLiteral("gone.qdc"))), Client::FileResult::CannotOpen);
        // 2 GiB do not fit the header's size (a sparse file costs no disk).
        const QString big = dir.filePath(QStringLiteral("big.qdc"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(1) << 31));
        }
        QCOMPARE(c.sendFile(big), Client::FileResult::TooLarge);
        QTest::qWait(200);
        QCOMPARE(s.count(kFileHeader), 0);
        QCOMPARE(c.stage(), Client::Stage::Checking);
    }

    void lostConnectionAndLogout()
    {
        FakeContentServer s;
        s.dropAfterFileBytes = 300000;
        s.hashFile = false;
        QVERIFY(s.start());
        Client c;
        QVERIFY(loginTo(c, s));
        QSignalSpy ready(&c, &Client::readyForFile);
        QSignalSpy lost(&c, &Client::connectionLost);
        QVERIFY(c.sendUploadInfo(QStringLiteral("cut.qdc;;t;d")));
        QVERIFY(ready.wait(10000));
        QCOMPARE(c.sendFile(makeFile(QStringLiteral("cut.qdc"), 4000000)), Client::FileResult::Started);
        QVERIFY(lost.wait(20000));
        QCOMPARE(c.stage(), Client::Stage::Idle);
        QCOMPARE(c.fileTotal(), 0);

        // Logout: the logout record arrives before the connection closes.
        s.dropAfterFileBytes = -1;
        QVERIFY(loginTo(c, s));
        const int closedBefore = s.closedConnections;
        c.logout();
        QTRY_COMPARE(s.closedConnections, closedBefore + 1);
        QCOMPARE(s.packets.last().type, qint32(kLogout));
        QCOMPARE(lost.count(), 1);
    }

    void tlsWhenAskedFor()
    {
        // The HTTPS test server makes a test authority and a certificate.
        TestHttpsServer certs;
        QVERIFY(certs.start());
        FakeContentServer s;
        s.certificate = QSslCertificate::fromPath(certs.folder() + QStringLiteral("/server.pem")).value(0);
        QFile keyFile(certs.folder() + QStringLiteral("/server.key"));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        s.key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        QVERIFY(s.start());

        Client::Options o = opts();
        o.tls = true;
        o.ssl = QSslConfiguration::defaultConfiguration();
        // Not trusted yet: the certificate is refused and nothing is sent.
        Client untrusting;
        QSignalSpy failed(&untrusting, &Client::connectFailed);
        untrusting.login(QStringLiteral("127.0.0.1"), s.serverPort(), QStringLiteral("me"),
                         QStringLiteral("pw"), o);
        QVERIFY(failed.wait(10000));
        QCOMPARE(s.count(kLogin), 0);

        o.ssl.setCaCertificates(o.ssl.caCertificates() + QSslCertificate::fromPath(certs.caFile()));
        Client c;
        QSignalSpy accepted(&c, &Client::loginAccepted);
        c.login(QStringLiteral("127.0.0.1"), s.serverPort(), QStringLiteral("me"), QStringLiteral("pw"), o);
        QVERIFY(accepted.wait(10000));
        QSignalSpy ready(&c, &Client::readyForFile);
        QSignalSpy done(&c, &Client::uploadDone);
        QVERIFY(c.sendUploadInfo(QStringLiteral("tls.qdc;;t;d")));
        QVERIFY(ready.wait(10000));
        const QString path = makeFile(QStringLiteral("tls.qdc"), 1500000);
        QCOMPARE(c.sendFile(path), Client::FileResult::Started);
        QVERIFY(done.wait(20000));
        QCOMPARE(done[0][0].toUInt(), 1500000u);
        QCOMPARE(s.fileHash, sha256(path));
        QCOMPARE(c.fileSent(), 1500000);
    }

    // Over TLS the file's bytes wait as encrypted bytes once the server
    // reads slower than they are made; the file goes on as those leave, to
    // the end, and the server taking them counts as an answer.
    void tlsToASlowServerSendsTheWholeFile()
    {
        TestHttpsServer certs;
        QVERIFY(certs.start());
        const QSslCertificate certificate =
            QSslCertificate::fromPath(certs.folder() + QStringLiteral("/server.pem")).value(0);
        QFile keyFile(certs.folder() + QStringLiteral("/server.key"));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QSslKey key(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        ContentServerThread server;
        QVERIFY(server.start([&](FakeContentServer& s) {
            s.certificate = certificate;
            s.key = key;
            s.bytesPerSecond = 4 * 1024 * 1024;
        }));
        Client::Options o = opts();
        o.tls = true;
        o.ssl = QSslConfiguration::defaultConfiguration();
        o.ssl.setCaCertificates(o.ssl.caCertificates() + QSslCertificate::fromPath(certs.caFile()));
        o.answerTimeoutMs = 3000;
        Client c;
        QSignalSpy accepted(&c, &Client::loginAccepted);
        c.login(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("me"), QStringLiteral("pw"), o);
        QVERIFY(accepted.wait(10000));
        QSignalSpy ready(&c, &Client::readyForFile);
        QSignalSpy done(&c, &Client::uploadDone);
        QSignalSpy stalled(&c, &Client::uploadTimedOut);
        QVERIFY(c.sendUploadInfo(QStringLiteral("slow.qdc;;t;d")));
        QVERIFY(ready.wait(10000));
        const qint64 size = 6 * 1024 * 1024;
        const QString path = makeFile(QStringLiteral("slow.qdc"), size);
        QCOMPARE(c.sendFile(path), Client::FileResult::Started);
        QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1 || stalled.count() == 1, 60000);
        QVERIFY2(stalled.isEmpty(),
                 qPrintable(QStringLiteral("stalled after %1 bytes").arg(server.fileBytes())));
        QCOMPARE(done[0][0].toLongLong(), size);
        QCOMPARE(server.fileHash(), sha256(path));
    }

    void connectGivesUpAtItsLimit()
    {
        // A peer that takes the connection but never answers the handshake.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Client::Options o = opts();
        o.tls = true;
        o.connectTimeoutMs = 300;
        Client c;
        QSignalSpy failed(&c, &Client::connectFailed);
        QElapsedTimer clock;
        clock.start();
        c.login(QStringLiteral("127.0.0.1"), silent.serverPort(), QStringLiteral("me"), QStringLiteral("pw"),
                o);
        QVERIFY(failed.wait(10000));
        QCOMPARE(failed[0][0].toString(), QStringLiteral("timeout"));
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(c.stage(), Client::Stage::Idle);
    }

    void connectFailsOnClosedPort()
    {
        quint16 port = 0;
        {
            FakeContentServer probe;
            QVERIFY(probe.start());
            port = probe.serverPort();
        }
        Client c;
        QSignalSpy failed(&c, &Client::connectFailed);
        c.login(QStringLiteral("127.0.0.1"), port, QStringLiteral("me"), QStringLiteral("pw"), opts());
        QVERIFY(failed.wait(15000));
        QCOMPARE(c.stage(), Client::Stage::Idle);
    }
};

QTEST_GUILESS_MAIN(TestUploadClient)
#include "tst_upload_client.moc"
