#include "main/SingleApplication.h"

#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>

class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void proximityBecomesSignals()
    {
        auto* app = qobject_cast<SingleApplication*>(qApp);
        QVERIFY(app);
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
        disconnect(app, nullptr, this, nullptr);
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
