// The sound server's notices, on a private server: a source that comes or
// goes and a new default source are told, volume changes are not.

#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceList.h"
#include "tests/camera/PulseServer.h"

#include <QProcess>
#include <QtTest>

// The tests share one daemon, which starts with this object and ends with it. They run in the
// order declared, so each must leave the server as the next one expects it.
class TestCameraHotplug : public QObject
{
    Q_OBJECT

    PulseServer m_pulse;

    bool pactl(const QStringList& args) { return m_pulse.pactl(args); }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the other tests, which could not work without the
        // server.
        QVERIFY2(m_pulse.isRunning(), m_pulse.output().constData());
        // Must be set before the first connection, or the client library would look for the user's
        // own sound server.
        qputenv("PULSE_SERVER", m_pulse.address());
    }

    void sourcesAreListedWithTheirNames()
    {
        const devices::AudioSources s = devices::audioSources(3000);
        QVERIFY(s.ok);
        QVERIFY(s.inputs.isEmpty()); // a monitor is no microphone
        QCOMPARE(s.monitorName, QStringLiteral("vnull.monitor"));
    }

    // The PC sound is what the default output plays, not the first output's.
    void pcSoundIsTheDefaultOutputsMonitor()
    {
        QVERIFY(pactl({"load-module", "module-null-sink", "sink_name=vspeakers"}));
        QVERIFY(pactl({"set-default-sink", "vspeakers"}));
        QCOMPARE(devices::audioSources(3000).monitorName, QStringLiteral("vspeakers.monitor"));
        // Puts the default back, so that the next test starts with vnull again.
        QVERIFY(pactl({"set-default-sink", "vnull"}));
        QCOMPARE(devices::audioSources(3000).monitorName, QStringLiteral("vnull.monitor"));
    }

    void onlyComingGoingAndDefaultAreTold()
    {
        devices::AudioEndpointMonitor monitor;
        QSignalSpy notices(&monitor, &devices::AudioEndpointMonitor::endpointChanged);
        QVERIFY(monitor.start());
        // start() can return before the subscription stands, and a change made in between could go
        // untold.
        QTRY_VERIFY(monitor.isSubscribed());
        // Lets notices left from the start arrive, so that clear() removes them.
        QTest::qWait(200);
        notices.clear();

        QVERIFY(pactl({"set-source-volume", "vnull.monitor", "50%"}));
        QVERIFY(pactl({"set-source-mute", "vnull.monitor", "1"}));
        QTest::qWait(400);
        QCOMPARE(notices.count(), 0);

        QVERIFY(pactl({"load-module", "module-null-sink", "sink_name=second"}));
        QTRY_VERIFY(!notices.isEmpty());
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("new"));
        notices.clear();
        QVERIFY(pactl({"set-default-source", "second.monitor"}));
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("default"));
        notices.clear();
        // Unloading by name takes away each null sink, vnull included, so a test that needs them
        // cannot follow.
        QVERIFY(pactl({"unload-module", "module-null-sink"}));
        QTRY_VERIFY(!notices.isEmpty());
        bool removed = false;
        for (const QList<QVariant>& n : notices)
            removed = removed || n.at(0).toString() == QLatin1String("remove");
        QVERIFY(removed);
        monitor.stop();
    }
};

QTEST_GUILESS_MAIN(TestCameraHotplug)
#include "tst_camera_hotplug.moc"
