// The account and usage session without a window: each change is told by the
// signal of its aspect, a change that changes nothing is not told, and the
// usage record closes with the machine of the account check and a start.

#include "online/web/OnlineSession.h"
#include "online/web/OnlineSettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Drives an OnlineSession directly and checks two things after the calls: the values held in
// state() and how often the signal of the touched aspect fired. Each test slot builds its own
// session, so nothing carries over from one to the next, and the slots ending in _data supply rows
// to the slot of the same name. Where a setup call would itself fire the watched signal, the spy
// is attached after it. The counts therefore hold just the calls under test.
class TestOnlineSession : public QObject
{
    Q_OBJECT

private slots:
    void eachAspectIsToldOnce()
    {
        OnlineSession s;
        QSignalSpy login(&s, &OnlineSession::loginTypeChanged);
        QSignalSpy token(&s, &OnlineSession::socialTokenChanged);
        QSignalSpy notice(&s, &OnlineSession::noticeUrlChanged);
        QSignalSpy session(&s, &OnlineSession::sessionChanged);
        // Each setter is called twice with the same value. The first call changes the state and is
        // told, the second finds the value already there, so the counts below are 1 and not 2.
        s.chooseLoginType(2);
        s.chooseLoginType(2);
        s.newSocialToken("t1");
        s.newSocialToken("t1");
        s.showNotice("https://example.invalid/n");
        s.showNotice("https://example.invalid/n");
        s.setUser("a@b.cd");
        s.setUser("a@b.cd");
        QCOMPARE(login.count(), 1);
        QCOMPARE(login.at(0).at(0).toInt(), 2);
        QCOMPARE(token.count(), 1);
        QCOMPARE(notice.count(), 1);
        QCOMPARE(session.count(), 1);
        QCOMPARE(s.state().m_nLoginType, 2);
        QCOMPARE(s.state().m_strSocialToken, QStringLiteral("t1"));
        QCOMPARE(s.state().m_strNoticeUrl, QStringLiteral("https://example.invalid/n"));
        QCOMPARE(s.state().m_strUserLogID, QStringLiteral("a@b.cd"));
    }

    void usageRecordCloses_data()
    {
        QTest::addColumn<bool>("checked"); // the account check ran
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("mac");
        QTest::newRow("after the check") << true << "2026-01-01 08:00:00" << "00:11:22:33:44:55";
        // Without beginSession there is no earlier start, so the time given to endSession serves
        // as start and end alike, and the machine stays empty.
        QTest::newRow("without a check") << false << "2026-01-01 09:30:00" << "";
    }
    void usageRecordCloses()
    {
        QFETCH(bool, checked);
        QFETCH(QString, start);
        QFETCH(QString, mac);
        OnlineSession s;
        if (checked)
            s.beginSession("00:11:22:33:44:55", "2026-01-01 08:00:00");
        // Attached after beginSession, so that the count of 1 below belongs to endSession alone,
        // however many fields it fills.
        QSignalSpy session(&s, &OnlineSession::sessionChanged);
        s.endSession("2026-01-01 09:30:00");
        QCOMPARE(session.count(), 1);
        QCOMPARE(s.state().m_strUserLogStartDate, start);
        QCOMPARE(s.state().m_strUserLogEndDate, QStringLiteral("2026-01-01 09:30:00"));
        QCOMPARE(s.state().m_strUserLogMac, mac);
        // The first call empties the start and is told, the second finds it empty and is not: 1
        // from endSession plus 1 gives the 2 below.
        s.forgetStart();
        s.forgetStart();
        QVERIFY(s.state().m_strUserLogStartDate.isEmpty());
        QCOMPARE(session.count(), 2);
    }
    void usageCountsOnlyOnceCountingStarted()
    {
        OnlineSession s;
        QSignalSpy usage(&s, &OnlineSession::usageChanged);
        s.countUse(1061);
        s.nameToolbar(2);
        s.takeBackUse(1061);
        QCOMPARE(usage.count(), 0);
        // This would be 0 even if the use had been counted and then taken back. The signal count
        // of 0 above is what shows that both calls were ignored.
        QCOMPARE(s.state().m_UserLogData.preview, 0);
        QVERIFY(s.state().m_UserLogData.o_toolbar.isEmpty());

        s.startCounting(0, 0, 1);
        QVERIFY(s.state().m_is_function_log_start);
        // The spy runs on from here: 1 for the start, 2 after the counted use, 3 after the
        // take-back, 4 after the new bar name, 5 after the bar move.
        QCOMPARE(usage.count(), 1);
        s.countUse(1061);
        s.countUse(1044); // counts nothing: not told
        QCOMPARE(s.state().m_UserLogData.preview, 1);
        QCOMPARE(usage.count(), 2);
        s.takeBackUse(1061);
        s.takeBackUse(1061); // never below zero: not told
        QCOMPARE(s.state().m_UserLogData.preview, 0);
        QCOMPARE(usage.count(), 3);
        // The later comparison is with the name held at this point, so the test does not depend on
        // the wording of bar names.
        const QString firstBar = s.state().m_UserLogData.o_toolbar;
        s.nameToolbar(5);
        s.nameToolbar(5); // the same name: not told
        s.nameToolbar(9); // names no bar: the name stays
        QVERIFY(s.state().m_UserLogData.o_toolbar != firstBar);
        QCOMPARE(usage.count(), 4);
        // This count lies outside m_UserLogData but is told by the same signal.
        s.countBarMove();
        QCOMPARE(s.state().m_double_tab_cnt, 1);
        QCOMPARE(usage.count(), 5);
    }

    // The window-mode record button: its start counts, its stop while the
    // recording runs does not; other types count while recording as well.
    void recordButtonCountsItsStartOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("rec");
        QTest::addColumn<int>("told");
        QTest::newRow("record button, start") << 112 << false << 1 << 1;
        QTest::newRow("record button, stop") << 112 << true << 0 << 0;
        QTest::newRow("another button while recording") << 1061 << true << 0 << 1;
    }

    void recordButtonCountsItsStartOnly()
    {
        QFETCH(int, type);
        QFETCH(bool, recording);
        QFETCH(int, rec);
        QFETCH(int, told);
        OnlineSession s;
        s.startCounting(0, 0, 1);
        // startCounting fires usageChanged itself, so a spy attached before it would count one
        // more than the "told" column says.
        QSignalSpy usage(&s, &OnlineSession::usageChanged);
        s.countUse(type, recording);
        QCOMPARE(s.state().m_UserLogData.w_rec, rec);
        QCOMPARE(usage.count(), told);
    }

    void settingsAreToldWhenReplaced()
    {
        OnlineSession s;
        QSignalSpy settings(&s, &OnlineSession::settingsChanged);
        auto one = std::make_shared<online::OnlineSettings>();
        s.useSettings(one);
        s.useSettings(one);
        QCOMPARE(settings.count(), 1);
        // Compares the pointers, so the session must hold the very object it was given and not a
        // copy.
        QCOMPARE(s.state().m_online, one);
        // Dropping the settings is a change like any other and is told.
        s.useSettings(nullptr);
        QCOMPARE(settings.count(), 2);
        QVERIFY(!s.state().m_online);
    }

    // The file beside the settings is read on the first use only: a change
    // of it later in the run is not taken.
    void settingsAreReadBesideTheSettingsOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Only the folder of this path matters: the test never creates Config.ini, and Online.ini
        // is found next to where it would be.
        const QString config = dir.filePath(QStringLiteral("Config.ini"));
        // The QSettings object is local to the lambda, so its destructor writes the file before
        // the lambda returns and the next read finds the value on disk.
        const auto write = [&](int timeout) {
            QSettings ini(dir.filePath(QStringLiteral("Online.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Online/RequestTimeoutMs"), timeout);
        };
        write(1234);
        OnlineSession s;
        QSignalSpy settings(&s, &OnlineSession::settingsChanged);
        QCOMPARE(s.settingsBeside(config).requestTimeoutMs, 1234);
        write(4321);
        // The file now says 4321, yet the value of the first read comes back, and the signal count
        // stays at 1.
        QCOMPARE(s.settingsBeside(config).requestTimeoutMs, 1234);
        QCOMPARE(settings.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestOnlineSession)
#include "tst_online_session.moc"
