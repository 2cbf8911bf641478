#pragma once

#include <QFutureWatcher>

// The window's background tasks, each followed by its watcher: a task is
// handed over with setFuture, and its end is the watcher's finished signal
// (rows of the wiring table). The window closes only after they have ended.
struct WindowTasks {
    QFutureWatcher<void> m_ThreadSave;       // a recording's save (recording/)
    QFutureWatcher<void> m_ThreadRecordSave; // the project's save (storage/)
    QFutureWatcher<void> m_ThreadLoad;       // the project's open (storage/)
    QFutureWatcher<void> m_ThreadRecTime;
    QFutureWatcher<void> m_ThreadNoteSave;
    QFutureWatcher<void> m_ThreadConvertPDFProgress;
    QFutureWatcher<void> m_ThreadRecordFileRestore;
    QFutureWatcher<void> m_ThreadAudioOutputPeak;
};
