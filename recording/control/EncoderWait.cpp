#include "recording/control/EncoderWait.h"

#include "recording/config/EncoderLines.h"

EncoderWait::EncoderWait(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &EncoderWait::poll);
}

bool EncoderWait::begin(Kind kind, std::function<QString()> readLine, Done done)
{
    if (waiting() || kind == Kind::None)
        return false;
    m_kind = kind;
    m_held = Held::None;
    m_readLine = std::move(readLine);
    m_done = std::move(done);
    m_polls = 0;
    m_timeText.clear();
    m_waited.start();
    m_timer.start();
    emit changed();
    return true;
}

void EncoderWait::hold(Held press)
{
    if (!waiting() || press == Held::None || m_held == Held::Stop)
        return;
    m_held = press;
    emit changed();
}

void EncoderWait::finishNow()
{
    if (!waiting())
        return;
    if (!read())
        finish(true, m_timeText);
}

void EncoderWait::poll()
{
    if (!waiting())
        return;
    if (!read() && m_waited.elapsed() >= m_limitMs)
        finish(false, m_timeText);
}

bool EncoderWait::read()
{
    ++m_polls;
    const QString line = m_readLine ? m_readLine() : QString();
    const recconfig::EncoderLine start = recconfig::parseStartLine(line);
    if (m_kind == Kind::Start && start.kind == recconfig::EncoderLine::Progress) {
        finish(true, start.timeText);
        return true;
    }
    if (m_kind == Kind::Resume && recconfig::parseResumeLine(line, &m_timeText)) {
        finish(true, m_timeText);
        return true;
    }
    if (start.kind == recconfig::EncoderLine::DeviceError) {
        finish(false, m_timeText);
        return true;
    }
    return false;
}

void EncoderWait::finish(bool ok, const QString& timeText)
{
    m_timer.stop();
    Result r;
    r.ok = ok;
    r.timeText = timeText;
    r.polls = m_polls;
    r.held = m_held;
    Done done = std::move(m_done);
    m_done = nullptr;
    m_readLine = nullptr;
    m_kind = Kind::None;
    m_held = Held::None;
    emit changed();
    if (done)
        done(r);
}
