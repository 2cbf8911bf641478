// The window finds the pen driver at start under either of the edition's
// names, announces itself, and tells it the mode on each switch.

#include "mainwindow/Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace
{

// A driver in a process of its own; what it got, one "message wParam lParam"
// a line.
class DriverProcess
{
public:
    DriverProcess(const brand::WindowName& name, bool announce)
    {
        QStringList args{name.windowClass, name.title};
        if (announce)
            args << QStringLiteral("announce");
        m_process.start(QStringLiteral(PEN_DRIVER_CHILD), args);
    }
    ~DriverProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool waitListening() { return waitFor(QStringLiteral("listening")); }
    bool waitFor(const QString& line, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!lines().contains(line)) {
            if (t.elapsed() > ms || m_process.state() == QProcess::NotRunning)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_process.waitForReadyRead(20);
        }
        return true;
    }
    QStringList lines()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
    QString m_out;
};

} // namespace

class TestPenDriver : public QObject
{
    Q_OBJECT

private slots:
    void noDriverSendsNothing()
    {
        auto w = makeTestWindow(this);
        w->Send_Drive();
        QVERIFY(w->Form().state().m_hDriverWnd.isNull());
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
        QCOMPARE(w->Form().state().m_hDriverWnd.title, driver.title);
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

    // The first driver is found at start; a driver of the newer kind starts
    // later and announces itself: it gets the answer and every later mode.
    void announcedDriverIsTheOneTold()
    {
        const brand::BrandInfo& b = brand::info(brand::kCode);
        DriverProcess first(b.penDriver, false);
        QVERIFY(first.waitListening());
        auto w = makeTestWindow(this);
        w->Send_Drive();
        QCOMPARE(w->Form().state().m_hDriverWnd.title, b.penDriver.title);
        const QString hello = QStringLiteral("2024 %1 1").arg(quint64(w->winId()));
        QVERIFY(first.waitFor(hello));

        DriverProcess newer(b.penDriver2, true);
        QVERIFY(newer.waitListening());
        QVERIFY(newer.waitFor(hello));
        QTRY_COMPARE(w->Form().state().m_hDriverWnd.title, b.penDriver2.title);
        w->SendDriveMode(QStringLiteral("Panser"));
        QVERIFY(newer.waitFor(QStringLiteral("2025 0 1")));
        QTest::qWait(200);
        QCOMPARE(first.lines(), QStringList({QStringLiteral("listening"), hello}));

        // A 2024 from a process that serves no driver window changes nothing.
        winmsg::Message stray;
        stray.message = 2024;
        stray.lParam = 1;
        QVERIFY(winmsg::postMessage(QString::fromLatin1(winmsg::kQtWindowClass), b.windowTitle, stray));
        QTest::qWait(300);
        QCOMPARE(w->Form().state().m_hDriverWnd.title, b.penDriver2.title);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestPenDriver)
#include "tst_pen_driver.moc"
