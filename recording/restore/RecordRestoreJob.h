#pragma once

#include "recording/restore/RecordingRestore.h"

#include <QString>

#include <memory>

class RestoreProgressRelay;

// What the window's restore task works on and hands back: made on the GUI
// thread before the task starts, read there again once it has ended.
struct RecordRestoreJob {
    QString workFolder;
    QString recordingsFolder;
    QString stepText; // the progress popup's text
    std::shared_ptr<RestoreProgressRelay> relay;
    restore::Outcome outcome;
};
