#include "camera/audio/LevelMeter.h"

#include "camera/audio/AudioInfo.h"

#include <QAudioInput>
#include <QDebug>
#include <QMutex>

#include <memory>

class LevelMeter::Worker : public QObject
{
public:
    // What the window asked for last; the worker catches up with it.
    struct Wish {
        bool on = false;
        QString name, source;
        quint64 generation = 0;
    };
    QMutex lock; // the wish and the finder
    Wish wish;
    Finder finder = &LevelMeter::findInput;

    std::unique_ptr<AudioInfo> meter;
    std::unique_ptr<QAudioInput> input; // goes before the meter it writes into

    // The sound plugin's input runs the event loop while it is destroyed,
    // so a queued request may arrive inside close(): it is done afterwards.
    void apply(LevelMeter* owner)
    {
        if (busy) {
            again = true;
            return;
        }
        busy = true;
        do {
            again = false;
            Wish w;
            Finder find;
            {
                QMutexLocker l(&lock);
                w = wish;
                find = finder;
            }
            if (w.generation == applied)
                continue;
            applied = w.generation;
            close();
            if (w.on)
                open(owner, w, find);
        } while (again);
        busy = false;
    }
    void close()
    {
        std::unique_ptr<QAudioInput> oldInput = std::move(input);
        std::unique_ptr<AudioInfo> oldMeter = std::move(meter);
        if (oldInput) {
            oldInput->stop();
            oldInput.reset();
        }
        if (oldMeter)
            oldMeter->close();
    }

private:
    bool busy = false;
    bool again = false;
    quint64 applied = 0;

    void open(LevelMeter* owner, const Wish& w, const Finder& find)
    {
        const QAudioDeviceInfo device = find ? find(w.name, w.source) : QAudioDeviceInfo();
        if (device.isNull()) {
            qDebug() << "level meter | no input for" << w.name;
            return;
        }
        QAudioFormat format = AudioInfo::meterFormat();
        if (!device.isFormatSupported(format))
            format = device.nearestFormat(format);
        meter = std::make_unique<AudioInfo>(format);
        AudioInfo* m = meter.get();
        const quint64 generation = w.generation;
        QObject::connect(
            m, &AudioInfo::update, owner,
            [owner, m, generation] {
                const int percent = int(m->level() * 100);
                QMetaObject::invokeMethod(
                    owner,
                    [owner, generation, percent] {
                        if (owner->m_running && owner->m_generation == generation)
                            emit owner->level(percent);
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        meter->open(QIODevice::WriteOnly);
        input = std::make_unique<QAudioInput>(device, format);
        input->start(meter.get());
    }
};

QAudioDeviceInfo LevelMeter::findInput(const QString& name, const QString& source)
{
    if (name.isEmpty())
        return QAudioDeviceInfo::defaultInputDevice();
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
        if (d.deviceName() == name || (!source.isEmpty() && d.deviceName() == source))
            return d;
    return QAudioDeviceInfo::defaultInputDevice();
}

LevelMeter::LevelMeter(QObject* parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("LevelMeter"));
}

LevelMeter::~LevelMeter()
{
    if (!m_worker)
        return;
    // The input goes on the thread it was opened on.
    Worker* worker = m_worker;
    connect(
        &m_thread, &QThread::finished, worker, [worker] { worker->close(); }, Qt::DirectConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void LevelMeter::ensureThread()
{
    if (m_worker)
        return;
    m_worker = new Worker;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

void LevelMeter::setFinder(Finder finder)
{
    ensureThread();
    QMutexLocker lock(&m_worker->lock);
    m_worker->finder = std::move(finder);
}

void LevelMeter::ask(bool on, const QString& name, const QString& source)
{
    ensureThread();
    m_running = on;
    {
        QMutexLocker lock(&m_worker->lock);
        m_worker->wish = {on, name, source, ++m_generation};
    }
    Worker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [this, worker] { worker->apply(this); }, Qt::QueuedConnection);
}

void LevelMeter::start(const QString& name, const QString& source)
{
    ask(true, name, source);
}

void LevelMeter::stop()
{
    if (!m_worker) {
        m_running = false;
        ++m_generation;
        return;
    }
    ask(false, QString(), QString());
}
