#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceMonitor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDevices : public QObject
{
    Q_OBJECT
private slots:
    void nonDeviceNodesAreSkipped()
    {
        QTemporaryDir root;
        QFile plain(root.filePath("video0"));
        QVERIFY(plain.open(QIODevice::WriteOnly)); // a file, not a capture device
        plain.close();
        QVERIFY(devices::videoCaptureDevices(root.path()).isEmpty());
        QVERIFY(devices::videoCaptureDevices(root.filePath("missing")).isEmpty());
    }

    void soundServerWaitIsBounded()
    {
        // Point the client at a server that does not exist.
        qputenv("PULSE_SERVER", "unix:/nonexistent/vistrel-test");
        QElapsedTimer t;
        t.start();
        const devices::AudioSources s = devices::audioSources(500);
        QVERIFY(!s.ok);
        QVERIFY(s.inputs.isEmpty());
        QVERIFY(t.elapsed() < 3000);

        // Subscribing never waits; a missing server shows as failed.
        devices::AudioEndpointMonitor monitor;
        t.restart();
        monitor.start();
        QVERIFY(t.elapsed() < 500);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.failed(), 3000);
        QVERIFY(!monitor.isSubscribed());
        monitor.stop();
        monitor.stop(); // stopping twice is harmless
    }

    void udevMonitorStartsOrReports()
    {
        devices::DeviceMonitor monitor;
        const bool started = monitor.start();
        QCOMPARE(monitor.isRunning(), started);
        QCOMPARE(monitor.start(), started);
    }
};

QTEST_GUILESS_MAIN(TestDevices)
#include "tst_devices.moc"
