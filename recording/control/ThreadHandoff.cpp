#include "recording/control/ThreadHandoff.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace handoff
{

void runOn(QObject* context, const std::function<bool()>& running, const std::function<void()>& step)
{
    if (QThread::currentThread() == context->thread()) {
        step();
        return;
    }
    // While the owner goes away nothing of it is touched any more; it waits
    // for this worker then, so the step is given up rather than waited for.
    if (!running())
        return;
    struct Handoff {
        QMutex mutex;
        bool givenUp = false;
        bool started = false;
        QSemaphore done;
    };
    auto state = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        context,
        [step, state] {
            {
                QMutexLocker lock(&state->mutex);
                if (state->givenUp)
                    return;
                state->started = true;
            }
            step();
            state->done.release();
        },
        Qt::QueuedConnection);
    while (!state->done.tryAcquire(1, 50)) {
        if (running())
            continue;
        QMutexLocker lock(&state->mutex);
        if (!state->started) {
            state->givenUp = true;
            return;
        }
    }
}

} // namespace handoff
