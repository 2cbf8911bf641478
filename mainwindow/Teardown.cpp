#include "mainwindow/Teardown.h"

namespace Teardown
{

WorkFolder workFolderFate(bool crashed, bool configSaved, bool saveTaskRunning)
{
    if (crashed)
        return WorkFolder::KeepAfterCrash;
    if (saveTaskRunning)
        return WorkFolder::KeepTaskRunning;
    if (configSaved)
        return WorkFolder::KeepSettingsSaved;
    return WorkFolder::Remove;
}

WaitResult waitForTask(const std::function<bool()>& running, const std::function<void()>& sleepStep,
                       int maxWaits)
{
    WaitResult r;
    sleepStep();
    r.waits = 1;
    while (running()) {
        if (r.waits >= maxWaits) {
            r.timedOut = true;
            break;
        }
        sleepStep();
        ++r.waits;
    }
    return r;
}

} // namespace Teardown
