#pragma once

#include <QAudioDeviceInfo>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

// The chosen microphone's input level, measured on a thread of its own:
// finding and opening an input asks the sound server, which may take seconds
// to answer, and the window goes on painting meanwhile.
class LevelMeter : public QObject
{
    Q_OBJECT

public:
    // Finds the input a listed name (or its sound-server source) stands for;
    // an empty name is the default input, a null answer none. Runs on the
    // meter's thread.
    using Finder = std::function<QAudioDeviceInfo(const QString& name, const QString& source)>;
    static QAudioDeviceInfo findInput(const QString& name, const QString& source);

    explicit LevelMeter(QObject* parent = nullptr);
    ~LevelMeter() override;

    void setFinder(Finder finder);
    // Both return at once; the input opens and closes on the meter's thread,
    // in the order asked.
    void start(const QString& name, const QString& source);
    void stop();
    bool running() const { return m_running; }

signals:
    // A level in per cent from the input started last.
    void level(int percent);

private:
    class Worker;
    void ensureThread();
    void ask(bool on, const QString& name, const QString& source);
    QThread m_thread;
    Worker* m_worker = nullptr;
    bool m_running = false;
    quint64 m_generation = 0; // levels of an input stopped since are dropped
};
