// Which page show owns the view: a show's own result and work posted for it
// apply only while no other show has begun since.

#include "pages/view/PageShows.h"

#include <QHash>
#include <QStringList>
#include <QTest>

// Replays short scripts of page shows against one PageShows object and then checks three answers:
// whether a chosen ticket is current, whether a show is still unfinished, and whether the view's
// last result was a stopped render. Tickets are kept by name, so shows may overlap and end in
// another order than they began.
class TestPageShows : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        // Steps: "+x" show x begins, "-x" it ends drawn, "!x" it ends with
        // its render stopped.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("showing");
        QTest::addColumn<bool>("lastStopped");
        QTest::newRow("a show alone") << "+a -a" << "a" << true << false << false;
        QTest::newRow("its own result during its wait") << "+a" << "a" << true << true << false;
        QTest::newRow("stopped, nothing since: restarted") << "+a !a" << "a" << true << false << true;
        QTest::newRow("stopped, another page since: restart dropped")
            << "+a !a +b -b" << "a" << false << false << false;
        // b has begun but not ended, so the stop recorded for a still stands: begin() hands the
        // view to b without clearing lastStopped().
        QTest::newRow("restart arriving while another show waits") << "+a !a +b" << "a" << false << true << true;
        // b keeps the view after its end. showing() stays true because a, begun earlier, has not
        // ended yet.
        QTest::newRow("posted show during the wait takes the view") << "+a +b -b" << "b" << true << true << false;
        QTest::newRow("the waiting show's result is dropped") << "+a +b -b" << "a" << false << true << false;
        QTest::newRow("a dropped show's stop is not the view's")
            << "+a +b -b !a" << "b" << true << false << false;
        QTest::newRow("a stopped show replaced, then drawn again")
            << "+a !a +a2 -a2" << "a2" << true << false << false;
    }
    void verdicts()
    {
        QFETCH(QString, steps);
        QFETCH(QString, asked);
        QFETCH(bool, current);
        QFETCH(bool, showing);
        QFETCH(bool, lastStopped);
        PageShows shows;
        QHash<QString, PageShows::Ticket> tickets;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            const QString name = step.mid(1);
            if (step.startsWith(QLatin1Char('+')))
                tickets.insert(name, shows.begin());
            else
                shows.end(tickets.value(name), step.startsWith(QLatin1Char('!')));
        }
        QCOMPARE(shows.isCurrent(tickets.value(asked)), current);
        QCOMPARE(shows.showing(), showing);
        QCOMPARE(shows.lastStopped(), lastStopped);
    }

    void noTicketIsCurrent()
    {
        PageShows shows;
        // Ticket 0 stands for no show. It must be refused before the first begin() and again once
        // a show has ended and none is running.
        QVERIFY(!shows.isCurrent(0));
        shows.end(shows.begin(), false);
        QVERIFY(!shows.isCurrent(0));
    }
};

QTEST_APPLESS_MAIN(TestPageShows)
#include "tst_pageshows.moc"
