// The update bridge against a local update server: the version question, and
// the hand-over that lets the real Renewel update an installation.

#include "platform/ferrowen/Ferrowen.h"
#include "tests/updater/UpdaterTestUtil.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Puts the update bridge in front of an HTTP server run by the test and checks its answers, then
// lets the separate Renewel program carry out an update. ask() empties this list, sends the
// question and waits until recordAnswer has added one answer, which the test then compares. The
// hand-over test uses one bridge for three questions in a fixed order: no version file, a version
// that is not newer, and a signed newer one. Installation, keys, settings and work folders all lie
// below one temporary directory.
QList<int> g_answers;
// A free function has no test object to write to, so the answer goes into the file-level list.
void recordAnswer(int available, int)
{
    g_answers.append(available);
}

} // namespace

class TestOnlineUpdate : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    testutil::HttpServer server;
    // Filled by initTestCase. The private key signs the package and the version file; the public
    // key goes into Renewel.ini as the path of its file.
    QString privateKey, publicKey;

    QString path(const QString& sub) const { return dir.filePath(sub); }

    void ask(ferrowen::Bridge& bridge, const QString& url)
    {
        // An answer left from an earlier question would satisfy the wait below at once.
        g_answers.clear();
        bridge.ConnectAddressServer(url);
        QTRY_COMPARE_WITH_TIMEOUT(g_answers.size(), 1, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        for (const char* d : {"install", "work", "tmp", "data", "config/Vistrel", "run"})
            QVERIFY(QDir().mkpath(path(QLatin1String(d))));
        // This folder becomes XDG_RUNTIME_DIR later, which the XDG rules want open to its owner
        // alone, that is mode 0700.
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(testutil::makeKeyPair(path("tmp"), &privateKey, &publicKey));
        QVERIFY(testutil::writeFile(path("config/Vistrel/Renewel.ini"),
                                    "[Renewel]\nUpdatePublicKeyFile=" + publicKey.toUtf8() +
                                        "\nMainProgramExitTimeout=2\n"));
        QVERIFY(server.isListening());
    }

    void versions_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("newer");
        // Parts compare as numbers: as text, "10" would sort before "9" and the update would be
        // missed.
        QTest::newRow("higher last part") << "5.5.5.10" << "5.5.5.9" << true;
        QTest::newRow("same") << "5.5.5.9" << "5.5.5.9" << false;
        // The second part decides, 4 against 5; the larger third part, 9 against 5, no longer
        // counts.
        QTest::newRow("older") << "5.4.9.9" << "5.5.5.9" << false;
        // When all shared parts are equal, the version with a further part is the newer one.
        QTest::newRow("longer") << "5.5.5.9.1" << "5.5.5.9" << true;
        QTest::newRow("none offered") << "" << "5.5.5.9" << false;
    }
    void versions()
    {
        QFETCH(QString, offered);
        QFETCH(QString, installed);
        QFETCH(bool, newer);
        QCOMPARE(ferrowen::isNewerVersion(offered, installed), newer);
    }

    void offerAndHandOver()
    {
        ferrowen::Bridge bridge;
        // The "1.0" is the installed version that offers are measured against: an offered 1.0 is
        // answered with 0, an offered 2.0 with 1.
        bridge.InitialParameter("VISTREL", "Vistrel", "5.5", "Windows", "1.0", path("install"), "Vistrel", "ENU",
                                &recordAnswer);
        bridge.setWorkFolder(path("work"));
        bridge.setRenewelPath(QStringLiteral(VISTREL_BINARY_DIR "/bin/Renewel"));

        ask(bridge, server.baseUrl() + "/nothing");
        QCOMPARE(g_answers, QList<int>{0}); // no version file: no offer
        // Without an offer there is nothing to hand over, so the call reports failure.
        QVERIFY(!bridge.ExecuteManager());

        server.setFile("/up/UpdateVersion.inf", "[Update]\nNewVersion=1.0\n[UpdateFile]\nFileName=update.zip\n");
        // This address ends in a slash and the one of the last question does not; both must lead
        // to /up/UpdateVersion.inf.
        ask(bridge, server.baseUrl() + "/up/");
        QCOMPARE(g_answers, QList<int>{0}); // not newer

        QVERIFY(testutil::writeFile(path("install/a.txt"), "old a"));
        // The package does not contain this file, so it can only go by way of the delete list.
        QVERIFY(testutil::writeFile(path("install/obsolete.txt"), "listed for deletion"));
        const QString zip = path("tmp/update.zip");
        // The script writes into its working directory. Finding ran.txt in the install folder
        // later shows that it was started from there.
        const QByteArray tool = "#!/bin/sh\necho ran > \"$PWD/ran.txt\"\n";
        // Mode 0100755 marks a regular file with execute permission, which must survive unpacking
        // for the script to be started.
        QVERIFY(testutil::writeZip(zip, {{QStringLiteral("a.txt"), "new a"},
                                         {QStringLiteral("bin/"), {}},
                                         {QStringLiteral("bin/tool"), tool, 0100755}}));
        QVERIFY(testutil::signFile(privateKey, zip));
        server.setFile("/up/update.zip", testutil::readFile(zip));
        server.setFile("/up/update.zip.sig", testutil::readFile(zip + ".sig"));
        // The delete and run lists count only with the version file's signature.
        const QString inf = path("tmp/UpdateVersion.inf");
        QVERIFY(testutil::writeFile(inf, "[Update]\nNewVersion=2.0\n[UpdateFile]\nFileName=update.zip\n"
                                         "[DeleteFile]\nFileCount=1\nFile1=obsolete.txt\n"
                                         "[ExecuteFile]\nExeFileCount=1\nExeFile1=bin/tool\nParam1=\n"));
        // Signed after its text is final and served from the same file, because a signature fits
        // only the exact bytes it was made from.
        QVERIFY(testutil::signFile(privateKey, inf));
        server.setFile("/up/UpdateVersion.inf", testutil::readFile(inf));
        server.setFile("/up/UpdateVersion.inf.sig", testutil::readFile(inf + ".sig"));
        ask(bridge, server.baseUrl() + "/up");
        QVERIFY(server.requests().contains(QStringLiteral("/up/UpdateVersion.inf.sig")));
        QCOMPARE(g_answers, QList<int>{1});
        QCOMPARE(bridge.GetNewVersion(), QStringLiteral("2.0"));

        // Renewel runs on its own, with this test's private folders.
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", path("run").toUtf8());
        qputenv("TMPDIR", path("tmp").toUtf8());
        // Renewel inherits this environment, and the offscreen platform lets it run without a
        // display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("RENEWEL_NONINTERACTIVE", "1");
        qputenv("RENEWEL_ASK_ACTION", "0");
        // The server listens on this machine, and a proxy configured in the environment would
        // otherwise receive Renewel's requests to it.
        qputenv("no_proxy", "127.0.0.1,localhost");
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(proxy);
        QVERIFY(bridge.ExecuteManager());
        // ExecuteManager returns while Renewel is still at work, so the outcome is polled for up
        // to 60 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(testutil::readFile(path("install/a.txt")), QByteArray("new a"), 60000);
        QVERIFY(server.requests().contains(QStringLiteral("/up/update.zip")));
        QTRY_COMPARE_WITH_TIMEOUT(testutil::readFile(path("install/ran.txt")), QByteArray("ran\n"), 30000);
        // Checked without waiting: the deletion has to be finished by the time the tool has run.
        QVERIFY(!QFile::exists(path("install/obsolete.txt")));
    }
};

QTEST_GUILESS_MAIN(TestOnlineUpdate)
#include "tst_online_update.moc"
