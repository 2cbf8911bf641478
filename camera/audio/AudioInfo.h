#pragma once

#include <QAudioFormat>
#include <QIODevice>

// A write-only device that measures the peak of every block written into it,
// relative to the format's full scale.
class AudioInfo : public QIODevice
{
    Q_OBJECT

public:
    AudioInfo(const QAudioFormat& format, QObject* parent = nullptr);

    // The format the level meter asks an input for: 48 kHz, mono, 16-bit
    // signed little endian PCM.
    static QAudioFormat meterFormat();
    // Full-scale magnitude of a format; 0 for one no level is computed for.
    static quint32 fullScale(const QAudioFormat& format);
    // Largest sample magnitude of a block in that format.
    static quint32 peak(const QAudioFormat& format, const char* data, qint64 len);

    double level() const { return m_level; }
    quint32 maxAmplitude() const { return m_maxAmplitude; }

signals:
    void update();

protected:
    qint64 readData(char* data, qint64 maxlen) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    QAudioFormat m_format;
    quint32 m_maxAmplitude = 0;
    double m_level = 0.0;
};
