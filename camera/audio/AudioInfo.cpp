/*
 * Measures the loudness of PCM audio written to it as to a file. Each block's highest sample,
 * found by peak, is divided by the format's full scale, fixed at construction, and kept as a level
 * from 0 to 1 before update is emitted. fullScale and peak must agree on the scale of each sample
 * type. The audio itself is not stored.
 */
#include "camera/audio/AudioInfo.h"

#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>

AudioInfo::AudioInfo(const QAudioFormat& format, QObject* parent)
    : QIODevice(parent), m_format(format), m_maxAmplitude(fullScale(format))
{
}

QAudioFormat AudioInfo::meterFormat()
{
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

// The sample value that counts as level 1; 0 marks a format that is not measured.
quint32 AudioInfo::fullScale(const QAudioFormat& format)
{
    const QAudioFormat::SampleType type = format.sampleType();
    switch (format.sampleSize()) {
    case 8:
        return type == QAudioFormat::SignedInt ? 127 : type == QAudioFormat::UnSignedInt ? 255 : 0;
    case 16:
        return type == QAudioFormat::SignedInt ? 32767 : type == QAudioFormat::UnSignedInt ? 65535 : 0;
    case 32:
        // Float shares the signed value because peak scales 1.0 up to the 32-bit range.
        return type == QAudioFormat::UnSignedInt                                  ? 0xffffffffu
               : (type == QAudioFormat::SignedInt || type == QAudioFormat::Float) ? 0x7fffffffu
                                                                                  : 0;
    default:
        return 0;
    }
}

namespace
{

template <typename T> T load(const uchar* p, bool bigEndian)
{
    return bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
}

} // namespace

quint32 AudioInfo::peak(const QAudioFormat& format, const char* data, qint64 len)
{
    const int bytes = format.sampleSize() / 8;
    const int channels = qMax(1, format.channelCount());
    if (bytes <= 0 || len <= 0)
        return 0;
    // Only whole frames count: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes are
    // ignored.
    const qint64 frames = len / (qint64(bytes) * channels);
    const qint64 samples = frames * channels;
    const bool big = format.byteOrder() == QAudioFormat::BigEndian;
    const QAudioFormat::SampleType type = format.sampleType();
    const auto* p = reinterpret_cast<const uchar*>(data);
    quint32 best = 0;
    for (qint64 i = 0; i < samples; ++i, p += bytes) {
        quint32 v = 0;
        // Signed samples are widened before abs, as -32768 has no positive counterpart in 16 bits.
        // It gives 32768, which writeData cuts to 32767.
        if (bytes == 1 && type == QAudioFormat::UnSignedInt)
            v = *p;
        else if (bytes == 1 && type == QAudioFormat::SignedInt)
            v = quint32(std::abs(int(qint8(*p))));
        else if (bytes == 2 && type == QAudioFormat::UnSignedInt)
            v = load<quint16>(p, big);
        else if (bytes == 2 && type == QAudioFormat::SignedInt)
            v = quint32(std::abs(int(load<qint16>(p, big))));
        else if (bytes == 4 && type == QAudioFormat::UnSignedInt)
            v = load<quint32>(p, big);
        else if (bytes == 4 && type == QAudioFormat::SignedInt)
            v = quint32(std::llabs(qint64(load<qint32>(p, big))));
        else if (bytes == 4 && type == QAudioFormat::Float) {
            float f;
            const quint32 raw = load<quint32>(p, big);
            std::memcpy(&f, &raw, sizeof f);
            // 0.5 becomes 1073741824. The negated test below turns NaN into 0, and values from 2.0
            // up are capped, since converting them to quint32 would be undefined.
            const double m = std::fabs(double(f)) * 2147483648.0;
            v = !(m >= 0.0) ? 0 : m >= 4294967295.0 ? 0xffffffffu : quint32(m);
        }
        if (v > best)
            best = v;
    }
    return best;
}

qint64 AudioInfo::readData(char*, qint64)
{
    return 0;
}

qint64 AudioInfo::writeData(const char* data, qint64 len)
{
    // Skipped for an unmeasured format, which would divide by zero; the level then keeps its
    // value. A 16-bit peak of 16384 gives about 0.5.
    if (m_maxAmplitude) {
        const quint32 top = qMin(peak(m_format, data, len), m_maxAmplitude);
        m_level = double(top) / double(m_maxAmplitude);
    }
    emit update();
    // The whole block is reported as taken, so the writer has nothing left to send again.
    return len;
}
