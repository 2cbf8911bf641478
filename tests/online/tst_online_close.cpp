// Closing the window sends one usage report and waits a bounded time for it.

#include "mainwindow/Note_MainDialog.h"

#include "online/web/OnlineSettings.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/online/TestHttpsServer.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

namespace
{

const QString kReport = QStringLiteral("/quenda/quenda_start_log.php");

} // namespace

class TestOnlineClose : public QObject
{
    Q_OBJECT

    TestHttpsServer server;

    std::unique_ptr<Note_MainDialog> newWindow()
    {
        auto w = makeTestWindow(this);
        server.writeOnlineSettings(online::OnlineSettings::fileBeside(w->Settings().paths().m_config_file));
        w->Session().useSettings(nullptr);
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        server.answer(QStringLiteral("/"), "service");
    }

    void oneReportThenClosed()
    {
        auto w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->UserLogStart(QStringLiteral("a@b.cd"));
        w->Session().countBarMove();
        w->Recording().countRecordedSeconds(35 - w->Rec().m_nRecSecondsTotal);
        w->Settings().setToolChoice(&ConfigInfo::winmode_color_info, QStringLiteral("10/0/1"));
        server.script(kReport, {ScriptedReply::text("ok")});
        w->close();
        QVERIFY(w->isVisible()); // waits for the reply
        w->close();              // a second request while it is on its way
        QVERIFY(server.waitFor(kReport, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
        QTest::qWait(300);
        QCOMPARE(server.count(kReport), 1);
        const RecordedRequest r = server.requests(kReport).first();
        QCOMPARE(r.parts.size(), 136);
        QCOMPARE(r.names().mid(0, 6),
                 QStringList({"mb_id", "mac", "start_date", "end_date", "rec_time", "quenda_ver"}));
        QCOMPARE(r.value("mb_id"), QByteArray("a@b.cd"));
        QCOMPARE(r.value("rec_time"), QByteArray("35"));
        QCOMPARE(r.value("w_color1_index"), QByteArray("10"));
        QCOMPARE(r.value("w_color2_index"), QByteArray("0"));
        // Nothing drawn, no project: the event count less two per double tap.
        QCOMPARE(r.value("total_event"), QByteArray("-2"));
        QVERIFY(QDateTime::fromString(QString::fromLatin1(r.value("end_date")), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid());
        QVERIFY(w->Form().state().m_bUserLogSaveDone);
    }

    void aStalledReportEndsTheWaitInTime()
    {
        server.clearRequests();
        auto w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        server.script(kReport, {ScriptedReply::stall()});
        QElapsedTimer t;
        t.start();
        w->close();
        QVERIFY(server.waitFor(kReport, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 40000);
        QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(server.count(kReport), 1);
        QCOMPARE(server.requests(kReport).first().value("mb_id"), QByteArray()); // nobody logged in
    }

    void noReportWithTheLoginFormOrOffline()
    {
        server.clearRequests();
        auto w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->OptLoginWidget(false);
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);
        auto w2 = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w2.get()));
        server.answer(QStringLiteral("/"), "");
        w2->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w2->isVisible(), 20000);
        QTest::qWait(300);
        QCOMPARE(server.count(kReport), 0);
        server.answer(QStringLiteral("/"), "service");
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOnlineClose)
#include "tst_online_close.moc"
