#pragma once

#include <functional>

// Decisions and waits of the main window's teardown, free of the window.
namespace Teardown
{

enum class WorkFolder {
    Remove,
    KeepAfterCrash,    // dumps, logs and the project stay for recovery
    KeepSettingsSaved, // the close handler saved the settings (an outside close)
    KeepTaskRunning,   // a save task still writes into it
};

WorkFolder workFolderFate(bool crashed, bool configSaved, bool saveTaskRunning);

struct WaitResult {
    int waits = 0;
    bool timedOut = false;
    int elapsedMs() const { return waits * 100; }
};

// Sleeps once, then keeps sleeping in steps while `running` holds, for at most
// `maxWaits` steps in all.
WaitResult waitForTask(const std::function<bool()>& running, const std::function<void()>& sleepStep,
                       int maxWaits = 100);

} // namespace Teardown
