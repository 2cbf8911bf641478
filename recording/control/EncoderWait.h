#pragma once

// The wait for the encoder's first position after a start or a resume, run
// from the event loop: the window paints, its countdown hides on time and
// its bars take clicks meanwhile. A stop or a pause pressed during the wait
// is kept and handed on with its end, so no click is lost.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class EncoderWait : public QObject
{
    Q_OBJECT
public:
    enum class Kind { None, Start, Resume };
    enum class Held { None, Pause, Stop };
    struct Result {
        bool ok = false;  // a position came (or the wait was cut short while the encoder ran)
        QString timeText; // the encoder's first position; empty: none read
        int polls = 0;
        Held held = Held::None;
    };
    using Done = std::function<void(const Result&)>;

    explicit EncoderWait(QObject* parent = nullptr);

    // Reads `readLine` every poll until the first position, a device error or
    // the limit; `done` runs once from the event loop. False while a wait runs.
    bool begin(Kind kind, std::function<QString()> readLine, Done done);
    bool waiting() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }

    // A press during the wait; a stop outranks a pause.
    void hold(Held press);
    Held held() const { return m_held; }

    // The window must go on at once (it closes): one last read, and `done`
    // runs now, a still silent encoder counted as started.
    void finishNow();

    static constexpr int kPollMs = 10;
    static constexpr int kLimitMs = 10000;
    void setLimitMs(int ms) { m_limitMs = ms; }

signals:
    void changed();

private:
    void poll();
    // The reading of one line; true when the wait is over.
    bool read();
    void finish(bool ok, const QString& timeText);

    Kind m_kind = Kind::None;
    Held m_held = Held::None;
    std::function<QString()> m_readLine;
    Done m_done;
    QTimer m_timer;
    QElapsedTimer m_waited;
    int m_polls = 0;
    int m_limitMs = kLimitMs;
    QString m_timeText;
};
