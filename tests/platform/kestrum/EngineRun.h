#pragma once
// Drives the real engine the way the window does: start, wait for the first
// progress line, pause, resume, stop.

#include "platform/kestrum/KestrumEngine.h"
#include "recording/config/EncoderLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

// Polls the encoder's latest line until it reports progress or an error;
// the line that decided, empty after `timeoutMs`.
inline recconfig::EncoderLine waitForProgress(kestrum::KestrumEngine& engine, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
        const recconfig::EncoderLine line = recconfig::parseStartLine(engine.ReadLineData());
        if (line.kind == recconfig::EncoderLine::DeviceError)
            return line;
        if (line.kind == recconfig::EncoderLine::Progress && line.timeText.at(0).isDigit())
            return line;
        QThread::msleep(10);
    }
    return {};
}

// Lets the recording run on with events processed, as the window would.
inline void recordFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The window's record clock of a running recording: the encoder's first
// position, then the time since it came.
struct RecordClock {
    double offsetMs = -1;
    QElapsedTimer since;
    double seconds() const { return (offsetMs + double(since.elapsed())) / 1000.0; }
};

// Starts a recording of `type` and its clock; false when it reports no progress.
inline bool startClocked(kestrum::KestrumEngine& engine, int type, RecordClock* clock)
{
    if (engine.StartRecording(type) == 0)
        return false;
    const recconfig::EncoderLine first = waitForProgress(engine);
    if (first.kind != recconfig::EncoderLine::Progress)
        return false;
    clock->offsetMs = recconfig::encoderOffsetMs(first.timeText);
    clock->since.start();
    return true;
}

// Writes a stand-in for the encoder: a script the engine starts as ffmpeg.
inline bool writeProgram(const QString& path, const QByteArray& script)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size())
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
