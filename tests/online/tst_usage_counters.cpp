// The usage record's type numbers and their counters.

#include "core/records/UserLogData.h"

#include <QtTest>

// Checks how a UserLogData record ties type numbers to its counters. Count() raises the counter of
// a number, Counter() gives its address and TakeBack() lowers it again, and a number without a
// counter makes them return false or null. The tests use fresh records, so the expected values are
// plain totals.
class TestUsageCounters : public QObject
{
    Q_OBJECT

private slots:
    void typeNumbers()
    {
        using U = UserLogData;
        // A member pointer beside each number lets one loop check all rows: 1018 must reach
        // figure_sub5 and 1021, three further on, figure_sub8.
        const struct {
            int type;
            qint32 U::*counter;
        } rows[] = {
            {1, &U::m_new},
            {9, &U::m_display},
            {100, &U::w_mouse},
            {112, &U::w_rec},
            {113, &U::w_window_mode_end},
            {114, &U::w_color},
            {115, &U::w_preview},
            {116, &U::w_color1},
            {117, &U::w_color2},
            {118, &U::w_preview_resize},
            {119, &U::w_preview_shape},
            {120, &U::w_shrink},
            {121, &U::w_rec_area_reset},
            {126, &U::w_rec_countdown_skip},
            {127, &U::recfile_restore},
            {128, &U::trayicon},
            {300, &U::env_open},
            {302, &U::env_camtest},
            {310, &U::env_bug},
            {400, &U::fileenv_open},
            {1000, &U::menu},
            {1012, &U::capture},
            {1013, &U::figure},
            {1018, &U::figure_sub5},
            {1021, &U::figure_sub8},
            {1022, &U::zoom},
            {1030, &U::infinite_extend},
            {1031, &U::math_tool},
            {1036, &U::high_light},
            {1037, &U::rec_sub_video},
            {1040, &U::window_mode},
            {1041, &U::prev_page},
            {1043, &U::note_list},
            {1045, &U::note_add_sub1},
            {1051, &U::note_add_sub7},
            {1052, &U::main_undo},
            {1053, &U::main_redo},
            {1054, &U::right_invert},
            {1060, &U::right_reset},
            {1061, &U::preview},
        };
        for (const auto& r : rows) {
            UserLogData u;
            QVERIFY2(u.Count(r.type), qPrintable(QString::number(r.type)));
            // Addresses are compared because two different counters could hold the same value.
            QVERIFY2(u.Counter(r.type) == &(u.*r.counter), qPrintable(QString::number(r.type)));
            QCOMPARE(u.*r.counter, 1);
        }
    }

    void numbersOutsideTheTable()
    {
        UserLogData u;
        // Several of these sit right beside a number in use, such as 10 after 9. 1044 is a gap
        // inside a run, between note_list at 1043 and note_add_sub1 at 1045; closing it would
        // shift the later counters by one.
        for (int type : {0, 10, 99, 129, 299, 311, 401, 999, 1044, 1062, -1})
            QVERIFY2(!u.Count(type) && !u.Counter(type), qPrintable(QString::number(type)));
    }

    void takeBackNeverBelowZero()
    {
        UserLogData u;
        QVERIFY(!u.TakeBack(1002));
        QCOMPARE(u.pen, 0);
        u.Count(1002);
        u.Count(1002);
        QVERIFY(u.TakeBack(1002));
        QCOMPARE(u.pen, 1);
        QVERIFY(u.TakeBack(1002));
        // Two uses were counted and two taken back, so a third must fail and leave 0, not -1.
        QVERIFY(!u.TakeBack(1002));
        QCOMPARE(u.pen, 0);
        QVERIFY(!u.TakeBack(1044));
    }
};

QTEST_GUILESS_MAIN(TestUsageCounters)
#include "tst_usage_counters.moc"
