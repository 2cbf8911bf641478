// The wait for the encoder's first position: what ends it, what it reports,
// and that it leaves the event loop free while it runs.

#include "recording/control/EncoderWait.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(EncoderWait::Kind)

namespace
{
// An encoder that says its lines in turn, the last one from then on.
struct Lines {
    QStringList lines;
    int at = 0;
    QString next()
    {
        const QString l = lines.value(qMin(at, int(lines.size()) - 1));
        ++at;
        return l;
    }
};
} // namespace

class TestEncoderWait : public QObject
{
    Q_OBJECT

private slots:
    void endsAsTheEncoderSays_data()
    {
        QTest::addColumn<EncoderWait::Kind>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("timeText");
        const QString progress = QStringLiteral("frame=   10 fps=30 time=00:00:00.52 bitrate= 800kbits/s");
        QTest::newRow("start: a position after some silence")
            << EncoderWait::Kind::Start << QStringList{"encoder starting", "encoder starting", progress}
            << true << "00:00:00.52";
        QTest::newRow("start: a device error")
            << EncoderWait::Kind::Start << QStringList{"encoder starting", "Could not record: no such device"}
            << false << "";
        QTest::newRow("start: never a position")
            << EncoderWait::Kind::Start << QStringList{"encoder starting"} << false << "";
        QTest::newRow("resume: past the negative times")
            << EncoderWait::Kind::Resume
            << QStringList{"encoder starting", "frame=1 time=-00:00:00.02 x", "frame=2 time=00:00:00.10 x"}
            << true << "00:00:00.10";
        QTest::newRow("resume: a device error keeps the last time")
            << EncoderWait::Kind::Resume << QStringList{"frame=1 time=-00:00:00.02 x", "Could not open"}
            << false << "-00:00:00.0";
    }
    void endsAsTheEncoderSays()
    {
        QFETCH(EncoderWait::Kind, kind);
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        QFETCH(QString, timeText);
        EncoderWait wait;
        wait.setLimitMs(300);
        Lines encoder{lines};
        std::optional<EncoderWait::Result> result;
        QVERIFY(wait.begin(
            kind, [&] { return encoder.next(); }, [&](const EncoderWait::Result& r) { result = r; }));
        QVERIFY(wait.waiting());
        QVERIFY(!result); // nothing is read before the event loop runs
        QTRY_VERIFY(result.has_value());
        QVERIFY(!wait.waiting());
        QCOMPARE(result->ok, ok);
        QCOMPARE(result->timeText, timeText);
        QVERIFY(result->polls >= qMin(int(lines.size()), 2));
    }

    // While it waits, the window's own timers and paints go on: a zero timer
    // runs between every two reads.
    void theEventLoopRunsBetweenReads()
    {
        EncoderWait wait;
        int reads = 0;
        int ticks = 0;
        int ticksAtRead = -1;
        bool interleaved = true;
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start();
        bool done = false;
        QVERIFY(wait.begin(
            EncoderWait::Kind::Start,
            [&] {
                if (ticksAtRead == ticks)
                    interleaved = false;
                ticksAtRead = ticks;
                return ++reads < 20 ? QStringLiteral("encoder starting")
                                    : QStringLiteral("time=00:00:00.20 x");
            },
            [&](const EncoderWait::Result&) { done = true; }));
        QTRY_VERIFY(done);
        QVERIFY(interleaved);
        QCOMPARE(reads, 20);
    }

    void pressesDuringTheWaitAreKept_data()
    {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<int>("held");
        const int pause = int(EncoderWait::Held::Pause), stop = int(EncoderWait::Held::Stop);
        QTest::newRow("none") << QList<int>{} << int(EncoderWait::Held::None);
        QTest::newRow("pause") << QList<int>{pause} << pause;
        QTest::newRow("pause then stop") << QList<int>{pause, stop} << stop;
        QTest::newRow("stop then pause") << QList<int>{stop, pause} << stop;
    }
    void pressesDuringTheWaitAreKept()
    {
        QFETCH(QList<int>, presses);
        QFETCH(int, held);
        EncoderWait wait;
        Lines encoder{{"encoder starting", "encoder starting", "time=00:00:00.20 x"}};
        std::optional<EncoderWait::Result> result;
        QVERIFY(wait.begin(
            EncoderWait::Kind::Start, [&] { return encoder.next(); },
            [&](const EncoderWait::Result& r) { result = r; }));
        // A second start while one waits is refused, and keeps the first.
        QVERIFY(!wait.begin(
            EncoderWait::Kind::Start, [] { return QString(); }, [](const EncoderWait::Result&) {}));
        for (int p : presses)
            wait.hold(EncoderWait::Held(p));
        QCOMPARE(int(wait.held()), held);
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->ok);
        QCOMPARE(int(result->held), held);
        // Kept for one wait only.
        wait.hold(EncoderWait::Held::Stop);
        QCOMPARE(int(wait.held()), int(EncoderWait::Held::None));
    }

    // A window that closes during the wait finishes it at once; an encoder
    // that has said nothing wrong counts as started, so its stop can follow.
    void finishNowAnswersAtOnce()
    {
        EncoderWait wait;
        QSignalSpy changed(&wait, &EncoderWait::changed);
        std::optional<EncoderWait::Result> result;
        QVERIFY(wait.begin(
            EncoderWait::Kind::Start, [] { return QStringLiteral("encoder starting"); },
            [&](const EncoderWait::Result& r) { result = r; }));
        wait.hold(EncoderWait::Held::Stop);
        wait.finishNow();
        QVERIFY(result.has_value());
        QVERIFY(result->ok);
        QVERIFY(result->timeText.isEmpty());
        QCOMPARE(result->held, EncoderWait::Held::Stop);
        QVERIFY(!wait.waiting());
        QCOMPARE(changed.size(), 3); // began, held, ended
    }
};

QTEST_GUILESS_MAIN(TestEncoderWait)
#include "tst_encoder_wait.moc"
