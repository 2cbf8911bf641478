#pragma once

#include <functional>

// What a close request of the main window leads to. The window gathers its
// state, asks here, and carries the answer out; the questions to the user and
// the waiting stay in the window.
namespace CloseFlow
{

struct State {
    bool fromOutside = false; // another program asked (or the window system, window inactive)
    bool userLogSaveDone = false;
    bool recording = false; // isRec or isRecScreen
};

enum class Step {
    CloseFromOutside, // stop a screen recording, keep unsaved work, save settings, close
    FinalCleanup,     // close for good
    RecordingWarning, // refuse: a recording runs
    Continue,         // clear popups, then see afterPopups()
};

Step firstStep(const State& s);

enum class Next {
    AskSave,         // unsaved changes: ask the user
    PostUsageRecord, // online: post the usage record first, close on its reply
    FinalCleanup,
};

// `isOnline` may block; it is asked only when the answer matters.
Next afterPopups(bool unsavedChanges, bool loginPanelVisible, const std::function<bool()>& isOnline);

enum class Answer { Yes, No, Cancel };

enum class AfterAnswer {
    Save, // save, close again when the save is done
    PostUsageRecord,
    FinalCleanup,
    StayOpen,
};

AfterAnswer afterAnswer(Answer answer, const std::function<bool()>& isOnline);

} // namespace CloseFlow
