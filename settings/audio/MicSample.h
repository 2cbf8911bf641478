#pragma once

// The microphone test's sample: a few seconds from one capture source into a
// WAV file, and that file played back, both straight through the sound
// server's Qt audio plugin.

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

class QAudioInput;
class QAudioOutput;
class QBuffer;

namespace micsample
{

// 16-bit little-endian PCM WAV header for `dataBytes` of samples.
QByteArray wavHeader(const QAudioFormat& format, quint32 dataBytes);
// Reads the format and the sample bytes of a PCM WAV file; false when it is
// none.
bool readWav(const QString& path, QAudioFormat* format, QByteArray* samples);

// The capture source whose name or description is `name`; null when none is.
QAudioDeviceInfo inputDevice(const QString& name, const QString& sourceName = QString());

class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(QObject* parent = nullptr);
    ~Recorder() override;

    // Mono 16-bit at the supported rate nearest to `sampleRate`.
    bool start(const QAudioDeviceInfo& device, int sampleRate, const QString& path);
    // Ends the file; true when it holds a playable sample.
    bool stop();
    bool isRecording() const { return m_input != nullptr; }
    int sampleRate() const { return m_format.sampleRate(); }
    // Milliseconds of sound written so far.
    qint64 recordedMs() const { return m_format.durationForBytes(int(m_bytes)) / 1000; }
    QString errorString() const { return m_error; }

signals:
    void durationChanged(qint64 ms);
    void error();

private:
    std::unique_ptr<QAudioInput> m_input;
    QFile m_file;
    QAudioFormat m_format;
    qint64 m_bytes = 0;
    QString m_error;
};

class Player : public QObject
{
    Q_OBJECT
public:
    explicit Player(QObject* parent = nullptr);
    ~Player() override;

    // Plays the file on the default output; false (and error) when it cannot.
    bool play(const QString& path, double volume = 0.5);
    void stop();
    QString errorString() const { return m_error; }

signals:
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void finished();
    void error();

private:
    void fail(const QString& why);
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QBuffer> m_buffer;
    QByteArray m_samples;
    QAudioFormat m_format;
    QString m_error;
};

} // namespace micsample
