/*
 * Checks that the application object turns tablet proximity events into signals and keeps its
 * event loop running when the last visible window closes. main() builds the SingleApplication
 * before the test object, and the tests reach it through qApp. Events are sent synchronously, so
 * their effect can be compared right after the call. The window test alone runs the loop itself
 * and ends it with its own exit code.
 */
#include "main/SingleApplication.h"

#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void proximityBecomesSignals()
    {
        auto* app = qobject_cast<SingleApplication*>(qApp);
        QVERIFY(app);
        // Holds the addresses as received: the signal has to carry the very event that was sent,
        // which lives on this function's stack.
        QList<QTabletEvent*> enter, leave;
        connect(app, &SingleApplication::TabletEnterSignal, this, [&](QTabletEvent* e) { enter.append(e); });
        connect(app, &SingleApplication::TabletLeaveSignal, this, [&](QTabletEvent* e) { leave.append(e); });

        QTabletEvent in(QEvent::TabletEnterProximity, QPointF(), QPointF(), QTabletEvent::Stylus,
                        QTabletEvent::Pen, 0, 0, 0, 0, 0, 0, Qt::NoModifier, 1, Qt::NoButton, Qt::NoButton);
        QVERIFY(QCoreApplication::sendEvent(app, &in));
        QCOMPARE(enter.size(), 1);
        QCOMPARE(enter.at(0), &in);
        QCOMPARE(leave.size(), 0);

        QTabletEvent out(QEvent::TabletLeaveProximity, QPointF(), QPointF(), QTabletEvent::Stylus,
                         QTabletEvent::Pen, 0, 0, 0, 0, 0, 0, Qt::NoModifier, 1, Qt::NoButton, Qt::NoButton);
        QVERIFY(QCoreApplication::sendEvent(app, &out));
        QCOMPARE(leave.size(), 1);
        QCOMPARE(leave.at(0), &out);
        QCOMPARE(enter.size(), 1);
        // The lambdas refer to the local lists, so they must be cut off before the function
        // returns.
        disconnect(app, nullptr, this, nullptr);
    }

    // With the main window hidden (window mode, the tray), closing the last
    // visible window, as a recording's stop closes the camera preview, does
    // not end the event loop: only the program itself ends it.
    void closingTheLastVisibleWindowKeepsTheLoop()
    {
        QWidget mainWindow;
        QWidget preview;
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Enough turns of the loop for a posted quit to arrive first.
        std::function<void(int)> turns = [&turns](int left) {
            if (left == 0)
                QCoreApplication::exit(7);
            else
                QTimer::singleShot(0, qApp, [&turns, left] { turns(left - 1); });
        };
        // Closes the preview from inside the running loop and then lets 20 timer turns pass. A
        // quit caused by the close would end exec() with 0 before turns() reaches exit(7).
        QTimer::singleShot(0, &preview, [&] {
            preview.close();
            turns(20);
        });
        QCOMPARE(qApp->exec(), 7);
        QVERIFY(!mainWindow.isVisible());
    }

    void otherEventsPassThrough()
    {
        QSignalSpy enter(qApp, SIGNAL(TabletEnterSignal(QTabletEvent*)));
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(qApp, &e);
        QCOMPARE(enter.size(), 0);
    }
};

int main(int argc, char** argv)
{
    SingleApplication app(argc, argv);
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_application.moc"
