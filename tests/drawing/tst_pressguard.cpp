// Which open widgets keep a press off the page, and which ones it closes.

#include "drawing/PressGuard.h"

#include <QWidget>
#include <QtTest>

class TestPressGuard : public QObject
{
    Q_OBJECT

private slots:
    void press_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("staysOpen");
        // The widget lies at (50, 40) in its parent, which lies at (10, 20).
        const QPoint inside(70, 70);
        const QPoint outside(300, 300);
        QTest::newRow("tool popup missed") << int(PressGuard::ToolPopup) << outside << false << false;
        QTest::newRow("tool popup hit") << int(PressGuard::ToolPopup) << inside << false << true;
        QTest::newRow("panel missed") << int(PressGuard::Blocking) << outside << true << false;
        QTest::newRow("panel hit") << int(PressGuard::Blocking) << inside << true << true;
        QTest::newRow("page list missed") << int(PressGuard::BlockingWhenClosed) << outside << true << false;
        QTest::newRow("page list hit") << int(PressGuard::BlockingWhenClosed) << inside << false << true;
    }
    void press()
    {
        QFETCH(int, role);
        QFETCH(QPoint, pos);
        QFETCH(bool, blocked);
        QFETCH(bool, staysOpen);
        QWidget window;
        window.resize(400, 400);
        QWidget holder(&window);
        holder.setGeometry(10, 20, 200, 200);
        QWidget w(&holder);
        w.setGeometry(50, 40, 30, 30);
        window.show();
        PressGuard guard;
        guard.add(&w, PressGuard::Role(role));
        QCOMPARE(PressGuard::rectIn(&w, &window), QRect(60, 60, 30, 30));
        QCOMPARE(guard.check(pos, &window), blocked);
        QCOMPARE(w.isVisible(), staysOpen);
    }

    void closedOrGoneWidgetsDoNotBlock()
    {
        QWidget window;
        window.resize(400, 400);
        PressGuard guard;
        auto* gone = new QWidget(&window);
        QWidget closed(&window);
        guard.add(gone, PressGuard::Blocking);
        guard.add(&closed, PressGuard::Blocking);
        window.show();
        closed.hide();
        delete gone;
        QVERIFY(!guard.check(QPoint(5, 5), &window));
    }
};

QTEST_MAIN(TestPressGuard)

#include "tst_pressguard.moc"
