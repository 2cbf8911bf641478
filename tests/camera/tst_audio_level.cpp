/*
 * Feeds blocks of raw PCM bytes to AudioInfo and checks the peak level it works out, a share of
 * full scale between 0 and 1. format() and block() build the input for the table rows, and each
 * row gets a fresh meter that is opened, written to once and then asked for its level and its
 * update signal. A format without a full scale is tested apart.
 */
#include "camera/audio/AudioInfo.h"

#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace
{

QAudioFormat format(int bits, QAudioFormat::SampleType type, int channels = 1,
                    QAudioFormat::Endian order = QAudioFormat::LittleEndian)
{
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(channels);
    f.setSampleSize(bits);
    f.setSampleType(type);
    f.setByteOrder(order);
    f.setCodec(QStringLiteral("audio/pcm"));
    return f;
}

// The byte order is set explicitly, so a row holds the same bytes on every host.
template <typename T> QByteArray block(std::initializer_list<T> samples, bool big = false)
{
    QByteArray out;
    for (T s : samples) {
        char raw[sizeof(T)];
        if (big)
            qToBigEndian(s, raw);
        else
            qToLittleEndian(s, raw);
        // The length is passed because sample bytes may be zero, and an append by pointer alone
        // stops at the first zero.
        out.append(raw, sizeof(T));
    }
    return out;
}

} // namespace

class TestAudioLevel : public QObject
{
    Q_OBJECT
private slots:
    void fullScale_data()
    {
        QTest::addColumn<QAudioFormat>("f");
        QTest::addColumn<quint32>("max");
        QTest::newRow("s8") << format(8, QAudioFormat::SignedInt) << 127u;
        QTest::newRow("u8") << format(8, QAudioFormat::UnSignedInt) << 255u;
        // 0 means that the format has no full scale, as for the 24 bit row below.
        QTest::newRow("f8") << format(8, QAudioFormat::Float) << 0u;
        QTest::newRow("s16") << format(16, QAudioFormat::SignedInt) << 32767u;
        QTest::newRow("u16") << format(16, QAudioFormat::UnSignedInt) << 65535u;
        QTest::newRow("s32") << format(32, QAudioFormat::SignedInt) << 2147483647u;
        QTest::newRow("u32") << format(32, QAudioFormat::UnSignedInt) << 4294967295u;
        QTest::newRow("f32") << format(32, QAudioFormat::Float) << 2147483647u;
        QTest::newRow("s24") << format(24, QAudioFormat::SignedInt) << 0u;
    }

    void fullScale()
    {
        QFETCH(QAudioFormat, f);
        QTEST(AudioInfo::fullScale(f), "max");
    }

    void levelOfBlocks_data()
    {
        QTest::addColumn<QAudioFormat>("f");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<double>("level");
        const QAudioFormat s16 = format(16, QAudioFormat::SignedInt);
        // The largest magnitude counts, whatever its sign: 16384 / 32767 is 0.50002, hence the
        // tolerance in the test.
        QTest::newRow("half scale") << s16 << block<qint16>({100, -16384, 200}) << 0.5;
        QTest::newRow("-32768 is capped") << s16 << block<qint16>({-32768}) << 1.0;
        QTest::newRow("silence") << s16 << block<qint16>({0, 0, 0, 0}) << 0.0;
        QTest::newRow("big endian") << format(16, QAudioFormat::SignedInt, 1, QAudioFormat::BigEndian)
                                    << block<qint16>({16384}, true) << 0.5;
        QTest::newRow("stereo, second channel")
            << format(16, QAudioFormat::SignedInt, 2) << block<qint16>({10, 32767}) << 1.0;
        // Three bytes hold one whole sample; the byte left over must not be read as part of
        // another.
        QTest::newRow("odd trailing byte ignored")
            << s16 << block<qint16>({16384}) + QByteArray(1, '\x7f') << 0.5;
        float quarter = 0.25f;
        quint32 bits;
        // Copies the float's bits into an integer of the same size, which block() then puts in
        // order.
        std::memcpy(&bits, &quarter, 4);
        QTest::newRow("float") << format(32, QAudioFormat::Float) << block<quint32>({bits}) << 0.25;
        // Unsigned silence sits at mid scale.
        QTest::newRow("u8 silence") << format(8, QAudioFormat::UnSignedInt) << QByteArray(64, char(128))
                                    << 128.0 / 255.0;
        QTest::newRow("s32") << format(32, QAudioFormat::SignedInt) << block<qint32>({-1073741824}) << 0.5;
    }

    void levelOfBlocks()
    {
        QFETCH(QAudioFormat, f);
        QFETCH(QByteArray, data);
        QFETCH(double, level);
        AudioInfo meter(f);
        QVERIFY(meter.open(QIODevice::WriteOnly));
        QSignalSpy updates(&meter, &AudioInfo::update);
        QCOMPARE(meter.write(data), qint64(data.size()));
        QCOMPARE(updates.count(), 1);
        QVERIFY2(qAbs(meter.level() - level) < 1e-3, qPrintable(QString::number(meter.level())));
        // Whole percentages must agree too. The 1e-9 helps an expected product that lands just
        // under a whole number, as 0.29 * 100 does, which the cast would cut to 28.
        QCOMPARE(int(meter.level() * 100), int(level * 100 + 1e-9));
    }

    void noLevelWithoutFullScale()
    {
        AudioInfo meter(format(24, QAudioFormat::SignedInt));
        meter.open(QIODevice::WriteOnly);
        QSignalSpy updates(&meter, &AudioInfo::update);
        // Ten loud samples of three bytes: with a full scale of 0 the level has to stay 0.
        meter.write(QByteArray(30, '\x7f'));
        QCOMPARE(meter.level(), 0.0);
        QCOMPARE(updates.count(), 1); // still announced, as every block is
    }
};

QTEST_GUILESS_MAIN(TestAudioLevel)
#include "tst_audio_level.moc"
