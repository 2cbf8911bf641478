// The usage report's count of the objects the run made, in each state the
// project counters can be in, and the settings the report names.

#include "core/settings/ConfigInfo.h"
#include "online/web/OnlineSession.h"
#include "online/web/UsageReport.h"
#include "storage/ProjectSession.h"

#include <QtTest>

// Checks the object total of a usage report and the fields of its form. Each table row fills a
// ProjectUsage record, runs totalEvents() on it with a callback that gives the board's object
// count, and compares the returned total, the count stored back in the record and how often the
// callback ran. The form test needs no such record: it passes a finished total and the seconds
// straight in.
class TestUsageReport : public QObject
{
    Q_OBJECT

private slots:
    void totalEvents_data()
    {
        QTest::addColumn<int>("opens");        // opens since the last new board
        QTest::addColumn<int>("newBoards");
        QTest::addColumn<int>("lastProject");  // objects of the project last loaded
        QTest::addColumn<int>("counted");      // total so far
        QTest::addColumn<int>("inProjects");   // objects the opened projects brought
        QTest::addColumn<int>("lecture");
        QTest::addColumn<int>("lectureSum");
        QTest::addColumn<int>("newAfterOpen");
        QTest::addColumn<int>("openDiff");
        QTest::addColumn<int>("doubleTaps");
        QTest::addColumn<int>("onBoard");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("countedAfter");
        QTest::addColumn<int>("asked");        // times the board was counted
        // The numbers fit these steps: 8 on the board less 5 loaded adds 3 to the 10 so far, so 13
        // is stored; less 3 from projects and 2 for the one double tap, 8 is reported.
        QTest::newRow("a project open, changed since")
            << 1 << 0 << 5 << 10 << 3 << 0 << 0 << 0 << 0 << 1 << 8 << 8 << 13 << 1;
        // With a loaded count of 0 the board is not asked for, so its 8 plays no part: 10 - 3 = 7.
        QTest::newRow("a project open, nothing loaded")
            << 1 << 0 << 0 << 10 << 3 << 0 << 0 << 0 << 0 << 0 << 8 << 7 << 10 << 0;
        // After a new board the 5 loaded are not taken off: 10 + 8 = 18 is stored and 18 - 3 = 15
        // reported.
        QTest::newRow("a project open, then a new board")
            << 1 << 1 << 5 << 10 << 3 << 2 << 0 << 0 << 0 << 0 << 8 << 15 << 18 << 1;
        QTest::newRow("the first board only") << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 2 << 7 << 3 << 0 << 1;
        // With no open since the last new board, the board counts in the total but not in the
        // stored count: 3 + 5 = 8 here, and 4 + 0 - 2 = 2 in the next row.
        QTest::newRow("new boards after an open")
            << 0 << 1 << 0 << 0 << 2 << 0 << 4 << 1 << 1 << 0 << 5 << 8 << 3 << 1;
        QTest::newRow("new boards, an empty board now")
            << 0 << 1 << 0 << 0 << 0 << 0 << 4 << 0 << 0 << 1 << 0 << 2 << 4 << 1;
    }

    void totalEvents()
    {
        QFETCH(int, opens);
        QFETCH(int, newBoards);
        QFETCH(int, lastProject);
        QFETCH(int, counted);
        QFETCH(int, inProjects);
        QFETCH(int, lecture);
        QFETCH(int, lectureSum);
        QFETCH(int, newAfterOpen);
        QFETCH(int, openDiff);
        QFETCH(int, doubleTaps);
        QFETCH(int, onBoard);
        QFETCH(int, total);
        QFETCH(int, countedAfter);
        QFETCH(int, asked);
        ProjectUsage u;
        u.proj_open_cnt = opens;
        u.proj_open_btn_cnt = newBoards;
        u.last_proj_em_cnt = lastProject;
        u.total_em_cnt = counted;
        // Zero is given as an empty list, not as an entry of 0.
        if (inProjects > 0)
            u.proj_em_list.append({QStringLiteral("a.vst"), inProjects});
        u.lecture_em_cnt = lecture;
        u.lecture_em_sum = lectureSum;
        u.proj_new_after_open_cnt = newAfterOpen;
        u.proj_open_em_diff = openDiff;
        int asks = 0;
        // The call also changes u.total_em_cnt and asks, so both can be checked only after it.
        QCOMPARE(online::usage::totalEvents(u, doubleTaps, [&] { ++asks; return onBoard; }), total);
        QCOMPARE(u.total_em_cnt, countedAfter);
        QCOMPARE(asks, asked);
    }

    // The report carries the session's member, the program's version from
    // the settings, the count and the recorded seconds.
    void reportCarriesTheRun()
    {
        OnlineSessionState s;
        s.m_strUserLogID = QStringLiteral("teacher");
        ConfigInfo c;
        c.quenda_version = QStringLiteral("5.5.1");
        const online::WebForm form = online::usage::reportForm(s, c, 42, 90);
        const auto value = [&form](const char* name) {
            for (const online::FormField& f : form.fields())
                if (f.name == name)
                    return f.value;
            // A missing field gives this text, so it can't be taken for one that is present but
            // empty.
            return QByteArray("(none)");
        };
        QCOMPARE(value("mb_id"), QByteArray("teacher"));
        QCOMPARE(value("quenda_ver"), QByteArray("5.5.1"));
        QCOMPARE(value("total_event"), QByteArray("42"));
        QCOMPARE(value("rec_time"), QByteArray("90"));
    }
};

QTEST_GUILESS_MAIN(TestUsageReport)
#include "tst_usage_report.moc"
