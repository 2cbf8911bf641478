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

// `work` gets a flag that is set once a stop was asked; `stop` asks the
// running render to end (it is asked again until the work ends, so a render
// that had not begun when it was first asked ends too). True when the work
// answered true and no stop was asked.
bool render(const std::function<bool(const std::atomic<bool>& stopped)>& work,
            const std::function<void()>& stop);

// Whether a render is being waited for on this thread.
bool waiting();

// Stops every render being waited for on this thread: for a close, which
// may come from the program's own code rather than as input.
void stopWaiting();

} // namespace offthread
