// A worker's step handed to its owner's thread: it runs there and is waited
// for, runs at once on that thread, and is given up (never run) once the
// owner goes away before it started, but waited for once it has started.

#include "recording/control/ThreadHandoff.h"

#include <QtTest>

#include <atomic>
#include <thread>

class TestThreadHandoff : public QObject
{
    Q_OBJECT

private slots:
    void onTheOwnersThreadItRunsAtOnce()
    {
        int ran = 0;
        handoff::runOn(this, [] { return false; }, [&ran] { ++ran; });
        QCOMPARE(ran, 1);
    }

    void cases_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("runs");
        QTest::newRow("owner running: run there, waited for") << "running" << true;
        QTest::newRow("owner gone before the hand-over: given up") << "gone" << false;
        QTest::newRow("owner goes while the step waits its turn: given up") << "goes while queued" << false;
        QTest::newRow("owner goes while the step runs: waited for") << "goes while running" << true;
    }
    void cases()
    {
        QFETCH(QString, owner);
        QFETCH(bool, runs);
        std::atomic<bool> running{owner != QLatin1String("gone")};
        std::atomic<bool> returned{false};
        std::atomic<int> ran{0};
        std::atomic<bool> stepEnded{false};
        bool endedBeforeReturn = false;
        QThread* ranOn = nullptr;
        const bool goesWhileRunning = owner == QLatin1String("goes while running");
        std::thread worker([&] {
            handoff::runOn(
                this, [&running] { return running.load(); },
                [&] {
                    ranOn = QThread::currentThread();
                    if (goesWhileRunning) {
                        running = false;
                        QThread::msleep(200);
                    }
                    ++ran;
                    stepEnded = true;
                });
            endedBeforeReturn = stepEnded.load();
            returned = true;
        });
        if (owner == QLatin1String("goes while queued")) {
            // The event loop is not turned: the step waits in the queue
            // until the worker has given it up.
            QThread::msleep(100);
            running = false;
            QElapsedTimer waited;
            waited.start();
            while (!returned && waited.elapsed() < 5000)
                QThread::msleep(10);
            QVERIFY(returned);
        }
        QVERIFY(QTest::qWaitFor([&returned] { return returned.load(); }, 5000));
        worker.join();
        // A given-up step stays given up when its event comes later.
        QCoreApplication::processEvents();
        QCOMPARE(ran.load(), runs ? 1 : 0);
        if (runs) {
            QCOMPARE(ranOn, thread());
            QVERIFY(endedBeforeReturn);
        }
    }
};

QTEST_GUILESS_MAIN(TestThreadHandoff)
#include "tst_thread_handoff.moc"
