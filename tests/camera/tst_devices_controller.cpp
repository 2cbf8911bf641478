// The devices controller without a window: one signal per changed aspect and
// none for a change to the same, the re-check a burst of notices folds into,
// and the level meter, whose input is found and opened off the caller's
// thread however long the sound server takes.

#include "camera/devices/DevicesController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <functional>

namespace
{

// The codec text is what the tests recognise an entry by.
CamDeviceInfo caps(const char* codec)
{
    CamDeviceInfo c;
    c.codec = QString::fromLatin1(codec);
    c.supported[3] = true;
    return c;
}

} // namespace

using Change = std::function<void(DevicesController&)>;
// QTest keeps table columns as meta-type values, so the function type must be declared before
// addColumn and QFETCH use it, and outside any namespace.
Q_DECLARE_METATYPE(Change)

class TestDevicesController : public QObject
{
    Q_OBJECT

    // Every signal of the controller, by name.
    static QMap<QString, int> emitted(const std::function<void(DevicesController&)>& change,
                                      DevicesController& d)
    {
        // These are plain signatures so that they can serve as keys in the result; the "2" put in
        // front below is the code the SIGNAL macro adds, which QSignalSpy expects in its text
        // form.
        const char* names[] = {"listsChanged()",
                               "capabilitiesChanged()",
                               "cameraChosen(QString)",
                               "microphoneChosen(QString)",
                               "gpuOptionChanged(int)",
                               "micLevelChanged(int)",
                               "previewEdgeColorChanged(QColor)",
                               "recScreenPreviewStartedChanged(bool)",
                               "recheckDue()",
                               "deviceNoticed(QString)"};
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. All spies
        // must be listening before the change runs.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* n : names)
            spies.push_back(std::make_unique<QSignalSpy>(&d, QByteArray("2") + n));
        change(d);
        QMap<QString, int> out;
        // Silent signals are left out, so a change that tells nothing gives an empty map.
        for (size_t i = 0; i < spies.size(); ++i)
            if (spies[i]->count())
                out.insert(QString::fromLatin1(names[i]), spies[i]->count());
        return out;
    }

private slots:
    void eachChangeTellsItsAspect_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("signal"); // empty: no signal at all
        const QStringList cams{QStringLiteral("cam A")}, mics{QStringLiteral("mic A")};
        const QHash<QString, QString> nodes{{QStringLiteral("cam A"), QStringLiteral("/dev/video4")}};
        QTest::newRow("lists") << Change([=](DevicesController& d) { d.setLists(cams, mics, "pc", nodes); })
                               << "listsChanged()";
        // The outer spies see both calls and must count one signal in total; the inner spy, made
        // between the calls, shows that the second was the silent one.
        QTest::newRow("same lists") << Change([=](DevicesController& d) {
            d.setLists(cams, mics, "pc", nodes);
            QSignalSpy again(&d, &DevicesController::listsChanged);
            d.setLists(cams, mics, "pc", nodes);
            QCOMPARE(again.count(), 0);
        }) << "listsChanged()";
        QTest::newRow("capabilities") << Change([](DevicesController& d) {
            d.setCapabilities({caps("mjpeg")}, {{"cam A", caps("mjpeg")}});
        }) << "capabilitiesChanged()";
        QTest::newRow("camera") << Change([](DevicesController& d) { d.chooseCamera("cam A"); })
                                << "cameraChosen(QString)";
        // The rows named "same" rest on the values a new controller starts with: no camera, GPU
        // option 0 and the grey 0x70, 0x70, 0x70. If a default changes, its row must change too.
        QTest::newRow("same camera") << Change([](DevicesController& d) { d.chooseCamera(QString()); }) << "";
        QTest::newRow("microphone") << Change([](DevicesController& d) { d.chooseMicrophone("mic A"); })
                                    << "microphoneChosen(QString)";
        QTest::newRow("gpu") << Change([](DevicesController& d) { d.setGpuOption(1); })
                             << "gpuOptionChanged(int)";
        QTest::newRow("same gpu") << Change([](DevicesController& d) { d.setGpuOption(0); }) << "";
        QTest::newRow("level") << Change([](DevicesController& d) { d.setLevel(42); })
                               << "micLevelChanged(int)";
        QTest::newRow("edge colour") << Change([](DevicesController& d) { d.setPreviewEdgeColor(Qt::red); })
                                     << "previewEdgeColorChanged(QColor)";
        QTest::newRow("same edge colour")
            << Change([](DevicesController& d) { d.setPreviewEdgeColor(QColor(0x70, 0x70, 0x70)); }) << "";
        QTest::newRow("screen preview")
            << Change([](DevicesController& d) { d.setRecScreenPreviewStarted(true); })
            << "recScreenPreviewStartedChanged(bool)";
    }
    void eachChangeTellsItsAspect()
    {
        // Each row gets a new controller, and whole maps are compared, so the named signal must
        // come exactly once and no other at all. The row "camera" expects just
        // cameraChosen(QString) with 1; an extra listsChanged() would fail it.
        QFETCH(Change, change);
        QFETCH(QString, signal);
        DevicesController d;
        const QMap<QString, int> got = emitted(change, d);
        QMap<QString, int> want;
        if (!signal.isEmpty())
            want.insert(signal, 1);
        QCOMPARE(got, want);
    }

    void readersAnswerWhatWasSet()
    {
        DevicesController d;
        QVERIFY(!d.state().cameraAvailable());
        // Only the microphone gets a node, so asking for the node of cam A below must give an
        // empty string.
        d.setLists({"cam A", "cam B"}, {"mic A"}, "pc sound", {{"mic A", "alsa_input.a"}});
        d.setCapabilities({caps("mjpeg")}, {{"cam A", caps("mjpeg")}});
        // The second camera is chosen although only the first has capabilities: the choice does
        // not depend on them.
        d.chooseCamera("cam B");
        d.chooseMicrophone("mic A");
        QVERIFY(d.state().cameraAvailable());
        QCOMPARE(d.state().device_cam, QStringList({"cam A", "cam B"}));
        QCOMPARE(d.state().m_stereo_mix_device, QStringLiteral("pc sound"));
        QCOMPARE(d.deviceNode("mic A"), QStringLiteral("alsa_input.a"));
        QCOMPARE(d.deviceNode("cam A"), QString());
        QVERIFY(d.capabilitiesAt(0) && d.capabilitiesAt(0)->codec == QStringLiteral("mjpeg"));
        // Only the first camera's log was read.
        QVERIFY(!d.capabilitiesAt(1));
        // An index outside the list, negative ones included, answers null, so callers have to test
        // the pointer before use.
        QVERIFY(!d.capabilitiesAt(-1));
        QCOMPARE(d.state().m_cam_map.value("cam A").codec, QStringLiteral("mjpeg"));
        QCOMPARE(d.state().m_strCamDevice, QStringLiteral("cam B"));
        QCOMPARE(d.state().m_strMicDevice, QStringLiteral("mic A"));
        // Availability follows the list of cameras, not the chosen name: emptying the lists takes
        // it away although cam B was chosen before.
        d.setLists({}, {}, QString(), {});
        QVERIFY(!d.state().cameraAvailable());
    }

    // A burst of notices: one re-check, half a second after the first.
    void burstOfNoticesIsOneRecheck()
    {
        DevicesController d;
        QSignalSpy due(&d, &DevicesController::recheckDue);
        QElapsedTimer t;
        t.start();
        d.startRecheck();
        QVERIFY(d.recheckRunning());
        QCOMPARE(d.recheckInterval(), 100);
        // At 100 ms a tick, about two ticks have passed here, well short of the half second.
        QTest::qWait(250);
        const int counted = d.recheckCount();
        QVERIFY(counted >= 1);
        // If this second start began anew, the count would fall back below the value just read.
        d.startRecheck(); // left alone
        QVERIFY(d.recheckCount() >= counted);
        QTRY_COMPARE(due.count(), 1);
        // Measured from the first start; the limit lies under 500 ms because timer ticks may come
        // slightly early.
        QVERIFY(t.elapsed() >= 450);
        QVERIFY(!d.recheckRunning());
        // A re-check counted from the second start, at about 250 ms, would fall due at about 750
        // ms. This wait reaches about 800 ms, so it would be seen.
        QTest::qWait(300);
        QCOMPARE(due.count(), 1);
        d.startRecheck();
        d.stopRecheck();
        // Longer than the half second, so a re-check that survived the stop would raise the count
        // to two.
        QTest::qWait(700);
        QCOMPARE(due.count(), 1);
    }

    // A sound server that takes its time: the start and the stop return at
    // once, the caller's timers go on, and an input found after its stop
    // tells no level.
    void slowSoundServerHoldsNobody()
    {
        DevicesController d;
        std::atomic<int> asked{0};
        QString seen;
        // The finder is called on another thread. It writes seen before it raises the atomic
        // counter, so the test may read seen once the counter shows 1. The 600 ms sleep plays the
        // slow server, and the empty device info means that no input was found.
        d.setInputFinder([&asked, &seen](const QString& name, const QString& source) {
            seen = name + QLatin1Char('|') + source;
            ++asked;
            QThread::msleep(600);
            return QAudioDeviceInfo();
        });
        d.setLists({}, {"mic A"}, QString(), {{"mic A", "alsa_input.a"}});
        QSignalSpy level(&d, &DevicesController::micLevelChanged);
        qint64 longest = 0;
        QElapsedTimer since;
        QTimer tick;
        // Records the longest gap between ticks on the caller's thread. Ticks are due every 10 ms;
        // a wait for the finder on this thread would show as a gap of about 600.
        connect(&tick, &QTimer::timeout, this, [&] { longest = qMax(longest, since.restart()); });
        tick.start(10);
        since.start();
        QElapsedTimer call;
        call.start();
        // Start, stop and start again must take under 50 ms together, so none of them can be
        // waiting for a finder call of 600 ms.
        d.startLevel("mic A");
        QVERIFY(d.levelRunning());
        d.stopLevel();
        d.startLevel("mic A");
        QVERIFY2(call.elapsed() < 50, qPrintable(QString::number(call.elapsed())));
        // Requests made meanwhile fold into the last one.
        QTRY_VERIFY_WITH_TIMEOUT(asked.load() >= 1, 5000);
        // The microphone is asked for by its listed name and its source.
        QCOMPARE(seen, QStringLiteral("mic A|alsa_input.a"));
        // Long enough for two finder calls one after the other, 1200 ms, with some room.
        QTest::qWait(1400);
        // One call may already be under way when the later requests come, and those end in one
        // more, so two is the limit.
        QVERIFY(asked.load() <= 2);
        tick.stop();
        QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
        d.stopLevel();
        QVERIFY(!d.levelRunning());
        // Neither the stopped request nor the input that was not found may report a level, not
        // even 0.
        QCOMPARE(level.count(), 0);
    }
};

// Timers and signals need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDevicesController)
#include "tst_devices_controller.moc"
