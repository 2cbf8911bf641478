#pragma once

#include <atomic>
#include <functional>

// A page render the GUI thread waits for without running it. The work runs
// on a thread of its own while the calling thread keeps its event loop, so
// windows repaint and timers run. Input to a window (a key, a press, a
// touch, the wheel) or a window-system close during the wait stops the
// render, and is handed back to its window once the work has ended: the key
// that changes the page changes it right after, and a close closes.
namespace offthread
{

enum class Outcome {
    Drawn,   // the work answered true and no stop was asked
    Failed,  // the work answered false unasked
    Stopped, // a stop was asked before the work ended
};

// `work` gets a flag that is set once a stop was asked; `stop` asks the
// running render to end (it is asked again until the work ends, so a render
// that had not begun when it was first asked ends too).
Outcome render(const std::function<bool(const std::atomic<bool>& stopped)>& work,
               const std::function<void()>& stop);

// Whether a render is being waited for on this thread.
bool waiting();

// Stops every render being waited for on this thread: for a close, which
// may come from the program's own code rather than as input.
void stopWaiting();

// Stops every render being waited for on this thread and returns once their
// work has ended: for a render begun from within such a wait, which must not
// share the renderer's page with one still running.
void finishWaiting();

} // namespace offthread
