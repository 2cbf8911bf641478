// Cancelling a running download in Renewel's window: after Yes to the
// question the download stops with its failure message, the partial file
// is gone, the installation is as it was, and the window closes.

#include "UpdaterTestUtil.h"

#include "updater/AutoUpdateDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// Sends the headers and the first part of a large archive, then nothing
// more: the download stays under way until it is cancelled.
class StallingServer : public QTcpServer
{
public:
    // With no port given the system picks a free one, so baseUrl() is meaningful only once
    // listen() has succeeded; the test checks isListening() first.
    StallingServer() { listen(QHostAddress::LocalHost); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

protected:
    void incomingConnection(qintptr handle) override
    {
        // The server owns the socket, so the connection stays open until the server goes at the
        // end of the test.
        auto* s = new QTcpSocket(this);
        s->setSocketDescriptor(handle);
        connect(s, &QTcpSocket::readyRead, s, [s] {
            const QByteArray request = s->readAll();
            // The trailing space ties the match to the end of the path: "GET /up/update.zip.sig
            // HTTP/1.1" contains ".sig ", the request for update.zip does not. The 404 means there
            // is no signature.
            if (request.contains(".sig ")) {
                s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            // Promises 50000000 bytes and sends 262144, so the client still waits for 49737856
            // when the cancel comes.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 50000000\r\n\r\n");
            s->write(QByteArray(256 * 1024, 'z'));
        });
    }
};

// Set by main() before the test object exists; the folder outlives the test run.
QTemporaryDir* g_root = nullptr;

} // namespace

class TestDownloadCancel : public QObject
{
    Q_OBJECT

    QString path(const QString& rel) const { return g_root->filePath(rel); }
    QString work() const { return path(QStringLiteral("work")); }
    QString install() const { return path(QStringLiteral("install")); }

private slots:
    void cancelledDownloadLeavesNothing()
    {
        StallingServer server;
        QVERIFY(server.isListening());
        QVERIFY(testutil::writeFile(install() + "/a.txt", "old a"));
        QVERIFY(QDir().mkpath(work()));
        // Taken before the window acts, so any change to the installation shows in the comparison
        // at the end.
        const auto before = testutil::snapshot(install());
        QVERIFY(testutil::writeFile(
            path(QStringLiteral("handover.ini")),
            "[AutoUpdate]\r\nManagerParam1=" + server.baseUrl().toUtf8() +
                "/up/\r\nManagerParam2=" + work().toUtf8() +
                "\r\nManagerParam4=Vistrel\r\nManagerParam7=1.0\r\nManagerParam8=" + install().toUtf8() +
                "\r\nManagerParam9=Vistrel\r\nManagerParam10=ENU\r\n"));
        QVERIFY(testutil::writeFile(work() + "/UpdateVersion.inf",
                                    "[Update]\nNewVersion=2.0\n[UpdateFile]\nFileName=update.zip\n"));

        renewel::AutoUpdateDlg dlg;
        dlg.onTimer();
        dlg.AskClicked(0, 0); // update now
        QVERIFY(dlg.isVisible());
        const QString part = work() + "/update.zip.part";
        // The server lives in this thread, so the wait has to keep events running; a plain sleep
        // would keep it from answering.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 30000);

        // Yes to "cancel the download?", then OK to the failure message.
        QStringList shown;
        QTimer answer;
        // A message box runs its own event loop inside the click on Cancel, and this timer keeps
        // firing there. The first box has a Yes button; the second has none and gets OK.
        connect(&answer, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                QAbstractButton* b = box->button(QMessageBox::Yes);
                (b ? b : box->button(QMessageBox::Ok))->click();
            }
        });
        answer.start(20);
        // Pressed inside the event loop, as the user does; the run's end
        // leaves the loop.
        auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("pushButtonCancel"));
        QVERIFY(cancel && cancel->isEnabled());
        QEventLoop loop;
        // Queued, so the click happens only after exec() has started. The 20 second timer bounds
        // the wait if nothing else ends the loop.
        QTimer::singleShot(0, cancel, &QPushButton::click);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(shown.size(), 2);
        // Order matters: the question must come first, the failure message second.
        QCOMPARE(shown, (QStringList{dlg.text(22), dlg.text(23)}));
        QTRY_VERIFY(!dlg.isVisible());

        QVERIFY(!QFile::exists(part));
        QVERIFY(!QFile::exists(work() + "/update.zip"));
        QCOMPARE(testutil::snapshot(install()), before);
        QSettings handover(path(QStringLiteral("handover.ini")), QSettings::IniFormat);
        QCOMPARE(handover.value(QStringLiteral("AutoUpdate/ManagerParam8")).toString(), QString());
        QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownload")).toString(),
                 QStringLiteral("false"));
    }
};

// The window reads its hand-over file from the program's first argument.
int main(int argc, char** argv)
{
    QTemporaryDir root;
    g_root = &root;
    for (const char* d : {"config", "data", "tmp"})
        QDir(root.path()).mkpath(QLatin1String(d));
    // The environment is set before QApplication and the window exist, so neither sees the user's
    // own folders or proxies.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toUtf8());
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const char* proxy :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(proxy);
    // The message boxes must really appear here, since the test clicks them itself.
    qunsetenv("RENEWEL_NONINTERACTIVE");
    // QApplication keeps referring to its argc and argv, so the path's bytes, the count and the
    // array are declared before it and outlive it.
    QByteArray ini = root.filePath(QStringLiteral("handover.ini")).toUtf8();
    int appArgc = 2;
    char* appArgv[] = {argv[0], ini.data(), nullptr};
    QApplication app(appArgc, appArgv);
    TestDownloadCancel t;
    // QTest gets the real command line, so its own options still work and the hand-over path is
    // not taken for one.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_download_cancel.moc"
