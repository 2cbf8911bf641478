// The window finds the pen driver at start under either of the edition's
// names, announces itself, and tells it the mode on each switch.

#include "mainwindow/Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QtTest>

#include <memory>

class TestPenDriver : public QObject
{
    Q_OBJECT

private slots:
    void noDriverSendsNothing()
    {
        auto w = makeTestWindow(this);
        w->Send_Drive();
        QCOMPARE(w->m_hDriverWnd, quintptr(0));
        w->SendDriveMode(QStringLiteral("Window")); // skipped quietly
    }

    void secondNameIsTriedAndTold()
    {
        // Only the second name answers: a driver of the newer kind.
        const brand::WindowName driver = brand::info(brand::kCode).penDriver2;
        QVERIFY(!driver.isNull());
        winmsg::Receiver receiver;
        QList<winmsg::Message> got;
        receiver.setHandler([&got](const winmsg::Message& m, qint64* result) {
            got.append(m);
            *result = 1;
            return true;
        });
        QVERIFY(receiver.listen(driver.windowClass, driver.title));

        auto w = makeTestWindow(this);
        w->Send_Drive();
        QVERIFY(w->m_hDriverWnd != 0);
        QTRY_COMPARE(got.size(), 1);
        QCOMPARE(got[0].message, quint32(2024));
        QCOMPARE(got[0].wParam, quint64(w->winId()));
        QCOMPARE(got[0].lParam, qint64(1));

        const struct {
            const char* mode;
            qint64 lParam;
        } modes[] = {{"Window", 0}, {"Panser", 1}};
        for (const auto& m : modes) {
            w->SendDriveMode(QString::fromLatin1(m.mode));
            QTRY_COMPARE(got.size(), 1 + int(&m - modes) + 1);
            QCOMPARE(got.last().message, quint32(2025));
            QCOMPARE(got.last().wParam, quint64(0));
            QCOMPARE(got.last().lParam, m.lParam);
        }
        // Any other name sends nothing.
        w->SendDriveMode(QStringLiteral("Board"));
        QTest::qWait(200);
        QCOMPARE(got.size(), 3);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestPenDriver)
#include "tst_pen_driver.moc"
