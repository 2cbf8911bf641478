#pragma once

// What the window does as a recording moves on: which bars show the
// recording's buttons, which of the window's steps a change of phase takes,
// and when a press or a dialog's answer still stands.

#include "recording/control/RecordingController.h"

namespace recwindow
{

// The board bars that show the record, pause and stop buttons.
struct Bars {
    bool first = false;
    bool second = false;
    bool floating = false;
    bool operator==(const Bars& o) const
    {
        return first == o.first && second == o.second && floating == o.floating;
    }
};
// By the setting MenuLocation: up to 4 the first docked bar, 5 the floating
// bar, 6 both docked bars; any other none.
Bars recordBars(int menuLocation);

// The window's step for a change of phase (or a start's own step).
enum class Step { None, StartStep, Prepare, StartFailed, Started, Resumed, Resuming, Paused, Stopped };
Step stepFor(RecordPhase phase, RecordPhase before, bool startFailed, bool resumeStart);

// While the encoder starts the window shows its busy picture, except for an
// area or window-mode recording that counts down on its own.
bool busyWhileEncoderStarts(int type, bool countdownOnScreenRecord);

// What the pause and resume presses look at.
struct PressFacts {
    bool running = false; // a camera, sound or screen recording
    bool paused = false;
    bool encoderWaiting = false;     // a start or resume waits for the encoder
    bool stopping = false;           // the stop's file is being closed
    bool resumeAfterSuspend = false; // resumed while the paused piece closes
    bool stopAfterSuspend = false;   // stopped while the paused piece closes
};
PressFacts factsOf(const RecordingState& s);

// The pause button on a paused recording resumes it, unless the encoder is
// on its way or the recording is stopping.
bool pausePressResumes(const PressFacts& f);
// A resume needs a paused recording with no encoder start under way.
bool resumeAllowed(const PressFacts& f);
// The pause dialog's answer still counts once it closes: nothing resumed or
// stopped the recording meanwhile.
bool pauseAnswerStands(const PressFacts& f);

} // namespace recwindow
