#pragma once
// A recording started as a press starts it; the start waits for the encoder
// from the event loop, and this waits until it has reported its first
// position or the start has failed.

#include <QTest>

template <class Window> bool startRecording(Window& w, int type, int timeoutMs = 20000)
{
    w.OptRecStart(type);
    return QTest::qWaitFor([&w] { return !w.RecordStarting(); }, timeoutMs);
}
