// The upload controller without any window, against a fake content server on
// 127.0.0.1 and a local HTTPS service: each change tells its own aspect, an
// upload goes idle -> uploading -> done or failed, a second start is refused
// while one runs, and the progress counts the file's bytes.

#include "online/upload/UploadController.h"

#include "online/upload/ContentServerClient.h"
#include "online/upload/DataPacket.h"
#include "online/web/OnlineSettings.h"
#include "tests/online/TestHttpsServer.h"
#include "tests/online/upload/FakeContentServer.h"
#include "tests/pages/ControllerSignals.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace online::upload;

namespace
{

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestUploadController : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    online::OnlineSettings settings;

    QString makeFile(const QString& name, qint64 size) { return makeUploadFile(dir.filePath(name), size); }

    void useSettings(UploadController& c)
    {
        c.setSources([this]() -> const online::OnlineSettings& { return settings; },
                     [this] {
                         UploadContext u;
                         u.memberNo = 42;
                         u.language = 2;
                         u.contentsPath = dir.filePath(QStringLiteral("contents.qdc"));
                         return u;
                     });
    }

    // Logs in and waits for the acceptance; the signals told so far are taken.
    bool loginTo(UploadController& c, FakeContentServer& s, ControllerSignals& told)
    {
        QSignalSpy categories(&c, &UploadController::categoriesArrived);
        c.login(QStringLiteral("127.0.0.1"), quint16(s.serverPort()), QStringLiteral("teacher"),
                QStringLiteral("pw"));
        if (!QTest::qWaitFor([&] { return c.state().m_bLoggedIn && categories.size() == 1; }, 10000))
            return false;
        const QStringList t = sorted(told.take());
        return t == QStringList{"categoriesArrived", "loginChanged"};
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<UploadPhase>();
        qRegisterMetaType<UploadBox>();
        settings.contentServerConnectTimeoutMs = 10000;
    }

    // Refused before anything goes out: a message, no change of state.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("box");
        QTest::newRow("no file") << QString() << QString() << "File Select Error" << int(UploadBox::Warning);
        QTest::newRow("texts too long") << "/x/a.qdc" << QString(1100, QLatin1Char('d')) << "Upload Error"
                                        << int(UploadBox::Refusal);
        QTest::newRow("2 GiB") << "big" << QString() << "File Size Error" << int(UploadBox::Refusal);
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, description);
        QFETCH(QString, title);
        QFETCH(int, box);
        if (file == QLatin1String("big")) {
            file = dir.filePath(QStringLiteral("big.qdc"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(ContentServerClient::kMaxFileSize + 1)); // sparse
        }
        UploadController c;
        ControllerSignals told(&c);
        QSignalSpy messages(&c, &UploadController::told);
        QVERIFY(!c.start(file, QStringLiteral("7"), QStringLiteral("t"), description));
        QCOMPARE(told.take(), QStringList{"told"});
        QCOMPARE(messages.first()[0].toString(), title);
        QCOMPARE(int(messages.first()[2].value<UploadBox>()), box);
        QCOMPARE(c.state().m_phase, UploadPhase::Idle);
        QVERIFY(c.state().m_strUploadFile.isEmpty());
        QCOMPARE(c.state().m_nUploadSeq, 0);
    }

    void uploadRunsToDone()
    {
        FakeContentServer s;
        QVERIFY(s.start());
        UploadController c;
        useSettings(c);
        ControllerSignals told(&c);
        QVERIFY(loginTo(c, s, told));
        QCOMPARE(c.state().m_strIStreamID, QStringLiteral("teacher"));
        QCOMPARE(c.state().m_strServer, QStringLiteral("127.0.0.1"));

        QSignalSpy phases(&c, &UploadController::phaseChanged);
        QSignalSpy progress(&c, &UploadController::progressChanged);
        QSignalSpy status(&c, &UploadController::statusTold);
        QSignalSpy share(&c, &UploadController::shareUrlArrived);
        const qint64 size = 700000;
        const QString file = makeFile(QStringLiteral("lesson.qdc"), size);
        QVERIFY(c.start(file, QStringLiteral("7"), QStringLiteral("Math"), QStringLiteral("Week 3")));
        QCOMPARE(sorted(told.take()), (QStringList{"detailsChanged", "phaseChanged"}));
        QVERIFY(c.state().uploading());
        QCOMPARE(c.state().m_strUploadTitle, QStringLiteral("Math"));

        // A second start while the first runs is refused and changes nothing.
        const QString other = makeFile(QStringLiteral("other.qdc"), 10);
        QVERIFY(!c.start(other, QString(), QStringLiteral("Other"), QString()));
        QCOMPARE(told.take(), QStringList());
        QCOMPARE(c.state().m_strUploadFile, file);

        QTRY_COMPARE_WITH_TIMEOUT(c.state().m_phase, UploadPhase::Done, 30000);
        QCOMPARE(phases.size(), 2);
        QCOMPARE(phases.at(0).at(0).value<UploadPhase>(), UploadPhase::Uploading);
        QCOMPARE(phases.at(1).at(0).value<UploadPhase>(), UploadPhase::Done);
        QCOMPARE(s.ofType(kUploadInfo).first().text, QStringLiteral("lesson.qdc;7;Math;Week 3"));
        QCOMPARE(s.fileHash, fileSha256(file));
        QCOMPARE(share.size(), 1);
        QCOMPARE(share.first().first().toString(), QStringLiteral("key1/key2/x"));

        // The counts: total announced with nothing sent, then rising to the
        // whole file, and both cleared at the end.
        QVERIFY(progress.size() >= 3);
        QCOMPARE(progress.first()[0].toLongLong(), 0);
        QCOMPARE(progress.first()[1].toLongLong(), size);
        qint64 before = 0;
        for (int i = 1; i < progress.size() - 1; ++i) {
            const qint64 sent = progress.at(i)[0].toLongLong();
            QVERIFY(sent >= before && sent <= size);
            QCOMPARE(progress.at(i)[1].toLongLong(), size);
            before = sent;
        }
        QCOMPARE(before, size);
        QCOMPARE(progress.last()[0].toLongLong(), 0);
        QCOMPARE(progress.last()[1].toLongLong(), 0);
        QStringList texts;
        for (const QList<QVariant>& a : status)
            texts << a[0].toString();
        QCOMPARE(texts.first(), QStringLiteral("Checking Server..."));
        QVERIFY(texts.contains(QStringLiteral("Prepare file...")));
        QVERIFY(texts.contains(QStringLiteral("Uploading (100%)")));
        QCOMPARE(texts.last(), QStringLiteral("Upload Complete!"));
        // Since the start: the end of the phase once, the counts, and what the popup says.
        const QStringList since = told.take();
        QCOMPARE(since.count(QStringLiteral("phaseChanged")), 1);
        QCOMPARE(since.count(QStringLiteral("progressChanged")), progress.size());
        QCOMPARE(since.count(QStringLiteral("loginChanged")) + since.count(QStringLiteral("detailsChanged")), 0);

        // Done is not busy: the next upload starts.
        QVERIFY(c.start(other, QString(), QStringLiteral("Other"), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(c.state().m_phase, UploadPhase::Done, 30000);
        QCOMPARE(s.count(kFileHeader), 2);

        // The logout tells the login aspect only.
        told.take();
        c.logout();
        QCOMPARE(told.take(), QStringList{"loginChanged"});
        QVERIFY(!c.state().m_bLoggedIn);
        QTRY_COMPARE(s.count(kLogout), 1);
    }

    void failuresEndInFailed_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stillIn");
        QTest::newRow("file refused") << "refuse" << "Upload Failure" << true;
        QTest::newRow("disconnect") << "drop" << "Transfer Error" << false;
        QTest::newRow("count one short") << "short" << "Transfer Error" << true;
        QTest::newRow("file gone") << "gone" << "File Open Error" << true;
        QTest::newRow("cancelled") << "cancel" << "Upload Cancelled" << false;
    }
    void failuresEndInFailed()
    {
        QFETCH(QString, failure);
        QFETCH(QString, title);
        QFETCH(bool, stillIn);
        FakeContentServer s;
        s.refuseFile = failure == QLatin1String("refuse");
        s.dropAfterFileBytes = failure == QLatin1String("drop") ? 200000 : -1;
        s.doneCountDelta = failure == QLatin1String("short") ? -1 : 0;
        s.silentOnUploadInfo = failure == QLatin1String("cancel");
        QVERIFY(s.start());
        UploadController c;
        useSettings(c);
        ControllerSignals told(&c);
        QVERIFY(loginTo(c, s, told));
        const QString file = makeFile(QStringLiteral("fail.qdc"), 3000000);
        QVERIFY(!c.cancel()); // nothing to cancel yet
        QVERIFY(c.start(file, QString(), QStringLiteral("T"), QString()));
        if (failure == QLatin1String("gone"))
            QFile::remove(file);
        QSignalSpy messages(&c, &UploadController::told);
        if (failure == QLatin1String("cancel")) {
            QTRY_COMPARE(s.count(kUploadInfo), 1);
            QVERIFY(c.cancel());
            QVERIFY(!c.cancel());
        }
        QTRY_COMPARE_WITH_TIMEOUT(c.state().m_phase, UploadPhase::Failed, 30000);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()[0].toString(), title);
        QCOMPARE(messages.first()[2].value<UploadBox>(), UploadBox::Refusal);
        QCOMPARE(c.state().m_bLoggedIn, stillIn);
        QCOMPARE(c.state().m_nUploadTotal, 0);
        QCOMPARE(c.state().m_nUploadSent, 0);
        // A lost connection says so before the upload's end.
        const QStringList t = told.take();
        QCOMPARE(t.count(QStringLiteral("loginChanged")), stillIn ? 0 : 1);
        QCOMPARE(t.count(QStringLiteral("phaseChanged")), 2);
        // Failed is not busy: the same details may be sent again.
        if (stillIn) {
            QFile::remove(file);
            QVERIFY(c.start(makeFile(QStringLiteral("again.qdc"), 100), QString(), QStringLiteral("T"),
                            QString()));
            QVERIFY(c.state().uploading());
        }
        c.logout();
    }

    // The content service's chain: the folders, the link and the contents
    // each tell their aspect; a video's poll starts and stops once.
    void contentServiceChain()
    {
        TestHttpsServer web;
        QVERIFY(web.start());
        const QString ini = dir.filePath(QStringLiteral("Online.ini"));
        web.writeOnlineSettings(ini);
        {
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup(QStringLiteral("Online"));
            for (const char* site : {"0", "1"}) {
                s.setValue(QStringLiteral("ContentHostSite") + QLatin1String(site), web.host());
                s.setValue(QStringLiteral("ContentPortSite") + QLatin1String(site), web.serverPort());
            }
        }
        settings = online::OnlineSettings::load(ini);
        makeFile(QStringLiteral("contents.qdc"), 4000);
        web.answer(QStringLiteral("/quenda/folder.php"), R"([{"name":"A","no":11},{"name":"B","no":12}])");
        web.answer(QStringLiteral("/quenda/contentLink.php"), "ok|c77,l88");
        web.answer(QStringLiteral("/quenda/qdc.php"), "ok|cid5");
        web.answer(QStringLiteral("/quenda/screen.php"), "ok|v9");
        web.script(QStringLiteral("/quenda/vimeo_duration.php"),
                   {ScriptedReply::text("ing"), ScriptedReply::text("ok")});
        web.answer(QStringLiteral("/quenda/token.php"), "ok|t");
        web.answer(QStringLiteral("/quenda/vimeo.php"), "ok");

        UploadController c;
        useSettings(c);
        ControllerSignals told(&c);
        c.requestFolders();
        QTRY_COMPARE(c.state().m_listFolderName, (QStringList{"A", "B"}));
        QCOMPARE(told.take(), QStringList{"foldersChanged"});
        QCOMPARE(c.state().m_listFolderNo, (QStringList{"11", "12"}));

        c.requestLink(0, 3, QStringLiteral("qdc"), QStringLiteral("t"), QString(), QString(), {"1"});
        QCOMPARE(told.take(), QStringList{"contentsChanged"});
        QCOMPARE(c.state().m_strContentsFolder, QStringLiteral("12"));
        QVERIFY(web.waitFor(QStringLiteral("/quenda/vimeo.php"), 1));
        // The link, then the contents' ID.
        QCOMPARE(told.take(), (QStringList{"contentsChanged", "contentsChanged"}));
        QCOMPARE(c.state().m_strContentsLink, QStringLiteral("l88"));
        QCOMPARE(c.state().mContentsID, QStringLiteral("cid5"));
        QCOMPARE(web.requests(QStringLiteral("/quenda/qdc.php")).first().value("mb_no"), QByteArray("42"));

        web.clearRequests();
        c.requestLink(1, 1, QStringLiteral("mp4"), QStringLiteral("v"), QString(), QString(), {});
        QTRY_VERIFY(c.state().m_bVideoPolling);
        QCOMPARE(c.state().m_sVimeoID, QStringLiteral("v9"));
        QVERIFY(!c.state().m_bContentsTokenSent);
        told.take();
        c.setVideoPollIntervalMs(150);
        QVERIFY(web.waitFor(QStringLiteral("/quenda/token.php"), 1));
        QTRY_VERIFY(!c.state().m_bVideoPolling);
        QVERIFY(c.state().m_bContentsTokenSent);
        QCOMPARE(told.take(), QStringList{"videoPollChanged"});
        QVERIFY(web.count(QStringLiteral("/quenda/vimeo_duration.php")) >= 2);
        // A late "ok" asks for no second token.
        c.pollVideo();
        QVERIFY(web.waitFor(QStringLiteral("/quenda/vimeo_duration.php"), 3));
        QTest::qWait(300);
        QCOMPARE(web.count(QStringLiteral("/quenda/token.php")), 1);
        QCOMPARE(told.take(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUploadController)
#include "tst_upload_controller.moc"
