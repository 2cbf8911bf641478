// The update offer's flags without any window: when the question is shown,
// when a "yes" hands the update over, and one signal per changed flag.

#include "online/web/UpdateOffer.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

// Checks UpdateOffer's decisions as plain state, with no server asked. One test sets the manager
// and put-off flags, then compares asks() and handsOver() with a table. The other walks a single
// object through its setters and takes the signals told after each step; that object keeps its
// flags, so the order of the steps matters.
class TestUpdateOfferFlags : public QObject
{
    Q_OBJECT

private slots:
    void decisions_data()
    {
        QTest::addColumn<bool>("managerRuns");
        QTest::addColumn<bool>("putOff");
        QTest::addColumn<int>("serverAnswer");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("offered, yes") << false << false << 1 << true << true << true;
        QTest::newRow("offered, no") << false << false << 1 << false << true << false;
        QTest::newRow("offered, yes, put off") << false << true << 1 << true << true << false;
        // 0x301 has 1 in its low byte and asks just as a plain 1 does, while 2 below does not, so
        // a mere test for non-zero would fail.
        QTest::newRow("high bits ignored") << false << false << 0x301 << true << true << true;
        QTest::newRow("nothing newer") << false << false << 0 << true << false << true;
        QTest::newRow("other answer") << false << false << 2 << true << false << true;
        QTest::newRow("manager runs") << true << false << 1 << true << false << true;
    }
    void decisions()
    {
        QFETCH(bool, managerRuns);
        QFETCH(bool, putOff);
        QFETCH(int, serverAnswer);
        QFETCH(bool, yes);
        QFETCH(bool, asks);
        QFETCH(bool, handsOver);
        UpdateOffer offer;
        offer.setManagerStarted(managerRuns);
        offer.putOff(putOff);
        QCOMPARE(offer.asks(serverAnswer), asks);
        // handsOver() gets no server answer: the rows that do not ask still expect true for a yes,
        // so a caller has to consult asks() first.
        QCOMPARE(offer.handsOver(yes), handsOver);
    }

    void signalsPerChange()
    {
        UpdateOffer offer;
        ControllerSignals told(&offer);
        QCOMPARE(told.count(), 3);
        offer.beginCheck(); // nothing was put off
        QCOMPARE(told.take(), QStringList());
        offer.putOff(true);
        QCOMPARE(told.take(), QStringList{"putOffChanged"});
        offer.putOff(true);
        QCOMPARE(told.take(), QStringList());
        // The flag is set this time, so clearing it is a change and is told; the first
        // beginCheck() had nothing to clear.
        offer.beginCheck();
        QCOMPARE(told.take(), QStringList{"putOffChanged"});
        QVERIFY(!offer.state().m_bNextTimeCheck);
        offer.setManagerStarted(true);
        QCOMPARE(told.take(), QStringList{"managerStartChanged"});
        offer.setUpdateStarted(true);
        offer.setUpdateStarted(true);
        QCOMPARE(told.take(), QStringList{"updateStartedChanged"});
        QVERIFY(offer.state().m_bManagerStart && offer.state().m_bUpdateStarted);
    }
};

QTEST_GUILESS_MAIN(TestUpdateOfferFlags)
#include "tst_update_offer_flags.moc"
