// The page log of a recording without a window: a start holds the first page
// alone, each shown page and visit is added in order, a pause's shift
// replaces the times, and every change is told once.

#include "pages/notes/PageLogController.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

class TestPageLogController : public QObject
{
    Q_OBJECT

private slots:
    void recordingLogsItsPages()
    {
        PageLogController log;
        log.appendVisit("old", "k0", "5");
        ControllerSignals told(&log);
        QCOMPARE(told.count(), 1);
        const QStringList once{"logChanged"};

        log.start(2, "second", "k2", "0");
        QCOMPARE(told.take(), once);
        QCOMPARE(log.state().m_rec_page_order, QVector<int>{2});
        QCOMPARE(log.state().m_rec_note_names, QStringList{"second"});

        log.appendPage(0);
        QCOMPARE(told.take(), once);
        log.appendVisit("first", "k1", "1500");
        QCOMPARE(told.take(), once);
        log.setPageOrder({2, 0});
        QVERIFY(told.take().isEmpty());
        log.setTimes({"0", "1200"});
        QCOMPARE(told.take(), once);

        const PageLogState& s = log.state();
        QCOMPARE(s.m_rec_page_order, (QVector<int>{2, 0}));
        QCOMPARE(s.m_rec_note_names, (QStringList{"second", "first"}));
        QCOMPARE(s.m_rec_note_keys, (QStringList{"k2", "k1"}));
        QCOMPARE(s.m_rec_note_times, (QStringList{"0", "1200"}));

        log.clear();
        QCOMPARE(told.take(), once);
        QVERIFY(log.state().m_rec_page_order.isEmpty() && log.state().m_rec_note_times.isEmpty());
        log.clear();
        QVERIFY(told.take().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPageLogController)
#include "tst_pagelog_controller.moc"
