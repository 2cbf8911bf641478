#pragma once

// A step handed from a worker to an object's thread and waited for.

#include <functional>

class QObject;

namespace handoff
{

// Runs `step` on `context`'s thread and returns once it has run; on that
// thread it runs at once. Once `running` says no (the owner goes away and
// waits for its workers), a step that has not started is given up (it may
// refer to the caller's stack) and one that has started is waited for.
void runOn(QObject* context, const std::function<bool()>& running, const std::function<void()>& step);

} // namespace handoff
