/*
 * Records a microphone sample to a PCM WAV file and plays such a file back. Recorder writes a
 * header with length 0, appends the captured bytes as they arrive and rewrites the header in stop,
 * once the length is known. Player reads the whole file into memory through readWav and plays it
 * from a buffer over those bytes. Both report times in milliseconds and keep the text of the last
 * failure in m_error.
 */
#include "settings/audio/MicSample.h"

#include "settings/rules/SettingsRules.h"

#include <QAudioInput>
#include <QAudioOutput>
#include <QBuffer>
#include <QDataStream>
#include <QtEndian>

namespace micsample
{

namespace
{
// WAV numbers are little-endian, so the bytes are laid out explicitly and do not depend on the
// machine.
void put16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}
void put32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}
} // namespace

// The header has a fixed length of 44 bytes whatever the arguments, which is what lets
// Recorder::stop write the final one over the first.
QByteArray wavHeader(const QAudioFormat& format, quint32 dataBytes)
{
    const int channels = format.channelCount();
    const int bits = format.sampleSize();
    QByteArray h;
    h.append("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, so 32000 data bytes give 32036.
    put32(h, 36 + dataBytes);
    h.append("WAVEfmt ", 8);
    put32(h, 16);
    put16(h, 1); // PCM
    put16(h, quint16(channels));
    put32(h, quint32(format.sampleRate()));
    // Bytes per second, then bytes per frame: 16000 Hz, one channel and 16 bits give 32000 and 2.
    put32(h, quint32(format.sampleRate() * channels * bits / 8));
    put16(h, quint16(channels * bits / 8));
    put16(h, quint16(bits));
    h.append("data", 4);
    put32(h, dataBytes);
    return h;
}

// Walks the chunks and skips unknown ones. The format has to come before the data; a data chunk
// met earlier is passed over. On failure the format may already have been overwritten.
bool readWav(const QString& path, QAudioFormat* format, QByteArray* samples)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE")
        return false;
    int pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        const int body = pos + 8;
        if (id == "fmt " && len >= 16 && body + 16 <= all.size()) {
            const char* p = all.constData() + body;
            // Tag 1 is plain PCM; another tag ends the read, even if its samples would be PCM in
            // an extended form.
            if (qFromLittleEndian<quint16>(p) != 1)
                return false;
            format->setChannelCount(qFromLittleEndian<quint16>(p + 2));
            format->setSampleRate(int(qFromLittleEndian<quint32>(p + 4)));
            format->setSampleSize(qFromLittleEndian<quint16>(p + 14));
            format->setCodec(QStringLiteral("audio/pcm"));
            format->setByteOrder(QAudioFormat::LittleEndian);
            // WAV stores 8-bit samples unsigned and wider ones signed.
            format->setSampleType(format->sampleSize() == 8 ? QAudioFormat::UnSignedInt
                                                            : QAudioFormat::SignedInt);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            *samples = all.mid(body, int(qMin<qint64>(len, all.size() - body)));
            // The samples were cut to what the file holds: a stated length of 1000 with 600 bytes
            // left gives 600.
            return format->isValid();
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves the position on by 6.
        pos = body + int(len) + int(len & 1);
    }
    return false;
}

// The first device that fits either name wins. An empty source name is not compared, and no match
// gives a null device, which Recorder::start turns down.
QAudioDeviceInfo inputDevice(const QString& name, const QString& sourceName)
{
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
        if (d.deviceName() == name || (!sourceName.isEmpty() && d.deviceName() == sourceName))
            return d;
    return QAudioDeviceInfo();
}

Recorder::Recorder(QObject* parent) : QObject(parent) {}

Recorder::~Recorder()
{
    stop();
}

bool Recorder::start(const QAudioDeviceInfo& device, int sampleRate, const QString& path)
{
    // Finishes a running recording first, so its file gets its final header before m_file is given
    // a new name.
    stop();
    m_error.clear();
    if (device.isNull()) {
        m_error = QStringLiteral("no such capture source");
        return false;
    }
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    const QList<int> rates = device.supportedSampleRates();
    format.setSampleRate(rates.isEmpty() ? sampleRate : envrules::closestValue(rates.toVector(), sampleRate));
    // The nearest format may differ in more than the rate, hence the new check below. The header
    // and the durations use the format settled on here, not the one asked for.
    if (!device.isFormatSupported(format))
        format = device.nearestFormat(format);
    if (format.sampleSize() != 16 || format.codec() != QLatin1String("audio/pcm")) {
        m_error = QStringLiteral("the source offers no 16-bit PCM");
        return false;
    }
    m_format = format;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = m_file.errorString();
        return false;
    }
    // Holds the place of the real header, so the samples start at byte 44.
    m_file.write(wavHeader(m_format, 0));
    m_bytes = 0;
    m_input = std::make_unique<QAudioInput>(device, m_format);
    QIODevice* io = m_input->start();
    if (!io) {
        m_error = QStringLiteral("the source did not start");
        m_input.reset();
        m_file.close();
        return false;
    }
    // The device belongs to the QAudioInput and goes with it. Durations come in microseconds:
    // 32000 bytes of 16 kHz mono 16-bit sound are 1000000, told as 1000 ms.
    connect(io, &QIODevice::readyRead, this, [this, io] {
        const QByteArray data = io->readAll();
        m_file.write(data);
        m_bytes += data.size();
        emit durationChanged(m_format.durationForBytes(int(m_bytes)) / 1000);
    });
    // An error is only reported here; the file gets its final header when stop runs.
    connect(m_input.get(), &QAudioInput::stateChanged, this, [this](QAudio::State) {
        if (m_input && m_input->error() != QAudio::NoError) {
            m_error = QStringLiteral("capture error %1").arg(int(m_input->error()));
            emit error();
        }
    });
    return true;
}

// Returns true only if a recording was running and brought in data. The input is stopped before
// the header is written, so the byte count is final by then.
bool Recorder::stop()
{
    if (!m_input)
        return false;
    m_input->stop();
    m_input.reset();
    m_file.seek(0);
    m_file.write(wavHeader(m_format, quint32(m_bytes)));
    m_file.close();
    return m_bytes > 0;
}

Player::Player(QObject* parent) : QObject(parent) {}

Player::~Player()
{
    stop();
}

// The text is stored before the signal, so a listener can already read it.
void Player::fail(const QString& why)
{
    m_error = why;
    emit error();
}

bool Player::play(const QString& path, double volume)
{
    // Must come before readWav, which overwrites the samples a running output may still be
    // reading.
    stop();
    if (!readWav(path, &m_format, &m_samples)) {
        fail(QStringLiteral("not a PCM WAV file: %1").arg(path));
        return false;
    }
    const QAudioDeviceInfo out = QAudioDeviceInfo::defaultOutputDevice();
    if (out.isNull() || !out.isFormatSupported(m_format)) {
        fail(QStringLiteral("no output takes the sample's format"));
        return false;
    }
    // The buffer reads m_samples in place, so those bytes must stay unchanged while it is open.
    m_buffer = std::make_unique<QBuffer>(&m_samples);
    m_buffer->open(QIODevice::ReadOnly);
    m_output = std::make_unique<QAudioOutput>(out, m_format);
    m_output->setVolume(volume);
    m_output->setNotifyInterval(100);
    connect(m_output.get(), &QAudioOutput::notify, this,
            [this] { emit positionChanged(m_output->processedUSecs() / 1000); });
    connect(m_output.get(), &QAudioOutput::stateChanged, this, [this](QAudio::State s) {
        if (!m_output)
            return;
        // Idle means the buffer has run out. The full length is sent because the last 100 ms
        // notice may fall short of the end.
        if (s == QAudio::IdleState) {
            emit positionChanged(m_format.durationForBytes(m_samples.size()) / 1000);
            m_output->stop();
            emit finished();
        } else if (s == QAudio::StoppedState && m_output->error() != QAudio::NoError) {
            fail(QStringLiteral("playback error %1").arg(int(m_output->error())));
        }
    });
    // Told before the start, so a listener knows the length before the first position.
    emit durationChanged(m_format.durationForBytes(m_samples.size()) / 1000);
    m_output->start(m_buffer.get());
    if (m_output->error() != QAudio::NoError) {
        fail(QStringLiteral("playback did not start"));
        return false;
    }
    return true;
}

// Disconnects first, so a deliberate stop raises neither finished nor error. The output goes
// before the buffer it reads from.
void Player::stop()
{
    if (m_output) {
        m_output->disconnect(this);
        m_output->stop();
        m_output.reset();
    }
    m_buffer.reset();
}

} // namespace micsample
