/*
 * Turns the state of a close request into the next step, with no side effects of its own beyond
 * calling isOnline.
 */
#include "mainwindow/events/CloseFlow.h"

namespace CloseFlow
{

Step firstStep(const State& s)
{
    // The order of the checks is the rule: an outside close wins even during a recording, and a
    // finished usage record closes without the recording check.
    if (s.fromOutside)
        return Step::CloseFromOutside;
    if (s.userLogSaveDone)
        return Step::FinalCleanup;
    if (s.recording)
        return Step::RecordingWarning;
    return Step::Continue;
}

Next afterPopups(bool unsavedChanges, bool loginPanelVisible, const std::function<bool()>& isOnline)
{
    if (unsavedChanges)
        return Next::AskSave;
    if (!loginPanelVisible && isOnline())
        return Next::PostUsageRecord;
    return Next::FinalCleanup;
}

AfterAnswer afterAnswer(Answer answer, const std::function<bool()>& isOnline)
{
    switch (answer) {
    case Answer::Yes:
        return AfterAnswer::Save;
    case Answer::No:
        return isOnline() ? AfterAnswer::PostUsageRecord : AfterAnswer::FinalCleanup;
    case Answer::Cancel:
        break;
    }
    return AfterAnswer::StayOpen;
}

} // namespace CloseFlow
